#include "core/waitdriver.h"

namespace wave
{

WaitDriver::WaitDriver(Sleeper &sleeper)
    : sleeper_(sleeper), waits_([this](std::size_t depth) { sleeper_.wake(depth); })
{
}

bool WaitDriver::waitForFrame(std::chrono::nanoseconds pause)
{
    if (waits_.isEnding())
        return false;
    const std::chrono::nanoseconds due = schedule_.frameShown(sleeper_.timeNow(), pause);
    const std::size_t depth = waits_.begin();
    // Input that came meanwhile is handled before a frame that is already late.
    while (!waits_.isOver(depth)) {
        sleeper_.sleep(depth, due);
        if (!waits_.isOver(depth) && sleeper_.timeNow() >= due)
            waits_.frameDue(depth);
    }
    return waits_.finish();
}

bool WaitDriver::waitForInput()
{
    if (waits_.isEnding())
        return false;
    const std::size_t depth = waits_.begin();
    sleeper_.sleep(depth, std::nullopt);
    // Input handled: the paused run looks at what it changed.
    if (!waits_.isOver(depth))
        waits_.frameDue(depth);
    return waits_.finish();
}

} // namespace wave
