#pragma once

#include <algorithm>
#include <cmath>

// The projector option: the whole window drawn a number of times larger than the display would
// draw it, so that the back of a classroom can read it.
namespace wave
{

constexpr double kSmallestProjectorFactor = 1;
constexpr double kLargestProjectorFactor = 4;

constexpr bool isValidProjectorFactor(double factor)
{
    return factor >= kSmallestProjectorFactor && factor <= kLargestProjectorFactor;
}

struct Size {
    double width;
    double height;
};

// The largest factor up to `requested` at which `window` still fits `area`, both measured in the
// display's own scale. A factor cut down to fit is cut to hundredths, so that Qt, which rounds
// the scaled window to whole pixels, never makes it a pixel too large. Never below 1: on a screen
// too small for the window as it is, it stays as it is.
inline double projectorFactor(double requested, Size window, Size area)
{
    const double fits = std::min(area.width / window.width, area.height / window.height);
    if (requested <= fits)
        return requested;
    return std::max(kSmallestProjectorFactor, std::floor(fits * 100) / 100);
}

} // namespace wave
