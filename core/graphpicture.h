#pragma once

#include "core/geometry.h"
#include "core/stroke.h"
#include "core/texts.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

// The vibration graph: the displacement of each marked particle against the run's time, as a
// view of its own beside the window. Its layout is data here, as the window's is, and its picture
// a pure function of the particles' records, which every face only paints.
namespace wave
{

// The graph's client area at scale 1: as wide as the window.
constexpr PixelSize kGraphSize{668, 220};

// The time axis, y = 110, and where time begins on it: a phase of the run is a pixel, so the
// 568 phases from x = 32 to x = 600 hold more than one and a half periods (2 pi 57, about 358
// phases) at normal speed, clear of the axis's arrowhead and its caption.
constexpr double kGraphAxisY = 110;
constexpr double kGraphLeft = 32;
constexpr double kGraphPixelsPerPhase = 1;
constexpr double kGraphSpan = 568; // phases shown

// Displacement in the window's pixels to the graph's: a transverse amplitude of 100 and a bar's
// full swing of 40 both reach 80 pixels from the axis, 30 pixels inside the graph's edges.
constexpr double kTransverseGraphScale = 0.8;
constexpr double kLongitudinalGraphScale = 2;

// The axes with their arrowheads, one pixel in the text's colour, as the window's are drawn.
constexpr std::array<Line, 6> kGraphAxisLines{{
    {28, 10, 28, 210},    // displacement
    {28, 110, 638, 110},  // time
    {32, 18, 28, 10},     // the displacement axis's arrowhead
    {24, 18, 28, 10},     //
    {630, 106, 638, 110}, // the time axis's arrowhead
    {630, 114, 638, 110}, //
}};

// The axes' captions, each in its rectangle, the size of the window's captions; the hint that
// stands in the graph while no particle is marked, centred in its rectangle.
struct GraphCaption {
    TextId text;
    Rect place;
    int fontPixels;
};
constexpr GraphCaption kGraphCaptions[] = {
    {TextId::GraphDisplacementAxis, {36, 2, 16, 20}, 16},
    {TextId::GraphTimeAxis, {624, 114, 14, 20}, 16},
};
constexpr GraphCaption kGraphHint{TextId::GraphHint, {32, 36, 568, 24}, 16};

// The scale marks at plus and minus the run's amplitude: a tick left of the displacement axis,
// as the window's beside "100" and "-100", and the amplitude's text above the upper tick and
// below the lower one, in the window's scale face.
constexpr double kGraphTickLeft = 18;
constexpr double kGraphTickRight = 28;
constexpr int kGraphMarkFontPixels = 10;

// The curves' pen, and the newest point of each, a dot as large as the marked particle's.
constexpr double kGraphPenWidth = 2;
constexpr double kGraphNewestDiameter = 8;

// One point of a particle's record: the run's time, in phases since the run began (a frame at
// normal speed one, in slow motion a quarter), and how far the particle stood from its rest
// position, in the window's pixels: above the axis, or right of its rest position, positive.
struct GraphSample {
    double time;
    double displacement;
};

// A marked particle's record, oldest first, and the colour of its mark.
struct GraphCurve {
    ColourValue colour;
    bool longitudinal;
    std::deque<GraphSample> samples;
};

struct GraphPoint {
    float x;
    float y;
};
// A curve as drawn: one polyline, its last point the newest, which is drawn larger.
struct GraphPolyline {
    ColourValue colour;
    std::vector<GraphPoint> points;
};
// A tick at y from kGraphTickLeft to kGraphTickRight, and its text in its place.
struct GraphScaleMark {
    float y;
    std::string text;
    Rect place;
};
struct GraphPicture {
    // The run's time at the left edge: once the graph is full it moves on by whole phases, so a
    // face may move what it drew by whole pixels and draw only what is new.
    double leftTime = 0;
    std::vector<GraphPolyline> curves;
    std::vector<GraphScaleMark> marks; // none where the amplitude lies outside the graph
    bool hint = false;                 // no particle is marked
};

// What the graph shows at the run's time `now`: each record's samples from the left edge, once
// the oldest record spans the graph the last kGraphSpan phases, to the whole phase (its first
// point where the line crosses the left edge), and the scale marks at plus and minus `amplitude`,
// the run's largest displacement, of a longitudinal run or a transverse one.
GraphPicture graphPicture(const std::vector<GraphCurve> &curves, double now, bool longitudinal,
                          double amplitude);

// Where the graph's window goes, its frame's top-left corner, and how far the main window moves
// up for it: just below the window's frame; where the screen's available area is too short for
// that, the main window moves up as far as it takes when the two fit one above the other, or else
// the graph goes beside it, never past the area's right edge.
struct PixelPoint {
    int x;
    int y;
};
struct GraphPlacement {
    PixelPoint graph;
    int windowRaised;
};
GraphPlacement graphWindowPlace(const Rect &windowFrame, const PixelSize &graphFrame,
                                const Rect &screen);

} // namespace wave
