#pragma once

#include "core/controls.h"
#include "core/window.h"
#include "core/windowlayout.h"

#include <chrono>

namespace wave
{

// The buttons beside the parameter boxes, by their names in the window.
enum class Stepper {
    Command3,
    Command4,
    Command5,
    Command6,
    Command7,
    Command8,
    Command9,
    Command10
};

// Everything the program does, as the handlers of the window's clicks. A run of the wave is not
// an activity of its own: it is the frame loop of one click of Command1, yielding once a frame;
// every other click is handled inside such a yield, a second click of Command1 included, which
// stops the run by drawing one last frame of its own.
class WaveDemo
{
public:
    // How deep clicks of Command1 may nest inside each other's yields. A person never comes near
    // it; a bouncing button or an auto-clicker would otherwise nest without limit. Clicks from
    // idle start at odd depths and stop at even ones, so at this odd limit a run is going: a
    // click that finds it there still stops it, without a yield of its own, and a click that
    // would start a run once more is dropped.
    static constexpr int kMaxNesting = 31;

    // One idle counting step of the pause that follows each longitudinal bar, served between
    // frames on top of the frame interval: at speed 1 a frame of 25 bars pauses 20 ms (27 frames
    // a second), at speed 5 4 ms (48 a second), at speed 0.1 a fifth of a second.
    static constexpr std::chrono::microseconds kPauseStep{160};

    explicit WaveDemo(Window &window) : controls_(window) {}

    // Command1, "开始"/"停止": starts a run, or stops the one going. Returns when this click's
    // run is over.
    void startStop();
    // Command3 to Command10: step a parameter and pull it back to its bound.
    void step(Stepper stepper);
    // Label7, "传播方向": reverses the direction of travel and clears the surface.
    void toggleDirection();
    // Command2, "退出": ends the program, also in the middle of a run.
    void exit();
    // What a click on the control does: one of the above.
    void click(Clickable control);

    // How many clicks of Command1 are in progress, one inside the other.
    int nesting() const { return nesting_; }

private:
    void transverseRun();
    void longitudinalRun();
    template <typename DrawFrame> void runFrames(DrawFrame drawFrame);

    Controls controls_;
    int nesting_ = 0;
};

} // namespace wave
