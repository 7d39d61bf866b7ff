#pragma once

#include "core/annotations.h"
#include "core/stroke.h"

#include <optional>
#include <vector>

namespace wave
{

// The arithmetic of one longitudinal frame: coloured bars from y = 53 to y = 253 swinging about
// the rest positions 20 i + 40.
// The farthest a bar swings from its rest position, either way, in pixels.
constexpr double kLongitudinalSwing = 40;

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

// The bars are numbered 0, 1, 2, ... from the left. The bar of the frame drawn nearest to the
// point (x, y), within kMarkReach of it; nothing where none is that close.
std::optional<long long> longitudinalBarAt(const LongitudinalFrameInput &in, double x, double y);
// How far bar `bar` of the frame stands right of its rest position, in pixels (left of it,
// negative); nothing where the frame has no such bar.
std::optional<double> longitudinalDisplacement(const LongitudinalFrameInput &in, long long bar);
// The mark of bar `marked` in this frame: the bar in a mark's colour and a pin of that colour
// below it, which no bar reaches, so the class finds it whatever colour the bars around it have.
// Nothing where the frame has no such bar.
std::vector<Stroke> longitudinalMark(const LongitudinalFrameInput &in, long long marked,
                                     ColourValue colour);

// Which way bar `bar` moves from this frame to the next, drawn at `nextPhase`: 1 right, -1 left,
// 0 not at all or where either frame has no such bar.
int longitudinalMotion(const LongitudinalFrameInput &in, long long bar, double nextPhase);
// The arrow that shows the motion of bar `bar`: across the foot of its mark's pin, below every
// bar, pointing the way it moves; nothing where it does not move.
std::optional<Arrow> longitudinalMotionArrow(const LongitudinalFrameInput &in, long long bar,
                                             double nextPhase);

// Where the bars drawn one by one stand closest together and farthest apart in this frame: the
// middles of those two gaps, below the bars, where "密" and "疏" go. Nothing with fewer than
// three bars drawn.
struct DensityMarkers {
    Point compression;
    Point rarefaction;
};
std::optional<DensityMarkers> longitudinalDensity(const std::vector<Stroke> &bars);

// The colour of the bar at i: 3000 i rounded half to even.
ColourValue barColour(double i);

// Idle counting steps after each bar at speed v: floor(5 / v) for v > 0, none below 0, and
// without end at a speed of exactly 0 (the caller caps the pause).
double pauseSteps(double speed);

} // namespace wave
