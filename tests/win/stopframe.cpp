// Prints, as shell assignments, where the stop frame of a run started with the window's first
// values has its dots: their centres in pixels of the layout, and the pen's width.
// The stop frame is drawn at phase 1 whenever the stop comes, so the screen must show these.
#include "tests/core/fakewindow.h"

#include <cstdio>

int main()
{
    using namespace std::chrono_literals;
    fake::FakeWindow window;
    window.play({fake::at(0ms, fake::click(fake::Control::StartStop)),
                 fake::afterFrame(1, fake::click(fake::Control::StartStop))});
    const fake::Frame &stop = window.frames.back();
    std::printf("pen_width=%g\nstop_dots='", stop.penWidth);
    for (const wave::Stroke &dot : stop.surface.strokes)
        std::printf("%g,%g ", dot.x, dot.y1);
    std::printf("'\n");
}
