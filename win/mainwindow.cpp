/*
 * Puts the wave demo on native Win32 controls: their messages go to the demo object, which answers
 * through the window interface. Construction loads the fonts, creates the window and its controls,
 * settles the scale and only then makes the demo. run() takes messages from the queue; while the
 * demo waits, sleep() takes them instead, so a handler can run inside an unfinished call into the
 * demo. Both loops ask preTranslate() first, which takes certain keys before a control sees them.
 * Layout units become device pixels through scale_, and drawing goes into picture_, from where
 * WM_PAINT brings it to the screen.
 */
#include "mainwindow.h"

#include "captionfont.h"
#include "clipboard.h"
#include "core/numbertext.h"
#include "core/projector.h"
#include "core/texts.h"
#include "core/tools.h"
#include "resources.h"
#include "widetext.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace
{

constexpr wchar_t kWindowClass[] = L"WavedemoWindow";
constexpr wchar_t kToggleClass[] = L"WavedemoToggle";
// Control k gets the ID 1000 + k, k being its index in wave::kControls. WM_COMMAND is answered by
// the control's handle, not by this number.
constexpr int kFirstControlId = 1000;
// The DPI at which one layout unit is one pixel: 144 DPI gives a monitor scale of 144 / 96 = 1.5.
constexpr double kLayoutDpi = 96;
// Without a sizing border or a maximize box the size comes from applyScale() alone.
// WS_CLIPCHILDREN keeps the picture from being painted over the controls. frameFor() must use the
// same style, or the client area comes out wrong.
constexpr DWORD kWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// Windows 10's per-monitor calls, looked up where they exist: the program runs on Windows 7 too.
UINT dpiOf(HWND window)
{
    using GetDpiForWindow = UINT(WINAPI *)(HWND);
    // Looked up once, at the first call; null where user32.dll has no such function.
    static const auto getDpi = reinterpret_cast<GetDpiForWindow>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpi)
        return getDpi(window);
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return UINT(dpi);
}

// The outer rectangle around a client area whose corner is at 0, 0. Left and top come out
// negative, so the outer width is right - left, not right. An empty client gives the thickness of
// the frame alone.
RECT frameFor(SIZE client, UINT dpi)
{
    using AdjustForDpi = BOOL(WINAPI *)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = reinterpret_cast<AdjustForDpi>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    RECT frame{0, 0, client.cx, client.cy};
    // FALSE and 0 match the window as it is created: no menu bar and no extended style.
    if (adjustForDpi)
        adjustForDpi(&frame, kWindowStyle, FALSE, 0, dpi);
    else
        AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
    return frame;
}

HFONT makeFont(int pixels, const std::wstring &family);

// Whether the family is installed with a glyph for every character of the captions in `face`:
// GDI, unlike the other faces' text engines, takes no missing glyph from another face.
bool showsEveryCaption(const std::wstring &family, wave::TextFace face)
{
    const HDC screen = GetDC(nullptr);
    // The size is left unscaled, as only the face's name and its glyphs matter here.
    const HFONT font = makeFont(wave::fontPixels(face), family);
    const HGDIOBJ previous = SelectObject(screen, font);
    // GDI quietly takes another face for a family that is not installed, so the name of the face
    // it chose tells whether the family is there.
    wchar_t chosen[LF_FACESIZE] = {};
    GetTextFaceW(screen, LF_FACESIZE, chosen);
    bool showsAll = family == chosen;
    // After the first failure the remaining entries are only passed over, so the font and the
    // device context are still given back below.
    for (const wave::ControlLayout &entry : wave::kControls) {
        if (!showsAll || entry.face != face)
            continue;
        const std::wstring caption = wideText(entry.text);
        std::vector<WORD> glyphs(caption.size());
        GetGlyphIndicesW(screen, caption.c_str(), int(caption.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS);
        // GGI_MARK_NONEXISTING_GLYPHS writes 0xFFFF in the place of each character the font lacks.
        showsAll = std::find(glyphs.begin(), glyphs.end(), WORD(0xFFFF)) == glyphs.end();
    }
    // The font must leave the device context before it can be deleted.
    SelectObject(screen, previous);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return showsAll;
}

// The credit lines' face: a serif that holds them where one is installed, the captions' face
// otherwise.
std::wstring creditFamily(const std::wstring &captions)
{
    // The list's order is the order of preference: the first family that passes is taken.
    for (const char *family : wave::kSerifFamilies) {
        if (showsEveryCaption(wideText(family), wave::TextFace::Credit))
            return wideText(family);
    }
    return captions;
}

HFONT makeFont(int pixels, const std::wstring &family)
{
    // A negative height asks for the height of the characters themselves; a positive one would
    // count the leading above them too and give smaller letters.
    return CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, family.c_str());
}

// What a person did, which a paused run waits for: a key, a click or a touch.
bool isInput(UINT message)
{
    // Mouse moves, timers and paint messages are left out, so they do not make a paused run look
    // again.
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return true;
    default:
        return false;
    }
}

bool isDown(int key)
{
    // The high bit, which makes the value negative, means down. The state is that of the last
    // message taken from the queue, so it fits the key message being handled.
    return GetKeyState(key) < 0;
}

} // namespace

// Each step needs the ones before it: applyScale() needs the font families and the controls, and
// demo_ is given the finished window. timer_ is a manual-reset timer, set anew for each sleep with
// a deadline.
MainWindow::MainWindow(HINSTANCE instance, double projectorFactor)
    : projectorFactor_(projectorFactor), windowBrush_(CreateSolidBrush(wave::kWindowColour)),
      boxBrush_(CreateSolidBrush(wave::kBoxColour)),
      timer_(CreateWaitableTimerW(nullptr, TRUE, nullptr))
{
    captionFamily_ = loadCaptionFont();
    // The captions' family must be known first, as it is what the credits fall back on.
    creditFamily_ = creditFamily(captionFamily_);

    const HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(WAVEDEMO_ICON));
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);
    WNDCLASSEXW toggleClass{};
    toggleClass.cbSize = sizeof(toggleClass);
    toggleClass.lpfnWndProc = toggleProcedure;
    toggleClass.hInstance = instance;
    toggleClass.hCursor = LoadCursorW(nullptr, IDC_HAND);
    toggleClass.lpszClassName = kToggleClass;
    RegisterClassExW(&toggleClass);

    // `this` travels as the create parameter to WM_NCCREATE, where windowProcedure() sets window_
    // before this call returns. The default size lasts only until applyScale().
    window_ =
        CreateWindowExW(0, kWindowClass, wideText(wave::text(wave::TextId::WindowTitle)).c_str(),
                        kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        nullptr, nullptr, instance, this);
    // Owned by window_, so it is destroyed along with it. TTS_ALWAYSTIP shows the tips also while
    // the window is inactive.
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_,
                               nullptr, instance, nullptr);
    createControls();
    // The largest factor up to the one asked for at which the window still fits its monitor.
    const double monitorScale = dpiOf(window_) / kLayoutDpi;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT frame = frameFor({0, 0}, dpiOf(window_));
    // What the work area leaves for the client. A work area of 1920 by 1040 and a frame of 16 by
    // 39 would leave 1904 by 1001.
    const wave::Size area{
        double(monitor.rcWork.right - monitor.rcWork.left - (frame.right - frame.left)),
        double(monitor.rcWork.bottom - monitor.rcWork.top - (frame.bottom - frame.top))};
    // The size passed in is the window's at factor 1, already scaled for the monitor. The result
    // is kept: a later change of DPI multiplies it again without a new fit.
    projectorFactor_ = wave::projectorFactor(
        projectorFactor_,
        {wave::kWindowSize.width * monitorScale, wave::kWindowSize.height * monitorScale}, area,
        wave::Shrink::Never);
    // At 144 DPI and a factor of 2 a layout unit takes 1.5 * 2 = 3 device pixels.
    applyScale(monitorScale * projectorFactor_);
    demo_.emplace(*this);
}

MainWindow::~MainWindow()
{
    // Closing only ends the message loops, so the window is normally still there. It goes before
    // the fonts and brushes, which its controls use to the last, and while this object can still
    // answer its messages.
    if (IsWindow(window_))
        DestroyWindow(window_);
    for (HFONT font : fonts_)
        DeleteObject(font);
    for (HFONT font : signFonts_)
        DeleteObject(font);
    DeleteObject(labelFont_);
    DeleteObject(windowBrush_);
    DeleteObject(boxBrush_);
    CloseHandle(timer_);
}

void MainWindow::createControls()
{
    const auto instance = HINSTANCE(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    // The index k ties wave::kControls[k] to controls_[k]; control(), layoutOf() and applyScale()
    // all rely on it.
    for (std::size_t k = 0; k < controls_.size(); ++k) {
        const wave::ControlLayout &entry = wave::kControls[k];
        const wchar_t *windowClass = L"STATIC";
        DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
        switch (entry.kind) {
        case wave::ControlKind::Box:
            windowClass = L"EDIT";
            style |= WS_BORDER | ES_AUTOHSCROLL;
            break;
        case wave::ControlKind::Button:
            windowClass = L"BUTTON";
            style |= BS_PUSHBUTTON;
            break;
        case wave::ControlKind::CheckBox:
            windowClass = L"BUTTON";
            style |= BS_AUTOCHECKBOX;
            break;
        case wave::ControlKind::Label:
            // Opaque, left and vertically centred, as the other faces show a caption.
            style |= SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX;
            break;
        case wave::ControlKind::DirectionToggle:
            windowClass = kToggleClass;
            break;
        }
        // The others start hidden; those of the particle view appear through
        // setParticleControlsVisible().
        if (entry.shown == wave::Shown::Always)
            style |= WS_VISIBLE;
        // The Tab key goes by the layout's tab numbers in moveFocus(), not by this style.
        if (entry.tab != wave::kNotInTabOrder)
            style |= WS_TABSTOP;
        // The size stays 0 until applyScale() places the control. For a child window the menu
        // argument is its ID. toggleProcedure() finds its object through the last argument.
        const HWND control = CreateWindowExW(
            0, windowClass, wideText(entry.text).c_str(), style, 0, 0, 0, 0, window_,
            reinterpret_cast<HMENU>(INT_PTR(kFirstControlId + int(k))), instance, this);
        // Each above the ones before: the layout's order, the first lowest.
        SetWindowPos(control, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        controls_[k] = control;
        if (entry.kind == wave::ControlKind::Box) {
            // Limits what is typed or pasted; text set by setText() is not cut.
            SendMessageW(control, EM_LIMITTEXT, wave::kBoxMaxLength, 0);
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof(tool);
            // The tool is named by its window handle, and the tooltip watches that window's mouse
            // messages itself, so no message loop has to relay them.
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.hwnd = window_;
            tool.uId = reinterpret_cast<UINT_PTR>(control);
            tool.lpszText = const_cast<wchar_t *>(L"");
            SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
}

int MainWindow::devicePixels(double layoutPixels) const
{
    // Rounds to the nearest pixel, halves away from zero: 101 units at a scale of 1.5 are 151.5
    // and become 152.
    return int(std::lround(layoutPixels * scale_));
}

// Rounds the edges, not the width, so that neighbours sharing an edge meet exactly. At a scale of
// 1.25 a rectangle from 10 to 20 covers pixels 13 to 25, and the next one starts at 25; a width of
// 12.5 rounded by itself would reach 26 and overlap it.
RECT MainWindow::devicePixels(const wave::Rect &layout) const
{
    return {devicePixels(layout.left), devicePixels(layout.top),
            devicePixels(layout.left + layout.width), devicePixels(layout.top + layout.height)};
}

void MainWindow::applyScale(double scale)
{
    // Set first, as every devicePixels() below multiplies by it.
    scale_ = scale;
    for (std::size_t face = 0; face < fonts_.size(); ++face) {
        // Null at the first call; after a change of DPI this is the font of the previous scale.
        if (fonts_[face])
            DeleteObject(fonts_[face]);
        const auto textFace = wave::TextFace(face);
        fonts_[face] =
            makeFont(devicePixels(wave::fontPixels(textFace)),
                     textFace == wave::TextFace::Credit ? creditFamily_ : captionFamily_);
    }
    for (const wave::SignItem &sign : wave::kSigns) {
        // Indexed by the sign's own value, as paint() does, not by its position in kSigns.
        HFONT &font = signFonts_[std::size_t(sign.sign)];
        if (font)
            DeleteObject(font);
        font = makeFont(devicePixels(sign.fontPixels), captionFamily_);
    }
    if (labelFont_)
        DeleteObject(labelFont_);
    labelFont_ = makeFont(devicePixels(wave::kLabelFontPixels), captionFamily_);
    for (std::size_t k = 0; k < controls_.size(); ++k) {
        const wave::ControlLayout &entry = wave::kControls[k];
        const RECT place = devicePixels(entry.rect);
        SetWindowPos(controls_[k], nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        // The control uses this font without owning it, so fonts_ must keep it for as long as the
        // control shows text.
        SendMessageW(controls_[k], WM_SETFONT, WPARAM(fonts_[std::size_t(entry.face)]), TRUE);
    }
    // The tip of an unreadable box in the captions' face, which holds it, as the controls are.
    SendMessageW(tooltip_, WM_SETFONT, WPARAM(fonts_[std::size_t(wave::TextFace::Default)]), FALSE);
    const SIZE client{devicePixels(wave::kWindowSize.width),
                      devicePixels(wave::kWindowSize.height)};
    // The layout gives the client area, SetWindowPos takes the outer size: the frame for the
    // window's present DPI is added around it.
    const RECT frame = frameFor(client, dpiOf(window_));
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    picture_.resize(client, scale_);
    InvalidateRect(window_, nullptr, FALSE);
}

int MainWindow::run(int show)
{
    ShowWindow(window_, show);
    UpdateWindow(window_);
    // The focus starts on the first control of the tab order.
    const auto first = std::min_element(
        wave::kControls.begin(), wave::kControls.end(), [](const auto &a, const auto &b) {
            return unsigned(a.tab) < unsigned(b.tab); // kNotInTabOrder comes last
        });
    SetFocus(control(first->name));
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A key that is used up here is not translated, so no WM_CHAR follows and no box types it.
        if (!preTranslate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // The wParam of WM_QUIT: 0 from endProgram(), or the value a nested wait took and posted
    // again.
    return int(message.wParam);
}

// The name must be one of the layout's: the distance of its entry from the start of kControls is
// the index into controls_.
HWND MainWindow::control(const char *name) const
{
    return controls_[std::size_t(wave::findControl(name) - wave::kControls.data())];
}

// The reverse of control(). Null for a window that is not one of the layout's controls, such as
// the main window itself.
const wave::ControlLayout *MainWindow::layoutOf(HWND control) const
{
    const auto found = std::find(controls_.begin(), controls_.end(), control);
    return found == controls_.end() ? nullptr : &wave::kControls[found - controls_.begin()];
}

// Empty both for a window outside the layout and for a control whose name is not a clickable's.
std::optional<wave::Clickable> MainWindow::clickableOf(HWND control) const
{
    const wave::ControlLayout *entry = layoutOf(control);
    return entry ? wave::clickableNamed(entry->name) : std::nullopt;
}

// The window interface.

std::string MainWindow::text(wave::Box box) const
{
    return windowText(control(wave::control(box).name));
}

// An edit control reports EN_CHANGE for this too, so boxEdited() has updated the red text and the
// tip before the call returns.
void MainWindow::setText(wave::Box box, const std::string &text)
{
    SetWindowTextW(control(wave::control(box).name), wideText(text).c_str());
}

bool MainWindow::isChecked(wave::Check check) const
{
    return SendMessageW(control(wave::control(check).name), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// BM_SETCHECK sends no BN_CLICKED, so a check set by the program does not come back as a click.
void MainWindow::setChecked(wave::Check check, bool checked)
{
    SendMessageW(control(wave::control(check).name), BM_SETCHECK,
                 checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void MainWindow::setCaption(wave::Caption caption, const std::string &text)
{
    SetWindowTextW(control(wave::control(caption).name), wideText(text).c_str());
}

void MainWindow::setParticleControlsVisible(bool visible)
{
    for (std::size_t k = 0; k < controls_.size(); ++k) {
        // SW_SHOWNA shows the control without activating it.
        if (wave::kControls[k].shown == wave::Shown::ParticleView)
            ShowWindow(controls_[k], visible ? SW_SHOWNA : SW_HIDE);
    }
}

// Only marks the area; Windows gathers the marked areas until the next WM_PAINT or UpdateWindow(),
// so many drawings in one frame cost one paint. An empty rectangle marks nothing.
void MainWindow::showChanged(const RECT &devicePixels)
{
    if (devicePixels.right > devicePixels.left && devicePixels.bottom > devicePixels.top)
        InvalidateRect(window_, &devicePixels, FALSE);
}

void MainWindow::clearSurface()
{
    showChanged(picture_.clear());
}

void MainWindow::drawStrokes(const std::vector<wave::Stroke> &strokes)
{
    // The width last given to setPenWidth() holds for all strokes of the call.
    showChanged(picture_.drawStrokes(strokes, penWidth_));
}

void MainWindow::drawBand(const wave::ColourBand &band)
{
    showChanged(picture_.drawBand(band));
}

void MainWindow::drawLabel(const wave::SurfaceLabel &label)
{
    // The label's box is in layout units; its edges are rounded one by one, as those of the
    // controls are.
    const wave::LabelBox box = wave::labelBox(label);
    const RECT place{devicePixels(box.left), devicePixels(box.top),
                     devicePixels(box.left + box.width), devicePixels(box.top + box.height)};
    showChanged(picture_.drawText(wideText(label.text), place, labelFont_, label.colour));
}

bool MainWindow::yield(std::chrono::nanoseconds pause)
{
    // What the frame changed is shown now, before the wait.
    UpdateWindow(window_);
    // Messages are handled during the wait, so a click or a key can call into the demo again
    // before this returns.
    return driver_.waitForFrame(pause);
}

bool MainWindow::waitForInput()
{
    // A paused run may stay here for long, so the last changes are painted before it sleeps.
    UpdateWindow(window_);
    return driver_.waitForInput();
}

// A sign is not drawn into picture_. Its place is only marked, and paint() then shows the picture
// there with or without the sign over it, so hiding one needs no redrawing of the waves.
void MainWindow::showSign(wave::Sign sign, bool shown)
{
    signsShown_[std::size_t(sign)] = shown;
    const RECT place = devicePixels(wave::signItem(sign).place);
    InvalidateRect(window_, &place, FALSE);
}

void MainWindow::copyPicture()
{
    // Paints what is still marked, so that the window is up to date when it is copied.
    UpdateWindow(window_);
    copyClientArea(window_);
}

// Destroys nothing: a call into the demo may still be waiting further out on the stack. The window
// goes in the destructor, after run() has returned.
void MainWindow::endProgram()
{
    // Every wait returns false from now on; the quit message ends the loops that handle
    // messages, the innermost first.
    driver_.end();
    PostQuitMessage(0);
}

// The waits.

std::chrono::nanoseconds MainWindow::timeNow() const
{
    // A steady clock, so that setting the computer's time neither stretches nor cuts a wait.
    // Deadlines are compared with this same clock.
    return std::chrono::steady_clock::now().time_since_epoch();
}

// Handles messages until the driver calls the wait at `depth` over, the deadline passes or the
// program quits; without a deadline, also after one input. A handler called from here may start a
// further wait, which runs its own loop inside this one.
void MainWindow::sleep(std::size_t depth, std::optional<std::chrono::nanoseconds> deadline)
{
    using namespace std::chrono;
    for (;;) {
        MSG message;
        // The queue is looked at before the clock, so even a wait whose deadline has passed
        // handles one waiting message. A run without pauses therefore still answers keys and
        // clicks.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            bool input = false;
            if (!handleNext(message, input))
                return;
            // A paused run looks again after each input; a frame's wait goes on to its time,
            // also through a storm of messages.
            if (driver_.isOver(depth) || (input && !deadline) ||
                (deadline && timeNow() >= *deadline))
                return;
        }
        if (!deadline) {
            // MWMO_INPUTAVAILABLE also wakes for messages that were seen but left in the queue;
            // without it the wait could sleep on while they lie there.
            MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            continue;
        }
        const nanoseconds left = *deadline - timeNow();
        if (left <= nanoseconds::zero())
            return;
        LARGE_INTEGER due;
        // Negative means from now on: 16.7 ms are 16,700,000 ns and give -167,000. Less than 100
        // ns would divide to 0, which is not a relative time, hence at least 1.
        due.QuadPart = -std::max<long long>(1, left.count() / 100); // relative, in 100 ns
        // Setting the timer also clears its last signal, which would otherwise end the next wait
        // at once.
        SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE);
        // Waking, by the timer or by a message, only starts the loop again; the clock decides
        // whether the time has come.
        MsgWaitForMultipleObjectsEx(1, &timer_, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

bool MainWindow::handleNext(MSG &message, bool &input)
{
    if (message.message == WM_QUIT) {
        // Ends this wait and, posted again, every one outside it and the program's own loop.
        driver_.end();
        PostQuitMessage(int(message.wParam));
        return false;
    }
    // Judged by the message alone, so a key that preTranslate() uses up counts as input too.
    input = isInput(message.message);
    if (!preTranslate(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

// Keys.

bool MainWindow::preTranslate(const MSG &message)
{
    // With Alt held, keys arrive as WM_SYSKEYDOWN, so the tools' chords with Alt need both
    // messages. The tools come before Tab, and Tab before the keys of a button.
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
        if (useToolKey(message))
            return true;
        // With Ctrl or Alt, Tab does not move the focus and is handed on.
        if (message.wParam == VK_TAB && !isDown(VK_CONTROL) && !isDown(VK_MENU))
            return moveFocus(isDown(VK_SHIFT));
    }
    return pressButtonKey(message);
}

bool MainWindow::useToolKey(const MSG &message)
{
    // Bit 30 says that the key was already down before this message, as it is in each repeat of a
    // held key.
    const bool autoRepeat = (message.lParam & (1 << 30)) != 0;
    for (const wave::ToolItem &item : wave::kToolItems) {
        const wave::KeyChord &key = item.key;
        // The code of a letter key is its capital letter, so the two compare directly: 'A' is 0x41
        // in both. A letter of 0 marks a tool without a key. The modifiers must match exactly:
        // Ctrl+Shift with a letter does not use a tool on Ctrl with that letter.
        if (key.letter == 0 || message.wParam != WPARAM(key.letter) ||
            key.ctrl != isDown(VK_CONTROL) || key.alt != isDown(VK_MENU) ||
            key.shift != isDown(VK_SHIFT))
            continue;
        // A repeat that does not use the tool is still used up below, so a held chord does not
        // spill into a box.
        if (wave::keyPressUses(item, autoRepeat))
            demo_->use(item.tool);
        // Handed on untranslated, so that no control types it and the window knows that Alt
        // was not pressed alone (which would open the window's menu).
        DispatchMessageW(&message);
        return true;
    }
    return false;
}

bool MainWindow::moveFocus(bool backwards)
{
    // Gathered at each press, because controls are shown and hidden while the program runs.
    std::vector<std::pair<int, HWND>> order;
    for (std::size_t k = 0; k < controls_.size(); ++k) {
        const int tab = wave::kControls[k].tab;
        if (tab != wave::kNotInTabOrder && IsWindowVisible(controls_[k]) &&
            IsWindowEnabled(controls_[k]))
            order.emplace_back(tab, controls_[k]);
    }
    // Tab counts as used up even with nowhere to go.
    if (order.empty())
        return true;
    // Pairs sort by tab number first; the handle would decide only between equal numbers.
    std::sort(order.begin(), order.end());
    const HWND focus = GetFocus();
    const auto at = std::find_if(order.begin(), order.end(),
                                 [focus](const auto &entry) { return entry.second == focus; });
    const auto count = std::ptrdiff_t(order.size());
    // Where to go when the focus is on none of these controls: the first, or the last when going
    // backwards.
    std::ptrdiff_t next = backwards ? count - 1 : 0;
    // Going back adds count - 1 instead of taking 1 off, so the remainder is never negative: with
    // 5 controls, back from the first is (0 + 4) % 5 = 4, the last.
    if (at != order.end())
        next = ((at - order.begin()) + (backwards ? count - 1 : 1)) % count;
    const HWND target = order[std::size_t(next)].second;
    SetFocus(target);
    // A box reached by the keyboard has its text selected, to be typed over.
    if (layoutOf(target)->kind == wave::ControlKind::Box)
        SendMessageW(target, EM_SETSEL, 0, -1);
    return true;
}

bool MainWindow::pressButtonKey(const MSG &message)
{
    // Keys with Alt are left alone, so Alt+Space still opens the window's menu.
    if (message.message != WM_KEYDOWN && message.message != WM_KEYUP)
        return false;
    // Key messages go to the window with the focus. A control that is not a clickable keeps its
    // own handling of Space and Return.
    const std::optional<wave::Clickable> clickable = clickableOf(message.hwnd);
    if (!clickable)
        return false;
    // Both Enter keys send VK_RETURN; bit 24, the mark of an extended key, is set for the one on
    // the numeric pad.
    wave::ButtonKey key = wave::ButtonKey::Other;
    if (message.wParam == VK_SPACE)
        key = wave::ButtonKey::Space;
    else if (message.wParam == VK_RETURN)
        key = (message.lParam & (1 << 24)) ? wave::ButtonKey::Enter : wave::ButtonKey::Return;
    if (key == wave::ButtonKey::Other)
        return false;
    // Windows marks every repeat of a held key, so no time stamp is needed to tell one.
    if (message.message == WM_KEYUP) {
        // The release is used up as well. Otherwise a native button would get half of a key press
        // that the rule here has already answered.
        buttonKeys_.release(key, 0);
        return true;
    }
    const bool autoRepeat = (message.lParam & (1 << 30)) != 0;
    // The rule decides which presses click; the others are used up without effect.
    if (buttonKeys_.press(key, autoRepeat, 0) == wave::KeyResponse::Press)
        demo_->click(*clickable);
    return true;
}

// Messages.

LRESULT CALLBACK MainWindow::windowProcedure(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_NCCREATE) {
        auto *self =
            static_cast<MainWindow *>(reinterpret_cast<CREATESTRUCTW *>(l)->lpCreateParams);
        // Needed this early: handle() passes window_ to DefWindowProcW() for messages that arrive
        // while CreateWindowExW() is still running.
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    // An overlapped window gets WM_GETMINMAXINFO before WM_NCCREATE. No pointer is stored yet at
    // that time, so the default handling answers.
    auto *self = reinterpret_cast<MainWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->handle(message, w, l) : DefWindowProcW(window, message, w, l);
}

void MainWindow::boxEdited(HWND box)
{
    for (std::size_t b = 0; b < unreadable_.size(); ++b) {
        if (control(wave::kBoxNames[b]) != box)
            continue;
        const bool unreadable = wave::isUnreadable(windowText(box));
        // Only a change of state goes on, so typing further digits into a readable box does not
        // update the tip or repaint the box each time.
        if (unreadable == unreadable_[b])
            return;
        // Stored before the box is repainted, as WM_CTLCOLOREDIT reads the text's colour from it.
        unreadable_[b] = unreadable;
        // Text that counts as 0 says so, in red, for as long as it does not read as a number.
        const std::wstring tip = unreadable ? wideText(wave::kUnreadableTip) : std::wstring();
        // The window and the box's handle together name the tool, just as createControls() added
        // it.
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(box);
        tool.lpszText = const_cast<wchar_t *>(tip.c_str());
        SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
        InvalidateRect(box, nullptr, TRUE);
        return;
    }
}

LRESULT MainWindow::handle(UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_COMMAND: {
        const auto from = reinterpret_cast<HWND>(l);
        if (HIWORD(w) == EN_CHANGE) {
            boxEdited(from);
        } else if (HIWORD(w) == BN_CLICKED) {
            // Clicks of the mouse come this way. Space and Return on a clickable were taken by
            // pressButtonKey(), so one press does not click twice.
            if (const auto clickable = clickableOf(from))
                demo_->click(*clickable);
        }
        return 0;
    }
    case WM_CTLCOLOREDIT: {
        const auto dc = reinterpret_cast<HDC>(w);
        bool unreadable = false;
        for (std::size_t b = 0; b < unreadable_.size(); ++b)
            unreadable |= unreadable_[b] && control(wave::kBoxNames[b]) == HWND(l);
        SetTextColor(dc, unreadable ? wave::kUnreadableTextColour : wave::kTextColour);
        SetBkColor(dc, wave::kBoxColour);
        // Windows fills the box's background with this brush but does not take it over, so it is a
        // member and not made for each message.
        return reinterpret_cast<LRESULT>(boxBrush_);
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        const auto dc = reinterpret_cast<HDC>(w);
        SetTextColor(dc, wave::kTextColour);
        SetBkColor(dc, wave::kWindowColour);
        return reinterpret_cast<LRESULT>(windowBrush_);
    }
    case WM_ERASEBKGND:
        return 1; // the picture covers it all
    case WM_PAINT:
        paint();
        return 0;
    case WM_LBUTTONDOWN:
        // From device pixels back to layout units: at a scale of 1.5 the pixel 300 is 200.
        demo_->clickSurface(GET_X_LPARAM(l) / scale_, GET_Y_LPARAM(l) / scale_);
        return 0;
    case WM_CONTEXTMENU: {
        // Only the surface's: a box has its own.
        if (reinterpret_cast<HWND>(w) != window_)
            break;
        // Screen coordinates, as showMenu() wants them, unlike the client coordinates of a mouse
        // click.
        POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
        // The menu key gives no position, so the menu opens at the mouse pointer.
        if (l == -1) // from the keyboard
            GetCursorPos(&at);
        showMenu(at);
        return 0;
    }
    case WM_DPICHANGED: {
        const RECT &suggested = *reinterpret_cast<const RECT *>(l);
        // Only the suggested position is taken; applyScale() works out the size from the layout.
        SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The high word is the new DPI: 120 with a factor of 2 gives 1.25 * 2 = 2.5.
        applyScale(HIWORD(w) / kLayoutDpi * projectorFactor_);
        return 0;
    }
    case WM_CLOSE:
        // The default handling would destroy the window at once, perhaps under a demo that is in
        // the middle of a wait.
        endProgram();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, w, l);
}

void MainWindow::paint()
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window_, &paint);
    // Only the marked part is copied to the screen.
    picture_.show(dc, paint.rcPaint);
    // The signs, over the picture and apart from it.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, wave::kTextColour);
    const HBRUSH edge = CreateSolidBrush(wave::kTextColour);
    for (const wave::SignItem &sign : wave::kSigns) {
        if (!signsShown_[std::size_t(sign.sign)])
            continue;
        // The same rounding as in showSign(), so the area marked there covers the whole sign.
        RECT place = devicePixels(sign.place);
        FrameRect(dc, &place, edge);
        const HGDIOBJ previous = SelectObject(dc, signFonts_[std::size_t(sign.sign)]);
        const std::wstring text = wideText(sign.text);
        DrawTextW(dc, text.c_str(), int(text.size()), &place,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // The font belongs to signFonts_; one left selected could not be deleted by applyScale().
        SelectObject(dc, previous);
    }
    DeleteObject(edge);
    EndPaint(window_, &paint);
}

void MainWindow::showMenu(POINT screen)
{
    const HMENU menu = CreatePopupMenu();
    for (std::size_t k = 0; k < std::size(wave::kToolItems); ++k) {
        const wave::ToolItem &item = wave::kToolItems[k];
        std::wstring caption = wideText(item.caption);
        // The tab character sets the key's name in a column of its own. It is only shown here;
        // useToolKey() acts on it.
        if (item.key.letter)
            caption += L'\t' + wideText(wave::keyText(item.key));
        UINT flags = MF_STRING;
        if (!demo_->isAvailable(item.tool))
            flags |= MF_GRAYED;
        if (item.switchesOn && demo_->isSwitchedOn(item.tool))
            flags |= MF_CHECKED;
        // IDs start at 1, because TrackPopupMenu() returns 0 when the menu is closed without a
        // choice.
        AppendMenuW(menu, flags, k + 1, caption.c_str());
    }
    // TPM_RETURNCMD returns the choice instead of sending WM_COMMAND. Windows runs its own message
    // loop here until the menu closes: a wait further out cannot end before then, and keys do not
    // pass through preTranslate().
    const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0,
                                      window_, nullptr);
    // The menu is gone before the tool is used, since that call may itself wait and handle
    // messages.
    DestroyMenu(menu);
    if (chosen > 0)
        demo_->use(wave::kToolItems[chosen - 1].tool);
}

// The direction toggle: a caption that takes the focus and is clicked as a button is.

LRESULT CALLBACK MainWindow::toggleProcedure(HWND toggle, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(
            toggle, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW *>(l)->lpCreateParams));
    }
    // Set from the first branch on. The handle enters controls_ only after creation, so layoutOf()
    // does not know the toggle before that.
    auto *self = reinterpret_cast<MainWindow *>(GetWindowLongPtrW(toggle, GWLP_USERDATA));
    return self ? self->handleToggle(toggle, message, w, l) : DefWindowProcW(toggle, message, w, l);
}

LRESULT MainWindow::handleToggle(HWND toggle, UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(toggle, &paint);
        RECT area;
        GetClientRect(toggle, &area);
        // The window class has no background brush, so the old caption is wiped here.
        FillRect(dc, &area, windowBrush_);
        const wave::ControlLayout *entry = layoutOf(toggle);
        const HGDIOBJ previous =
            SelectObject(dc, fonts_[std::size_t(entry ? entry->face : wave::TextFace::Default)]);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, wave::kTextColour);
        const std::wstring caption = wideText(windowText(toggle));
        DrawTextW(dc, caption.c_str(), int(caption.size()), &area,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, previous);
        // DrawFocusRect() inverts the pixels and a second call would remove the frame, so it is
        // drawn once, over the fresh background.
        if (GetFocus() == toggle)
            DrawFocusRect(dc, &area);
        EndPaint(toggle, &paint);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Repaints to add or remove the focus frame.
        InvalidateRect(toggle, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(toggle);
        // With the mouse captured the release arrives here even when the pointer has left the
        // caption.
        SetCapture(toggle);
        return 0;
    case WM_LBUTTONUP: {
        // A click is a release of the left button over the caption, as with a button.
        if (GetCapture() != toggle)
            return 0;
        // Given back before the click is handled, which may go on for long and must not hold the
        // mouse.
        ReleaseCapture();
        RECT area;
        GetClientRect(toggle, &area);
        // With the capture on, the pointer can be left of or above the caption. These macros keep
        // the sign, where a plain low word would turn -5 into 65531.
        const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
        // The toggle must be one of the layout's clickables, as the result is used without a test.
        if (PtInRect(&area, at))
            demo_->click(*clickableOf(toggle));
        return 0;
    }
    default:
        return DefWindowProcW(toggle, message, w, l);
    }
}
