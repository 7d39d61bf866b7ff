#pragma once

#include <chrono>

namespace wave
{

// When the next frame is due. Every frame shown, by a run or by a click handled during another
// frame's wait, advances one schedule, so a run keeps a steady 60 frames a second whatever
// nesting led to it.
class FrameSchedule
{
public:
    // One transverse period of 361 frames takes about 6 s.
    static constexpr std::chrono::nanoseconds kFrameInterval{16'666'667};
    // However long a frame asks to pause, it pauses no longer than this.
    static constexpr std::chrono::nanoseconds kLongestPause{1'000'000'000};

    // The frame shown at `now`, asking to pause `pause` on top of the interval: returns when the
    // next one is due.
    std::chrono::nanoseconds frameShown(std::chrono::nanoseconds now,
                                        std::chrono::nanoseconds pause);

private:
    std::chrono::nanoseconds due_ = std::chrono::nanoseconds::min();
};

// A frame shown on time, after the previous due time, gives way one interval and the pause after
// that due time, so the pace holds on average while drawing takes some of each interval. The
// next follows one interval and the pause after `now` instead, never earlier, where the frame
// comes later than that (the first frame of a run, a slow frame, a process held for seconds: no
// burst of frames catching up), or comes before the previous due time: a click handled during
// a wait drew it, and the wait it interrupted, with its pause, is over.
std::chrono::nanoseconds nextFrameDue(std::chrono::nanoseconds previousDue,
                                      std::chrono::nanoseconds now, std::chrono::nanoseconds pause);

} // namespace wave
