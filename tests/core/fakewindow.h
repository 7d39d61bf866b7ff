#pragma once

#include "core/waitdriver.h"
#include "core/wavedemo.h"
#include "core/window.h"
#include "core/windowlayout.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A window for testing the behaviour without widgets or waiting. Its controls are plain members,
// it records every frame it is asked to show, and its clock moves only when a yield waits: to the
// due time that a wave::FrameSchedule gives, as the desktop's yield does. A script of user actions,
// each at a time or after a frame, is delivered from inside the yields, where the desktop's event
// loop delivers clicks: a click on "停止" runs nested in the wait of the run it stops.
namespace fake
{

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// The clickable controls, as the window's layout names them.
using Control = wave::Clickable;

// What a user does, or a look at the window taken at that moment.
struct Action {
    enum class Kind { Click, Type, Check, Look, Tool, SurfaceClick } kind = Kind::Click;
    Control control = Control::StartStop;
    wave::Tool tool = wave::Tool::PauseContinue;
    double x = 0, y = 0; // of a click on the surface
    wave::Box box = wave::Box::Amplitude;
    std::string text;
    wave::Check check = wave::Check::Longitudinal;
    bool checked = false;
};

Action click(Control control);
Action type(wave::Box box, std::string text);
Action check(wave::Check check, bool checked = true);
Action look();
// A tool's key pressed, or its menu item chosen.
Action use(wave::Tool tool);
// A left click on the drawing surface.
Action clickSurface(double x, double y);

// One action of a script: at a time on the window's clock, or in the wait after frame `frame`
// (counted from 1 over every frame shown), at the time that frame was shown.
struct Step {
    nanoseconds at{};
    int frame = 0;
    Action action;
};

Step at(nanoseconds time, Action action);
Step afterFrame(int frame, Action action);
using Script = std::vector<Step>;

// Everything the controls hold; at first what the window's layout gives them.
struct State {
    State();

    std::array<std::string, 5> boxes;    // Text1 to Text5, by wave::Box
    std::array<bool, 3> checks{};        // Check1, Check2, Check4, all unticked at first
    std::array<std::string, 5> captions; // Command1, Label4, Label8, Label1, Label2
    std::string tag;                     // Label7's direction tag
    bool particleControlsVisible = false;
    std::array<bool, std::size(wave::kSigns)> signs{}; // by wave::Sign

    const std::string &box(wave::Box b) const { return boxes[std::size_t(b)]; }
    bool isChecked(wave::Check c) const { return checks[std::size_t(c)]; }
    const std::string &caption(wave::Caption c) const { return captions[std::size_t(c)]; }
    bool shows(wave::Sign s) const { return signs[std::size_t(s)]; }
};

// What the surface holds: everything drawn since it was last cleared.
struct Surface {
    std::vector<wave::Stroke> strokes;
    std::vector<double> strokePens; // the pen's width of each stroke
    std::vector<wave::ColourBand> bands;
    std::vector<wave::SurfaceLabel> labels;
};

// A frame as it was shown, by a yield.
struct Frame {
    nanoseconds at{};
    int nesting = 0; // clicks of Command1 in progress
    nanoseconds pause{};
    int clears = 0; // since the frame shown before
    double penWidth = 0;
    Surface surface;
    State state;
};

// A look taken by the script.
struct Look {
    nanoseconds at{};
    int nesting = 0;
    Surface surface;
    State state;
};

class FakeWindow : public wave::Window, private wave::WaitDriver::Sleeper
{
public:
    // Plays the script: its actions in order of time (actions due together in the order given),
    // each delivered as the desktop delivers it, from inside the wait in progress or, with no run
    // going, at once. Returns once the script is done and every run is over, or when a wait
    // reaches `until`: every yield then returns false, as when the program ends.
    void play(const Script &script, nanoseconds until = std::chrono::seconds(60));
    // Or when this many frames have been shown, whatever the clock says.
    static constexpr std::size_t kMostFrames = 100'000;

    State state;
    Surface surface;
    double penWidth = 1;
    double ratio = 1; // the device pixel ratio

    std::vector<Frame> frames;
    std::vector<Look> looks;
    // Every text the behaviour wrote into a box, in order (typing is not recorded).
    std::vector<std::pair<wave::Box, std::string>> writes;
    nanoseconds now{};
    int deepestWait = 0;         // the most clicks of Command1 in progress at a yield
    bool programEnded = false;   // endProgram was called
    int inputWaits = 0;          // waits for input, with no frame coming due
    std::vector<Surface> copies; // what the surface held at each copy of the picture
    std::size_t undelivered() const { return pending_.size(); }

    wave::WaveDemo demo{*this};

    // wave::Window
    std::string text(wave::Box box) const override { return state.box(box); }
    void setText(wave::Box box, const std::string &text) override;
    bool isChecked(wave::Check check) const override { return state.isChecked(check); }
    void setChecked(wave::Check check, bool checked) override;
    void setCaption(wave::Caption caption, const std::string &text) override;
    std::string directionTag() const override { return state.tag; }
    void setDirectionTag(const std::string &tag) override { state.tag = tag; }
    void setParticleControlsVisible(bool visible) override;
    void clearSurface() override;
    void setPenWidth(double width) override { penWidth = width; }
    void drawStrokes(const std::vector<wave::Stroke> &strokes) override;
    void drawBand(const wave::ColourBand &band) override { surface.bands.push_back(band); }
    void drawLabel(const wave::SurfaceLabel &label) override { surface.labels.push_back(label); }
    double devicePixelRatio() const override { return ratio; }
    bool yield(nanoseconds pause) override;
    bool waitForInput() override;
    void showSign(wave::Sign sign, bool shown) override { state.signs[std::size_t(sign)] = shown; }
    void copyPicture() override { copies.push_back(surface); }
    void endProgram() override;

private:
    struct Pending {
        Step step;
        std::size_t order;
    };
    // The next action that may be delivered before `before`, removed from the script.
    std::optional<Pending> next(nanoseconds before);
    void deliver(const Action &action);

    // wave::WaitDriver::Sleeper: the clock jumps to the next action, or to the deadline.
    nanoseconds timeNow() const override { return now; }
    void sleep(std::size_t depth, std::optional<nanoseconds> deadline) override;
    void wake(std::size_t) override {}

    std::vector<Pending> pending_;
    wave::WaitDriver driver_{*this};
    nanoseconds until_{};
    int clears_ = 0;
};

} // namespace fake
