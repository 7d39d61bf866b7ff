#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

// Every text the program shows, by an id: the window's captions, what the behaviour writes into
// them, the tools' menu and signs, what a screen reader says, the page's own messages and the
// desktop program's command-line help. The layout, the behaviour, every face and the script that
// makes the captions' font read them from here. A "%1" stands for what the face fills in.
namespace wave
{

enum class TextId {
    WindowTitle,
    // Captions of the window's controls, and what the behaviour writes into them.
    Start,
    Stop,
    Exit,
    Longitudinal,
    ParticleView,
    Amplitude,
    Frequency,
    Speed,
    Damping,
    ParticleCount,
    Direction,
    ArrowLeft,
    ArrowRight,
    StepUp,
    StepDown,
    AmplitudeAxis,
    TimeAxis,
    AxisZero,
    ScaleTop,
    ScaleBottom,
    CreditLine,
    LicenceLine,
    // What a screen reader says where the caption does not say it.
    AmplitudeUp,
    AmplitudeDown,
    FrequencyUp,
    FrequencyDown,
    DampingUp,
    DampingDown,
    ParticleCountUp,
    ParticleCountDown,
    TowardsLeft,
    TowardsRight,
    UnreadableTip,
    // The teacher's tools: menu items and signs.
    PauseContinue,
    Step,
    QuarterPeriod,
    SlowMotion,
    Annotate,
    // What "标注" draws and writes: the wavelength, the compressions and rarefactions, and the
    // axes' captions of a wave graph.
    Wavelength,
    Compression,
    Rarefaction,
    DisplacementAxis,
    PositionAxis,
    CopyPicture,
    ClearMark,
    VibrationGraph, // the menu item and the graph's title
    GraphHint,
    GraphDisplacementAxis,
    GraphTimeAxis,
    Paused,
    Ticked, // before a menu item that is on, where the menu draws no tick of its own
    // The web page's own messages.
    NeedsJavaScript,
    NeedsWebAssembly,
    TurnThePhone,
    ProgramEnded,
    // The desktop program's command line, which a terminal shows, not the window: these come
    // last, and the captions' face holds none of them.
    Help,
    HelpQtOptions, // after the help, on the desktop alone
    NeedsDisplay,
    UsageMistake,
    UnknownOption,
    OptionTakesNoValue,
    OptionLacksValue,
    ExtraArgument,
    BadScale,
    ListSeparator,
    ScaleValueName,
};

struct TextEntry {
    TextId id;
    std::string_view text;
};

inline constexpr TextEntry kTexts[] = {
    {TextId::WindowTitle, "Kestrova程序"},
    {TextId::Start, "开始"},
    {TextId::Stop, "停止"},
    {TextId::Exit, "退出"},
    {TextId::Longitudinal, "纵波"},
    {TextId::ParticleView, "质点"},
    {TextId::Amplitude, "振幅"},
    {TextId::Frequency, "频率"},
    {TextId::Speed, "波速"},
    {TextId::Damping, "阻尼"},
    {TextId::ParticleCount, "质点数"},
    {TextId::Direction, "传播方向"},
    {TextId::ArrowLeft, "←"},
    {TextId::ArrowRight, "→"},
    {TextId::StepUp, "∧"},
    {TextId::StepDown, "∨"},
    {TextId::AmplitudeAxis, "X－波的振幅"},
    {TextId::TimeAxis, "T－时间"},
    {TextId::AxisZero, "0"},
    {TextId::ScaleTop, "100"},
    {TextId::ScaleBottom, "-100"},
    {TextId::CreditLine, "机械波演示 · 物理课堂教学用"},
    {TextId::LicenceLine, "自由软件 · MIT 许可证"},
    {TextId::AmplitudeUp, "振幅 增加"},
    {TextId::AmplitudeDown, "振幅 减少"},
    {TextId::FrequencyUp, "频率 增加"},
    {TextId::FrequencyDown, "频率 减少"},
    {TextId::DampingUp, "阻尼 增加"},
    {TextId::DampingDown, "阻尼 减少"},
    {TextId::ParticleCountUp, "质点数 增加"},
    {TextId::ParticleCountDown, "质点数 减少"},
    {TextId::TowardsLeft, "向左"},
    {TextId::TowardsRight, "向右"},
    {TextId::UnreadableTip, "不是数字，按 0 计算"},
    {TextId::PauseContinue, "暂停/继续"},
    {TextId::Step, "单步"},
    {TextId::QuarterPeriod, "前进 ¼ 周期"},
    {TextId::SlowMotion, "慢放"},
    {TextId::Annotate, "标注"},
    {TextId::Wavelength, "λ"},
    {TextId::Compression, "密"},
    {TextId::Rarefaction, "疏"},
    {TextId::DisplacementAxis, "y－位移"},
    {TextId::PositionAxis, "x－位置"},
    {TextId::CopyPicture, "复制图片"},
    {TextId::ClearMark, "清除标记"},
    {TextId::VibrationGraph, "振动图像"},
    {TextId::GraphHint, "单击一个质点，画出它的振动图像"},
    {TextId::GraphDisplacementAxis, "y"},
    {TextId::GraphTimeAxis, "t"},
    {TextId::Paused, "暂停"},
    {TextId::Ticked, "✓"},
    {TextId::NeedsJavaScript, "本程序需要 JavaScript。请在浏览器中启用 JavaScript 后刷新页面。"},
    {TextId::NeedsWebAssembly,
     "此浏览器不支持 WebAssembly，无法运行本程序。请换用较新版本的浏览器。"},
    {TextId::TurnThePhone, "把手机横过来，画面更大"},
    {TextId::ProgramEnded, "程序已结束，刷新页面可重新开始"},
    {TextId::Help,
     "用法：wavedemo [选项]\n"
     "\n"
     "机械波演示：横波与纵波的动画，供物理课堂教学使用。\n"
     "\n"
     "选项：\n"
     "  -h, --help       显示本帮助，然后退出\n"
     "  -v, --version    显示版本号，然后退出\n"
     "  --scale 倍数     把整个窗口放大到“倍数”倍，供投影仪使用；倍数在 1 到 4 之间，\n"
     "                   可带小数，如 1.5。屏幕放不下时，取放得下的最大倍数。\n"},
    {TextId::HelpQtOptions, "\nQt 程序的通用选项（如 -platform、-style）同样可用。\n"},
    {TextId::NeedsDisplay, "wavedemo：需要图形界面（X11 或 Wayland）才能显示窗口。"
                           "wavedemo needs a graphical display (X11 or Wayland).\n"},
    {TextId::UsageMistake, "wavedemo：%1。\n用 wavedemo --help 查看可用的选项。\n"},
    {TextId::UnknownOption, "不认识的选项 %1"},
    {TextId::OptionTakesNoValue, "选项 %1 不带值"},
    {TextId::OptionLacksValue, "选项 %1 后面少了它的值"},
    {TextId::ExtraArgument, "多余的参数 %1"},
    {TextId::BadScale, "--scale 的倍数应是 1 到 4 之间的数，如 1.5，而不是“%1”"},
    {TextId::ListSeparator, "、"},
    {TextId::ScaleValueName, "倍数"},
};

// The first text the window and the page do not show.
constexpr TextId kFirstCommandLineText = TextId::Help;

constexpr std::string_view text(TextId id)
{
    return kTexts[std::size_t(id)].text;
}

// A text as a C string: every entry is a whole literal, so it ends where its view ends.
constexpr const char *textData(TextId id)
{
    return text(id).data();
}

namespace detail
{
constexpr bool textsInIdOrder()
{
    for (std::size_t k = 0; k < std::size(kTexts); ++k) {
        if (std::size_t(kTexts[k].id) != k)
            return false;
    }
    return std::size(kTexts) == std::size_t(TextId::ScaleValueName) + 1;
}
} // namespace detail
static_assert(detail::textsInIdOrder(), "one entry for each text id, in the ids' order");

} // namespace wave
