#pragma once

#include "core/graphpicture.h"
#include "core/keyrules.h"
#include "core/stroke.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>

// What the page's script and the program's module (webwindow.cpp) agree on: the events of the
// queue, how an event and a stroke lie in the module's memory, and how a click's place is
// counted. pagegen writes it all into the page's LAYOUT, so the script never restates it.
namespace webpage
{

// What the page posts into the queue, and what `which` and `key` of the event then say.
enum class EventKind : std::int32_t {
    Click,         // which: the wave::Clickable
    BoxEdited,     // which: the wave::Box typed into
    ButtonKeyDown, // which: the wave::Clickable with the focus; key: the wave::ButtonKey
    ButtonKeyUp,   // as for a key going down
    ToolChosen,    // which: the tool's place in wave::kToolItems, chosen from the menu
    ToolKey,       // which: as for a tool chosen, whose key went down
    SurfaceClick,  // which: x, key: y, in click steps
    CheckChanged,  // which: the wave::Check ticked or cleared
};

struct Event {
    EventKind kind;
    std::int32_t which;
    std::int32_t key;
    std::int32_t repeat; // 1 for a key held down, repeated by the system
};

// A click's place on the surface crosses as a whole number of these a pixel.
constexpr int kClickSteps = 16;

// The names the script knows the event kinds and the button keys by.
template <typename Enum> struct Named {
    Enum value;
    const char *name;
};
inline constexpr Named<EventKind> kEventKindNames[] = {
    {EventKind::Click, "Click"},
    {EventKind::BoxEdited, "BoxEdited"},
    {EventKind::ButtonKeyDown, "ButtonKeyDown"},
    {EventKind::ButtonKeyUp, "ButtonKeyUp"},
    {EventKind::ToolChosen, "ToolChosen"},
    {EventKind::ToolKey, "ToolKey"},
    {EventKind::SurfaceClick, "SurfaceClick"},
    {EventKind::CheckChanged, "CheckChanged"},
};
// Space, Return and the keypad's Enter: the keys that press a focused button.
inline constexpr Named<wave::ButtonKey> kButtonKeyNames[] = {
    {wave::ButtonKey::Space, "Space"},
    {wave::ButtonKey::Return, "Return"},
    {wave::ButtonKey::Enter, "Enter"},
};

// The script reads and writes both in 32-bit words: an event as Int32 words, a stroke's place
// as Float32 words and its colour as a Uint32 word.
constexpr std::size_t kWord = 4;
static_assert(std::is_standard_layout_v<Event> && sizeof(EventKind) == kWord);
static_assert(sizeof(Event) == 4 * kWord && offsetof(Event, kind) == 0 &&
                  offsetof(Event, which) == kWord && offsetof(Event, key) == 2 * kWord &&
                  offsetof(Event, repeat) == 3 * kWord,
              "an event is four words: kind, which, key, repeat");
static_assert(std::is_standard_layout_v<wave::Stroke> && sizeof(float) == kWord &&
              sizeof(wave::ColourValue) == kWord);
static_assert(sizeof(wave::Stroke) == 4 * kWord && offsetof(wave::Stroke, x) == 0 &&
                  offsetof(wave::Stroke, y1) == kWord && offsetof(wave::Stroke, y2) == 2 * kWord &&
                  offsetof(wave::Stroke, colour) == 3 * kWord,
              "a stroke is four words: x, y1, y2, colour");

// The vibration graph's picture as it crosses: its points as Float32 words, x and y; a header a
// curve, of its colour and how many of the points are its; a scale mark's tick and text place as
// Float32 words.
struct GraphCurveHeader {
    wave::ColourValue colour;
    std::uint32_t pointCount;
};
struct GraphMarkPlace {
    float y, left, top, width, height;
};
static_assert(std::is_standard_layout_v<wave::GraphPoint> &&
                  sizeof(wave::GraphPoint) == 2 * kWord && offsetof(wave::GraphPoint, x) == 0 &&
                  offsetof(wave::GraphPoint, y) == kWord,
              "a point is two words: x, y");
static_assert(sizeof(GraphCurveHeader) == 2 * kWord && offsetof(GraphCurveHeader, colour) == 0 &&
                  offsetof(GraphCurveHeader, pointCount) == kWord,
              "a curve's header is two words: colour, point count");
static_assert(sizeof(GraphMarkPlace) == 5 * kWord, "a scale mark is five words");

namespace detail
{
// Whether `names` name the first `count` values of their enum, one each, in order.
template <typename Enum, std::size_t size>
constexpr bool inOrder(const Named<Enum> (&names)[size], std::size_t count)
{
    for (std::size_t k = 0; k < size; ++k) {
        if (std::size_t(names[k].value) != k)
            return false;
    }
    return size == count;
}
} // namespace detail
static_assert(detail::inOrder(kEventKindNames, std::size_t(EventKind::CheckChanged) + 1),
              "one name for each event kind, in the kinds' order");
static_assert(detail::inOrder(kButtonKeyNames, std::size_t(wave::ButtonKey::Other)),
              "a name for each key that presses a button, in the keys' order");

} // namespace webpage
