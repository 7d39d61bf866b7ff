#include "longitudinalrun.h"

#include "app/drawingsurface.h"
#include "app/form1.h"
#include "app/framepacer.h"
#include "app/parametercell.h"
#include "app/taggedlabel.h"
#include "core/longitudinalframe.h"
#include "startstop.h"

#include <QCheckBox>

#include <algorithm>

void LongitudinalRun::run()
{
    phase_ = 0;
    form_.Label4->setText(QStringLiteral("波速"));
    form_.surface->clear();
    toggleRunning(form_);
    runFrames(form_, [this] { return drawFrame(); });
}

std::chrono::nanoseconds LongitudinalRun::drawFrame()
{
    // Cleared before each frame, not after: a blank surface is never what stays on the screen.
    form_.surface->clear();
    const bool particleView = form_.Check4->isChecked();
    if (particleView)
        form_.Text4->setText(form_.Text5->text());
    else
        writeWholeNumber(form_.Text4, 25);
    form_.setParticleControlsVisible(particleView);
    // One period is 360 frames: phases 1 to 359, then 0.
    if (++phase_ == 360)
        phase_ = 0;

    const LongitudinalFrame frame = longitudinalFrame(
        {phase_, cellValue(form_.Text4), cellValue(form_.Text3),
         cellnumber::valueOf(form_.Label7->tag()) == 1, form_.surface->devicePixelRatioF()});
    form_.surface->draw(frame.bars);
    form_.surface->draw(frame.band);

    // The pause after every bar is served by the yield, between whole frames, so a frame is
    // never shown half drawn and a click is never kept waiting.
    const double steps = frame.barCount * pauseSteps(cellValue(form_.Text2));
    if (!(steps > 0))
        return {};
    const double pauseNs = steps * double(std::chrono::nanoseconds(kPauseStep).count());
    return std::chrono::nanoseconds(
        qint64(std::min(pauseNs, double(FramePacer::kLongestPause.count()))));
}
