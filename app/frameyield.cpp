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
    return wait([&](QEventLoop &loop, const std::function<void()> &wake) {
        QTimer::singleShot(ceil<milliseconds>(due - now), Qt::PreciseTimer, &loop, wake);
    });
}

bool FrameYield::waitForInput()
{
    if (waits_.isEnding())
        return false;
    // No timer: the event loop sleeps until something happens.
    return wait(
        [](QEventLoop &loop, const std::function<void()> &wake) { new InputWatch(loop, wake); });
}

template <typename Arm> bool FrameYield::wait(Arm arm)
{
    QEventLoop loop;
    loops_.push_back(&loop);
    const std::size_t depth = waits_.begin();
    arm(loop, std::function<void()>([this, depth] { waits_.frameDue(depth); }));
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
