// Prints what the end-to-end tests need to know of the window's layout, as shell assignments: the
// size of the client area, the centre of each control, where a click lands on it, and its
// rectangle, and the place of each sign.
#include "core/tools.h"
#include "core/windowlayout.h"

#include <cstdio>

int main()
{
    std::printf("window_width=%d window_height=%d\n", wave::kWindowSize.width,
                wave::kWindowSize.height);
    for (const wave::ControlLayout &control : wave::kControls) {
        std::printf("centre_%s='%d %d'\n", control.name, control.rect.left + control.rect.width / 2,
                    control.rect.top + control.rect.height / 2);
        std::printf("rect_%s='%d %d %d %d'\n", control.name, control.rect.left, control.rect.top,
                    control.rect.width, control.rect.height);
    }
    for (const wave::SignItem &sign : wave::kSigns) {
        std::printf("%s='%d %d %d %d'\n", sign.name, sign.place.left, sign.place.top,
                    sign.place.width, sign.place.height);
    }
}
