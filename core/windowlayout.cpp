#include "core/windowlayout.h"

#include <algorithm>

namespace wave
{

namespace
{

using K = ControlKind;
using F = TextFace;
using S = Shown;

constexpr int kNoTab = kNotInTabOrder;

} // namespace

// clang-format off
const std::array<ControlLayout, 31> kControls{{
    // kind         name         rectangle              text             face        shown            tab     accessible name  buddy
    {K::Box,       "Text1",     {126, 304, 49, 21},     "100",           F::Default, S::Always,        1,     "",              "", false}, // amplitude
    {K::Box,       "Text2",     {126, 332, 49, 21},     "1",             F::Default, S::Always,        2,     "",              "", false}, // frequency; speed in longitudinal runs
    {K::Box,       "Text3",     {260, 304, 49, 21},     "0",             F::Default, S::Always,        3,     "",              "", false}, // damping
    {K::Box,       "Text5",     {260, 332, 49, 21},     "1",             F::Default, S::ParticleView,  17,    "",              "", false}, // particle count
    {K::Box,       "Text4",     {584, 114, 65, 19},     "1",             F::Default, S::Never,         8,     "",              "", false}, // density of the current frame
    {K::Button,    "Command3",  {176, 302, 21, 13},     "∧",             F::Default, S::Always,        9,     "振幅 增加",      "", false},
    {K::Button,    "Command4",  {176, 314, 21, 13},     "∨",             F::Default, S::Always,        10,    "振幅 减少",      "", false},
    {K::Button,    "Command6",  {176, 330, 21, 13},     "∧",             F::Default, S::Always,        12,    "频率 增加",      "", false},
    {K::Button,    "Command5",  {176, 342, 21, 13},     "∨",             F::Default, S::Always,        11,    "频率 减少",      "", false},
    {K::Button,    "Command8",  {310, 302, 21, 13},     "∧",             F::Default, S::Always,        14,    "阻尼 增加",      "", false},
    {K::Button,    "Command7",  {310, 314, 21, 13},     "∨",             F::Default, S::Always,        13,    "阻尼 减少",      "", false},
    {K::Button,    "Command9",  {310, 330, 21, 13},     "∧",             F::Default, S::ParticleView,  15,    "质点数 增加",    "", false},
    {K::Button,    "Command10", {310, 342, 21, 13},     "∨",             F::Default, S::ParticleView,  16,    "质点数 减少",    "", false},
    {K::Button,    "Command1",  {444, 304, 79, 25},     "开始",          F::Caption, S::Always,        0,     "",              "", false}, // start / stop
    {K::Button,    "Command2",  {444, 332, 79, 25},     "退出",          F::Caption, S::Always,        5,     "",              "", false}, // exit
    {K::CheckBox,  "Check1",    {350, 302, 85, 27},     "纵波",          F::Caption, S::Always,        4,     "",              "", false}, // longitudinal wave
    {K::CheckBox,  "Check4",    {350, 330, 63, 27},     "质点",          F::Caption, S::Always,        7,     "",              "", false}, // particle view
    {K::CheckBox,  "Check2",    {586, 90, 63, 25},      "停止",          F::Caption, S::Never,         6,     "",              "", false}, // running flag
    {K::Label,     "Label3",    {90, 306, 35, 23},      "振幅",          F::Caption, S::Always,        kNoTab, "",             "Text1", false},
    {K::Label,     "Label4",    {90, 334, 35, 23},      "频率",          F::Caption, S::Always,        kNoTab, "",             "Text2", false},
    {K::Label,     "Label5",    {224, 306, 35, 23},     "阻尼",          F::Caption, S::Always,        kNoTab, "",             "Text3", false},
    {K::Label,     "Label9",    {210, 334, 49, 23},     "质点数",        F::Caption, S::ParticleView,  kNoTab, "",             "Text5", false},
    {K::DirectionToggle, "Label7", {226, 14, 65, 25},   "传播方向",      F::Caption, S::Always,        18,    "",              "", false},
    {K::Label,     "Label8",    {244, 32, 23, 17},      "←",             F::Large,   S::Always,        kNoTab, "",             "", false}, // direction arrow
    {K::Label,     "Label1",    {34, 26, 99, 21},       "X－波的振幅",   F::Caption, S::Always,        kNoTab, "",             "", false},
    {K::Label,     "Label2",    {558, 156, 67, 21},     "T－时间",       F::Caption, S::Always,        kNoTab, "",             "", false},
    {K::Label,     "Label6",    {12, 142, 13, 23},      "0",             F::Large,   S::Always,        kNoTab, "",             "", false},
    {K::Label,     "Label10",   {2, 38, 23, 13},        "100",           F::Scale,   S::Always,        kNoTab, "",             "", false},
    {K::Label,     "Label11",   {0, 256, 23, 13},       "-100",          F::Scale,   S::Always,        kNoTab, "",             "", false},
    {K::Label,     "Label12",   {362, 0, 303, 25},      "机械波演示 · 物理课堂教学用", F::Credit, S::Always, kNoTab, "",   "", false},
    {K::Label,     "Label13",   {402, 18, 271, 19},     "自由软件 · MIT 许可证", F::Credit, S::Always, kNoTab, "",         "", false},
}};
// clang-format on

const std::array<const char *, 5> kBoxNames{"Text1", "Text2", "Text3", "Text4", "Text5"};
const std::array<const char *, 3> kCheckNames{"Check1", "Check2", "Check4"};
const std::array<const char *, 3> kCaptionNames{"Command1", "Label4", "Label8"};
const std::array<const char *, kClickableCount> kClickableNames{
    "Command1", "Command2", "Label7",   "Command3", "Command4", "Command5",
    "Command6", "Command7", "Command8", "Command9", "Command10"};

int fontPixels(TextFace face)
{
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
    return 11;
}

const ControlLayout *findControl(const std::string &name)
{
    const auto found = std::find_if(kControls.begin(), kControls.end(),
                                    [&](const ControlLayout &c) { return name == c.name; });
    return found == kControls.end() ? nullptr : &*found;
}

const ControlLayout &control(Box box)
{
    return *findControl(kBoxNames[std::size_t(box)]);
}

const ControlLayout &control(Check check)
{
    return *findControl(kCheckNames[std::size_t(check)]);
}

const ControlLayout &control(Caption caption)
{
    return *findControl(kCaptionNames[std::size_t(caption)]);
}

std::optional<Clickable> clickableNamed(const std::string &name)
{
    const auto found = std::find(kClickableNames.begin(), kClickableNames.end(), name);
    if (found == kClickableNames.end())
        return std::nullopt;
    return Clickable(found - kClickableNames.begin());
}

} // namespace wave
