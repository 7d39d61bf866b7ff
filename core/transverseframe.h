#pragma once

#include "core/stroke.h"

#include <vector>

namespace wave
{

// The arithmetic of one transverse frame: blue dots along a damped sine curve about y = 153.
struct TransverseFrameInput {
    int phase;         // the run's phase counter t, already wrapped to 0..360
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

} // namespace wave
