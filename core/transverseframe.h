#pragma once

#include "core/stroke.h"

#include <optional>
#include <vector>

namespace wave
{

// The arithmetic of one transverse frame: blue dots along a damped sine curve about y = 153.
struct TransverseFrameInput {
    double phase;      // the run's phase counter t, already wrapped to 0..360, in quarters
    double density;    // f: dots lie 9 / f pixels apart
    bool towardsRight; // the direction tag reads 0
    double amplitude;  // A
    double damping;    // D
};

// floor(490 x density): the last index i a frame may reach.
double transversePointCount(double density);

// Every dot of the frame. Where dots would lie closer than a quarter pixel, each pixel column
// is drawn as the vertical runs its dots cover, so the frame looks the same in bounded time.
std::vector<Stroke> transverseFrame(const TransverseFrameInput &in);

// The dots are numbered 0, 1, 2, ... from the left (i = 1 + 9 dot). The dot of the frame drawn
// nearest to the point (x, y), within kMarkReach of its centre; nothing where no dot is that close.
std::optional<long long> transverseDotAt(const TransverseFrameInput &in, double x, double y);
// How far the dot `dot` of the frame stands above the axis, in pixels (below it, negative);
// nothing where the frame has no such dot.
std::optional<double> transverseDisplacement(const TransverseFrameInput &in, long long dot);
// The dot `dot` of the frame, in a mark's colour; nothing where the frame has no such dot.
std::optional<Stroke> transverseMark(const TransverseFrameInput &in, long long dot,
                                     ColourValue colour);

} // namespace wave
