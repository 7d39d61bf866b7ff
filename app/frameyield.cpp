#include "frameyield.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <functional>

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

std::chrono::nanoseconds FrameYield::timeNow() const
{
    return std::chrono::nanoseconds(clock_.nsecsElapsed());
}

void FrameYield::sleep(std::size_t depth, std::optional<std::chrono::nanoseconds> deadline)
{
    using namespace std::chrono;
    QEventLoop loop;
    if (loops_.size() < depth)
        loops_.resize(depth, nullptr);
    loops_[depth - 1] = &loop;
    bool quitHere = false;
    const std::function<void()> quit = [&loop, &quitHere] {
        quitHere = true;
        loop.quit();
    };
    if (deadline) {
        const milliseconds left = ceil<milliseconds>(*deadline - timeNow());
        QTimer::singleShot(std::max(left, milliseconds::zero()), Qt::PreciseTimer, &loop, quit);
    } else {
        // No timer: the event loop sleeps until something happens.
        new InputWatch(loop, quit);
    }
    loop.exec();
    loops_[depth - 1] = nullptr;
    // A loop that returns neither quit here nor woken was ended by QCoreApplication::exit, which
    // ends every event loop: the window was closed.
    if (!quitHere && !driver_.isOver(depth))
        driver_.end();
}

void FrameYield::wake(std::size_t depth)
{
    if (depth <= loops_.size() && loops_[depth - 1])
        loops_[depth - 1]->quit();
}
