// The web page's face of the program: the window interface implemented on the page's controls
// (web/page/), and the main loop that hands the page's clicks and keystrokes to the handlers.
//
// The module runs with Asyncify: a wait suspends the C++ stack and gives the browser back control.
// Nothing may enter the module then that touches the suspended run, so every event goes into one
// queue in JavaScript, and only this side takes events from it, in order, from inside the wait
// that is in progress, just as the desktop's nested event loops do. The page never calls in: the
// window's fit is a module of its own (web/pagefit.cpp).

#include "core/controls.h"
#include "core/keyrules.h"
#include "core/numbertext.h"
#include "core/tools.h"
#include "core/waitdriver.h"
#include "core/wavedemo.h"
#include "core/window.h"
#include "web/pageprotocol.h"

#include <emscripten.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// The page's side, in web/page/: `wavepage` holds the controls, the surface and the queue.
// Texts cross as UTF-8 allocated with malloc, freed here.
EM_JS(char *, js_text, (int box), { return allocateUTF8(wavepage.text(box)); });
EM_JS(void, js_setText, (int box, const char *text, int unreadable),
      { wavepage.setText(box, UTF8ToString(text), unreadable); });
EM_JS(void, js_setUnreadable, (int box, int unreadable),
      { wavepage.setUnreadable(box, unreadable); });
EM_JS(int, js_isChecked, (int check), { return wavepage.isChecked(check); });
EM_JS(void, js_setChecked, (int check, int checked), { wavepage.setChecked(check, checked); });
EM_JS(void, js_setCaption, (int caption, const char *text),
      { wavepage.setCaption(caption, UTF8ToString(text)); });
EM_JS(char *, js_directionTag, (), { return allocateUTF8(wavepage.directionTag); });
EM_JS(void, js_setDirectionTag, (const char *tag),
      { wavepage.setDirectionTag(UTF8ToString(tag)); });
EM_JS(void, js_describeDirection, (const char *description),
      { wavepage.describeDirection(UTF8ToString(description)); });
EM_JS(void, js_setParticleControlsVisible, (int visible),
      { wavepage.setParticleControlsVisible(visible); });
EM_JS(void, js_clearSurface, (), { wavepage.clearSurface(); });
EM_JS(void, js_setPenWidth, (double width), { wavepage.penWidth = width; });
EM_JS(void, js_drawStrokes, (const void *strokes, int count),
      { wavepage.drawStrokes(strokes, count); });
EM_JS(void, js_drawBand,
      (double left, double columnWidth, double top, double bottom, const void *columns, int count),
      { wavepage.drawBand(left, columnWidth, top, bottom, columns, count); });
EM_JS(double, js_devicePixelRatio, (), { return wavepage.surfaceRatio(); });
EM_JS(void, js_frameShown, (int nesting), { wavepage.frameShown(nesting); });
EM_JS(void, js_programEnded, (), { wavepage.programEnded(); });
// Which menu items do something now, and which are switched on, a bit each in the order of
// wave::kToolItems.
EM_JS(void, js_setToolStates, (int available, int switchedOn),
      { wavepage.setToolStates(available, switchedOn); });
EM_JS(void, js_drawLabel,
      (const char *text, double left, double top, double width, double height, int colour),
      { wavepage.drawLabel(UTF8ToString(text), left, top, width, height, colour); });
EM_JS(void, js_showSign, (const char *name, int shown),
      { wavepage.showSign(UTF8ToString(name), !!shown); });
EM_JS(void, js_setGraphShown, (int shown), { wavepage.setGraphShown(!!shown); });
// The graph's picture: its points, a header a curve, the scale marks' places and their texts, one
// a line (web/pageprotocol.h).
EM_JS(void, js_drawGraph,
      (const void *points, const void *curves, int curveCount, int hint, const void *marks,
       int markCount, const char *markTexts),
      {
          wavepage.drawGraph(points, curves, curveCount, !!hint, marks, markCount,
                             UTF8ToString(markTexts));
      });
EM_JS(void, js_copyPicture, (const char *fileName),
      { wavepage.copyPicture(UTF8ToString(fileName)); });

using webpage::Event;
using webpage::EventKind;

// Takes the next queued event into `event`; returns false when there is none.
EM_JS(int, js_nextEvent, (Event * event), { return wavepage.nextEvent(event); });
// Resolves after `ms` milliseconds of a visible page, or as soon as an event is queued.
EM_ASYNC_JS(void, js_wait, (double ms), { await wavepage.wait(ms); });

namespace
{

std::string takeText(char *text)
{
    std::string result(text);
    std::free(text);
    return result;
}

class WebWindow : public wave::Window, public wave::GraphView, private wave::WaitDriver::Sleeper
{
public:
    std::string text(wave::Box box) const override { return takeText(js_text(int(box))); }
    void setText(wave::Box box, const std::string &text) override
    {
        js_setText(int(box), text.c_str(), wave::isUnreadable(text));
    }
    bool isChecked(wave::Check check) const override { return js_isChecked(int(check)); }
    void setChecked(wave::Check check, bool checked) override
    {
        js_setChecked(int(check), checked);
    }
    void setCaption(wave::Caption caption, const std::string &text) override
    {
        js_setCaption(int(caption), text.c_str());
    }
    std::string directionTag() const override { return takeText(js_directionTag()); }
    void setDirectionTag(const std::string &tag) override
    {
        js_setDirectionTag(tag.c_str());
        js_describeDirection(wave::Controls(*this).directionDescription());
    }
    void setParticleControlsVisible(bool visible) override
    {
        js_setParticleControlsVisible(visible);
    }
    void clearSurface() override { js_clearSurface(); }
    void setPenWidth(double width) override { js_setPenWidth(width); }
    void drawStrokes(const std::vector<wave::Stroke> &strokes) override
    {
        js_drawStrokes(strokes.data(), int(strokes.size()));
    }
    void drawBand(const wave::ColourBand &band) override
    {
        js_drawBand(band.left, band.columnWidth, band.top, band.bottom, band.columns.data(),
                    int(band.columns.size()));
    }
    void drawLabel(const wave::SurfaceLabel &label) override
    {
        const wave::LabelBox box = wave::labelBox(label);
        js_drawLabel(std::string(label.text).c_str(), box.left, box.top, box.width, box.height,
                     int(label.colour));
    }
    double devicePixelRatio() const override { return js_devicePixelRatio(); }

    bool yield(std::chrono::nanoseconds pause) override
    {
        if (!driver_.isEnding())
            js_frameShown(demo_->nesting());
        return driver_.waitForFrame(pause);
    }
    bool waitForInput() override { return driver_.waitForInput(); }
    void showSign(wave::Sign sign, bool shown) override
    {
        js_showSign(wave::signItem(sign).name, shown);
    }
    void copyPicture() override { js_copyPicture(std::string(wave::kPictureFileName).c_str()); }
    void endProgram() override
    {
        driver_.end();
        js_programEnded();
    }

    // The vibration graph's panel under the window.
    wave::GraphView *graphView() override { return this; }
    void setGraphShown(bool shown) override { js_setGraphShown(shown); }
    void drawGraph(const wave::GraphPicture &picture) override;

    void setDemo(wave::WaveDemo &demo) { demo_ = &demo; }
    // Idle: handles events as they come until the program ends.
    void run()
    {
        while (!driver_.isEnding())
            sleep(0, std::nullopt);
    }

private:
    std::chrono::nanoseconds timeNow() const override
    {
        return std::chrono::nanoseconds(std::llround(emscripten_get_now() * 1e6));
    }
    void sleep(std::size_t depth, std::optional<std::chrono::nanoseconds> deadline) override;
    // A wait is woken only by what is handled inside it, after which it looks whether it is
    // over: only the innermost wait is ever suspended.
    void wake(std::size_t) override {}

    // Handles queued events in order until none is left or the wait at `depth` is over; returns
    // how many it handled.
    int handleQueued(std::size_t depth);
    void handle(const Event &event);
    // Waits as js_wait does, the page's menu first brought up to date.
    void wait(double ms);

    wave::WaveDemo *demo_ = nullptr;
    wave::WaitDriver driver_{*this};
    // The page's button keys, as the desktop's push buttons share theirs. A browser marks every
    // repeat of a held key, and its time stamps are no window system's: they go in as unknown.
    wave::ButtonKeyRule keys_;
};

void WebWindow::drawGraph(const wave::GraphPicture &picture)
{
    std::vector<wave::GraphPoint> points;
    std::vector<webpage::GraphCurveHeader> curves;
    for (const wave::GraphPolyline &curve : picture.curves) {
        curves.push_back({curve.colour, std::uint32_t(curve.points.size())});
        points.insert(points.end(), curve.points.begin(), curve.points.end());
    }
    std::vector<webpage::GraphMarkPlace> marks;
    std::string markTexts;
    for (const wave::GraphScaleMark &mark : picture.marks) {
        const wave::Rect &place = mark.place;
        marks.push_back(
            {mark.y, float(place.left), float(place.top), float(place.width), float(place.height)});
        markTexts += mark.text + "\n";
    }
    js_drawGraph(points.data(), curves.data(), int(curves.size()), picture.hint, marks.data(),
                 int(marks.size()), markTexts.c_str());
}

void WebWindow::sleep(std::size_t depth, std::optional<std::chrono::nanoseconds> deadline)
{
    // What came meanwhile first: it may end the wait, or be the input a wait without a deadline
    // waits for.
    if (handleQueued(depth) > 0 && !deadline)
        return;
    if (driver_.isOver(depth))
        return;
    if (!deadline) {
        wait(INFINITY);
    } else {
        const std::chrono::duration<double, std::milli> left = *deadline - timeNow();
        if (left.count() <= 0)
            return;
        wait(left.count());
    }
    handleQueued(depth);
}

void WebWindow::wait(double ms)
{
    int available = 0;
    int switchedOn = 0;
    for (std::size_t k = 0; k < std::size(wave::kToolItems); ++k) {
        available |= demo_->isAvailable(wave::kToolItems[k].tool) ? 1 << k : 0;
        switchedOn |= demo_->isSwitchedOn(wave::kToolItems[k].tool) ? 1 << k : 0;
    }
    js_setToolStates(available, switchedOn);
    js_wait(ms);
}

int WebWindow::handleQueued(std::size_t depth)
{
    int handled = 0;
    Event event{};
    while (!driver_.isOver(depth) && js_nextEvent(&event)) {
        handle(event);
        ++handled;
    }
    return handled;
}

void WebWindow::handle(const Event &event)
{
    const auto key = wave::ButtonKey(event.key);
    const auto tool = [&event]() -> const wave::ToolItem & {
        return wave::kToolItems[std::size_t(event.which)];
    };
    switch (event.kind) {
    case EventKind::Click:
        demo_->click(wave::Clickable(event.which));
        break;
    case EventKind::BoxEdited:
        js_setUnreadable(event.which, wave::isUnreadable(text(wave::Box(event.which))));
        break;
    case EventKind::ButtonKeyDown:
        if (keys_.press(key, event.repeat != 0, 0) == wave::KeyResponse::Press)
            demo_->click(wave::Clickable(event.which));
        break;
    case EventKind::ButtonKeyUp:
        keys_.release(key, 0);
        break;
    case EventKind::ToolChosen:
        demo_->use(tool().tool);
        break;
    case EventKind::ToolKey:
        if (wave::keyPressUses(tool(), event.repeat != 0))
            demo_->use(tool().tool);
        break;
    case EventKind::SurfaceClick:
        demo_->clickSurface(event.which / double(webpage::kClickSteps),
                            event.key / double(webpage::kClickSteps));
        break;
    case EventKind::CheckChanged:
        // Nothing to do but be an input: a paused run it wakes redraws what the tick changed.
        break;
    }
}

} // namespace

int main()
{
    static WebWindow window;
    static wave::WaveDemo demo(window);
    window.setDemo(demo);
    // Clicks and keys queued while the module loaded are handled first, in order.
    window.run();
    return 0;
}
