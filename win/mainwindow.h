#pragma once

#include "core/keyrules.h"
#include "core/waitdriver.h"
#include "core/wavedemo.h"
#include "core/window.h"
#include "core/windowlayout.h"
#include "picture.h"

#include <windows.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>

// The program's one window on the Win32 API, made from the layout of core/windowlayout.h: a
// native control for each of its controls, the picture under them, the teacher's tools on their
// keys and on the surface's context menu. Its controls hold all of the program's state, which the
// behaviour reads and writes through the window interface. Its waits are nested message loops
// that sleep in MsgWaitForMultipleObjects on a waitable timer until a frame is due.
class MainWindow : public wave::Window, private wave::WaitDriver::Sleeper
{
public:
    // The window at the monitor's scale times `projectorFactor`, not yet shown.
    MainWindow(HINSTANCE instance, double projectorFactor);
    ~MainWindow() override;
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;

    HWND handle() const { return window_; }
    // Shows the window and handles its messages until the program ends; returns its exit status.
    int run(int show);

    std::string text(wave::Box box) const override;
    void setText(wave::Box box, const std::string &text) override;
    bool isChecked(wave::Check check) const override;
    void setChecked(wave::Check check, bool checked) override;
    void setCaption(wave::Caption caption, const std::string &text) override;
    std::string directionTag() const override { return directionTag_; }
    void setDirectionTag(const std::string &tag) override { directionTag_ = tag; }
    void setParticleControlsVisible(bool visible) override;
    void clearSurface() override;
    void setPenWidth(double width) override { penWidth_ = width; }
    void drawStrokes(const std::vector<wave::Stroke> &strokes) override;
    void drawBand(const wave::ColourBand &band) override;
    void drawLabel(const wave::SurfaceLabel &label) override;
    double devicePixelRatio() const override { return scale_; }
    bool yield(std::chrono::nanoseconds pause) override;
    bool waitForInput() override;
    void showSign(wave::Sign sign, bool shown) override;
    void copyPicture() override;
    void endProgram() override;

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK toggleProcedure(HWND toggle, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    LRESULT handleToggle(HWND toggle, UINT message, WPARAM w, LPARAM l);

    // wave::WaitDriver::Sleeper
    std::chrono::nanoseconds timeNow() const override;
    void sleep(std::size_t depth, std::optional<std::chrono::nanoseconds> deadline) override;
    // A wait is over only through what is handled inside it, after which it looks again.
    void wake(std::size_t) override {}

    // Takes one message from the queue and handles it; returns false when it was the quit
    // message, which is posted again for the loops outside. `input` says whether it was a key,
    // a click or a touch.
    bool handleNext(MSG &message, bool &input);
    // The keys that no control may take for itself: the tools', Tab, and the keys that press
    // a focused button. Returns whether the message was used up.
    bool preTranslate(const MSG &message);
    bool useToolKey(const MSG &message);
    bool moveFocus(bool backwards);
    bool pressButtonKey(const MSG &message);

    void createControls();
    // Places the controls and sizes the picture and the fonts for the window's scale.
    void applyScale(double scale);
    void paint();
    void showMenu(POINT screen);
    void boxEdited(HWND box);
    int devicePixels(double layoutPixels) const;
    RECT devicePixels(const wave::Rect &layout) const;
    void showChanged(const RECT &devicePixels);

    HWND control(const char *name) const;
    const wave::ControlLayout *layoutOf(HWND control) const;
    std::optional<wave::Clickable> clickableOf(HWND control) const;

    HWND window_ = nullptr;
    double projectorFactor_;
    double scale_ = 1;
    std::array<HWND, std::size(wave::kControls)> controls_{}; // in the layout's order
    std::array<HFONT, 5> fonts_{};                            // by wave::TextFace
    std::array<HFONT, std::size(wave::kSigns)> signFonts_{};  // by wave::Sign
    HFONT labelFont_ = nullptr;
    std::wstring captionFamily_;
    std::wstring creditFamily_;
    HWND tooltip_ = nullptr;
    HBRUSH windowBrush_;
    HBRUSH boxBrush_;
    std::array<bool, 5> unreadable_{}; // by wave::Box
    std::string directionTag_;
    std::array<bool, std::size(wave::kSigns)> signsShown_{}; // by wave::Sign
    double penWidth_ = 1;
    Picture picture_;

    HANDLE timer_;
    wave::WaitDriver driver_{*this};
    // One rule for every button, as the desktop's push buttons share theirs.
    wave::ButtonKeyRule buttonKeys_;
    // Made once the controls it sets up are there.
    std::optional<wave::WaveDemo> demo_;
};
