#include "transverserun.h"

#include "app/drawingsurface.h"
#include "app/form1.h"
#include "app/parametercell.h"
#include "app/taggedlabel.h"
#include "startstop.h"
#include "core/transverseframe.h"

#include <QCheckBox>

namespace
{

// A start brings values above these down to them; nothing lower is raised.
void capAt(QLineEdit *cell, long long upperBound)
{
    if (cellValue(cell) > double(upperBound))
        writeWholeNumber(cell, upperBound);
}

} // namespace

void TransverseRun::run()
{
    capAt(form_.Text1, 100);
    capAt(form_.Text2, 5);
    capAt(form_.Text3, 100);
    toggleRunning(form_);
    form_.Label4->setText(QStringLiteral("频率"));
    runFrames(form_, [this] { return drawFrame(); });
}

std::chrono::nanoseconds TransverseRun::drawFrame()
{
    ++phase_;
    form_.surface->clear();
    const bool particleView = form_.Check4->isChecked();
    if (particleView)
        writeNumber(form_.Text4, 0.0185 * cellValue(form_.Text5));
    else
        form_.Text4->setText(form_.Text2->text());
    form_.setParticleControlsVisible(particleView);
    // One period is 361 frames: phases 1 to 360, then 0.
    if (phase_ > 360)
        phase_ = 0;
    // A damped wave always travels to the right at frequency 1. The density was copied above,
    // so a frequency typed during the last yield still shapes this one frame.
    if (cellValue(form_.Text3) != 0) {
        form_.Label7->setTag(QStringLiteral("0"));
        form_.Text2->setText(QStringLiteral("1"));
        form_.Label8->setText(QStringLiteral("→"));
    }
    form_.surface->draw(transverseFrame({phase_, cellValue(form_.Text4),
                                         cellnumber::valueOf(form_.Label7->tag()) == 0,
                                         cellValue(form_.Text1), cellValue(form_.Text3)}));
    return {};
}
