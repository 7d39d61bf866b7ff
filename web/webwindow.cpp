// The web page's face of the program: the window interface implemented on the page's controls
// (web/page.html), and the main loop that hands the page's clicks and keystrokes to the handlers.
//
// The module runs with Asyncify: a wait suspends the C++ stack and gives the browser back control.
// Nothing may enter the module then that touches the suspended run, so every event goes into one
// queue in JavaScript, and only this side takes events from it, in order, from inside the wait
// that is in progress, just as the desktop's nested event loops do. The page never calls in: the
// window's fit is a module of its own (web/pagefit.cpp).

#include "core/controls.h"
#include "core/frameschedule.h"
#include "core/keyrules.h"
#include "core/nestedwaits.h"
#include "core/numbertext.h"
#include "core/tools.h"
#include "core/wavedemo.h"
#include "core/window.h"

#include <emscripten.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

// The page's side, in web/page.html: `wavepage` holds the controls, the surface and the queue.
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
// The tools' menu items and keys, in the core's order of wave::Tool.
EM_JS(void, js_addTool, (const char *caption, const char *key, int repeats, int switchesOn),
      { wavepage.addTool(UTF8ToString(caption), UTF8ToString(key), !!repeats, !!switchesOn); });
// Which menu items do something now, a bit each, and whether slow motion is on.
EM_JS(void, js_setToolStates, (int available, int slowMotion),
      { wavepage.setToolStates(available, !!slowMotion); });
EM_JS(void, js_showSign, (const char *name, int shown),
      { wavepage.showSign(UTF8ToString(name), !!shown); });
EM_JS(void, js_copyPicture, (const char *fileName),
      { wavepage.copyPicture(UTF8ToString(fileName)); });

namespace
{

// What the queue holds, as the page posts it.
struct Event {
    enum Kind : std::int32_t { Click, BoxEdited, KeyDown, KeyUp, Tool, SurfaceClick, CheckChanged };
    Kind kind;
    // The wave::Clickable; for BoxEdited the wave::Box, for Tool the wave::Tool, for SurfaceClick
    // x in sixteenths of a pixel, for CheckChanged the wave::Check.
    std::int32_t which;
    std::int32_t key;    // a wave::ButtonKey; for SurfaceClick y in sixteenths of a pixel
    std::int32_t repeat; // a key held down, repeated by the system
};
constexpr double kClickSteps = 16;

} // namespace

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

class WebWindow : public wave::Window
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
        static_assert(sizeof(wave::Stroke) == 16, "the page reads strokes as four 32-bit words");
        js_drawStrokes(strokes.data(), int(strokes.size()));
    }
    void drawBand(const wave::ColourBand &band) override
    {
        js_drawBand(band.left, band.columnWidth, band.top, band.bottom, band.columns.data(),
                    int(band.columns.size()));
    }
    double devicePixelRatio() const override { return js_devicePixelRatio(); }

    bool yield(std::chrono::nanoseconds pause) override;
    bool waitForInput() override;
    void showSign(wave::Sign sign, bool shown) override
    {
        js_showSign(wave::signItem(sign).name, shown);
    }
    void copyPicture() override { js_copyPicture(std::string(wave::kPictureFileName).c_str()); }
    void endProgram() override
    {
        waits_.end();
        js_programEnded();
    }

    void setDemo(wave::WaveDemo &demo) { demo_ = &demo; }
    // Idle: waits for events and handles them until the program ends.
    void run();

private:
    // Handles queued events in order until none is left or the wait at `depth` is over; returns
    // whether it still goes on.
    bool handleEvents(std::size_t depth);
    void handle(const Event &event);
    // Waits as js_wait does, the page's menu first brought up to date.
    void wait(double ms);

    wave::WaveDemo *demo_ = nullptr;
    wave::FrameSchedule schedule_;
    // Each wait is a loop of its own below, which looks whether it is over after every event.
    wave::NestedWaits waits_;
    // The page's button keys, as the desktop's push buttons share theirs. A browser marks every
    // repeat of a held key, and its time stamps are no window system's: they go in as unknown.
    wave::ButtonKeyRule keys_;
};

std::chrono::nanoseconds now()
{
    return std::chrono::nanoseconds(std::llround(emscripten_get_now() * 1e6));
}

bool WebWindow::yield(std::chrono::nanoseconds pause)
{
    using namespace std::chrono;
    if (waits_.isEnding())
        return false;
    js_frameShown(demo_->nesting());
    const nanoseconds due = schedule_.frameShown(now(), pause);
    const std::size_t depth = waits_.begin();
    while (handleEvents(depth)) {
        const nanoseconds left = due - now();
        if (left <= nanoseconds::zero()) {
            waits_.frameDue(depth);
            break;
        }
        wait(duration<double, std::milli>(left).count());
    }
    return waits_.finish();
}

bool WebWindow::waitForInput()
{
    if (waits_.isEnding())
        return false;
    const std::size_t depth = waits_.begin();
    // Without a timer: until something is queued, and then what it is.
    wait(INFINITY);
    if (handleEvents(depth))
        waits_.frameDue(depth);
    return waits_.finish();
}

void WebWindow::wait(double ms)
{
    int available = 0;
    for (std::size_t k = 0; k < std::size(wave::kToolItems); ++k)
        available |= demo_->isAvailable(wave::kToolItems[k].tool) ? 1 << k : 0;
    js_setToolStates(available, demo_->inSlowMotion());
    js_wait(ms);
}

bool WebWindow::handleEvents(std::size_t depth)
{
    Event event{};
    while (!waits_.isOver(depth)) {
        if (!js_nextEvent(&event))
            return true;
        handle(event);
    }
    return false;
}

void WebWindow::handle(const Event &event)
{
    const auto key = wave::ButtonKey(event.key);
    switch (event.kind) {
    case Event::Click:
        demo_->click(wave::Clickable(event.which));
        break;
    case Event::BoxEdited:
        js_setUnreadable(event.which, wave::isUnreadable(text(wave::Box(event.which))));
        break;
    case Event::KeyDown:
        if (keys_.press(key, event.repeat != 0, 0) == wave::KeyResponse::Press)
            demo_->click(wave::Clickable(event.which));
        break;
    case Event::KeyUp:
        keys_.release(key, 0);
        break;
    case Event::Tool:
        demo_->use(wave::Tool(event.which));
        break;
    case Event::SurfaceClick:
        demo_->clickSurface(event.which / kClickSteps, event.key / kClickSteps);
        break;
    case Event::CheckChanged:
        // Nothing to do but be an input: a paused run it wakes redraws what the tick changed.
        break;
    }
}

void WebWindow::run()
{
    while (handleEvents(0))
        wait(INFINITY);
}

} // namespace

int main()
{
    static WebWindow window;
    static wave::WaveDemo demo(window);
    window.setDemo(demo);
    for (const wave::ToolItem &item : wave::kToolItems) {
        js_addTool(std::string(item.caption).c_str(), wave::keyText(item.key).c_str(), item.repeats,
                   item.switchesOn);
    }
    // Clicks and keys queued while the module loaded are handled first, in order.
    window.run();
    return 0;
}
