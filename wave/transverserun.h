#pragma once

#include <chrono>

class Form1;

// Blue dots along a sine curve about the horizontal axis, damped towards the right when the
// damping box is not 0, moving one phase step per frame.
class TransverseRun
{
public:
    explicit TransverseRun(Form1 &form) : form_(form) {}

    void run();

private:
    std::chrono::nanoseconds drawFrame();

    Form1 &form_;
    int phase_ = 0;
};
