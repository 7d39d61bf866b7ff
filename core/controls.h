#pragma once

#include "core/texts.h"
#include "core/window.h"

#include <string>

namespace wave
{

// The window's controls as the behaviour reads them: each value is read from its control at
// every use, never cached, so a value typed during a run counts from the next frame. Text4,
// Check2 and the direction tag are decoded here and nowhere else.
class Controls
{
public:
    explicit Controls(Window &window) : window_(window) {}

    double value(Box box) const;
    void write(Box box, double value);

    double amplitude() const { return value(Box::Text1); }
    double frequency() const { return value(Box::Text2); } // the speed in longitudinal runs
    double damping() const { return value(Box::Text3); }
    double particleCount() const { return value(Box::Text5); }
    double density() const { return value(Box::Text4); }
    void setDensity(double density) { write(Box::Text4, density); }
    // Text4 takes another box's text unchanged, not its value.
    void copyIntoDensity(Box from);

    bool isRunning() const { return window_.isChecked(Check::Check2); }
    // Flips the running flag and the caption of Command1 with it.
    void toggleRunning();
    bool isLongitudinal() const { return window_.isChecked(Check::Check1); }
    bool particleView() const { return window_.isChecked(Check::Check4); }

    // The direction tag reads 1 for travel to the left, anything else for the right.
    bool travelsLeft() const;
    // Writes the tag and turns the arrow to match.
    void setTravelsLeft(bool left);
    // What a screen reader says of Label7: which way the wave travels.
    const char *directionDescription() const
    {
        return textData(travelsLeft() ? TextId::TowardsLeft : TextId::TowardsRight);
    }

    Window &window() const { return window_; }

private:
    Window &window_;
};

} // namespace wave
