#pragma once

#include "core/frameschedule.h"
#include "core/nestedwaits.h"

#include <QElapsedTimer>

#include <chrono>
#include <functional>
#include <vector>

class QEventLoop;

// The one place where a run lets the window breathe. Between two frames it handles pending
// events (clicks, typing, repainting) in a local event loop and waits, without spinning, until
// the schedule says the next frame is due, or, for a paused run, until input comes. A click
// handled in that wait may run a whole nested run, with waits of its own.
class FrameYield
{
public:
    FrameYield();

    // Returns false when the program is ending: at once, or as soon as it starts to end.
    bool waitForNextFrame(std::chrono::nanoseconds pause);
    // Handles events until a key, a click or a touch has been handled, with no timer running: a
    // paused run waits here. Returns false when the program is ending.
    bool waitForInput();
    // Ends every wait, and all later ones at once.
    void end();

private:
    // Runs a local event loop until it is woken by what `arm` sets up, a nested frame or the end.
    template <typename Arm> bool wait(Arm arm);

    QElapsedTimer clock_;
    wave::FrameSchedule schedule_;
    // The event loop of each wait in progress, innermost last.
    std::vector<QEventLoop *> loops_;
    wave::NestedWaits waits_;
};
