#pragma once

#include <QObject>

#include <chrono>
#include <functional>

class Form1;

// The click of "开始" both starts and stops the animation. A run is the frame loop of one kind of
// wave, carried out inside this very click and yielding once per frame; a second click, handled
// inside that yield, is a nested run that clears the running flag, draws one last frame at
// phase 1 and returns, after which the outer run ends too.
class StartStop : public QObject
{
    Q_OBJECT
public:
    explicit StartStop(Form1 *form);

private:
    void onClicked();

    Form1 *form_;
};

// Flips the running flag and the caption of "开始"/"停止"; each kind of run does it once, at the
// point of its opening that it chooses.
void toggleRunning(Form1 &form);

// Draws a frame, yields, and goes on while the running flag is set. `drawFrame` returns how long
// the frame asks to pause before the next one.
void runFrames(Form1 &form, const std::function<std::chrono::nanoseconds()> &drawFrame);
