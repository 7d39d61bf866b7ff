#include "framepacer.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace
{

// The exit code of a wait whose frame came due; the application's own exit uses another.
constexpr int kFrameDue = 1;

} // namespace

FramePacer::FramePacer()
{
    clock_.start();
}

bool FramePacer::waitForNextFrame(std::chrono::nanoseconds pause)
{
    using namespace std::chrono;
    const nanoseconds now{clock_.nsecsElapsed()};
    // Scheduled from the previous due time, so the pace holds at 60 frames a second on
    // average; a late frame does not make the next ones hurry to catch up. A frame drawn by a
    // click handled during another frame's wait follows that frame, shown when its wait began.
    // The pause comes on top, as the time a frame takes to draw does.
    const nanoseconds previous = waiting_.empty() ? due_ : shownAt_;
    const nanoseconds due =
        std::max(previous + kFrameInterval + std::min(pause, kLongestPause), now);
    due_ = due;
    shownAt_ = now;

    QEventLoop loop;
    waiting_.push_back(&loop);
    QTimer::singleShot(ceil<milliseconds>(due - now), Qt::PreciseTimer, &loop,
                       [&loop] { loop.exit(kFrameDue); });
    const bool goOn = loop.exec() == kFrameDue;
    waiting_.pop_back();

    if (goOn) {
        for (QEventLoop *outer : waiting_)
            outer->exit(kFrameDue);
    }
    return goOn;
}
