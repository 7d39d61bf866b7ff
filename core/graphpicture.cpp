#include "core/graphpicture.h"

#include "core/numbertext.h"

#include <algorithm>
#include <cmath>

namespace wave
{

namespace
{

double graphScale(bool longitudinal)
{
    return longitudinal ? kLongitudinalGraphScale : kTransverseGraphScale;
}

// The graph's y of a displacement, kept within the graph's height beyond each edge: what lies
// outside is never seen, and stays a number in single precision.
float graphY(double displacement, bool longitudinal)
{
    const double y = kGraphAxisY - displacement * graphScale(longitudinal);
    const double height = kGraphSize.height;
    return float(std::isnan(y) ? kGraphAxisY : std::clamp(y, -height, 2 * height));
}

float graphX(double time, double origin)
{
    return float(kGraphLeft + (time - origin) * kGraphPixelsPerPhase);
}

GraphPolyline polyline(const GraphCurve &curve, double origin)
{
    GraphPolyline line{curve.colour, {}};
    const std::deque<GraphSample> &samples = curve.samples;
    // The first sample shown, and the line from the one before it cut at the left edge.
    auto first =
        std::lower_bound(samples.begin(), samples.end(), origin,
                         [](const GraphSample &sample, double time) { return sample.time < time; });
    if (first != samples.begin() && first != samples.end() && first->time > origin) {
        const GraphSample &before = *(first - 1);
        const double along = (origin - before.time) / (first->time - before.time);
        const double displacement =
            before.displacement + along * (first->displacement - before.displacement);
        line.points.push_back({graphX(origin, origin), graphY(displacement, curve.longitudinal)});
    }
    for (auto sample = first; sample != samples.end(); ++sample)
        line.points.push_back(
            {graphX(sample->time, origin), graphY(sample->displacement, curve.longitudinal)});
    return line;
}

} // namespace

GraphPicture graphPicture(const std::vector<GraphCurve> &curves, double now, bool longitudinal,
                          double amplitude)
{
    GraphPicture picture;
    // The oldest record begins at the left edge until the graph is full; then it scrolls.
    double earliest = now;
    for (const GraphCurve &curve : curves) {
        if (!curve.samples.empty())
            earliest = std::min(earliest, curve.samples.front().time);
    }
    const double origin = std::max(std::ceil(now - kGraphSpan), earliest);
    picture.leftTime = origin;
    for (const GraphCurve &curve : curves) {
        if (!curve.samples.empty())
            picture.curves.push_back(polyline(curve, origin));
    }
    picture.hint = curves.empty();

    const double reach = std::fabs(amplitude) * graphScale(longitudinal);
    // Within the displacement axis, and apart from the time axis.
    if (reach >= 1 && kGraphAxisY - reach >= kGraphAxisLines[0].y1) {
        const int top = int(std::lround(kGraphAxisY - reach));
        const int bottom = int(std::lround(kGraphAxisY + reach));
        const std::string value = textOf(std::fabs(amplitude));
        picture.marks.push_back({float(top), value, {2, top - 14, 23, 13}});
        picture.marks.push_back({float(bottom), "-" + value, {0, bottom + 2, 23, 13}});
    }
    return picture;
}

GraphPlacement graphWindowPlace(const Rect &windowFrame, const PixelSize &graphFrame,
                                const Rect &screen)
{
    const int screenRight = screen.left + screen.width;
    const int screenBottom = screen.top + screen.height;
    const int belowTop = windowFrame.top + windowFrame.height;
    const int shortBy = belowTop + graphFrame.height - screenBottom;
    if (shortBy <= 0)
        return {{windowFrame.left, belowTop}, 0};
    if (windowFrame.top - shortBy >= screen.top)
        return {{windowFrame.left, belowTop - shortBy}, shortBy};
    const int besideLeft = windowFrame.left + windowFrame.width;
    return {{std::max(screen.left, std::min(besideLeft, screenRight - graphFrame.width)),
             windowFrame.top},
            0};
}

} // namespace wave
