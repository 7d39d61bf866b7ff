#pragma once

#include "core/texts.h"
#include "core/window.h"

#include <string>

namespace wave
{

// The window's controls as the behaviour reads them: each value is read from its control at
// every use, never cached, so a value typed during a run counts from the next frame. The density
// box, the running flag and the direction tag are decoded here and nowhere else.
class Controls
{
public:
    explicit Controls(Window &window) : window_(window) {}

    double value(Box box) const;
    void write(Box box, double value);

    double amplitude() const { return value(Box::Amplitude); }
    double frequency() const { return value(Box::Frequency); } // the speed in longitudinal runs
    double damping() const { return value(Box::Damping); }
    double particleCount() const { return value(Box::ParticleCount); }
    double density() const { return value(Box::Density); }
    void setDensity(double density) { write(Box::Density, density); }
    // The density box takes another box's text unchanged, not its value.
    void copyIntoDensity(Box from);

    bool isRunning() const { return window_.isChecked(Check::Running); }
    // Flips the running flag and its caption with it.
    void toggleRunning();
    bool isLongitudinal() const { return window_.isChecked(Check::Longitudinal); }
    bool particleView() const { return window_.isChecked(Check::ParticleView); }

    // The direction tag reads 1 for travel to the left, anything else for the right.
    bool travelsLeft() const;
    // Writes the tag and turns the arrow to match.
    void setTravelsLeft(bool left);
    // What a screen reader says of the direction toggle: which way the wave travels.
    const char *directionDescription() const
    {
        return textData(travelsLeft() ? TextId::TowardsLeft : TextId::TowardsRight);
    }

    Window &window() const { return window_; }

private:
    Window &window_;
};

} // namespace wave
