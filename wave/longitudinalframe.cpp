#include "longitudinalframe.h"

#include <cmath>

namespace
{

constexpr double kFirst = 1;
constexpr double kLast = 25;
constexpr float kTop = 53;
constexpr float kBottom = 253;
// Bars closer than this in i lie under a quarter pixel apart at their rest positions.
constexpr double kDenseStep = 1.0 / 80;

Stroke bar(const LongitudinalFrameInput &in, double i)
{
    const double c = std::cos(0.9 * in.damping + 0.2456 * (i - 1));
    const double u = in.towardsLeft ? in.phase + 14 * i : 14 * i - in.phase;
    const double x = 40 * c * std::sin(u / 57) + 20 * i + 40;
    return {float(x), kTop, kBottom, barColour(i)};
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
    // As many steps as fit in a quarter pixel, so the bars drawn are never sparser than that.
    const double stride = std::floor(kDenseStep / step) * step;
    for (double k = 0; kFirst + k * stride <= kLast; ++k)
        frame.bars.push_back(bar(in, kFirst + k * stride));
    frame.barCount = std::floor((kLast - kFirst) / step) + 1;
    return frame;
}
