#include "picture.h"

#include "core/windowlayout.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>

namespace
{

bool isEmpty(const RECT &area)
{
    return area.right <= area.left || area.bottom <= area.top;
}

RECT unite(const RECT &a, const RECT &b)
{
    if (isEmpty(a))
        return b;
    if (isEmpty(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

RECT intersect(const RECT &a, const RECT &b)
{
    const RECT both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
    return isEmpty(both) ? RECT{0, 0, 0, 0} : both;
}

Gdiplus::Color colourOf(wave::ColourValue value)
{
    return Gdiplus::Color(255, BYTE(wave::red(value)), BYTE(wave::green(value)),
                          BYTE(wave::blue(value)));
}

} // namespace

Picture::Picture()
{
    dc_ = CreateCompatibleDC(nullptr);
}

Picture::~Picture()
{
    if (previousBitmap_)
        SelectObject(dc_, previousBitmap_);
    if (bitmap_)
        DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void Picture::resize(SIZE devicePixels, double scale)
{
    scale_ = scale;
    size_ = devicePixels;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size_.cx;
    info.bmiHeader.biHeight = -size_.cy; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(dc_, bitmap);
    if (bitmap_)
        DeleteObject(bitmap_);
    else
        previousBitmap_ = previous;
    bitmap_ = bitmap;
    drawn_ = {0, 0, size_.cx, size_.cy};
    clear();
}

void Picture::addDrawn(const RECT &area)
{
    drawn_ = unite(drawn_, area);
}

RECT Picture::clear()
{
    const RECT cleared = drawn_;
    if (isEmpty(cleared))
        return cleared;
    const HBRUSH background = CreateSolidBrush(wave::kWindowColour); // both 0x00BBGGRR
    FillRect(dc_, &cleared, background);
    DeleteObject(background);
    drawn_ = {0, 0, 0, 0};
    return cleared;
}

RECT Picture::drawStrokes(const std::vector<wave::Stroke> &strokes, double penWidth)
{
    if (strokes.empty())
        return {0, 0, 0, 0};
    GdiFlush();
    Gdiplus::Graphics graphics(dc_);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // Pixel k covers [k, k + 1), as the other faces' surfaces have it.
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    graphics.ScaleTransform(Gdiplus::REAL(scale_), Gdiplus::REAL(scale_));
    const auto width = Gdiplus::REAL(penWidth);
    const double radius = penWidth / 2;
    // Ends beyond beyond the edge are pulled in to just beyond it: nothing visible changes, and no
    // coordinate grows beyond what the rasteriser handles.
    const double beyond = radius + 1;
    const double right = size_.cx / scale_ + beyond;
    const double bottom = size_.cy / scale_ + beyond;
    Gdiplus::Pen pen(Gdiplus::Color(), width);
    pen.SetStartCap(Gdiplus::LineCapRound);
    pen.SetEndCap(Gdiplus::LineCapRound);
    Gdiplus::SolidBrush brush{Gdiplus::Color()};
    RECT changed{0, 0, 0, 0};
    for (const wave::Stroke &stroke : strokes) {
        const double x = stroke.x;
        if (!(x > -beyond && x < right))
            continue;
        const double top = std::clamp(double(std::min(stroke.y1, stroke.y2)), -beyond, bottom);
        const double end = std::clamp(double(std::max(stroke.y1, stroke.y2)), -beyond, bottom);
        const Gdiplus::Color colour = colourOf(stroke.colour);
        if (top == end) {
            brush.SetColor(colour);
            graphics.FillEllipse(&brush, Gdiplus::REAL(x - radius), Gdiplus::REAL(top - radius),
                                 width, width);
        } else {
            pen.SetColor(colour);
            graphics.DrawLine(&pen, Gdiplus::REAL(x), Gdiplus::REAL(top), Gdiplus::REAL(x),
                              Gdiplus::REAL(end));
        }
        // A device pixel more on each side for the antialiased edge.
        const RECT area{LONG(std::floor((x - radius) * scale_)) - 1,
                        LONG(std::floor((top - radius) * scale_)) - 1,
                        LONG(std::ceil((x + radius) * scale_)) + 1,
                        LONG(std::ceil((end + radius) * scale_)) + 1};
        changed = unite(changed, intersect(area, {0, 0, size_.cx, size_.cy}));
    }
    addDrawn(changed);
    return changed;
}

RECT Picture::drawBand(const wave::ColourBand &band)
{
    if (band.columns.empty())
        return {0, 0, 0, 0};
    std::vector<DWORD> row(band.columns.size());
    std::transform(band.columns.begin(), band.columns.end(), row.begin(),
                   [](wave::ColourValue value) { return DWORD(wave::opaquePixel(value)); });
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = LONG(row.size());
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const double left = std::clamp(double(band.left) * scale_, -1.0, double(size_.cx));
    const double width = double(band.columns.size()) * band.columnWidth * scale_;
    const RECT area{LONG(std::lround(left)), LONG(std::lround(band.top * scale_)),
                    LONG(std::lround(left + width)), LONG(std::lround(band.bottom * scale_))};
    if (isEmpty(area))
        return {0, 0, 0, 0};
    // Unsmoothed, so each column keeps its own colour across one device pixel.
    SetStretchBltMode(dc_, COLORONCOLOR);
    StretchDIBits(dc_, area.left, area.top, area.right - area.left, area.bottom - area.top, 0, 0,
                  LONG(row.size()), 1, row.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    const RECT changed = intersect(area, {0, 0, size_.cx, size_.cy});
    addDrawn(changed);
    return changed;
}

void Picture::show(HDC target, const RECT &area) const
{
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc_,
           area.left, area.top, SRCCOPY);
    Gdiplus::Graphics graphics(target);
    graphics.SetClip(
        Gdiplus::Rect(area.left, area.top, area.right - area.left, area.bottom - area.top));
    // One pixel of the layout wide, unsmoothed, as on the other faces.
    Gdiplus::Pen pen(colourOf(wave::kTextColour), Gdiplus::REAL(std::max(1.0, scale_)));
    const auto at = [this](int coordinate) { return Gdiplus::REAL(coordinate * scale_); };
    for (const wave::Line &line : wave::kAxisLines)
        graphics.DrawLine(&pen, at(line.x1), at(line.y1), at(line.x2), at(line.y2));
}
