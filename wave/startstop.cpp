#include "startstop.h"

#include "app/drawingsurface.h"
#include "app/form1.h"
#include "longitudinalrun.h"
#include "transverserun.h"

#include <QCheckBox>
#include <QPushButton>

StartStop::StartStop(Form1 *form) : QObject(form), form_(form)
{
    connect(form->Command1, &QPushButton::clicked, this, &StartStop::onClicked);
}

void StartStop::onClicked()
{
    // The surface is always in pixels; a click only sets the pen the waves are drawn with.
    form_->surface->setPenWidth(4);
    // The kind is chosen once: checking "纵波" during a run leaves that run as it is.
    if (form_->Check1->isChecked())
        LongitudinalRun(*form_).run();
    else
        TransverseRun(*form_).run();
}

void toggleRunning(Form1 &form)
{
    if (!form.Check2->isChecked()) {
        form.Command1->setText(QStringLiteral("停止"));
        form.Check2->setChecked(true);
    } else {
        form.Command1->setText(QStringLiteral("开始"));
        form.Check2->setChecked(false);
    }
}

void runFrames(Form1 &form, const std::function<std::chrono::nanoseconds()> &drawFrame)
{
    // The flag is only ever tested after a yield, so every click draws at least one frame.
    do {
        const std::chrono::nanoseconds pause = drawFrame();
        // The last frame of a run waits for nothing: a stop is never kept waiting by a slow pace.
        const bool running = form.Check2->isChecked();
        if (!form.surface->yield(running ? pause : std::chrono::nanoseconds{}))
            return;
    } while (form.Check2->isChecked());
}
