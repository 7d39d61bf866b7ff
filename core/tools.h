#pragma once

#include "core/geometry.h"
#include "core/texts.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

// The teacher's tools: pause, step, slow motion, the vibration graph, the marked particle and the
// copy of the picture.
// They are reached only by their keys and the drawing surface's context menu, so a person who uses
// neither sees the window as it always was.
namespace wave
{

// In the menu's order.
enum class Tool {
    PauseContinue,
    Step,
    QuarterPeriod,
    SlowMotion,
    VibrationGraph,
    Annotate,
    CopyPicture,
    ClearMark
};

// A tool's key: a letter with its modifiers; none where `letter` is 0.
struct KeyChord {
    bool ctrl;
    bool alt;
    bool shift;
    char letter; // 'A' to 'Z'
};
constexpr KeyChord kNoKey{false, false, false, 0};

// How the menu shows a key, in the notation Qt's key sequences read too: "Ctrl+Shift+C".
inline std::string keyText(const KeyChord &key)
{
    if (key.letter == 0)
        return {};
    std::string text;
    if (key.ctrl)
        text += "Ctrl+";
    if (key.alt)
        text += "Alt+";
    if (key.shift)
        text += "Shift+";
    return text + key.letter;
}

// The context menu, in its order: each item's caption and the key that does the same (none for
// clearing the mark); whether a held key repeats it (a step frame after frame; the switches change
// once a press), and whether the menu shows it ticked while it is on.
struct ToolItem {
    Tool tool;
    std::string_view caption;
    KeyChord key;
    bool repeats;
    bool switchesOn;
};

inline constexpr ToolItem kToolItems[] = {
    {Tool::PauseContinue, text(TextId::PauseContinue), {false, true, false, 'K'}, false, false},
    {Tool::Step, text(TextId::Step), {false, true, false, 'L'}, true, false},
    {Tool::QuarterPeriod, text(TextId::QuarterPeriod), {false, true, true, 'L'}, false, false},
    {Tool::SlowMotion, text(TextId::SlowMotion), {false, true, false, 'S'}, false, true},
    {Tool::VibrationGraph, text(TextId::VibrationGraph), {false, true, false, 'G'}, false, true},
    {Tool::Annotate, text(TextId::Annotate), {false, true, false, 'M'}, false, true},
    {Tool::CopyPicture, text(TextId::CopyPicture), {true, false, true, 'C'}, false, false},
    {Tool::ClearMark, text(TextId::ClearMark), kNoKey, false, false},
};

namespace detail
{
constexpr bool toolsInMenuOrder()
{
    for (std::size_t k = 0; k < std::size(kToolItems); ++k) {
        if (std::size_t(kToolItems[k].tool) != k)
            return false;
    }
    return true;
}
} // namespace detail
static_assert(detail::toolsInMenuOrder(), "one item for each tool, in the tools' order");

// Whether a press of a tool's key uses the tool: a press the system repeats while the key is held
// does only for a tool that repeats.
constexpr bool keyPressUses(const ToolItem &item, bool autoRepeat)
{
    return !autoRepeat || item.repeats;
}

// The signs shown over the surface while the wave is paused and while slow motion is on, one above
// the other in the corner right of the longitudinal bars' reach (x < 583) and below the horizontal
// axis's caption, where no wave is ever drawn. Each text two thirds of its height, the same on
// both faces; the name is the sign's name on each face.
enum class Sign { Paused, SlowMotion };
struct SignItem {
    Sign sign;
    const char *name;
    std::string_view text;
    Rect place;
    int fontPixels;
};
inline constexpr SignItem kSigns[] = {
    {Sign::Paused, "pauseSign", text(TextId::Paused), {590, 234, 56, 24}, 16},
    {Sign::SlowMotion, "slowSign", text(TextId::SlowMotion), {590, 262, 56, 24}, 16},
};
constexpr const SignItem &signItem(Sign sign)
{
    return kSigns[int(sign)];
}

// What a copy of the picture is called where it cannot go onto the clipboard.
inline constexpr std::string_view kPictureFileName = "wave.png";

} // namespace wave
