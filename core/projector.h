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

// Whether a window too large for the area may be drawn smaller than it is: the page shrinks to
// fit a phone; the desktop never draws its window smaller.
enum class Shrink { Never, ToFit };

// The largest factor up to `requested` at which `window` still fits `area`, both measured in the
// display's own scale. A factor cut down to fit is cut to hundredths, so that Qt, which rounds
// the scaled window to whole pixels, never makes it a pixel too large. Where the window does not
// fit even as it is, it shrinks to fit or, with Shrink::Never, stays as it is.
inline double projectorFactor(double requested, Size window, Size area, Shrink shrink)
{
    const double fits = std::min(area.width / window.width, area.height / window.height);
    if (requested <= fits)
        return requested;
    const double cut = std::floor(fits * 100) / 100;
    return shrink == Shrink::ToFit ? cut : std::max(kSmallestProjectorFactor, cut);
}

} // namespace wave
