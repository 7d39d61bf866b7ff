#pragma once

#include "core/waitdriver.h"

#include <QElapsedTimer>

#include <chrono>
#include <optional>
#include <vector>

class QEventLoop;

// The one place where a run lets the window breathe. Between two frames it handles pending
// events (clicks, typing, repainting) in a local event loop and waits, without spinning, until
// the schedule says the next frame is due, or, for a paused run, until input comes. A click
// handled in that wait may run a whole nested run, with waits of its own. The core's wait driver
// keeps the schedule and the nesting rules; this only sleeps in an event loop and wakes it.
class FrameYield : private wave::WaitDriver::Sleeper
{
public:
    FrameYield();

    // Returns false when the program is ending: at once, or as soon as it starts to end.
    bool waitForNextFrame(std::chrono::nanoseconds pause) { return driver_.waitForFrame(pause); }
    // Handles events until a key, a click or a touch has been handled, with no timer running: a
    // paused run waits here. Returns false when the program is ending.
    bool waitForInput() { return driver_.waitForInput(); }
    // Ends every wait, and all later ones at once.
    void end() { driver_.end(); }

private:
    std::chrono::nanoseconds timeNow() const override;
    // An event loop of its own, until the deadline's timer, the input it waits for, or a wake.
    void sleep(std::size_t depth, std::optional<std::chrono::nanoseconds> deadline) override;
    void wake(std::size_t depth) override;

    QElapsedTimer clock_;
    // The event loop each wait in progress sleeps in, by depth from 1; none where it does not.
    std::vector<QEventLoop *> loops_;
    wave::WaitDriver driver_{*this};
};
