#include "handlers.h"

#include "core/wavedemo.h"
#include "core/windowlayout.h"
#include "form1.h"
#include "taggedlabel.h"

#include <QPushButton>

void connectHandlers(Form1 &form, wave::WaveDemo &demo)
{
    for (std::size_t i = 0; i < wave::kClickableNames.size(); ++i) {
        QObject *control = form.findChild<QObject *>(QLatin1String(wave::kClickableNames[i]));
        const auto click = [&demo, clicked = wave::Clickable(i)] { demo.click(clicked); };
        if (auto *button = qobject_cast<QPushButton *>(control))
            QObject::connect(button, &QPushButton::clicked, &form, click);
        else
            QObject::connect(qobject_cast<TaggedLabel *>(control), &TaggedLabel::clicked, &form,
                             click);
    }
}
