#include "core/wavedemo.h"

#include "core/frameschedule.h"
#include "core/longitudinalframe.h"
#include "core/numbertext.h"
#include "core/stepperrules.h"
#include "core/transverseframe.h"

#include <algorithm>

namespace wave
{

namespace
{

// Keeps count of the clicks of Command1 in progress.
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

void WaveDemo::startStop()
{
    const bool atLimit = nesting_ >= kMaxNesting;
    if (atLimit && !controls_.isRunning())
        return;
    const Nested nested(nesting_);
    Window &window = controls_.window();
    // The surface is always in pixels; a click only sets the pen the waves are drawn with.
    window.setPenWidth(4);
    // The kind is chosen once: checking "纵波" during a run leaves that run as it is.
    if (controls_.isLongitudinal())
        longitudinalRun();
    else
        transverseRun();
}

template <typename DrawFrame> void WaveDemo::runFrames(DrawFrame drawFrame)
{
    Window &window = controls_.window();
    // The flag is only ever tested after a yield, so every click draws at least one frame.
    do {
        const std::chrono::nanoseconds pause = drawFrame();
        // At the nesting limit the stop frame is drawn but opens no wait of its own: the waits
        // it is nested in show it.
        if (nesting_ > kMaxNesting)
            return;
        // The last frame of a run waits for nothing: a stop is never kept waiting by a slow pace.
        if (!window.yield(controls_.isRunning() ? pause : std::chrono::nanoseconds{}))
            return;
    } while (controls_.isRunning());
}

void WaveDemo::transverseRun()
{
    Window &window = controls_.window();
    // A start brings values above these bounds down to them; nothing lower is raised.
    const std::pair<Box, double> caps[] = {{Box::Text1, 100}, {Box::Text2, 5}, {Box::Text3, 100}};
    for (const auto &[box, bound] : caps) {
        if (controls_.value(box) > bound)
            controls_.write(box, bound);
    }
    controls_.toggleRunning();
    window.setCaption(Caption::Label4, "频率");

    int phase = 0;
    runFrames([&] {
        ++phase;
        window.clearSurface();
        const bool particleView = controls_.particleView();
        if (particleView)
            controls_.setDensity(0.0185 * controls_.particleCount());
        else
            controls_.copyIntoDensity(Box::Text2);
        window.setParticleControlsVisible(particleView);
        // One period is 361 frames: phases 1 to 360, then 0.
        if (phase > 360)
            phase = 0;
        // A damped wave always travels to the right at frequency 1. The density was copied
        // above, so a frequency typed during the last yield still shapes this one frame.
        if (controls_.damping() != 0) {
            controls_.setTravelsLeft(false);
            window.setText(Box::Text2, "1");
        }
        window.drawStrokes(transverseFrame({phase, controls_.density(), !controls_.travelsLeft(),
                                            controls_.amplitude(), controls_.damping()}));
        return std::chrono::nanoseconds{};
    });
}

void WaveDemo::longitudinalRun()
{
    Window &window = controls_.window();
    window.setCaption(Caption::Label4, "波速");
    window.clearSurface();
    controls_.toggleRunning();

    int phase = 0;
    runFrames([&] {
        // Cleared before each frame, not after: a blank surface is never what stays on screen.
        window.clearSurface();
        const bool particleView = controls_.particleView();
        if (particleView)
            controls_.copyIntoDensity(Box::Text5);
        else
            controls_.setDensity(25);
        window.setParticleControlsVisible(particleView);
        // One period is 360 frames: phases 1 to 359, then 0.
        if (++phase == 360)
            phase = 0;

        const LongitudinalFrame frame =
            longitudinalFrame({phase, controls_.density(), controls_.damping(),
                               controls_.travelsLeft(), window.devicePixelRatio()});
        window.drawStrokes(frame.bars);
        window.drawBand(frame.band);

        // The pause after every bar is served by the yield, between whole frames, so a frame is
        // never shown half drawn and a click is never kept waiting.
        const double steps = frame.barCount * pauseSteps(controls_.frequency());
        const double longest = double(FrameSchedule::kLongestPause.count());
        const double pause =
            std::min(steps * double(std::chrono::nanoseconds(kPauseStep).count()), longest);
        return std::chrono::nanoseconds(pause > 0 ? static_cast<long long>(pause) : 0);
    });
}

void WaveDemo::step(Stepper stepper)
{
    struct Binding {
        Box box;
        StepperRule rule;
    };
    static constexpr Binding kBindings[] = {
        {Box::Text1, kAmplitudeUp}, {Box::Text1, kAmplitudeDown}, {Box::Text2, kFrequencyDown},
        {Box::Text2, kFrequencyUp}, {Box::Text3, kDampingDown},   {Box::Text3, kDampingUp},
        {Box::Text5, kParticlesUp}, {Box::Text5, kParticlesDown},
    };
    const Binding &binding = kBindings[static_cast<int>(stepper)];
    controls_.write(binding.box, controls_.value(binding.box) + binding.rule.step);
    // The test reads the box back, so it sees the value as written.
    if (binding.rule.crossed(controls_.value(binding.box)))
        controls_.write(binding.box, binding.rule.bound);
}

void WaveDemo::toggleDirection()
{
    controls_.setTravelsLeft(!controls_.travelsLeft());
    controls_.window().clearSurface();
}

void WaveDemo::exit()
{
    controls_.window().endProgram();
}

void WaveDemo::click(Clickable control)
{
    static_assert(int(Clickable::Command10) - int(Clickable::Command3) == int(Stepper::Command10),
                  "the steppers come last among the clickable controls, in wave::Stepper's order");
    switch (control) {
    case Clickable::Command1:
        startStop();
        return;
    case Clickable::Command2:
        exit();
        return;
    case Clickable::Label7:
        toggleDirection();
        return;
    default:
        step(Stepper(int(control) - int(Clickable::Command3)));
        return;
    }
}

} // namespace wave
