#pragma once

#include <QElapsedTimer>

#include <chrono>
#include <vector>

class QEventLoop;

// The one place where a run lets the window breathe. Between two frames it handles pending
// events (clicks, typing, repainting) and waits, without spinning, until the next frame is due,
// so the wave moves at the same pace on every machine and every display.
class FramePacer
{
public:
    // A steady 60 frames a second: one transverse period of 361 frames takes about 6 s.
    static constexpr std::chrono::nanoseconds kFrameInterval{16'666'667};
    // However long a frame asks to pause, it pauses no longer than this.
    static constexpr std::chrono::nanoseconds kLongestPause{1'000'000'000};

    FramePacer();

    // Handles events until the next frame is due: one frame interval and `pause` after the
    // previous one. A click handled meanwhile may run
    // a nested frame loop; once that has shown its own frame, every outer wait ends too, since
    // their frames are no longer on the screen. Returns false when the program is ending.
    bool waitForNextFrame(std::chrono::nanoseconds pause);

private:
    QElapsedTimer clock_;
    std::chrono::nanoseconds due_{0};
    std::chrono::nanoseconds shownAt_{0};
    std::vector<QEventLoop *> waiting_;
};
