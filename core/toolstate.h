#pragma once

#include "core/tools.h"
#include "core/window.h"

#include <optional>

namespace wave
{

// What the teacher's tools have set, which the runs read: a pause and a step asked for, slow
// motion, and the particle followed. The pause and slow motion show their signs as they change.
class ToolState
{
public:
    // The particle followed: a dot of a transverse frame or a bar of a longitudinal one.
    struct Mark {
        bool longitudinal;
        long long particle;
        bool operator==(const Mark &other) const
        {
            return longitudinal == other.longitudinal && particle == other.particle;
        }
    };

    explicit ToolState(Window &window) : window_(window) {}

    // A click of the start button ends a pause and a step asked for; one that starts a run forgets
    // the mark of the last.
    void runClicked(bool starts)
    {
        setPaused(false);
        stepAsked_ = false;
        if (starts)
            mark_.reset();
    }
    // On a run that is going: pauses or continues it.
    void pauseOrContinue()
    {
        setPaused(!paused_);
        stepAsked_ = false;
    }
    // On a run that is going: a step while the wave moves pauses it on the frame shown; each one
    // after that asks for the frame the run would have drawn next.
    void step()
    {
        stepAsked_ = paused_;
        setPaused(true);
    }
    // Whether the run waits for input before it draws again.
    bool holdsTheRun() const { return paused_ && !stepAsked_; }
    void stepTaken() { stepAsked_ = false; }

    void toggleSlowMotion()
    {
        slowMotion_ = !slowMotion_;
        window_.showSign(Sign::SlowMotion, slowMotion_);
    }
    bool inSlowMotion() const { return slowMotion_; }

    const std::optional<Mark> &mark() const { return mark_; }
    // A click on the marked particle, or where there is none, clears the mark; on another
    // particle it marks that one.
    void markClicked(std::optional<Mark> clicked)
    {
        mark_ = clicked == mark_ ? std::nullopt : clicked;
    }
    void clearMark() { mark_.reset(); }
    // Whether the frame shown has the mark drawn over it.
    bool markShown() const { return markShown_; }
    void setMarkShown(bool shown) { markShown_ = shown; }

private:
    void setPaused(bool paused)
    {
        if (paused == paused_)
            return;
        paused_ = paused;
        window_.showSign(Sign::Paused, paused);
    }

    Window &window_;
    bool paused_ = false;
    bool stepAsked_ = false;
    bool slowMotion_ = false;
    std::optional<Mark> mark_;
    bool markShown_ = false;
};

} // namespace wave
