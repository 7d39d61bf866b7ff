// The Windows program's picture, pixel by pixel: where a stroke lands at each scale, how its edge
// is smoothed, what a clear and a band change, and that every changed pixel lies within the
// rectangle the picture reports, which is all the window shows again. A table of strokes, each
// drawn on a blank picture; plain C++ under Wine, the last line saying how many checks passed.
#include "core/stroke.h"
#include "core/windowlayout.h"
#include "tests/win/checks.h"
#include "win/picture.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace
{

Checks check;

constexpr SIZE kSize{120, 80}; // device pixels
constexpr std::uint32_t kBlue = 0x0000FF;
const std::uint32_t kBackground = wave::opaquePixel(wave::kWindowColour) & 0xFFFFFF;

// The picture's pixels as 0x00RRGGBB, read back through GDI as the window would show them.
std::vector<std::uint32_t> pixelsOf(const Picture &picture)
{
    const HDC screen = GetDC(nullptr);
    const HDC target = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kSize.cx;
    info.bmiHeader.biHeight = -kSize.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(target, bitmap);
    // Only the picture: the axes are shown over it, outside the area looked at.
    const RECT all{0, 0, kSize.cx, kSize.cy};
    picture.copyTo(target, all);
    GdiFlush();
    const auto *first = static_cast<const std::uint32_t *>(bits);
    std::vector<std::uint32_t> pixels(first, first + kSize.cx * kSize.cy);
    for (std::uint32_t &pixel : pixels)
        pixel &= 0xFFFFFF;
    SelectObject(target, previous);
    DeleteObject(bitmap);
    DeleteDC(target);
    ReleaseDC(nullptr, screen);
    return pixels;
}

std::uint32_t at(const std::vector<std::uint32_t> &pixels, int x, int y)
{
    return pixels[std::size_t(y) * kSize.cx + std::size_t(x)];
}

struct StrokeCase {
    const char *name;
    double scale;
    wave::Stroke stroke;
    POINT solid;     // a device pixel wholly covered
    POINT untouched; // a device pixel just beyond the edge
    POINT partly;    // a device pixel on the edge, neither
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// A pen 4 pixels wide: a dot covers the pixels whose centres lie within 2.5 of its centre, fully
// those within 1.5.
const StrokeCase kStrokes[] = {
    {"a dot at scale 1", 1, {30.5f, 20.5f, 20.5f, wave::kPureBlue}, {31, 21}, {33, 20}, {32, 21}},
    {"a dot at scale 2", 2, {30.5f, 20.5f, 20.5f, wave::kPureBlue}, {62, 42}, {66, 41}, {64, 42}},
    {"a dot at scale 1.5", 1.5, {30, 20, 20, wave::kPureBlue}, {45, 30}, {49, 30}, {47, 30}},
    {"a bar", 1, {50.5f, 10, 40, wave::kPureBlue}, {50, 25}, {53, 25}, {52, 25}},
    {"a bar's round end", 1, {50.5f, 10, 40, wave::kPureBlue}, {50, 41}, {50, 43}, {51, 41}},
    {"a bar drawn upwards", 1, {50.5f, 40, 10, wave::kPureBlue}, {50, 9}, {50, 6}, {51, 8}},
    {"ends far beyond the edges",
     1,
     {60.5f, -1e30f, 1e30f, wave::kPureBlue},
     {60, 0},
     {63, 40},
     {62, 79}},
};

void strokes()
{
    for (const StrokeCase &c : kStrokes) {
        Picture picture;
        picture.resize(kSize, c.scale);
        const RECT changed = picture.drawStrokes({c.stroke}, wave::kWavePenWidth);
        const std::vector<std::uint32_t> pixels = pixelsOf(picture);
        const std::string name = c.name;
        check(at(pixels, c.solid.x, c.solid.y) == kBlue, name + ": a pixel inside is not blue");
        check(at(pixels, c.untouched.x, c.untouched.y) == kBackground,
              name + ": a pixel beyond the edge changed");
        const std::uint32_t edge = at(pixels, c.partly.x, c.partly.y);
        check(edge != kBlue && edge != kBackground, name + ": the edge is not smoothed");
        bool within = true;
        for (int y = 0; y < kSize.cy; ++y) {
            for (int x = 0; x < kSize.cx; ++x) {
                const bool inside = x >= changed.left && x < changed.right && y >= changed.top &&
                                    y < changed.bottom;
                within &= inside || at(pixels, x, y) == kBackground;
            }
        }
        check(within, name + ": a pixel changed outside the rectangle reported");
    }
}

void clearAndBand()
{
    Picture picture;
    picture.resize(kSize, 1);
    picture.drawStrokes({{20, 20, 30, wave::kPureBlue}, {kNaN, 20, 30, wave::kPureBlue}},
                        wave::kWavePenWidth);
    const RECT cleared = picture.clear();
    check(cleared.left <= 17 && cleared.right >= 23 && cleared.top <= 17 && cleared.bottom >= 33,
          "the clear reports less than was drawn");
    bool blank = true;
    for (const std::uint32_t pixel : pixelsOf(picture))
        blank &= pixel == kBackground;
    check(blank, "the clear leaves a pixel drawn");
    check(picture.clear().right == 0, "a second clear reports a change");

    // Three columns, each one device pixel at scale 2.
    picture.resize(kSize, 2);
    wave::ColourBand band;
    band.left = 10;
    band.columnWidth = 0.5f;
    band.top = 5;
    band.bottom = 15;
    band.columns = {0x0000FF, 0x00FF00, 0xFF0000}; // red, green, blue as 0x00BBGGRR
    const RECT changed = picture.drawBand(band);
    const std::vector<std::uint32_t> pixels = pixelsOf(picture);
    check(at(pixels, 20, 20) == 0xFF0000 && at(pixels, 21, 20) == 0x00FF00 &&
              at(pixels, 22, 20) == 0x0000FF,
          "the band's columns are not one device pixel each, in their colours");
    check(at(pixels, 23, 20) == kBackground && at(pixels, 20, 9) == kBackground,
          "the band reaches beyond its place");
    check(changed.left == 20 && changed.right == 23 && changed.top == 10 && changed.bottom == 30,
          "the band reports another rectangle");
}

// Moved to a monitor of another scale, the picture keeps what it shows until the next frame.
void rescaled()
{
    Picture picture;
    picture.resize(kSize, 1);
    picture.drawStrokes({{30.5f, 20.5f, 20.5f, wave::kPureBlue}}, wave::kWavePenWidth);
    picture.resize({kSize.cx * 2, kSize.cy * 2}, 2);
    const std::vector<std::uint32_t> pixels = pixelsOf(picture);
    check(at(pixels, 61, 41) != kBackground && at(pixels, 20, 20) == kBackground,
          "a rescaled picture does not show its dot where it was");
    const RECT cleared = picture.clear();
    check(cleared.right == kSize.cx * 2 && cleared.bottom == kSize.cy * 2,
          "the clear after a rescale leaves part of the picture as it was");
}

} // namespace

int main()
{
    strokes();
    clearAndBand();
    rescaled();
    return check.report();
}
