// The web page's face of the program: the window interface implemented on the page's controls
// (web/page.html), and the main loop that hands the page's clicks and keystrokes to the handlers.
//
// The module runs with Asyncify: a wait suspends the C++ stack and gives the browser back control.
// A suspended module cannot be entered, so the page never calls into it: every event goes into
// one queue in JavaScript, and only this side takes events from it, in order, from inside the wait
// that is in progress, just as the desktop's nested event loops do.

#include "core/frameschedule.h"
#include "core/numbertext.h"
#include "core/wavedemo.h"
#include "core/window.h"

#include <emscripten.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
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
// The next queued event as a number, -1 when there is none.
EM_JS(int, js_nextEvent, (), { return wavepage.nextEvent(); });
// Resolves after `ms` milliseconds of a visible page, or as soon as an event is queued.
EM_ASYNC_JS(void, js_wait, (double ms), { await wavepage.wait(ms); });

namespace
{

// What the queue holds: a click on a wave::Clickable, or from kBoxEdited on a box typed into.
constexpr int kBoxEdited = int(wave::kClickableCount); // + the wave::Box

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
    void setDirectionTag(const std::string &tag) override { js_setDirectionTag(tag.c_str()); }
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
    void endProgram() override
    {
        ending_ = true;
        js_programEnded();
    }

    void setDemo(wave::WaveDemo &demo) { demo_ = &demo; }
    // Idle: waits for events and handles them until the program ends.
    void run();

private:
    // Handles every queued event in order. Returns false once one of them has ended the wait
    // at depth `depth` (a nested frame was shown) or the program.
    bool handleEvents(std::size_t depth);
    void handle(int event);

    wave::WaveDemo *demo_ = nullptr;
    wave::FrameSchedule schedule_;
    // The waits in progress, innermost last: whether each is over because a frame nested in it
    // was shown.
    std::vector<bool> waitsOver_;
    bool ending_ = false;
};

std::chrono::nanoseconds now()
{
    return std::chrono::nanoseconds(std::llround(emscripten_get_now() * 1e6));
}

bool WebWindow::yield(std::chrono::nanoseconds pause)
{
    using namespace std::chrono;
    if (ending_)
        return false;
    js_frameShown(demo_->nesting());
    const nanoseconds due = schedule_.frameShown(now(), pause);
    waitsOver_.push_back(false);
    const std::size_t depth = waitsOver_.size();
    while (handleEvents(depth)) {
        const nanoseconds left = due - now();
        if (left <= nanoseconds::zero())
            break;
        js_wait(duration<double, std::milli>(left).count());
    }
    waitsOver_.pop_back();
    if (ending_)
        return false;
    // This frame was shown over the frames of the outer waits: they are over too, and their runs
    // test their flags as soon as control comes back to them.
    waitsOver_.assign(waitsOver_.size(), true);
    return true;
}

bool WebWindow::handleEvents(std::size_t depth)
{
    for (int event = js_nextEvent(); event >= 0; event = js_nextEvent()) {
        handle(event);
        if (ending_ || (depth > 0 && waitsOver_[depth - 1]))
            return false;
    }
    return !ending_;
}

void WebWindow::handle(int event)
{
    if (event >= kBoxEdited) {
        const int box = event - kBoxEdited;
        js_setUnreadable(box, wave::isUnreadable(text(wave::Box(box))));
    } else {
        demo_->click(wave::Clickable(event));
    }
}

void WebWindow::run()
{
    while (handleEvents(0))
        js_wait(INFINITY);
}

} // namespace

int main()
{
    static WebWindow window;
    static wave::WaveDemo demo(window);
    window.setDemo(demo);
    window.run();
    return 0;
}
