#include "core/transverseframe.h"

#include "core/phasecounter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

namespace wave
{

namespace
{

constexpr double kLeft = 32;     // x of index 0
constexpr double kAxisY = 153;   // the horizontal axis
constexpr double kIndexStep = 9; // i = 1, 10, 19, ...
constexpr double kWidthInIndices = 490;

// Dots closer than a quarter pixel (9 / f < 0.25) are drawn a pixel column at a time.
constexpr double kExactDensityLimit = kIndexStep * 4;
constexpr int kColumns = 490;
// A column holding this many dots wraps the sine's phase four times over: its dots fill the
// band between the envelopes without a visible gap.
constexpr double kBandDots = 160;
// Dots of a column whose centres lie this close form one unbroken run.
constexpr float kRunGap = 1.0f;

bool fitsSinglePrecision(double v)
{
    return std::isfinite(v) && std::fabs(v) <= FLT_MAX;
}

double dampingFactor(const TransverseFrameInput &in, double pointCount, double i)
{
    return 1 - (in.damping * i) / (i + in.damping * pointCount);
}

std::optional<double> dotY(const TransverseFrameInput &in, double pointCount, double i)
{
    const double u = in.towardsRight ? i - in.phase : i + in.phase;
    const double y = kAxisY - dampingFactor(in, pointCount, i) * (in.amplitude * std::sin(u / 57));
    if (!fitsSinglePrecision(y))
        return std::nullopt;
    return y;
}

void addExactDots(const TransverseFrameInput &in, double pointCount, std::vector<Stroke> &dots)
{
    for (double i = 1; i <= pointCount; i += kIndexStep) {
        const double x = kLeft + i / in.density;
        if (const auto y = dotY(in, pointCount, i); y && fitsSinglePrecision(x))
            dots.push_back({float(x), float(*y), float(*y), kPureBlue});
    }
}

// Column c covers x in [32 + c, 33 + c): the indices i = 1 + 9m with c f <= i < (c + 1) f.
void addColumn(const TransverseFrameInput &in, double pointCount, int c,
               std::vector<Stroke> &strokes, std::vector<float> &ys)
{
    const double lastM = std::floor((pointCount - 1) / kIndexStep);
    const double firstM = std::max(0.0, std::ceil((c * in.density - 1) / kIndexStep));
    const double endM = std::min(lastM + 1, std::ceil(((c + 1) * in.density - 1) / kIndexStep));
    if (!(endM > firstM))
        return;
    const auto x = float(kLeft + c + 0.5);

    if (endM - firstM >= kBandDots) {
        const double middle = 1 + kIndexStep * std::floor((firstM + endM) / 2);
        const double reach = std::fabs(dampingFactor(in, pointCount, middle) * in.amplitude);
        if (fitsSinglePrecision(kAxisY + reach))
            strokes.push_back({x, float(kAxisY - reach), float(kAxisY + reach), kPureBlue});
        return;
    }

    ys.clear();
    for (double m = firstM; m < endM; ++m) {
        if (const auto y = dotY(in, pointCount, 1 + kIndexStep * m))
            ys.push_back(float(*y));
    }
    std::sort(ys.begin(), ys.end());
    for (std::size_t first = 0; first < ys.size();) {
        std::size_t last = first;
        while (last + 1 < ys.size() && ys[last + 1] - ys[last] <= kRunGap)
            ++last;
        strokes.push_back({x, ys[first], ys[last], kPureBlue});
        first = last + 1;
    }
}

} // namespace

double transversePointCount(double density)
{
    return std::floor(density * kWidthInIndices);
}

std::vector<Stroke> transverseFrame(const TransverseFrameInput &in)
{
    const double pointCount = transversePointCount(in.density);
    std::vector<Stroke> strokes;
    // No dots below a density of 1/490; none either for a count too large to be a number.
    if (!(pointCount >= 1) || !std::isfinite(pointCount))
        return strokes;

    if (in.density <= kExactDensityLimit) {
        addExactDots(in, pointCount, strokes);
        return strokes;
    }
    std::vector<float> ys;
    for (int c = 0; c < kColumns; ++c)
        addColumn(in, pointCount, c, strokes, ys);
    return strokes;
}

namespace
{

// Dots beyond this count cannot be told apart by their numbers in double precision.
constexpr double kMostDots = 1e15;

double dotCount(double pointCount)
{
    return pointCount >= 1 ? std::floor((pointCount - 1) / kIndexStep) + 1 : 0;
}

} // namespace

std::optional<long long> transverseDotAt(const TransverseFrameInput &in, double x, double y)
{
    const double pointCount = transversePointCount(in.density);
    const double count = dotCount(pointCount);
    if (!(count >= 1 && count <= kMostDots))
        return std::nullopt;
    // The dots whose x lies within reach; where more than a few thousand do, they are sampled
    // evenly: so many lie so close that they are drawn as unbroken runs.
    const auto dotAtX = [&](double at) { return ((at - kLeft) * in.density - 1) / kIndexStep; };
    const double first = std::max(0.0, std::ceil(dotAtX(x - kMarkReach)));
    const double last = std::min(count - 1, std::floor(dotAtX(x + kMarkReach)));
    if (!(first <= last))
        return std::nullopt;
    constexpr double kMostCandidates = 4096;
    const double stride = std::max(1.0, std::ceil((last - first + 1) / kMostCandidates));
    std::optional<long long> nearest;
    double nearestDistance = kMarkReach;
    for (double dot = first; dot <= last; dot += stride) {
        const double i = 1 + kIndexStep * dot;
        const std::optional<double> dotCentreY = dotY(in, pointCount, i);
        if (!dotCentreY)
            continue;
        const double distance = std::hypot(kLeft + i / in.density - x, *dotCentreY - y);
        if (distance <= nearestDistance) {
            nearestDistance = distance;
            nearest = static_cast<long long>(dot);
        }
    }
    return nearest;
}

namespace
{

// Where dot `dot` is drawn, where the frame has that dot.
struct DotPlace {
    double x, y;
};
std::optional<DotPlace> dotPlace(const TransverseFrameInput &in, long long dot)
{
    const double pointCount = transversePointCount(in.density);
    if (!(dot >= 0 && double(dot) < dotCount(pointCount) && dotCount(pointCount) <= kMostDots))
        return std::nullopt;
    const double i = 1 + kIndexStep * double(dot);
    const double x = kLeft + i / in.density;
    const auto y = dotY(in, pointCount, i);
    if (!y || !fitsSinglePrecision(x))
        return std::nullopt;
    return DotPlace{x, *y};
}

} // namespace

std::optional<double> transverseDisplacement(const TransverseFrameInput &in, long long dot)
{
    if (const auto place = dotPlace(in, dot))
        return kAxisY - place->y;
    return std::nullopt;
}

std::optional<Stroke> transverseMark(const TransverseFrameInput &in, long long dot,
                                     ColourValue colour)
{
    const auto place = dotPlace(in, dot);
    if (!place)
        return std::nullopt;
    return Stroke{float(place->x), float(place->y), float(place->y), colour};
}

namespace
{

// Where a motion arrow may reach, above and below the wave: above the controls.
constexpr double kArrowTop = 4;
constexpr double kArrowBottom = 298;

} // namespace

int transverseMotion(const TransverseFrameInput &in, long long dot, double nextPhase)
{
    TransverseFrameInput next = in;
    next.phase = nextPhase;
    return motionBetween(transverseDisplacement(in, dot), transverseDisplacement(next, dot));
}

std::optional<Arrow> transverseMotionArrow(const TransverseFrameInput &in, long long dot,
                                           double nextPhase, const std::vector<Drawn> &drawn)
{
    const int way = transverseMotion(in, dot, nextPhase);
    const auto place = dotPlace(in, dot);
    if (way == 0 || !place)
        return std::nullopt;
    // Only what is drawn near the dot's column can be in the way.
    const double reach = kArrowHeadHalfWidth + kArrowPenWidth + kMarkPenWidth;
    std::vector<Drawn> near;
    for (const Drawn &d : drawn) {
        if (std::fabs(double(d.stroke.x) - place->x) < reach)
            near.push_back(d);
    }
    // The side the dot moves to (up is towards smaller y) first, then the other, ever farther.
    const double towards = way > 0 ? -1 : 1;
    for (double gap = 1; gap < kArrowBottom - kArrowTop; ++gap) {
        for (const double side : {towards, -towards}) {
            const double nearEnd = place->y + side * gap;
            const double farEnd = nearEnd + side * kMotionArrowLength;
            if (std::min(nearEnd, farEnd) < kArrowTop || std::max(nearEnd, farEnd) > kArrowBottom)
                continue;
            // The tip is the end the dot moves towards.
            const bool tipFar = side == towards;
            const Arrow arrow{{place->x, tipFar ? nearEnd : farEnd},
                              {place->x, tipFar ? farEnd : nearEnd}};
            if (keepsClear(arrow, near))
                return arrow;
        }
    }
    return std::nullopt;
}

namespace
{

// The wavelength's arrow lies this far below the lower trough's dot, its "λ" this far from it.
constexpr double kWavelengthArrowGap = 10;
constexpr double kWavelengthLabelGap =
    kArrowHeadHalfWidth + kArrowPenWidth + kLabelFontPixels * 0.625;
// A wavelength shorter than this leaves no room for the arrow's two heads.
constexpr double kShortestWavelength = 24;

} // namespace

std::optional<WavelengthMarker> transverseWavelength(const TransverseFrameInput &in)
{
    const double pointCount = transversePointCount(in.density);
    const double count = dotCount(pointCount);
    const double length = kPhasesPerTurn / in.density;
    if (!(count >= 2 && count <= kMostDots) || !(in.amplitude != 0) ||
        !(length >= kShortestWavelength))
        return std::nullopt;
    // u = i + t travelling left, i - t to the right; the curve's bottom where sin(u / 57) is -1,
    // or 1 where the amplitude is negative.
    const double shift = in.towardsRight ? -in.phase : in.phase;
    const double troughU = kPhasesPerTurn * (in.amplitude > 0 ? 0.75 : 0.25);
    double first = troughU - shift;
    first += kPhasesPerTurn * std::ceil((1 - first) / kPhasesPerTurn);
    const double second = first + kPhasesPerTurn;
    if (second > 1 + kIndexStep * (count - 1))
        return std::nullopt;
    const auto y1 = dotY(in, pointCount, first), y2 = dotY(in, pointCount, second);
    const auto yMiddle = dotY(in, pointCount, (first + second) / 2);
    if (!y1 || !y2 || !yMiddle)
        return std::nullopt;
    const double x1 = kLeft + first / in.density, x2 = kLeft + second / in.density;
    const double arrowY = std::max(*y1, *y2) + kWavelengthArrowGap;
    // Above the arrow, the label's box clear of the crest's dot by the same gap, or below it.
    const double above = arrowY - kWavelengthLabelGap;
    const bool highEnough = above - kLabelFontPixels * 0.625 - kWavelengthArrowGap >= *yMiddle;
    const double labelY = highEnough ? above : arrowY + kWavelengthLabelGap;
    return WavelengthMarker{{{x1, arrowY}, {x2, arrowY}}, {(x1 + x2) / 2, labelY}};
}

} // namespace wave
