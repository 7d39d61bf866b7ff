#pragma once

#include <string_view>

// The teacher's tools: pause, step, slow motion, the marked particle and the copy of the picture.
// They are reached only by their keys and the drawing surface's context menu, so a person who uses
// neither sees the window as it always was.
namespace wave
{

enum class Tool { PauseContinue, Step, SlowMotion, CopyPicture, ClearMark };

// The context menu, in its order: each item's caption and the key that does the same (none for
// clearing the mark), in the notation both Qt's key sequences and the page's script read; whether
// a held key repeats it (a step frame after frame; the switches change once a press), and whether
// the menu shows it ticked while it is on.
struct ToolItem {
    Tool tool;
    std::string_view caption;
    std::string_view key;
    bool repeats;
    bool switchesOn;
};

inline constexpr ToolItem kToolItems[] = {
    {Tool::PauseContinue, "暂停/继续", "Alt+K", false, false},
    {Tool::Step, "单步", "Alt+L", true, false},
    {Tool::SlowMotion, "慢放", "Alt+S", false, true},
    {Tool::CopyPicture, "复制图片", "Ctrl+Shift+C", false, false},
    {Tool::ClearMark, "清除标记", "", false, false},
};

// The sign shown on the surface while slow motion is on, in the corner right of the longitudinal
// bars' reach (x < 583) and below the horizontal axis's caption, where no wave is ever drawn.
inline constexpr std::string_view kSlowMotionSign = "慢放";
// Its text two thirds of its height, the same on both faces.
struct SignPlace {
    int left, top, width, height, fontPixels;
};
inline constexpr SignPlace kSlowMotionSignPlace{590, 262, 56, 24, 16};

// What a copy of the picture is called where it cannot go onto the clipboard.
inline constexpr std::string_view kPictureFileName = "wave.png";

} // namespace wave
