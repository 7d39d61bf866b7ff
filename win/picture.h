#pragma once

#include "core/stroke.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// The persistent picture under the window's controls, an off-screen bitmap in device pixels:
// what is drawn stays until it is cleared, whatever covers the window meanwhile. The strokes are
// antialiased here, by how far each pixel's centre lies from the stroke, so they look the same
// wherever the program runs. Each call says
// which device pixels it changed, so only those are shown again; the axes are drawn over the
// picture as it is shown, never into it.
class Picture
{
public:
    Picture();
    ~Picture();
    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;

    // The picture of the client area at `scale` device pixels per pixel of the layout: blank at
    // first, and what was drawn scaled to it after that.
    void resize(SIZE devicePixels, double scale);
    double scale() const { return scale_; }

    // Each returns the device pixels it changed, empty where none.
    RECT clear();
    RECT drawStrokes(const std::vector<wave::Stroke> &strokes, double penWidth);
    RECT drawBand(const wave::ColourBand &band);
    // Text centred in `area` (device pixels), in `font` and the colour.
    RECT drawText(const std::wstring &text, const RECT &area, HFONT font, wave::ColourValue colour);

    // Copies `area` (device pixels of the client area) onto `target`, with the axes over it.
    void show(HDC target, const RECT &area) const;
    // The same without the axes.
    void copyTo(HDC target, const RECT &area) const;

private:
    void addDrawn(const RECT &area);

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    std::uint32_t *bits_ = nullptr; // 0x00RRGGBB, row by row from the top, no padding
    SIZE size_{0, 0};
    double scale_ = 1;
    // Round everything drawn since the last clear; the rest is background.
    RECT drawn_{0, 0, 0, 0};
};
