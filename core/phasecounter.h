#pragma once

namespace wave
{

// The phase counter of one click of the start button, kept in quarter phases. A normal frame moves
// on to the next whole phase, so a run at normal speed draws the whole phases 1, 2, 3, ... exactly;
// a frame in slow motion moves on by a quarter, so the wave travels four times slower and every
// frame differs from the last. Either way the phase that would reach the period wraps to 0.
class PhaseCounter
{
public:
    // 361 for the transverse run (phases 1 to 360, then 0), 360 for the longitudinal one.
    explicit constexpr PhaseCounter(int period) : periodQuarters_(period * kQuarters) {}

    // Returns how far the wave moved, in phases: the run's time that passed.
    constexpr double advance(bool slowMotion)
    {
        const int next = slowMotion ? quarters_ + 1 : (quarters_ / kQuarters + 1) * kQuarters;
        const double moved = double(next - quarters_) / kQuarters;
        quarters_ = next >= periodQuarters_ ? next - periodQuarters_ : next;
        return moved;
    }

    constexpr double phase() const { return double(quarters_) / kQuarters; }

private:
    static constexpr int kQuarters = 4;
    int periodQuarters_;
    int quarters_ = 0;
};

} // namespace wave
