#include "frameyield.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace
{

// Wakes a wait for input once an event a person made has been handled.
class InputWatch : public QObject
{
public:
    InputWatch(QEventLoop &loop, std::function<void()> wake)
        : QObject(&loop), wake_(std::move(wake))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::TouchEnd:
        case QEvent::InputMethod:
            // After the event has been handled, so that what it changed is there to see.
            QTimer::singleShot(0, parent(), wake_);
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void()> wake_;
};

} // namespace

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
    const bool cameDue = wait([&](QEventLoop &loop, const std::function<void()> &wake) {
        QTimer::singleShot(ceil<milliseconds>(due - now), Qt::PreciseTimer, &loop, wake);
    });
    if (!cameDue)
        return false;
    // A nested frame has been shown over the frames of the outer waits: they are over too, and
    // their runs test their flags as soon as control comes back to them.
    for (Wait &outer : waits_) {
        outer.due = true;
        outer.loop->quit();
    }
    return true;
}

bool FrameYield::waitForInput()
{
    if (ending_)
        return false;
    // No timer: the event loop sleeps until something happens.
    return wait(
        [](QEventLoop &loop, const std::function<void()> &wake) { new InputWatch(loop, wake); });
}

template <typename Arm> bool FrameYield::wait(Arm arm)
{
    QEventLoop loop;
    waits_.push_back({&loop, false});
    const std::size_t index = waits_.size() - 1;
    arm(loop, std::function<void()>([this, index] {
            waits_[index].due = true;
            waits_[index].loop->quit();
        }));
    // Ended early without being woken, the application is quitting (the window was closed, or
    // "退出" clicked): QCoreApplication::exit ends every event loop.
    loop.exec();
    const bool woken = waits_.back().due;
    waits_.pop_back();
    if (!woken)
        ending_ = true;
    return !ending_;
}

void FrameYield::end()
{
    ending_ = true;
    for (Wait &wait : waits_)
        wait.loop->quit();
}
