/*
 * Reads numbers and flags out of the window's controls and writes them back as text, so the state
 * stays in the window.
 */
#include "core/controls.h"

#include "core/numbertext.h"
#include "core/texts.h"

namespace wave
{

double Controls::value(Box box) const
{
    // Text that is no plain decimal, an empty box included, reads as 0.
    return wave::numberOf(window_.text(box));
}

void Controls::write(Box box, double value)
{
    window_.setText(box, wave::textOf(value));
}

void Controls::copyIntoDensity(Box from)
{
    window_.setText(Box::Density, window_.text(from));
}

void Controls::toggleRunning()
{
    const bool wasRunning = isRunning();
    // The caption names what the next press does: stopping a run shows Start.
    window_.setCaption(Caption::StartStop,
                       std::string(text(wasRunning ? TextId::Start : TextId::Stop)));
    window_.setChecked(Check::Running, !wasRunning);
}

bool Controls::travelsLeft() const
{
    return wave::numberOf(window_.directionTag()) == 1;
}

void Controls::setTravelsLeft(bool left)
{
    window_.setDirectionTag(left ? "1" : "0");
    window_.setCaption(Caption::DirectionArrow,
                       std::string(text(left ? TextId::ArrowLeft : TextId::ArrowRight)));
}

} // namespace wave
