// The page's fit, a WebAssembly module of its own: small enough to compile at once as the page
// loads, so that the window is fitted and shown without waiting for the program's module, and
// a click made meanwhile is queued for the core.

#include "core/projector.h"

#include <algorithm>

// The page's scale: `requested` (its ?scale=N; below 1, or not a number, asks for none; above the
// largest, the largest) as far as `window` fits the viewport's `area`, shrunk to fit a small one.
extern "C" __attribute__((used, visibility("default"))) double
wave_pageScale(double requested, double windowWidth, double windowHeight, double areaWidth,
               double areaHeight)
{
    const double asked = requested >= wave::kSmallestProjectorFactor
                             ? std::min(requested, wave::kLargestProjectorFactor)
                             : wave::kSmallestProjectorFactor;
    return wave::projectorFactor(asked, {windowWidth, windowHeight}, {areaWidth, areaHeight},
                                 wave::Shrink::ToFit);
}
