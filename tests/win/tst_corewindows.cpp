// The core as the Windows program runs it: compiled by MinGW-w64 and run under Windows' own C
// library (under Wine here), whose number conversions and locales are not glibc's. Plain C++, as
// Qt is not built for Windows here: each table row is a check, and the last line says how many
// passed and failed.
#include "core/frameschedule.h"
#include "core/numbertext.h"
#include "core/transverseframe.h"
#include "core/windowlayout.h"
#include "tests/core/fakewindow.h"
#include "tests/win/checks.h"

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{

Checks check;

struct Reading {
    const char *text;
    double value;
};

// Text to number, with what the C library could get wrong: the point whatever the locale says,
// the nearest double, overflow, denormals, and the forms a Chinese input method types.
constexpr Reading kReadings[] = {
    {"100", 100},
    {"0.1", 0.1},
    {"-20", -20},
    {"  1.5\t", 1.5},
    {".5", 0.5},
    {"5.", 5},
    {"1,5", 0},
    {"1e3", 0},
    {"abc", 0},
    {"", 0},
    {"0.30000000000000004", 0.30000000000000004},
    {"2.2250738585072011e-308", 0}, // no exponent in a box
    {"１２．５", 12.5},
    {"－３", -3},
    {"3。5", 3.5},
};

struct Writing {
    double value;
    const char *text;
};

// Number to text: at most 15 significant digits, never an exponent; what has no more reads back
// as the same number.
constexpr Writing kWritings[] = {
    {1 + 0.1, "1.1"},
    {0.1 * 3, "0.3"},
    {100, "100"},
    {-2.5, "-2.5"},
    {1e21, "1000000000000000000000"},
    {1e-7, "0.0000001"},
    {123456789012345678.0, "123456789012346000"},
    {0, "0"},
};

void numberRules(const char *where)
{
    for (const Reading &reading : kReadings) {
        const double value = wave::numberOf(reading.text);
        check(value == reading.value, std::string(where) + ": \"" +
                                          std::string(reading.text).substr(0, 40) + "\" read as " +
                                          std::to_string(value));
    }
    for (const Writing &writing : kWritings) {
        const std::string text = wave::textOf(writing.value);
        check(text == writing.text,
              std::string(where) + ": " + writing.text + " written as " + text);
    }
    const std::string overflowing = "1" + std::string(400, '0');
    check(wave::numberOf(overflowing) == DBL_MAX,
          std::string(where) + ": overflow does not give the largest double");
    for (const double exact : {0.1, -2.5, 1e21, 1e-7, 123456.789}) {
        check(wave::numberOf(wave::textOf(exact)) == exact,
              std::string(where) + ": " + wave::textOf(exact) + " does not read back");
    }
    // The longest text the program writes still fits a box and reads back.
    const double smallest = -4.9406564584124654e-324;
    const std::string longest = wave::textOf(smallest);
    check(longest.size() <= wave::kBoxMaxLength && wave::numberOf(longest) == smallest,
          std::string(where) + ": the smallest denormal written as " + longest.substr(0, 20));
}

// A run as the fake window delivers it: started, stopped in the wait after frame 3.
void stopFrame()
{
    using namespace std::chrono_literals;
    fake::FakeWindow window;
    window.play({fake::at(0ms, fake::click(fake::Control::StartStop)),
                 fake::afterFrame(3, fake::click(fake::Control::StartStop))});
    check(window.frames.size() == 4, "a run stopped after frame 3 shows 4 frames, not " +
                                         std::to_string(window.frames.size()));
    if (window.frames.empty())
        return;
    const fake::Frame &stop = window.frames.back();
    check(stop.surface.strokes.size() == 55,
          "the stop frame has 55 dots, not " + std::to_string(stop.surface.strokes.size()));
    bool allBlueDots = true;
    for (const wave::Stroke &dot : stop.surface.strokes)
        allBlueDots &= dot.colour == wave::kPureBlue && dot.y1 == dot.y2;
    check(allBlueDots, "the stop frame's strokes are blue dots");
    check(!stop.state.isChecked(wave::Check::Running), "the running flag is clear after the stop");
    check(stop.state.caption(wave::Caption::StartStop) == wave::text(wave::TextId::Start),
          "the start button reads 开始 after the stop");
    // Frames a sixtieth of a second apart on the window's clock.
    for (std::size_t k = 1; k + 1 < window.frames.size(); ++k) {
        const auto interval = window.frames[k].at - window.frames[k - 1].at;
        check(std::chrono::abs(interval - wave::FrameSchedule::kFrameInterval) < 1us,
              "frame " + std::to_string(k + 1) + " follows after " +
                  std::to_string(interval.count()) + " ns");
    }
}

} // namespace

int main()
{
    numberRules("C locale");
    // A Windows locale whose decimal point is a comma, as on a German classroom's computer.
    if (std::setlocale(LC_ALL, "German_Germany.1252") || std::setlocale(LC_ALL, "de-DE")) {
        check(std::strcmp(std::localeconv()->decimal_point, ",") == 0,
              "the German locale's decimal point is a comma");
        numberRules("German locale");
        std::setlocale(LC_ALL, "C");
    } else {
        std::printf("skipped the German locale: this system has none\n");
    }
    stopFrame();
    return check.report();
}
