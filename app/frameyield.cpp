#include "frameyield.h"

#include <QEventLoop>
#include <QTimer>

FrameYield::FrameYield()
{
    clock_.start();
}

bool FrameYield::waitForNextFrame(std::chrono::nanoseconds pause)
{
    using namespace std::chrono;
    if (ending_)
        return false;
    const nanoseconds now{clock_.nsecsElapsed()};
    const nanoseconds due = schedule_.frameShown(now, pause);

    QEventLoop loop;
    waits_.push_back({&loop, false});
    const std::size_t index = waits_.size() - 1;
    QTimer::singleShot(ceil<milliseconds>(due - now), Qt::PreciseTimer, &loop, [this, index] {
        waits_[index].due = true;
        waits_[index].loop->quit();
    });
    // Ended early without its frame coming due, the application is quitting (the window was
    // closed, or "退出" clicked): QCoreApplication::exit ends every event loop.
    loop.exec();
    const bool cameDue = waits_.back().due;
    waits_.pop_back();
    if (!cameDue)
        ending_ = true;
    if (ending_)
        return false;
    // A nested frame has been shown over the frames of the outer waits: they are over too, and
    // their runs test their flags as soon as control comes back to them.
    for (Wait &outer : waits_) {
        outer.due = true;
        outer.loop->quit();
    }
    return true;
}

void FrameYield::end()
{
    ending_ = true;
    for (Wait &wait : waits_)
        wait.loop->quit();
}
