// Prints what the end-to-end test needs to know of the window's layout, as shell assignments: the
// size of the client area, and the centre of each control, where a click lands on it.
#include "core/windowlayout.h"

#include <cstdio>

int main()
{
    std::printf("window_width=%d window_height=%d\n", wave::kWindowSize.width,
                wave::kWindowSize.height);
    for (const wave::ControlLayout &control : wave::kControls) {
        std::printf("centre_%s='%d %d'\n", control.name, control.rect.left + control.rect.width / 2,
                    control.rect.top + control.rect.height / 2);
    }
}
