#pragma once

#include "core/texts.h"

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
    {Tool::PauseContinue, text(TextId::PauseContinue), "Alt+K", false, false},
    {Tool::Step, text(TextId::Step), "Alt+L", true, false},
    {Tool::SlowMotion, text(TextId::SlowMotion), "Alt+S", false, true},
    {Tool::CopyPicture, text(TextId::CopyPicture), "Ctrl+Shift+C", false, false},
    {Tool::ClearMark, text(TextId::ClearMark), "", false, false},
};

// The signs shown over the surface while the wave is paused and while slow motion is on, one above
// the other in the corner right of the longitudinal bars' reach (x < 583) and below the horizontal
// axis's caption, where no wave is ever drawn. Each text two thirds of its height, the same on
// both faces; the name is the sign's name on each face.
enum class Sign { Paused, SlowMotion };
struct SignPlace {
    int left, top, width, height, fontPixels;
};
struct SignItem {
    Sign sign;
    const char *name;
    std::string_view text;
    SignPlace place;
};
inline constexpr SignItem kSigns[] = {
    {Sign::Paused, "pauseSign", text(TextId::Paused), {590, 234, 56, 24, 16}},
    {Sign::SlowMotion, "slowSign", text(TextId::SlowMotion), {590, 262, 56, 24, 16}},
};
constexpr const SignItem &signItem(Sign sign)
{
    return kSigns[int(sign)];
}

// What a copy of the picture is called where it cannot go onto the clipboard.
inline constexpr std::string_view kPictureFileName = "wave.png";

} // namespace wave
