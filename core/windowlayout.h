#pragma once

#include "core/geometry.h"
#include "core/stroke.h"
#include "core/texts.h"
#include "core/window.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

// The window as data: its size, every control with its place, caption and starting state, the
// axes drawn over the surface, and which controls the behaviour reads and clicks. Both faces
// build their windows from it and the tests check them against it.
namespace wave
{

// The client area at scale 1; the drawing surface fills it.
constexpr PixelSize kWindowSize{668, 366};

// What a control is, which decides how each face makes it.
enum class ControlKind {
    Box,            // a one-line text box
    Button,         // a push button
    CheckBox,       // a check box with its caption
    Label,          // a caption, opaque over the surface
    DirectionToggle // "传播方向": a label that works as a button and carries the direction tag
};

// The layout was made for 96 dots per inch, its captions in points; these are their pixel sizes.
enum class TextFace {
    Default, // 11 px
    Scale,   // 10 px: "-100" must fit 23 pixels beside its tick
    Caption, // 16 px (12 pt)
    Large,   // 18 px (13.5 pt)
    Credit   // 15 px (11.25 pt), in a serif where one is installed
};

int fontPixels(TextFace face);

// When a control is shown.
enum class Shown {
    Always,
    Never,       // holds state only
    ParticleView // from a run of the particle view on
};

// The clickable controls, numbered as the page's queue of events numbers them; last the steppers
// beside the parameter boxes.
enum class Clickable {
    StartStop,
    Exit,
    Direction,
    AmplitudeUp,
    AmplitudeDown,
    FrequencyDown,
    FrequencyUp,
    DampingDown,
    DampingUp,
    ParticleCountUp,
    ParticleCountDown
};
constexpr std::size_t kClickableCount = std::size_t(Clickable::ParticleCountDown) + 1;

constexpr int kNotInTabOrder = -1;

struct ControlLayout {
    ControlKind kind;
    const char *name;
    Rect rect;
    // The caption, or a box's starting text.
    const char *text;
    TextFace face;
    Shown shown;
    // The place in the tab order, from 0; kNotInTabOrder for a caption.
    int tab;
    // For screen readers where the caption does not say what the control does; "" otherwise.
    const char *accessibleName;
    // A caption's box, which the caption names and gives the focus to; "" for none.
    const char *buddy;
};

// Every control, in the order the desktop stacks them, the first lowest.
extern const std::array<ControlLayout, 31> kControls;

// The control of that name; nullptr for none.
const ControlLayout *findControl(const std::string &name);

// The controls behind the window interface's enums, by the enums' order.
extern const std::array<const char *, 5> kBoxNames;     // wave::Box
extern const std::array<const char *, 3> kCheckNames;   // wave::Check
extern const std::array<const char *, 5> kCaptionNames; // wave::Caption
extern const std::array<const char *, kClickableCount> kClickableNames;

const ControlLayout &control(Box box);
const ControlLayout &control(Check check);
const ControlLayout &control(Caption caption);
// The clickable control of that name, if it is one.
std::optional<Clickable> clickableNamed(const std::string &name);

// The wave travels to the left at start-up.
constexpr bool kStartsTravellingLeft = true;

// The window's colours, packed as the strokes' are (stroke.h): its background, which the surface
// is cleared to, its text, and the text of a box that does not read as a number. The copy of the
// picture on the page draws the boxes and buttons in theirs.
constexpr ColourValue kWindowColour = 0x00EFEFEF;
constexpr ColourValue kTextColour = 0x00000000;
constexpr ColourValue kUnreadableTextColour = 0x000000FF;
constexpr ColourValue kBoxColour = 0x00FFFFFF;
constexpr ColourValue kButtonColour = 0x00EFEFEF;
constexpr ColourValue kControlEdgeColour = 0x008C8C8C;

// The faces the captions are shown in, after the program's own (which holds every caption), where
// one is installed: Chinese sans faces for the captions, and for the credit lines a Latin serif
// first, since the Song (Ming) faces bring only monospaced Latin letters, then the Song faces.
inline constexpr const char *kSansFamilies[] = {"Microsoft YaHei", "PingFang SC",
                                                "Noto Sans CJK SC", "WenQuanYi Micro Hei"};
inline constexpr const char *kSerifFamilies[] = {
    "Times New Roman", "DejaVu Serif",     "Liberation Serif",  "SimSun",        "NSimSun",
    "Songti SC",       "AR PL SungtiL GB", "Noto Serif CJK SC", "AR PL UMing CN"};

// Said of a box whose text does not read as a number.
constexpr const char *kUnreadableTip = textData(TextId::UnreadableTip);

// The axes with their arrowheads and the ticks beside the scale marks "100" and "-100", one
// pixel black, drawn over the surface.
constexpr std::array<Line, 8> kAxisLines{{
    {28, 24, 28, 278},    // the vertical axis
    {28, 154, 638, 154},  // the horizontal axis
    {32, 32, 28, 26},     // the vertical axis's arrowhead
    {24, 32, 28, 24},     //
    {630, 150, 638, 154}, // the horizontal axis's arrowhead
    {630, 158, 638, 154}, //
    {18, 52, 28, 52},     // the tick beside "100"
    {18, 254, 28, 254},   // the tick beside "-100"
}};

} // namespace wave
