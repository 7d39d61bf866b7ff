/*
 * Plays a scripted user against the wave demo on a simulated clock. play queues the steps and
 * hands over those that are due while no run is going; a run started by a click calls back into
 * yield, which records the frame and waits through the driver, and sleep then either delivers a
 * due step or moves the clock. next decides what is due for both play and sleep, and they share
 * pending_, frames and now. Once the driver is ending, yield returns false and play stops.
 */
#include "fakewindow.h"

#include <algorithm>

namespace fake
{

State::State()
{
    // The index is cast to the enum, so the arrays must keep the enum's order, by which the
    // accessors read them.
    for (std::size_t b = 0; b < boxes.size(); ++b)
        boxes[b] = wave::control(wave::Box(b)).text;
    for (std::size_t c = 0; c < captions.size(); ++c)
        captions[c] = wave::control(wave::Caption(c)).text;
}

Action click(Control control)
{
    Action action;
    action.kind = Action::Kind::Click;
    action.control = control;
    return action;
}

Action type(wave::Box box, std::string text)
{
    Action action;
    action.kind = Action::Kind::Type;
    action.box = box;
    action.text = std::move(text);
    return action;
}

Action check(wave::Check check, bool checked)
{
    Action action;
    action.kind = Action::Kind::Check;
    action.check = check;
    action.checked = checked;
    return action;
}

Action look()
{
    Action action;
    action.kind = Action::Kind::Look;
    return action;
}

Action use(wave::Tool tool)
{
    Action action;
    action.kind = Action::Kind::Tool;
    action.tool = tool;
    return action;
}

Action clickSurface(double x, double y)
{
    Action action;
    action.kind = Action::Kind::SurfaceClick;
    action.x = x;
    action.y = y;
    return action;
}

Step at(nanoseconds time, Action action)
{
    return {time, 0, std::move(action)};
}

// A frame above 0 marks the step as tied to a frame; its time stays zero until next fills it in.
Step afterFrame(int frame, Action action)
{
    return {{}, frame, std::move(action)};
}

void FakeWindow::play(const Script &script, nanoseconds until)
{
    until_ = until;
    // The queue length before each push serves as the step's order, which settles ties in favour
    // of the step given first.
    for (const Step &step : script)
        pending_.push_back({step, pending_.size()});
    // With no run going, each action is delivered at its time.
    while (!driver_.isEnding()) {
        const std::optional<Pending> action = next(until_);
        if (!action)
            break;
        // A step whose time has already passed is delivered late, without turning the clock back.
        now = std::max(now, action->step.at);
        deliver(action->step.action);
    }
}

std::optional<FakeWindow::Pending> FakeWindow::next(nanoseconds before)
{
    // A step after a frame counts at the time that frame was shown.
    const auto timeOf = [this](const Pending &p) {
        // Valid only for a frame already shown: frame 1 reads frames[0]. The scan below therefore
        // calls this only on steps that ready has accepted.
        return p.step.frame > 0 ? frames[std::size_t(p.step.frame) - 1].at : p.step.at;
    };
    const auto ready = [&](const Pending &p) {
        // The limit is exclusive and binds timed steps only: with a limit of 40 ms, a step at 40
        // ms stays queued, while a step after a shown frame is ready whatever the limit.
        return p.step.frame > 0 ? int(frames.size()) >= p.step.frame : p.step.at < before;
    };
    auto first = pending_.end();
    for (auto p = pending_.begin(); p != pending_.end(); ++p) {
        if (!ready(*p))
            continue;
        if (first == pending_.end() || timeOf(*p) < timeOf(*first) ||
            (timeOf(*p) == timeOf(*first) && p->order < first->order))
            first = p;
    }
    if (first == pending_.end())
        return std::nullopt;
    // Copied before the erase, which invalidates the iterator. The resolved time goes into the
    // copy, so callers need not tell the two kinds of step apart.
    Pending chosen = *first;
    chosen.step.at = timeOf(chosen);
    pending_.erase(first);
    return chosen;
}

void FakeWindow::deliver(const Action &action)
{
    switch (action.kind) {
    case Action::Kind::Type:
        // Written directly rather than through setText, which would record the typing in writes.
        state.boxes[std::size_t(action.box)] = action.text;
        return;
    case Action::Kind::Check:
        state.checks[std::size_t(action.check)] = action.checked;
        return;
    case Action::Kind::Look:
        looks.push_back({now, demo.nesting(), surface, state});
        return;
    case Action::Kind::Tool:
        demo.use(action.tool);
        return;
    case Action::Kind::SurfaceClick:
        demo.clickSurface(action.x, action.y);
        return;
    case Action::Kind::Click:
        break;
    }
    // A click lands where the control would be: on the surface while it is hidden.
    const bool particleOnly =
        wave::findControl(wave::kClickableNames[std::size_t(action.control)])->shown ==
        wave::Shown::ParticleView;
    // The click is dropped, but its step has already left the queue, so undelivered does not count
    // it.
    if (particleOnly && !state.particleControlsVisible)
        return;
    demo.click(action.control);
}

void FakeWindow::setText(wave::Box box, const std::string &text)
{
    state.boxes[std::size_t(box)] = text;
    writes.emplace_back(box, text);
}

void FakeWindow::setChecked(wave::Check check, bool checked)
{
    state.checks[std::size_t(check)] = checked;
}

void FakeWindow::setCaption(wave::Caption caption, const std::string &text)
{
    state.captions[std::size_t(caption)] = text;
}

void FakeWindow::setParticleControlsVisible(bool visible)
{
    state.particleControlsVisible = visible;
}

void FakeWindow::clearSurface()
{
    surface = {};
    ++clears_;
}

void FakeWindow::drawStrokes(const std::vector<wave::Stroke> &strokes)
{
    surface.strokes.insert(surface.strokes.end(), strokes.begin(), strokes.end());
    // One width per stroke keeps the two lists parallel: three strokes drawn at width 2 append 2,
    // 2, 2.
    surface.strokePens.insert(surface.strokePens.end(), strokes.size(), penWidth);
}

void FakeWindow::endProgram()
{
    programEnded = true;
    driver_.end();
}

bool FakeWindow::yield(nanoseconds pause)
{
    if (driver_.isEnding())
        return false;
    // A run that never waits would never reach `until`.
    if (frames.size() >= kMostFrames) {
        driver_.end();
        return false;
    }
    // Recorded before the wait, because a step after this frame becomes ready only once frames
    // holds it.
    frames.push_back({now, demo.nesting(), pause, clears_, penWidth, surface, state});
    clears_ = 0;
    deepestWait = std::max(deepestWait, demo.nesting());
    return driver_.waitForFrame(pause);
}

bool FakeWindow::waitForInput()
{
    if (!driver_.isEnding())
        ++inputWaits;
    return driver_.waitForInput();
}

// Delivers at most one step per call. With a deadline of 40 ms and a step at 25 ms, the clock
// moves to 25 ms and the step is delivered; with no step due, it moves to 40 ms.
void FakeWindow::sleep(std::size_t, std::optional<nanoseconds> deadline)
{
    if (const std::optional<Pending> action =
            next(deadline ? std::min(*deadline, until_) : until_)) {
        now = std::max(now, action->step.at);
        deliver(action->step.action);
    } else if (!deadline || *deadline > until_) {
        // Nothing more will happen before `until`: the program ends, as closing the window
        // would end it.
        now = until_;
        driver_.end();
    } else {
        // A timer due in the past fires at once.
        now = std::max(now, *deadline);
    }
}

} // namespace fake
