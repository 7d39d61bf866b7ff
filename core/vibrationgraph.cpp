/*
 * Keeps one displacement curve per mark in two parallel vectors, where marks_[k] owns curves_[k].
 * record() prunes through follow(), advances the clock, then passes each reading that has a
 * displacement to add(), which also trims the curve.
 */
#include "core/vibrationgraph.h"

#include <algorithm>

namespace wave
{

void VibrationGraph::startRun()
{
    time_ = 0;
    marks_.clear();
    curves_.clear();
}

void VibrationGraph::follow(const std::vector<Reading> &readings)
{
    // Runs backwards so that an erase shifts only entries already checked; both vectors lose the
    // same k and stay paired.
    for (std::size_t k = marks_.size(); k-- > 0;) {
        const bool marked = std::any_of(readings.begin(), readings.end(),
                                        [&](const Reading &r) { return r.mark == marks_[k]; });
        if (!marked) {
            marks_.erase(marks_.begin() + std::ptrdiff_t(k));
            curves_.erase(curves_.begin() + std::ptrdiff_t(k));
        }
    }
}

void VibrationGraph::record(double step, const std::vector<Reading> &readings)
{
    follow(readings);
    time_ += step;
    for (const Reading &reading : readings) {
        // The mark was still found by follow(), so its curve stays and merely gains no point.
        if (!reading.displacement)
            continue;
        const auto index =
            std::size_t(std::find(marks_.begin(), marks_.end(), reading.mark) - marks_.begin());
        if (index == marks_.size()) {
            marks_.push_back(reading.mark);
            curves_.push_back({reading.colour, reading.mark.longitudinal, {}});
        }
        add(curves_[index], step, *reading.displacement);
    }
}

void VibrationGraph::add(GraphCurve &curve, double step, double displacement) const
{
    std::deque<GraphSample> &samples = curve.samples;
    // An empty curve takes its first point even at step 0, as back() needs a sample.
    if (step == 0 && !samples.empty())
        samples.back().displacement = displacement;
    else
        samples.push_back({time_, displacement});
    // The line into the graph's left edge needs one point before it; nothing older is kept.
    while (samples.size() > 1 && samples[1].time <= time_ - kGraphSpan)
        samples.pop_front();
}

} // namespace wave
