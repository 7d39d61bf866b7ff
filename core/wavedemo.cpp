#include "core/wavedemo.h"

#include "core/frameschedule.h"
#include "core/numbertext.h"
#include "core/phasecounter.h"
#include "core/stepperrules.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace wave
{

namespace
{

// The runs' phase counters wrap after phases 1 to 360 (transverse) and 1 to 359 (longitudinal).
constexpr int kTransversePeriod = 361;
constexpr int kLongitudinalPeriod = 360;
// The transverse particle view spaces its dots by the particle count: a density of 0.0185 per
// particle leaves about one dot for each, 21 for 20, 51 for 50.
constexpr double kTransverseDensityPerParticle = 0.0185;
// A damped transverse wave runs at this frequency, whatever the box said.
constexpr double kDampedFrequency = 1;
// Outside the particle view a longitudinal frame has this many bars.
constexpr double kLongitudinalBars = 25;

// Keeps count of the clicks of the start button in progress.
class Nested
{
public:
    explicit Nested(int &depth) : depth_(depth) { ++depth_; }
    ~Nested() { --depth_; }
    Nested(const Nested &) = delete;
    Nested &operator=(const Nested &) = delete;

private:
    int &depth_;
};

} // namespace

WaveDemo::WaveDemo(Window &window) : controls_(window), tools_(window)
{
    controls_.setTravelsLeft(kStartsTravellingLeft);
}

void WaveDemo::startStop()
{
    const bool atLimit = nesting_ >= kMaxNesting;
    if (atLimit && !controls_.isRunning())
        return;
    const Nested nested(nesting_);
    // Every click ends a pause: a stop draws its frame at once, and a start begins a fresh run,
    // without the mark of the last one.
    const bool starts = !controls_.isRunning();
    tools_.runClicked(starts);
    if (starts)
        graph_.startRun();
    Window &window = controls_.window();
    // The surface is always in pixels; a click only sets the pen the waves are drawn with.
    window.setPenWidth(kWavePenWidth);
    // The kind is chosen once: checking "纵波" during a run leaves that run as it is.
    if (controls_.isLongitudinal())
        longitudinalRun();
    else
        transverseRun();
}

template <typename DrawFrame> void WaveDemo::runFrames(DrawFrame drawFrame)
{
    Window &window = controls_.window();
    FrameKind kind = FrameKind::Next;
    bool pictureHeld = false;
    // The flag is only ever tested after a yield, so every click draws at least one frame.
    do {
        const std::chrono::nanoseconds pause = drawFrame(kind, pictureHeld);
        const FrameInputs shown = frameInputs();
        // At the nesting limit the stop frame is drawn but opens no wait of its own: the waits
        // it is nested in show it.
        if (nesting_ > kMaxNesting)
            return;
        // The last frame of a run waits for nothing: a stop is never kept waiting by a slow pace.
        if (!window.yield(controls_.isRunning() ? pause : std::chrono::nanoseconds{}))
            return;
        // Paused, the frame shown is a picture held still until the run moves on.
        pictureHeld = controls_.isRunning() && tools_.isPaused();
        const std::optional<FrameKind> next = waitWhilePaused(shown);
        if (!next)
            return;
        kind = *next;
    } while (controls_.isRunning());
}

std::optional<WaveDemo::FrameKind> WaveDemo::waitWhilePaused(const FrameInputs &shown)
{
    const auto stillPaused = [this] { return controls_.isRunning() && tools_.holdsTheRun(); };
    while (stillPaused()) {
        // A parameter changed on a frozen wave shows what it does at the same phase, also one
        // changed in the frame's own wait, before the pause began to wait for input.
        if (!(frameInputs() == shown))
            return FrameKind::Same;
        if (!controls_.window().waitForInput())
            return std::nullopt;
    }
    tools_.stepTaken();
    return FrameKind::Next;
}

bool WaveDemo::slowFrame() const
{
    // The stop frame is at phase 1 in slow motion too.
    return tools_.inSlowMotion() && controls_.isRunning();
}

double WaveDemo::advance(PhaseCounter &phase)
{
    return tools_.takeQuarterPeriod() ? phase.advanceQuarterPeriod() : phase.advance(slowFrame());
}

bool WaveDemo::FrameInputs::operator==(const FrameInputs &other) const
{
    return amplitude == other.amplitude && frequency == other.frequency &&
           damping == other.damping && particles == other.particles && tag == other.tag &&
           longitudinal == other.longitudinal && particleView == other.particleView &&
           marks == other.marks && annotates == other.annotates;
}

WaveDemo::FrameInputs WaveDemo::frameInputs() const
{
    const Window &window = controls_.window();
    return {window.text(Box::Amplitude), window.text(Box::Frequency),
            window.text(Box::Damping),   window.text(Box::ParticleCount),
            window.directionTag(),       controls_.isLongitudinal(),
            controls_.particleView(),    tools_.marks(),
            tools_.annotates()};
}

void WaveDemo::draw(const TransverseFrameInput &in, double step, double nextPhase)
{
    const std::vector<Stroke> dots = transverseFrame(in);
    controls_.window().drawStrokes(dots);
    shown_ = in;
    shownNextPhase_ = nextPhase;
    // The marks' arrows keep clear of the wavelength's too.
    std::vector<Stroke> drawn = dots;
    const std::vector<Stroke> wavelength = annotate(in);
    drawn.insert(drawn.end(), wavelength.begin(), wavelength.end());
    drawMarks(in, nextPhase, drawn);
    recordGraph(step);
}

double WaveDemo::draw(const LongitudinalFrameInput &in, double step, double nextPhase)
{
    Window &window = controls_.window();
    const LongitudinalFrame frame = longitudinalFrame(in);
    window.drawStrokes(frame.bars);
    window.drawBand(frame.band);
    shown_ = in;
    shownNextPhase_ = nextPhase;
    annotate(frame.bars);
    drawMarks(in, nextPhase, frame.bars);
    recordGraph(step);
    return frame.barCount;
}

std::vector<Stroke> WaveDemo::annotate(const TransverseFrameInput &in)
{
    showAxisCaptions();
    if (!tools_.annotates())
        return {};
    const std::optional<WavelengthMarker> marker = transverseWavelength(in);
    if (!marker)
        return {};
    const std::vector<Stroke> arrow = arrowStrokes(marker->arrow, true, kAnnotationColour);
    drawAnnotation(arrow, {{text(TextId::Wavelength), marker->label, kAnnotationColour}});
    return arrow;
}

void WaveDemo::annotate(const std::vector<Stroke> &bars)
{
    showAxisCaptions();
    if (!tools_.annotates())
        return;
    if (const std::optional<DensityMarkers> markers = longitudinalDensity(bars)) {
        drawAnnotation({}, {{text(TextId::Compression), markers->compression, kAnnotationColour},
                            {text(TextId::Rarefaction), markers->rarefaction, kAnnotationColour}});
    }
}

void WaveDemo::drawAnnotation(const std::vector<Stroke> &arrows,
                              const std::vector<SurfaceLabel> &labels)
{
    Window &window = controls_.window();
    if (!arrows.empty()) {
        window.setPenWidth(kArrowPenWidth);
        window.drawStrokes(arrows);
        window.setPenWidth(kWavePenWidth);
    }
    for (const SurfaceLabel &label : labels)
        window.drawLabel(label);
}

void WaveDemo::showAxisCaptions()
{
    // A transverse frame is a wave graph: a displacement against a position. The run's kind is
    // the frame shown's; with none, the one the next run would be.
    const bool longitudinal =
        std::holds_alternative<LongitudinalFrameInput>(shown_) ||
        (std::holds_alternative<std::monostate>(shown_) && controls_.isLongitudinal());
    const bool waveGraph = tools_.annotates() && !longitudinal;
    if (waveGraph == waveGraphCaptions_)
        return;
    waveGraphCaptions_ = waveGraph;
    Window &window = controls_.window();
    window.setCaption(Caption::VerticalAxis, std::string(text(waveGraph ? TextId::DisplacementAxis
                                                                        : TextId::AmplitudeAxis)));
    window.setCaption(Caption::HorizontalAxis,
                      std::string(text(waveGraph ? TextId::PositionAxis : TextId::TimeAxis)));
}

namespace
{

// A mark over the frame: a larger dot, or the bar with its pin; none where the frame does not
// have its particle.
std::vector<Stroke> markStrokes(const TransverseFrameInput &in, const ToolState::Mark &mark)
{
    const std::optional<Stroke> dot =
        transverseMark(in, mark.particle, kMarkColours[mark.colourSlot]);
    return dot ? std::vector<Stroke>{*dot} : std::vector<Stroke>{};
}

std::vector<Stroke> markStrokes(const LongitudinalFrameInput &in, const ToolState::Mark &mark)
{
    return longitudinalMark(in, mark.particle, kMarkColours[mark.colourSlot]);
}

std::optional<Arrow> motionArrow(const TransverseFrameInput &in, const ToolState::Mark &mark,
                                 double nextPhase, const std::vector<Drawn> &drawn)
{
    return transverseMotionArrow(in, mark.particle, nextPhase, drawn);
}

// Below every bar, where nothing else is drawn.
std::optional<Arrow> motionArrow(const LongitudinalFrameInput &in, const ToolState::Mark &mark,
                                 double nextPhase, const std::vector<Drawn> &)
{
    return longitudinalMotionArrow(in, mark.particle, nextPhase);
}

} // namespace

template <typename FrameInput>
void WaveDemo::drawMarks(const FrameInput &in, double nextPhase,
                         const std::vector<Stroke> &particles)
{
    constexpr bool longitudinal = std::is_same_v<FrameInput, LongitudinalFrameInput>;
    std::vector<Stroke> strokes;
    std::vector<Mark> gone;
    for (const Mark &mark : tools_.marks()) {
        // A frame of the other kind, the stop frame after "纵波" was clicked, keeps the marks
        // unshown.
        if (mark.longitudinal != longitudinal)
            continue;
        const std::vector<Stroke> drawn = markStrokes(in, mark);
        // Fewer particles than before: the marked one is gone.
        if (drawn.empty())
            gone.push_back(mark);
        strokes.insert(strokes.end(), drawn.begin(), drawn.end());
    }
    for (const Mark &mark : gone)
        tools_.clearMark(mark);
    tools_.setMarkShown(!strokes.empty());
    if (strokes.empty())
        return;
    // Each arrow clear of the particles, the marks and the arrows before it.
    std::vector<Drawn> drawn = drawnWith(particles, kWavePenWidth);
    const std::vector<Drawn> marks = drawnWith(strokes, kMarkPenWidth);
    drawn.insert(drawn.end(), marks.begin(), marks.end());
    std::vector<Stroke> arrows;
    for (const Mark &mark : tools_.marks()) {
        if (mark.longitudinal != longitudinal)
            continue;
        if (const std::optional<Arrow> arrow = motionArrow(in, mark, nextPhase, drawn)) {
            const std::vector<Stroke> lines =
                arrowStrokes(*arrow, false, kMarkColours[mark.colourSlot]);
            arrows.insert(arrows.end(), lines.begin(), lines.end());
            const std::vector<Drawn> placed = drawnWith(lines, kArrowPenWidth);
            drawn.insert(drawn.end(), placed.begin(), placed.end());
        }
    }
    Window &window = controls_.window();
    window.setPenWidth(kArrowPenWidth);
    window.drawStrokes(arrows);
    // The marks last, over everything.
    window.setPenWidth(kMarkPenWidth);
    window.drawStrokes(strokes);
    window.setPenWidth(kWavePenWidth);
}

void WaveDemo::transverseRun()
{
    Window &window = controls_.window();
    // A start brings values above the steppers' upper bounds down to them; nothing lower is
    // raised.
    const std::pair<Box, double> caps[] = {{Box::Amplitude, kAmplitudeUp.bound},
                                           {Box::Frequency, kFrequencyUp.bound},
                                           {Box::Damping, kDampingUp.bound}};
    for (const auto &[box, bound] : caps) {
        if (controls_.value(box) > bound)
            controls_.write(box, bound);
    }
    controls_.toggleRunning();
    window.setCaption(Caption::RateName, std::string(text(TextId::Frequency)));

    PhaseCounter phase(kTransversePeriod);
    runFrames([&](FrameKind kind, bool pictureHeld) {
        window.clearSurface();
        const bool particleView = controls_.particleView();
        if (particleView)
            controls_.setDensity(kTransverseDensityPerParticle * controls_.particleCount());
        else
            controls_.copyIntoDensity(Box::Frequency);
        window.setParticleControlsVisible(particleView);
        // A damped wave always travels to the right at frequency 1. The density was copied
        // above, so a frequency typed during the last yield still shapes this one frame.
        if (controls_.damping() != 0) {
            controls_.setTravelsLeft(false);
            controls_.write(Box::Frequency, kDampedFrequency);
        }
        const bool towardsRight = !controls_.travelsLeft();
        phase.setDirection(towardsRight, pictureHeld);
        const double step = kind == FrameKind::Next ? advance(phase) : 0;
        draw(TransverseFrameInput{phase.phase(), controls_.density(), towardsRight,
                                  controls_.amplitude(), controls_.damping()},
             step, phase.next(slowFrame()));
        return std::chrono::nanoseconds{};
    });
}

void WaveDemo::longitudinalRun()
{
    Window &window = controls_.window();
    window.setCaption(Caption::RateName, std::string(text(TextId::Speed)));
    window.clearSurface();
    controls_.toggleRunning();

    PhaseCounter phase(kLongitudinalPeriod);
    runFrames([&](FrameKind kind, bool pictureHeld) {
        // Cleared before each frame, not after: a blank surface is never what stays on screen.
        window.clearSurface();
        const bool particleView = controls_.particleView();
        if (particleView)
            controls_.copyIntoDensity(Box::ParticleCount);
        else
            controls_.setDensity(kLongitudinalBars);
        window.setParticleControlsVisible(particleView);
        phase.setDirection(!controls_.travelsLeft(), pictureHeld);
        const double step = kind == FrameKind::Next ? advance(phase) : 0;

        const double barCount =
            draw(LongitudinalFrameInput{phase.phase(), controls_.density(), controls_.damping(),
                                        controls_.travelsLeft(), window.devicePixelRatio()},
                 step, phase.next(slowFrame()));

        // The pause after every bar is served by the yield, between whole frames, so a frame is
        // never shown half drawn and a click is never kept waiting.
        const double steps = barCount * pauseSteps(controls_.frequency());
        const double longest = double(FrameSchedule::kLongestPause.count());
        const double pause =
            std::min(steps * double(std::chrono::nanoseconds(kPauseStep).count()), longest);
        return std::chrono::nanoseconds(pause > 0 ? static_cast<long long>(pause) : 0);
    });
}

void WaveDemo::step(Clickable stepper)
{
    struct Binding {
        Box box;
        StepperRule rule;
    };
    // By the steppers' order among the clickable controls.
    static constexpr Binding kBindings[] = {
        {Box::Amplitude, kAmplitudeUp},     {Box::Amplitude, kAmplitudeDown},
        {Box::Frequency, kFrequencyDown},   {Box::Frequency, kFrequencyUp},
        {Box::Damping, kDampingDown},       {Box::Damping, kDampingUp},
        {Box::ParticleCount, kParticlesUp}, {Box::ParticleCount, kParticlesDown},
    };
    static_assert(std::size(kBindings) == kClickableCount - std::size_t(Clickable::AmplitudeUp),
                  "the steppers come last among the clickable controls");
    const Binding &binding = kBindings[int(stepper) - int(Clickable::AmplitudeUp)];
    controls_.write(binding.box, controls_.value(binding.box) + binding.rule.step);
    // The test reads the box back, so it sees the value as written.
    if (binding.rule.crossed(controls_.value(binding.box)))
        controls_.write(binding.box, binding.rule.bound);
}

void WaveDemo::toggleDirection()
{
    controls_.setTravelsLeft(!controls_.travelsLeft());
    controls_.window().clearSurface();
    shown_ = std::monostate{};
    tools_.setMarkShown(false);
}

void WaveDemo::exit()
{
    controls_.window().endProgram();
}

void WaveDemo::click(Clickable control)
{
    switch (control) {
    case Clickable::StartStop:
        startStop();
        return;
    case Clickable::Exit:
        exit();
        return;
    case Clickable::Direction:
        toggleDirection();
        return;
    default:
        step(control);
        return;
    }
}

void WaveDemo::use(Tool tool)
{
    Window &window = controls_.window();
    switch (tool) {
    case Tool::PauseContinue:
        if (controls_.isRunning())
            tools_.pauseOrContinue();
        return;
    case Tool::Step:
        if (controls_.isRunning())
            tools_.step();
        return;
    case Tool::QuarterPeriod:
        if (controls_.isRunning())
            tools_.quarterPeriod();
        return;
    case Tool::SlowMotion:
        tools_.toggleSlowMotion();
        return;
    case Tool::CopyPicture:
        window.copyPicture();
        return;
    case Tool::Annotate:
        // A run draws its next frame with the annotation or without it (a paused one at once);
        // the frame a stop left is drawn again.
        tools_.toggleAnnotating();
        showAxisCaptions();
        if (!controls_.isRunning())
            redrawShown();
        return;
    case Tool::VibrationGraph:
        if (GraphView *view = window.graphView()) {
            graphShown_ = !graphShown_;
            view->setGraphShown(graphShown_);
            showGraph();
        }
        return;
    case Tool::ClearMark:
        // As for "标注"; the frame a stop left is drawn again without the marks, for a picture
        // to copy.
        tools_.clearMarks();
        if (!controls_.isRunning() && tools_.markShown())
            redrawShown();
        // Its record goes with the mark, also where no frame was drawn again.
        recordGraph(0);
        return;
    }
}

void WaveDemo::redrawShown()
{
    Window &window = controls_.window();
    if (std::holds_alternative<std::monostate>(shown_))
        return;
    window.clearSurface();
    window.setPenWidth(kWavePenWidth);
    if (const auto *in = std::get_if<TransverseFrameInput>(&shown_))
        draw(TransverseFrameInput(*in), 0, shownNextPhase_);
    else if (const auto *in = std::get_if<LongitudinalFrameInput>(&shown_))
        draw(LongitudinalFrameInput(*in), 0, shownNextPhase_);
}

bool WaveDemo::isAvailable(Tool tool) const
{
    switch (tool) {
    case Tool::PauseContinue:
    case Tool::Step:
    case Tool::QuarterPeriod:
        return controls_.isRunning();
    case Tool::ClearMark:
        return !tools_.marks().empty() && (controls_.isRunning() || tools_.markShown());
    case Tool::VibrationGraph:
        return controls_.window().graphView() != nullptr;
    case Tool::SlowMotion:
    case Tool::Annotate:
    case Tool::CopyPicture:
        break;
    }
    return true;
}

bool WaveDemo::isSwitchedOn(Tool tool) const
{
    switch (tool) {
    case Tool::SlowMotion:
        return tools_.inSlowMotion();
    case Tool::VibrationGraph:
        return graphShown_;
    case Tool::Annotate:
        return tools_.annotates();
    default:
        return false;
    }
}

std::vector<VibrationGraph::Reading> WaveDemo::graphReadings(double phasesBack) const
{
    // The phase counter's phase `phasesBack` before the frame shown.
    const auto back = [phasesBack](double phase, int period) {
        const double earlier = phase - phasesBack;
        return earlier < 0 ? earlier + period : earlier;
    };
    std::vector<VibrationGraph::Reading> readings;
    for (const Mark &mark : tools_.marks()) {
        std::optional<double> displacement;
        if (const auto *in = std::get_if<TransverseFrameInput>(&shown_); in && !mark.longitudinal) {
            TransverseFrameInput then = *in;
            then.phase = back(in->phase, kTransversePeriod);
            displacement = transverseDisplacement(then, mark.particle);
        } else if (const auto *in = std::get_if<LongitudinalFrameInput>(&shown_);
                   in && mark.longitudinal) {
            LongitudinalFrameInput then = *in;
            then.phase = back(in->phase, kLongitudinalPeriod);
            displacement = longitudinalDisplacement(then, mark.particle);
        }
        readings.push_back({mark, kMarkColours[mark.colourSlot], displacement});
    }
    return readings;
}

void WaveDemo::recordGraph(double step)
{
    // The stop frame, and a frame drawn again once stopped, are no part of the run's record.
    if (!controls_.isRunning()) {
        graph_.follow(graphReadings(0));
    } else {
        // A move of more than a phase at once, a quarter period, is recorded a phase at a time,
        // as the particles went.
        double recorded = 0;
        for (; step - recorded > 1; recorded += 1)
            graph_.record(1, graphReadings(step - recorded - 1));
        graph_.record(step - recorded, graphReadings(0));
    }
    showGraph();
}

void WaveDemo::showGraph()
{
    GraphView *view = controls_.window().graphView();
    if (!graphShown_ || !view)
        return;
    // The scale marks at the amplitude of the frame shown, or of the run the controls would start.
    bool longitudinal = controls_.isLongitudinal();
    double amplitude = controls_.amplitude();
    if (const auto *in = std::get_if<TransverseFrameInput>(&shown_)) {
        longitudinal = false;
        amplitude = in->amplitude;
    } else if (std::holds_alternative<LongitudinalFrameInput>(shown_)) {
        longitudinal = true;
    }
    if (longitudinal)
        amplitude = kLongitudinalSwing;
    view->drawGraph(graphPicture(graph_.curves(), graph_.time(), longitudinal, amplitude));
}

void WaveDemo::clickSurface(double x, double y)
{
    if (!controls_.isRunning())
        return;
    std::optional<ToolState::Particle> clicked;
    if (const auto *in = std::get_if<TransverseFrameInput>(&shown_)) {
        if (const std::optional<long long> dot = transverseDotAt(*in, x, y))
            clicked = ToolState::Particle{false, *dot};
    } else if (const auto *in = std::get_if<LongitudinalFrameInput>(&shown_)) {
        if (const std::optional<long long> bar = longitudinalBarAt(*in, x, y))
            clicked = ToolState::Particle{true, *bar};
    }
    tools_.markClicked(clicked);
}

} // namespace wave
