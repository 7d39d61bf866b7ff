/*
 * Turns arrows into strokes and works out the room that arrows and labels take up. The shaft and
 * the heads both go through addLine, and keepsClear measures the strokes arrowStrokes returns, so
 * its test follows what is drawn.
 */
#include "core/annotations.h"

#include <algorithm>
#include <cmath>

namespace wave
{

namespace
{

// A line of the pen's dots, each at most this far from the next.
constexpr double kDotStep = 0.5;
// What an arrow keeps clear of everything else.
constexpr double kClearance = 1;

void addLine(Point from, Point to, ColourValue colour, std::vector<Stroke> &strokes)
{
    // Also takes a line of no length, so below this the length is above zero and steps is at least
    // 1, which the division by steps needs.
    if (from.x == to.x) {
        strokes.push_back(
            {float(from.x), float(std::min(from.y, to.y)), float(std::max(from.y, to.y)), colour});
        return;
    }
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // Rounding up keeps the gap within kDotStep: from (0, 0) to (3, 4) the length is 5, giving 10
    // steps and 11 dots, both ends included.
    const int steps = int(std::ceil(length / kDotStep));
    for (int k = 0; k <= steps; ++k) {
        const double along = double(k) / steps;
        const auto y = float(from.y + along * (to.y - from.y));
        strokes.push_back({float(from.x + along * (to.x - from.x)), y, y, colour});
    }
}

// The two lines of a head at `tip`, pointing away from `from`.
void addHead(Point from, Point tip, ColourValue colour, std::vector<Stroke> &strokes)
{
    const double length = std::hypot(tip.x - from.x, tip.y - from.y);
    // With tip and tail on one point there is no direction to divide out, so no head is added.
    if (!(length > 0))
        return;
    const double ux = (tip.x - from.x) / length, uy = (tip.y - from.y) / length;
    // For a tail at (0, 0) and a tip at (20, 0), back is (13, 0) and the head's lines end at (13,
    // 4) and (13, -4).
    const Point back{tip.x - ux * kArrowHeadLength, tip.y - uy * kArrowHeadLength};
    addLine(tip, {back.x - uy * kArrowHeadHalfWidth, back.y + ux * kArrowHeadHalfWidth}, colour,
            strokes);
    addLine(tip, {back.x + uy * kArrowHeadHalfWidth, back.y - ux * kArrowHeadHalfWidth}, colour,
            strokes);
}

} // namespace

std::vector<Stroke> arrowStrokes(const Arrow &arrow, bool bothEnds, ColourValue colour)
{
    std::vector<Stroke> strokes;
    addLine(arrow.tail, arrow.tip, colour, strokes);
    addHead(arrow.tail, arrow.tip, colour, strokes);
    if (bothEnds)
        addHead(arrow.tip, arrow.tail, colour, strokes);
    return strokes;
}

std::vector<Drawn> drawnWith(const std::vector<Stroke> &strokes, double penWidth)
{
    std::vector<Drawn> drawn;
    drawn.reserve(strokes.size());
    for (const Stroke &stroke : strokes)
        drawn.push_back({stroke, penWidth});
    return drawn;
}

bool keepsClear(const Arrow &arrow, const std::vector<Drawn> &drawn)
{
    // The box round the arrow's lines as its pen draws them.
    const std::vector<Stroke> lines = arrowStrokes(arrow, false, 0);
    const double reach = kArrowPenWidth / 2 + kClearance;
    double left = arrow.tip.x, right = left, top = arrow.tip.y, bottom = top;
    for (const Stroke &line : lines) {
        left = std::min(left, double(line.x));
        right = std::max(right, double(line.x));
        top = std::min(top, double(std::min(line.y1, line.y2)));
        bottom = std::max(bottom, double(std::max(line.y1, line.y2)));
    }
    left -= reach;
    right += reach;
    top -= reach;
    bottom += reach;
    // Compares whole boxes, so a stroke in an empty corner of the arrow's box also counts as too
    // near. Boxes that just touch pass, and so does an empty list.
    return std::none_of(drawn.begin(), drawn.end(), [&](const Drawn &d) {
        const double r = d.penWidth / 2;
        const Stroke &s = d.stroke;
        return s.x + r > left && s.x - r < right && std::max(s.y1, s.y2) + r > top &&
               std::min(s.y1, s.y2) - r < bottom;
    });
}

LabelBox labelBox(const SurfaceLabel &label)
{
    // UTF-8: every byte but a continuation byte (10xxxxxx) begins a code point.
    const auto codePoints = std::count_if(label.text.begin(), label.text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    // For "λ", two bytes but one code point, this gives a box 25 by 25 that starts 12.5 left of
    // and above the centre.
    const double size = kLabelFontPixels * 1.25;
    const double width = size * double(codePoints);
    return {label.centre.x - width / 2, label.centre.y - size / 2, width, size};
}

} // namespace wave
