#pragma once

#include <string_view>

// The teacher's tools: pause, step, slow motion, the marked particle and the copy of the picture.
// They are reached only by their keys and the drawing surface's context menu, so a person who uses
// neither sees the window as it always was.
namespace wave
{

enum class Tool { PauseContinue, Step, SlowMotion, CopyPicture, ClearMark };

// The context menu, in its order: each item's caption and the key that does the same (none for
// clearing the mark), in the notation both Qt's key sequences and the page's script read.
struct ToolItem {
    Tool tool;
    std::string_view caption;
    std::string_view key;
};

inline constexpr ToolItem kToolItems[] = {
    {Tool::PauseContinue, "暂停/继续", "Alt+K"}, {Tool::Step, "单步", "Alt+L"},
    {Tool::SlowMotion, "慢放", "Alt+S"},         {Tool::CopyPicture, "复制图片", "Ctrl+Shift+C"},
    {Tool::ClearMark, "清除标记", ""},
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
