#pragma once

#include <chrono>

class Form1;

// A row of coloured bars swinging about evenly spaced rest positions, moving one phase step per
// frame and paced by the speed box.
class LongitudinalRun
{
public:
    // One idle counting step of the pause that follows each bar, served between frames on top
    // of the frame interval: at speed 1 a frame of 25 bars pauses 20 ms (27 frames a second), at
    // speed 5 4 ms (48 a second), at speed 0.1 a fifth of a second.
    static constexpr std::chrono::microseconds kPauseStep{160};

    explicit LongitudinalRun(Form1 &form) : form_(form) {}

    void run();

private:
    std::chrono::nanoseconds drawFrame();

    Form1 &form_;
    int phase_ = 0;
};
