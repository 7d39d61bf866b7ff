#include "frameyield.h"

#include <QEventLoop>
#include <QTimer>

FrameYield::FrameYield() : waits_([this](std::size_t depth) { loops_[depth - 1]->quit(); })
{
    clock_.start();
}

bool FrameYield::waitForNextFrame(std::chrono::nanoseconds pause)
{
    using namespace std::chrono;
    if (waits_.isEnding())
        return false;
    const nanoseconds now{clock_.nsecsElapsed()};
    const nanoseconds due = schedule_.frameShown(now, pause);

    QEventLoop loop;
    loops_.push_back(&loop);
    const std::size_t depth = waits_.begin();
    QTimer::singleShot(ceil<milliseconds>(due - now), Qt::PreciseTimer, &loop,
                       [this, depth] { waits_.frameDue(depth); });
    // A loop that returns with its wait not over was ended by QCoreApplication::exit, which ends
    // every event loop: the window was closed, or "退出" clicked.
    loop.exec();
    const bool goesOn = waits_.finish();
    loops_.pop_back();
    return goesOn;
}

void FrameYield::end()
{
    waits_.end();
}
