/*
 * Holds the window's controls as one constant table and finds rows of it by control name. The
 * interface's enums reach a row in two steps: the enum's value indexes a list of names, and the
 * name is then searched for in the table. Names are therefore the only link between enums and
 * table, so rows may be stacked in whatever order the desktop needs without disturbing the enums.
 * A click goes the opposite way, from a control's name to its place in the list of clickable names
 * and so to the enum. Nothing here is modified after start-up, and the lookups hand out pointers
 * and references into the table itself.
 */
#include "core/windowlayout.h"

#include <algorithm>

namespace wave
{

namespace
{

using Id = TextId;
using K = ControlKind;
using F = TextFace;
using S = Shown;

// A short alias that keeps the table's columns narrow. It is -1, below the real tab places, which
// start at 0 with the start button.
constexpr int kNoTab = kNotInTabOrder;

// Lets a row name its text by id instead of repeating the literal; constexpr, so that it can be
// used in constant initialisation.
constexpr const char *caption(TextId id)
{
    // The table keeps this pointer, not a copy of the characters, so the text has to outlive the
    // table.
    return textData(id);
}

} // namespace

// clang-format off
const std::array<ControlLayout, 31> kControls{{
    // kind, name, rectangle, text, face, shown, tab, accessible name, buddy
    {K::Box,             "Text1",     {126, 304, 49, 21}, "100",                      F::Default, S::Always,       1,      "",                             ""}, // amplitude
    {K::Box,             "Text2",     {126, 332, 49, 21}, "1",                        F::Default, S::Always,       2,      "",                             ""}, // frequency; speed in longitudinal runs
    {K::Box,             "Text3",     {260, 304, 49, 21}, "0",                        F::Default, S::Always,       3,      "",                             ""}, // damping
    {K::Box,             "Text5",     {260, 332, 49, 21}, "1",                        F::Default, S::ParticleView, 17,     "",                             ""}, // particle count
    {K::Box,             "Text4",     {584, 114, 65, 19}, "1",                        F::Default, S::Never,        8,      "",                             ""}, // density of the current frame
    {K::Button,          "Command3",  {176, 302, 21, 13}, caption(Id::StepUp),        F::Default, S::Always,       9,      caption(Id::AmplitudeUp),       ""},
    {K::Button,          "Command4",  {176, 314, 21, 13}, caption(Id::StepDown),      F::Default, S::Always,       10,     caption(Id::AmplitudeDown),     ""},
    {K::Button,          "Command6",  {176, 330, 21, 13}, caption(Id::StepUp),        F::Default, S::Always,       12,     caption(Id::FrequencyUp),       ""},
    {K::Button,          "Command5",  {176, 342, 21, 13}, caption(Id::StepDown),      F::Default, S::Always,       11,     caption(Id::FrequencyDown),     ""},
    {K::Button,          "Command8",  {310, 302, 21, 13}, caption(Id::StepUp),        F::Default, S::Always,       14,     caption(Id::DampingUp),         ""},
    {K::Button,          "Command7",  {310, 314, 21, 13}, caption(Id::StepDown),      F::Default, S::Always,       13,     caption(Id::DampingDown),       ""},
    {K::Button,          "Command9",  {310, 330, 21, 13}, caption(Id::StepUp),        F::Default, S::ParticleView, 15,     caption(Id::ParticleCountUp),   ""},
    {K::Button,          "Command10", {310, 342, 21, 13}, caption(Id::StepDown),      F::Default, S::ParticleView, 16,     caption(Id::ParticleCountDown), ""},
    {K::Button,          "Command1",  {444, 304, 79, 25}, caption(Id::Start),         F::Caption, S::Always,       0,      "",                             ""}, // start / stop
    {K::Button,          "Command2",  {444, 332, 79, 25}, caption(Id::Exit),          F::Caption, S::Always,       5,      "",                             ""}, // exit
    {K::CheckBox,        "Check1",    {350, 302, 85, 27}, caption(Id::Longitudinal),  F::Caption, S::Always,       4,      "",                             ""}, // longitudinal wave
    {K::CheckBox,        "Check4",    {350, 330, 63, 27}, caption(Id::ParticleView),  F::Caption, S::Always,       7,      "",                             ""}, // particle view
    {K::CheckBox,        "Check2",    {586, 90, 63, 25},  caption(Id::Stop),          F::Caption, S::Never,        6,      "",                             ""}, // running flag
    {K::Label,           "Label3",    {90, 306, 35, 23},  caption(Id::Amplitude),     F::Caption, S::Always,       kNoTab, "",                             "Text1"},
    {K::Label,           "Label4",    {90, 334, 35, 23},  caption(Id::Frequency),     F::Caption, S::Always,       kNoTab, "",                             "Text2"},
    {K::Label,           "Label5",    {224, 306, 35, 23}, caption(Id::Damping),       F::Caption, S::Always,       kNoTab, "",                             "Text3"},
    {K::Label,           "Label9",    {210, 334, 49, 23}, caption(Id::ParticleCount), F::Caption, S::ParticleView, kNoTab, "",                             "Text5"},
    {K::DirectionToggle, "Label7",    {226, 14, 65, 25},  caption(Id::Direction),     F::Caption, S::Always,       18,     "",                             ""},
    {K::Label,           "Label8",    {244, 32, 23, 17},  caption(Id::ArrowLeft),     F::Large,   S::Always,       kNoTab, "",                             ""}, // direction arrow
    {K::Label,           "Label1",    {34, 26, 99, 21},   caption(Id::AmplitudeAxis), F::Caption, S::Always,       kNoTab, "",                             ""},
    {K::Label,           "Label2",    {558, 156, 67, 21}, caption(Id::TimeAxis),      F::Caption, S::Always,       kNoTab, "",                             ""},
    {K::Label,           "Label6",    {12, 142, 13, 23},  caption(Id::AxisZero),      F::Large,   S::Always,       kNoTab, "",                             ""},
    {K::Label,           "Label10",   {2, 38, 23, 13},    caption(Id::ScaleTop),      F::Scale,   S::Always,       kNoTab, "",                             ""},
    {K::Label,           "Label11",   {0, 256, 23, 13},   caption(Id::ScaleBottom),   F::Scale,   S::Always,       kNoTab, "",                             ""},
    {K::Label,           "Label12",   {362, 0, 303, 25},  caption(Id::CreditLine),    F::Credit,  S::Always,       kNoTab, "",                             ""},
    {K::Label,           "Label13",   {402, 18, 271, 19}, caption(Id::LicenceLine),   F::Credit,  S::Always,       kNoTab, "",                             ""},
}};
// clang-format on

const std::array<const char *, 5> kBoxNames{"Text1", "Text2", "Text3", "Text4", "Text5"};
// Indexed by Check, so the order is the enum's: Running is 1 and gives "Check2", ParticleView is 2
// and gives "Check4". The digit in a name is not the index.
const std::array<const char *, 3> kCheckNames{"Check1", "Check2", "Check4"};
// In Caption's order. "Command1" is also among the clickable names, because the start button is
// both clicked and given new captions.
const std::array<const char *, 5> kCaptionNames{"Command1", "Label4", "Label8", "Label1", "Label2"};
// In Clickable's order, which puts down before up for frequency and damping: "Command5" is
// FrequencyDown (5), "Command6" FrequencyUp (6). A new Clickable needs its name at the same
// position; a name too few would leave a null pointer at the end, which the search in
// clickableNamed must not compare.
const std::array<const char *, kClickableCount> kClickableNames{
    "Command1", "Command2", "Label7",   "Command3", "Command4", "Command5",
    "Command6", "Command7", "Command8", "Command9", "Command10"};

// The result is in pixels at the layout's own scale of 96 dots per inch.
int fontPixels(TextFace face)
{
    // There is no default label, so a compiler that warns about unhandled enum values can point
    // out a face added without a size.
    switch (face) {
    case TextFace::Default:
        break;
    case TextFace::Scale:
        return 10;
    case TextFace::Caption:
        return 16;
    case TextFace::Large:
        return 18;
    case TextFace::Credit:
        return 15;
    }
    // Reached by TextFace::Default, and by a value outside the enum.
    return 11;
}

// A linear search over the 31 rows. The pointer returned refers to the constant table, so it stays
// valid while the program runs and the caller must not free it.
const ControlLayout *findControl(const std::string &name)
{
    // With a std::string on one side, == compares the characters, not the addresses. Names are
    // expected to be unique; of two equal ones the first row would win.
    const auto found = std::find_if(kControls.begin(), kControls.end(),
                                    [&](const ControlLayout &c) { return name == c.name; });
    // The end iterator must not be dereferenced, hence the test before the address is taken.
    return found == kControls.end() ? nullptr : &*found;
}

// Returns a reference, not a pointer, because a Box is expected to have a row: each entry of
// kBoxNames must also be a name in kControls.
const ControlLayout &control(Box box)
{
    // Box::ParticleCount is 4, which gives "Text5", the fourth row of the table; the index and the
    // row's position are unrelated. Neither the index nor the search result is checked here.
    return *findControl(kBoxNames[std::size_t(box)]);
}

// Also finds the running flag, whose row is marked as never shown but still holds state.
const ControlLayout &control(Check check)
{
    return *findControl(kCheckNames[std::size_t(check)]);
}

// Covers just the captions that the behaviour rewrites; other labels are reached with findControl.
const ControlLayout &control(Caption caption)
{
    // Caption::RateName is 1, which gives "Label4", the label before the frequency box.
    return *findControl(kCaptionNames[std::size_t(caption)]);
}

// Accepts an arbitrary name: one that belongs to a control without a click, such as "Text1", gives
// an empty result just as an unknown one does.
std::optional<Clickable> clickableNamed(const std::string &name)
{
    const auto found = std::find(kClickableNames.begin(), kClickableNames.end(), name);
    // Must come before the cast, since the end position would become 11, a value no Clickable has.
    if (found == kClickableNames.end())
        return std::nullopt;
    // The distance from the start is the enum's value: "Label7" is found at 2, which is
    // Clickable::Direction.
    return Clickable(found - kClickableNames.begin());
}

} // namespace wave
