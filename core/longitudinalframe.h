#pragma once

#include "core/stroke.h"

#include <optional>
#include <vector>

namespace wave
{

// The arithmetic of one longitudinal frame: coloured bars from y = 53 to y = 253 swinging about
// the rest positions 20 i + 40.
struct LongitudinalFrameInput {
    double phase;     // the run's phase counter t, already wrapped to 0..359, in quarters
    double barCount;  // M: the bars are 25 / M apart in i
    double damping;   // D: shifts the swing along the row
    bool towardsLeft; // the direction tag reads 1
    double devicePixelRatio = 1; // how finely a band of dense bars is resolved
};

struct LongitudinalFrame {
    std::vector<Stroke> bars; // bars at least a quarter pixel apart, each drawn
    ColourBand band;          // closer bars, as the picture they leave
    // How many bars the frame stands for, each followed by its pause.
    double barCount = 0;
};

LongitudinalFrame longitudinalFrame(const LongitudinalFrameInput &in);

// The bars are numbered 0, 1, 2, ... from the left. The bar of a frame of `barCount` bars whose
// rest position 20 i + 40 lies nearest to `x`, within kMarkReach; nothing where none is that close.
std::optional<long long> longitudinalBarAt(double barCount, double x);
// The bar `marked` of the frame, in the mark's colour; nothing where the frame has no such bar.
std::optional<Stroke> longitudinalMark(const LongitudinalFrameInput &in, long long marked);

// The colour of the bar at i: 3000 i rounded half to even.
ColourValue barColour(double i);

// Idle counting steps after each bar at speed v: floor(5 / v) for v > 0, none below 0, and
// without end at a speed of exactly 0 (the caller caps the pause).
double pauseSteps(double speed);

} // namespace wave
