/*
 * Paces frames by carrying one due time forward: each result is stored and becomes the next call's
 * previous due time.
 */
#include "core/frameschedule.h"

#include <algorithm>

namespace wave
{

std::chrono::nanoseconds nextFrameDue(std::chrono::nanoseconds previousDue,
                                      std::chrono::nanoseconds now, std::chrono::nanoseconds pause)
{
    using std::chrono::nanoseconds;
    // A negative pause counts as none.
    const nanoseconds wait = FrameSchedule::kFrameInterval +
                             std::clamp(pause, nanoseconds::zero(), FrameSchedule::kLongestPause);
    // Compared as differences, so the first frame's "long ago" cannot overflow.
    const bool onTime = previousDue <= now && now - wait < previousDue;
    // With a wait of 17 ms and a due time of 100, a frame at 105 gives 117, one at 120 gives 137.
    return onTime ? previousDue + wait : now + wait;
}

std::chrono::nanoseconds FrameSchedule::frameShown(std::chrono::nanoseconds now,
                                                   std::chrono::nanoseconds pause)
{
    due_ = nextFrameDue(due_, now, pause);
    return due_;
}

} // namespace wave
