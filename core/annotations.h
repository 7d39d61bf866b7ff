#pragma once

#include "core/stroke.h"

#include <optional>
#include <string_view>
#include <vector>

// What the teacher's tools draw over a frame besides the marks: arrows, as strokes of a thin pen.
namespace wave
{

// A point on the surface, in pixels of the window's client area.
struct Point {
    double x;
    double y;
};

// An arrow from its tail to its tip.
struct Arrow {
    Point tail;
    Point tip;
};

// Arrows are drawn with this pen, thinner than the particles' and still seen across a room.
constexpr double kArrowPenWidth = 3;
// A head is two lines this long, reaching this far either side of the shaft.
constexpr double kArrowHeadLength = 7;
constexpr double kArrowHeadHalfWidth = 4;
// The arrow beside a marked particle that shows which way it moves, from tail to tip.
constexpr double kMotionArrowLength = 20;

// The arrow as strokes of the arrow's pen: its shaft and a head at the tip, and at the tail too
// where `bothEnds`. A vertical line is one stroke, any other dots at most half a pixel apart,
// which the round pen joins into a line.
std::vector<Stroke> arrowStrokes(const Arrow &arrow, bool bothEnds, ColourValue colour);

// Which way a particle moves from its displacement in this frame to that in the next: 1 towards
// larger, -1 towards smaller, 0 not at all or where a frame has no such particle.
constexpr int motionBetween(std::optional<double> now, std::optional<double> next)
{
    if (!now || !next || *next == *now)
        return 0;
    return *next > *now ? 1 : -1;
}

// A short text drawn on the surface, such as "λ", centred on a point, in a colour and in the
// captions' face at kLabelFontPixels. It stays until the surface is cleared, as strokes do.
struct SurfaceLabel {
    std::string_view text; // one of core/texts.h
    Point centre;
    ColourValue colour;
};
constexpr double kLabelFontPixels = 20;
// The annotations' colour: the text's, apart from the blue dots and every mark.
constexpr ColourValue kAnnotationColour = 0x00000000;

// Where a face draws a label: its text centred in this box, which holds the text's code points
// side by side, each at most as wide as the font's size and a quarter more, and a line of it;
// what is drawn there is cleared with the surface.
struct LabelBox {
    double left;
    double top;
    double width;
    double height;
};
LabelBox labelBox(const SurfaceLabel &label);

// A stroke as drawn, with the width of its pen.
struct Drawn {
    Stroke stroke;
    double penWidth;
};
std::vector<Drawn> drawnWith(const std::vector<Stroke> &strokes, double penWidth);

// Whether a motion arrow, drawn with the arrow's pen, keeps at least a pixel clear of all that
// is drawn.
bool keepsClear(const Arrow &arrow, const std::vector<Drawn> &drawn);

} // namespace wave
