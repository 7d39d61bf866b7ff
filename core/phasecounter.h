#pragma once

#include <cmath>
#include <optional>

namespace wave
{

// Both waves take the sine of their phase argument u / 57 radians, so a picture repeats after this
// many phase steps.
constexpr double kPhasesPerTurn = 2 * 3.14159265358979323846 * 57;

// A quarter of the period, the nearest whole quarter phase to a quarter turn: a quarter period on,
// each particle has made a quarter of its swing and the wave has moved on a quarter wavelength.
constexpr double kQuarterPeriodPhases = 89.5;
static_assert(kQuarterPeriodPhases - kPhasesPerTurn / 4 <= 0.125 &&
                  kPhasesPerTurn / 4 - kQuarterPeriodPhases <= 0.125,
              "the nearest quarter phase");

// The phase at which a frame travelling the other way draws the same picture as a frame at
// `phase`: the dots' u = i + t becomes i - t', the bars' t + 14 i becomes 14 i - t', and both are
// the same sine where t' = -t, a whole turn on. In [0, kPhasesPerTurn).
inline double reversedPhase(double phase)
{
    const double turned = kPhasesPerTurn - std::fmod(phase, kPhasesPerTurn);
    return turned >= kPhasesPerTurn ? turned - kPhasesPerTurn : turned;
}

// The phase counter of one click of the start button. A normal frame moves on to the next whole
// phase, so a run at normal speed draws the whole phases 1, 2, 3, ... exactly; a frame in slow
// motion moves on by a quarter, so the wave travels four times slower and every frame differs
// from the last. Either way the phase that would reach the period wraps to 0.
class PhaseCounter
{
public:
    // 361 for the transverse run (phases 1 to 360, then 0), 360 for the longitudinal one.
    explicit constexpr PhaseCounter(int period) : period_(period) {}

    // The phase the next frame is drawn at.
    double next(bool slowMotion) const
    {
        const double next = slowMotion ? phase_ + kQuarter : std::floor(phase_) + 1;
        return next >= period_ ? next - period_ : next;
    }
    // Returns how far the wave moved, in phases: the run's time that passed.
    double advance(bool slowMotion)
    {
        const double moved = slowMotion ? kQuarter : std::floor(phase_) + 1 - phase_;
        phase_ = next(slowMotion);
        return moved;
    }
    // Moves on a quarter period, and returns it. Where that reaches the period, it goes on a
    // whole turn less, to the same picture: the wrap to 0 would move the wave by the difference.
    double advanceQuarterPeriod()
    {
        phase_ += kQuarterPeriodPhases;
        if (phase_ >= period_)
            phase_ -= kPhasesPerTurn;
        return kQuarterPeriodPhases;
    }

    // The direction of the frame about to be drawn. Reversed on a picture held still (a paused
    // run), the counter moves to the phase that draws that same picture travelling the other
    // way, and goes on from there; reversed on a moving wave, it goes on as it was.
    void setDirection(bool towardsRight, bool pictureHeld)
    {
        if (pictureHeld && direction_ && *direction_ != towardsRight)
            phase_ = reversedPhase(phase_);
        direction_ = towardsRight;
    }

    constexpr double phase() const { return phase_; }

private:
    static constexpr double kQuarter = 0.25;
    double period_;
    double phase_ = 0;
    std::optional<bool> direction_;
};

} // namespace wave
