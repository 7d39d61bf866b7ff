#pragma once

#include "core/controls.h"
#include "core/longitudinalframe.h"
#include "core/phasecounter.h"
#include "core/tools.h"
#include "core/toolstate.h"
#include "core/transverseframe.h"
#include "core/vibrationgraph.h"
#include "core/window.h"
#include "core/windowlayout.h"

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace wave
{

// Everything the program does, as the handlers of the window's clicks. A run of the wave is not
// an activity of its own: it is the frame loop of one click of the start button, yielding once a
// frame; every other click is handled inside such a yield, a second click of the start button
// included, which stops the run by drawing one last frame of its own.
class WaveDemo
{
public:
    // How deep clicks of the start button may nest inside each other's yields. A person never comes
    // near it; a bouncing button or an auto-clicker would otherwise nest without limit. Clicks from
    // idle start at odd depths and stop at even ones, so at this odd limit a run is going: a
    // click that finds it there still stops it, without a yield of its own, and a click that
    // would start a run once more is dropped.
    static constexpr int kMaxNesting = 31;

    // One idle counting step of the pause that follows each longitudinal bar, served between
    // frames on top of the frame interval: at speed 1 a frame of 25 bars pauses 20 ms (27 frames
    // a second), at speed 5 4 ms (48 a second), at speed 0.1 a fifth of a second.
    static constexpr std::chrono::microseconds kPauseStep{160};

    // Sets the window's starting direction: its tag, its arrow and what a screen reader says of it.
    explicit WaveDemo(Window &window);

    // The start button, "开始"/"停止": starts a run, or stops the one going. Returns when this
    // click's run is over.
    void startStop();
    // The steppers beside the parameter boxes: step a parameter and pull
    // it back to its bound.
    void step(Clickable stepper);
    // "传播方向": reverses the direction of travel and clears the surface.
    void toggleDirection();
    // "退出": ends the program, also in the middle of a run.
    void exit();
    // What a click on the control does: one of the above.
    void click(Clickable control);

    // A tool's key or menu item. Pausing and stepping act only on a run that is going.
    void use(Tool tool);
    // Whether the tool's menu item does anything now.
    bool isAvailable(Tool tool) const;
    // Whether a tool that switches on, as the menu ticks it, is on.
    bool isSwitchedOn(Tool tool) const;
    // The marked particles, oldest first.
    const std::vector<ToolState::Mark> &marks() const { return tools_.marks(); }
    // A left click on the drawing surface at (x, y), during a run: marks the particle drawn
    // there, or clears the mark.
    void clickSurface(double x, double y);

    // How many clicks of the start button are in progress, one inside the other.
    int nesting() const { return nesting_; }

private:
    // Whether a frame moves the wave on or redraws the phase shown with what the controls now say.
    enum class FrameKind { Next, Same };
    using Mark = ToolState::Mark;
    // Everything a paused frame may be redrawn for.
    struct FrameInputs {
        std::string amplitude, frequency, damping, particles, tag;
        bool longitudinal, particleView;
        std::vector<Mark> marks;
        bool annotates;
        bool operator==(const FrameInputs &other) const;
    };

    void transverseRun();
    void longitudinalRun();
    // Draws frame after frame with drawFrame(kind, pictureHeld), which returns the frame's pause;
    // pictureHeld says the frame shown before was held still by a pause.
    template <typename DrawFrame> void runFrames(DrawFrame drawFrame);
    // While the run is paused: the kind of the next frame, or nothing when the program ends.
    std::optional<FrameKind> waitWhilePaused(const FrameInputs &shown);
    FrameInputs frameInputs() const;
    // Whether the next frame moves the wave by a quarter phase.
    bool slowFrame() const;
    // Moves the phase on to the next frame's, a quarter period where that was asked for, and
    // returns how far it moved.
    double advance(PhaseCounter &phase);
    // Draws a frame, with the marks over it, keeps it as the frame shown and adds it to the
    // vibration graph, `step` phases after the last frame drawn; the next frame would be drawn at
    // `nextPhase`.
    void draw(const TransverseFrameInput &in, double step, double nextPhase);
    // Returns how many bars the frame stands for.
    double draw(const LongitudinalFrameInput &in, double step, double nextPhase);
    // "标注": the wavelength over dots, the compression and rarefaction over bars, and the axes'
    // captions of a wave graph.
    // Returns the wavelength's arrow as drawn.
    std::vector<Stroke> annotate(const TransverseFrameInput &in);
    void annotate(const std::vector<Stroke> &bars);
    void drawAnnotation(const std::vector<Stroke> &arrows, const std::vector<SurfaceLabel> &labels);
    void showAxisCaptions();
    // Draws the frame shown again, as the tools now say, where no run will.
    void redrawShown();
    // Draws the marks of the frame's kind over its particles, oldest first, each with the arrow
    // of its motion; a mark whose particle the frame no longer has is cleared.
    template <typename FrameInput>
    void drawMarks(const FrameInput &in, double nextPhase, const std::vector<Stroke> &particles);
    // The marked particles in the frame shown, or as they stood `phasesBack` phases before it,
    // for the vibration graph.
    std::vector<VibrationGraph::Reading> graphReadings(double phasesBack) const;
    // Adds the frame shown to the graph's records on a running wave, and shows the graph.
    void recordGraph(double step);
    void showGraph();

    Controls controls_;
    int nesting_ = 0;
    ToolState tools_;
    // The last frame drawn, which a click on the surface is measured against.
    std::variant<std::monostate, TransverseFrameInput, LongitudinalFrameInput> shown_;
    double shownNextPhase_ = 0;
    // Whether the axes' captions are those of a wave graph.
    bool waveGraphCaptions_ = false;
    VibrationGraph graph_;
    bool graphShown_ = false;
};

} // namespace wave
