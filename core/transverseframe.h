#pragma once

#include "core/annotations.h"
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

// Which way dot `dot` moves from this frame to the next, drawn at `nextPhase`: 1 up, -1 down, 0
// not at all or where either frame has no such dot.
int transverseMotion(const TransverseFrameInput &in, long long dot, double nextPhase);
// The arrow that shows the motion of dot `dot`: in line with it, above or below, pointing the way
// it moves, on that side where room is left there, as close as all that is drawn allows and
// within the surface; nothing where it does not move or no place is clear.
std::optional<Arrow> transverseMotionArrow(const TransverseFrameInput &in, long long dot,
                                           double nextPhase, const std::vector<Drawn> &drawn);

// The wavelength marked on a frame: a double arrow between two neighbouring troughs of the curve
// drawn, level, just below the lower trough, where nothing else is drawn (above the crests the
// window's captions would hide it), and the place of its "λ", above the arrow's middle under the
// crest between the troughs where that is high enough, else below it. The first whole wavelength
// from the left between the first dot and the last; nothing where none fits there, where the
// curve is flat, or where a wavelength is too short to show.
struct WavelengthMarker {
    Arrow arrow;
    Point label;
};
std::optional<WavelengthMarker> transverseWavelength(const TransverseFrameInput &in);

} // namespace wave
