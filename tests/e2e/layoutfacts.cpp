// Prints what the end-to-end tests need to know of the window's layout, as shell assignments: the
// size of the client area, the centre of each control, where a click lands on it, and its
// rectangle, the place of each sign, and how many items the tools' menu has and which one is slow
// motion's.
#include "core/tools.h"
#include "core/windowlayout.h"

#include <cstdio>
#include <iterator>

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
    std::printf("tool_items=%zu\n", std::size(wave::kToolItems));
    for (std::size_t k = 0; k < std::size(wave::kToolItems); ++k) {
        if (wave::kToolItems[k].tool == wave::Tool::SlowMotion)
            std::printf("tool_slow_motion=%zu\n", k);
    }
}
