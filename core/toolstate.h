#pragma once

#include "core/tools.h"
#include "core/window.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace wave
{

// What the teacher's tools have set, which the runs read: a pause and a step asked for, slow
// motion, and the particles followed. The pause and slow motion show their signs as they change.
class ToolState
{
public:
    // A particle followed: a dot of a transverse frame or a bar of a longitudinal one, drawn in
    // kMarkColours[colourSlot], which it keeps while it lives.
    struct Mark {
        bool longitudinal;
        long long particle;
        int colourSlot;
        bool operator==(const Mark &other) const
        {
            return longitudinal == other.longitudinal && particle == other.particle &&
                   colourSlot == other.colourSlot;
        }
    };
    // A particle a click found, not yet a mark.
    struct Particle {
        bool longitudinal;
        long long particle;
    };

    explicit ToolState(Window &window) : window_(window) {}

    // A click of the start button ends a pause and a step asked for; one that starts a run forgets
    // the mark of the last.
    void runClicked(bool starts)
    {
        setPaused(false);
        stepAsked_ = false;
        quarterAsked_ = false;
        if (starts)
            marks_.clear();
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
    bool isPaused() const { return paused_; }
    // On a run that is going: pauses it, if it is not paused, and asks for the frame a quarter
    // period on.
    void quarterPeriod()
    {
        setPaused(true);
        stepAsked_ = true;
        quarterAsked_ = true;
    }
    // Whether the frame asked for is a quarter period on; asked once, it is answered once.
    bool takeQuarterPeriod() { return std::exchange(quarterAsked_, false); }
    // Whether the run waits for input before it draws again.
    bool holdsTheRun() const { return paused_ && !stepAsked_; }
    void stepTaken() { stepAsked_ = false; }

    void toggleSlowMotion()
    {
        slowMotion_ = !slowMotion_;
        window_.showSign(Sign::SlowMotion, slowMotion_);
    }
    bool inSlowMotion() const { return slowMotion_; }

    // The wavelength, or the compressions and rarefactions, drawn over the wave.
    void toggleAnnotating() { annotating_ = !annotating_; }
    bool annotates() const { return annotating_; }

    // The marks, oldest first.
    const std::vector<Mark> &marks() const { return marks_; }
    // A click on a marked particle clears its mark, and one where there is no particle clears
    // them all; a click on another particle marks it too, in a colour no mark has, the oldest
    // mark giving way where there are kMostMarks already.
    void markClicked(std::optional<Particle> clicked)
    {
        if (!clicked) {
            marks_.clear();
            return;
        }
        const auto same = [&](const Mark &mark) {
            return mark.longitudinal == clicked->longitudinal && mark.particle == clicked->particle;
        };
        if (const auto marked = std::find_if(marks_.begin(), marks_.end(), same);
            marked != marks_.end()) {
            marks_.erase(marked);
            return;
        }
        if (marks_.size() == std::size_t(kMostMarks))
            marks_.erase(marks_.begin());
        int slot = 0;
        while (std::any_of(marks_.begin(), marks_.end(),
                           [slot](const Mark &mark) { return mark.colourSlot == slot; }))
            ++slot;
        marks_.push_back({clicked->longitudinal, clicked->particle, slot});
    }
    void clearMarks() { marks_.clear(); }
    void clearMark(const Mark &gone)
    {
        marks_.erase(std::remove(marks_.begin(), marks_.end(), gone), marks_.end());
    }
    // Whether the frame shown has a mark drawn over it.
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
    bool quarterAsked_ = false;
    bool slowMotion_ = false;
    bool annotating_ = false;
    std::vector<Mark> marks_;
    bool markShown_ = false;
};

} // namespace wave
