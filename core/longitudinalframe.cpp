#include "core/longitudinalframe.h"

#include <algorithm>
#include <cmath>

namespace wave
{

namespace
{

constexpr double kFirst = 1;
constexpr double kLast = 25;
constexpr float kTop = 53;
constexpr float kBottom = 253;
constexpr float kHalfPen = 2;
// The marked bar's pin, below the bars' reach and clear of every caption.
constexpr float kMarkPinTop = kBottom + 9;
constexpr float kMarkPinBottom = kBottom + 27;
// "密" and "疏" below the bars, beside the marks' pins.
constexpr double kDensityLabelY = kBottom + 20;
// A marked bar's motion arrow, across the foot of the pin, clear of its wide pen.
constexpr double kMotionArrowY = kMarkPinBottom + 12;
// Bars closer than this in i lie under a quarter pixel apart at their rest positions.
constexpr double kDenseStep = 1.0 / 80;

double restX(double i)
{
    return 20 * i + 40;
}

double barX(const LongitudinalFrameInput &in, double i)
{
    const double c = std::cos(0.9 * in.damping + 0.2456 * (i - 1));
    const double u = in.towardsLeft ? in.phase + 14 * i : 14 * i - in.phase;
    return kLongitudinalSwing * c * std::sin(u / 57) + restX(i);
}

Stroke bar(const LongitudinalFrameInput &in, double i)
{
    return {float(barX(in, i)), kTop, kBottom, barColour(i)};
}

// x grows with i by at least 20 - 40 x 0.2456 pixels per unit, whatever the phase and damping,
// so the last bar reaching a column is found by bisection, to half a bar's step or to what double
// precision resolves, whichever is coarser.
ColourBand denseBand(const LongitudinalFrameInput &in, double step, double lastI)
{
    const auto leftEdge = [&](double i) { return barX(in, i) - kHalfPen; };
    ColourBand band;
    band.columnWidth = float(1 / in.devicePixelRatio);
    band.top = kTop - kHalfPen;
    band.bottom = kBottom + kHalfPen;
    const double width = band.columnWidth;
    const double first = std::floor(leftEdge(kFirst) / width) * width;
    const double end = leftEdge(lastI) + 2 * kHalfPen;
    const double resolution = std::max(step / 2, 1e-12);
    band.left = float(first);
    double low = kFirst;
    for (double right = first + width; right - width < end; right += width) {
        double high = lastI;
        if (leftEdge(high) < right) {
            low = high;
        } else {
            while (high - low > resolution) {
                const double middle = (low + high) / 2;
                (leftEdge(middle) < right ? low : high) = middle;
            }
        }
        // Within half a step of the edge at most one more bar may still lie before it.
        double k = std::floor((low - kFirst) / step);
        if (kFirst + (k + 1) * step <= lastI && leftEdge(kFirst + (k + 1) * step) < right)
            ++k;
        band.columns.push_back(barColour(kFirst + k * step));
    }
    return band;
}

} // namespace

ColourValue barColour(double i)
{
    // nearbyint rounds in the default mode, to nearest with ties to even.
    return ColourValue(std::nearbyint(3000 * i)) & 0x00FFFFFF;
}

double pauseSteps(double speed)
{
    const double limit = 5 / speed;
    return limit >= 1 ? std::floor(limit) : 0;
}

LongitudinalFrame longitudinalFrame(const LongitudinalFrameInput &in)
{
    const double step = kLast / in.barCount;
    LongitudinalFrame frame;
    // A negative step would count towards 25 from the wrong side: no bars at all.
    if (!(step > 0))
        return frame;

    if (step >= kDenseStep) {
        // i grows by adding the step to the running value, as the bar count was defined.
        for (double i = kFirst; i <= kLast; i += step)
            frame.bars.push_back(bar(in, i));
        frame.barCount = double(frame.bars.size());
        return frame;
    }
    const double count = std::floor((kLast - kFirst) / step) + 1;
    frame.band = denseBand(in, step, kFirst + (count - 1) * step);
    frame.barCount = count;
    return frame;
}

namespace
{

// Bars beyond this count cannot be told apart by their numbers in double precision.
constexpr double kMostBars = 1e15;

// i of the bar `bar` at this step, as the frame reaches it: by adding the step to the running
// value where each bar is drawn, by multiplying in a dense band. Nothing past i = 25.
std::optional<double> barIndex(double step, long long bar)
{
    if (!(step > 0) || bar < 0)
        return std::nullopt;
    double i = kFirst;
    if (step >= kDenseStep) {
        for (long long k = 0; k < bar && i <= kLast; ++k)
            i += step;
    } else {
        i += double(bar) * step;
    }
    if (!(i <= kLast))
        return std::nullopt;
    return i;
}

} // namespace

std::optional<long long> longitudinalBarAt(const LongitudinalFrameInput &in, double x, double y)
{
    const double step = kLast / in.barCount;
    if (!(step > 0) || !(y >= kTop - kMarkReach && y <= kBottom + kMarkReach))
        return std::nullopt;
    std::optional<long long> nearest;
    double nearestDistance = kMarkReach;
    // Of two bars equally near, the one drawn later, which lies on top.
    const auto consider = [&](double bar, double i) {
        const double distance = std::fabs(barX(in, i) - x);
        if (distance <= nearestDistance) {
            nearestDistance = distance;
            nearest = static_cast<long long>(bar);
        }
    };
    if (step >= kDenseStep) {
        double bar = 0;
        for (double i = kFirst; i <= kLast; i += step, ++bar)
            consider(bar, i);
        return nearest;
    }
    const double count = std::floor((kLast - kFirst) / step) + 1;
    if (!(count <= kMostBars))
        return std::nullopt;
    // x grows with i (see denseBand): the bars either side of the click are found by bisection.
    const auto xOf = [&](double bar) { return barX(in, kFirst + bar * step); };
    double low = 0;
    double high = count - 1;
    if (xOf(low) >= x) {
        high = low;
    } else if (xOf(high) < x) {
        low = high;
    } else {
        while (high - low > 1) {
            const double middle = std::floor((low + high) / 2);
            (xOf(middle) < x ? low : high) = middle;
        }
    }
    consider(low, kFirst + low * step);
    consider(high, kFirst + high * step);
    return nearest;
}

std::optional<double> longitudinalDisplacement(const LongitudinalFrameInput &in, long long bar)
{
    const std::optional<double> i = barIndex(kLast / in.barCount, bar);
    if (!i)
        return std::nullopt;
    return barX(in, *i) - restX(*i);
}

std::vector<Stroke> longitudinalMark(const LongitudinalFrameInput &in, long long marked,
                                     ColourValue colour)
{
    const std::optional<double> i = barIndex(kLast / in.barCount, marked);
    if (!i)
        return {};
    Stroke mark = bar(in, *i);
    mark.colour = colour;
    return {mark, {mark.x, kMarkPinTop, kMarkPinBottom, colour}};
}

int longitudinalMotion(const LongitudinalFrameInput &in, long long bar, double nextPhase)
{
    LongitudinalFrameInput next = in;
    next.phase = nextPhase;
    return motionBetween(longitudinalDisplacement(in, bar), longitudinalDisplacement(next, bar));
}

std::optional<Arrow> longitudinalMotionArrow(const LongitudinalFrameInput &in, long long bar,
                                             double nextPhase)
{
    const int way = longitudinalMotion(in, bar, nextPhase);
    const std::optional<double> i = barIndex(kLast / in.barCount, bar);
    if (way == 0 || !i)
        return std::nullopt;
    const double x = barX(in, *i);
    const double half = kMotionArrowLength / 2 * way;
    return Arrow{{x - half, kMotionArrowY}, {x + half, kMotionArrowY}};
}

std::optional<DensityMarkers> longitudinalDensity(const std::vector<Stroke> &bars)
{
    if (bars.size() < 3)
        return std::nullopt;
    std::size_t closest = 0, farthest = 0;
    const auto gap = [&](std::size_t k) { return double(bars[k + 1].x) - bars[k].x; };
    for (std::size_t k = 1; k + 1 < bars.size(); ++k) {
        if (gap(k) < gap(closest))
            closest = k;
        if (gap(k) > gap(farthest))
            farthest = k;
    }
    const auto middle = [&](std::size_t k) {
        return Point{(double(bars[k].x) + bars[k + 1].x) / 2, kDensityLabelY};
    };
    return DensityMarkers{middle(closest), middle(farthest)};
}

} // namespace wave
