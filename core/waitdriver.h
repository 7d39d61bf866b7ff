#pragma once

#include "core/frameschedule.h"
#include "core/nestedwaits.h"

#include <chrono>
#include <cstddef>
#include <optional>

namespace wave
{

// Drives every wait of a window: the frame schedule and the waits nested one in another. A face
// supplies only its way of sleeping, during which it handles input (so a click's handler, a whole
// nested run with it, may run inside a sleep), and its way of waking a sleep.
class WaitDriver
{
public:
    class Sleeper
    {
    public:
        virtual ~Sleeper() = default;
        virtual std::chrono::nanoseconds timeNow() const = 0;
        // Handles input until `deadline` has come, or with none until some input has been
        // handled, or until the wait at `depth` is woken. May return earlier: the driver looks
        // again and sleeps again as long as the wait goes on.
        virtual void sleep(std::size_t depth, std::optional<std::chrono::nanoseconds> deadline) = 0;
        // The wait at `depth` is over: a sleep of it in progress returns.
        virtual void wake(std::size_t depth) = 0;
    };

    explicit WaitDriver(Sleeper &sleeper);
    WaitDriver(const WaitDriver &) = delete;
    WaitDriver &operator=(const WaitDriver &) = delete;

    // A frame has been shown: waits until the next is due, `pause` later than a frame interval
    // would ask. Returns false when the program is ending.
    bool waitForFrame(std::chrono::nanoseconds pause);
    // Waits, with no frame coming due, until input has been handled. Returns false when the
    // program is ending.
    bool waitForInput();
    // The program ends: every wait returns false, at once or as soon as it begins.
    void end() { waits_.end(); }
    bool isEnding() const { return waits_.isEnding(); }
    // Whether the wait at `depth` is over, for a sleep that handles input event by event.
    bool isOver(std::size_t depth) const { return waits_.isOver(depth); }

private:
    Sleeper &sleeper_;
    FrameSchedule schedule_;
    NestedWaits waits_;
};

} // namespace wave
