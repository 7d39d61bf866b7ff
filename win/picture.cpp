/*
 * Keeps an off-screen 32-bit bitmap selected into a memory DC and draws strokes, text and colour
 * bands into it, scaling layout coordinates to device pixels where they are given in them. The
 * drawing methods return the clipped rectangle they touched and add it to drawn_, which clear()
 * later uses to repaint no more than was drawn on. resize() has to run before any drawing, since
 * it creates the bitmap and sets the pixel pointer and size the others rely on. GDI calls and
 * direct pixel writes share the same memory.
 */
#include "picture.h"

#include "core/windowlayout.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{

// Inverted rectangles count as empty too, which intersect() relies on when its inputs do not meet.
bool isEmpty(const RECT &area)
{
    return area.right <= area.left || area.bottom <= area.top;
}

RECT unite(const RECT &a, const RECT &b)
{
    // An empty rectangle must not take part in the min and max: {0, 0, 0, 0} joined with {50, 50,
    // 60, 60} would otherwise stretch to {0, 0, 60, 60}.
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
    // Rectangles that miss each other give crossed edges, such as left 20 and right 10; these
    // become the plain empty rectangle.
    return isEmpty(both) ? RECT{0, 0, 0, 0} : both;
}

// A pixel `cover` of the way from `below` to `colour`, channel by channel.
std::uint32_t blend(std::uint32_t below, std::uint32_t colour, double cover)
{
    std::uint32_t mixed = 0;
    // Covers the three colour bytes and leaves the top one zero. Going from 0 to 255 at a cover of
    // 0.5 gives 127.5, rounded to 128.
    for (int shift = 0; shift < 24; shift += 8) {
        const double from = below >> shift & 0xFF;
        const double to = colour >> shift & 0xFF;
        mixed |= std::uint32_t(std::lround(from + (to - from) * cover)) << shift;
    }
    return mixed;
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
    // GDI will not delete a bitmap that is still selected into a DC, so the DC's first bitmap goes
    // back in before ours is deleted.
    if (previousBitmap_)
        SelectObject(dc_, previousBitmap_);
    if (bitmap_)
        DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void Picture::resize(SIZE devicePixels, double scale)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = devicePixels.cx;
    info.bmiHeader.biHeight = -devicePixels.cy; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const bool hadPicture = bitmap_ != nullptr;
    if (hadPicture) {
        // Moved to a monitor of another scale: the picture stays, scaled, until the next frame.
        const HDC target = CreateCompatibleDC(dc_);
        // A bitmap can be selected into one DC at a time, and dc_ still holds the old picture as
        // the source. The new bitmap therefore sits in a temporary DC for the copy and is taken
        // out again before dc_ receives it.
        const HGDIOBJ previous = SelectObject(target, bitmap);
        SetStretchBltMode(target, HALFTONE);
        // HALFTONE stretching needs the brush origin set again after the mode is chosen, or the
        // brush pattern can be misaligned.
        SetBrushOrgEx(target, 0, 0, nullptr);
        StretchBlt(target, 0, 0, devicePixels.cx, devicePixels.cy, dc_, 0, 0, size_.cx, size_.cy,
                   SRCCOPY);
        SelectObject(target, previous);
        DeleteDC(target);
    }
    const HGDIOBJ previous = SelectObject(dc_, bitmap);
    // The old bitmap is deleted only once the new one has replaced it in dc_. On the first call
    // the bitmap replaced is the DC's own, kept for the destructor to restore.
    if (hadPicture)
        DeleteObject(bitmap_);
    else
        previousBitmap_ = previous;
    bitmap_ = bitmap;
    bits_ = static_cast<std::uint32_t *>(bits);
    scale_ = scale;
    size_ = devicePixels;
    // The whole picture counts as drawn, so the first clear() paints the background everywhere,
    // and a later one also removes all of the rescaled picture.
    drawn_ = {0, 0, size_.cx, size_.cy};
    if (!hadPicture)
        clear();
}

void Picture::addDrawn(const RECT &area)
{
    drawn_ = unite(drawn_, area);
}

RECT Picture::clear()
{
    // Taken before drawn_ is reset, as the caller needs the area that was wiped. A second clear()
    // with nothing drawn between finds it empty and paints nothing.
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
    // The bitmap's pixels are written directly, after what GDI has yet to draw into them.
    GdiFlush();
    const double radius = penWidth / 2 * scale_;
    RECT changed{0, 0, 0, 0};
    for (const wave::Stroke &stroke : strokes) {
        const double x = stroke.x * scale_;
        // Written as a negated range test so that a NaN position, which fails both comparisons, is
        // skipped as well.
        if (!(x > -radius - 1 && x < size_.cx + radius + 1))
            continue;
        // Ends far beyond the edge are pulled in to just beyond it: nothing visible changes, and
        // the rows stay within the picture.
        const double limit = size_.cy + radius + 1;
        const double top =
            std::clamp(double(std::min(stroke.y1, stroke.y2)) * scale_, -radius - 1, limit);
        const double bottom =
            std::clamp(double(std::max(stroke.y1, stroke.y2)) * scale_, -radius - 1, limit);
        // The box has a pixel to spare on each side for the soft edge, then is cut to the bitmap
        // so the loops cannot write outside it. With x = 10 and radius 1, columns 8 to 11 are
        // visited.
        const RECT area =
            intersect({LONG(std::floor(x - radius)) - 1, LONG(std::floor(top - radius)) - 1,
                       LONG(std::ceil(x + radius)) + 1, LONG(std::ceil(bottom + radius)) + 1},
                      {0, 0, size_.cx, size_.cy});
        const std::uint32_t colour = wave::opaquePixel(stroke.colour);
        for (LONG row = area.top; row < area.bottom; ++row) {
            std::uint32_t *pixels = bits_ + std::size_t(row) * std::size_t(size_.cx);
            const double centreY = row + 0.5;
            // Distance above or below the stroke's ends, zero alongside it. Combined with dx it
            // gives the distance to the nearest point of the stroke, which rounds the ends.
            const double dy = centreY < top      ? top - centreY
                              : centreY > bottom ? centreY - bottom
                                                 : 0;
            for (LONG column = area.left; column < area.right; ++column) {
                const double dx = column + 0.5 - x;
                // Cover falls from 1 to 0 over one pixel centred on the pen's edge: with radius 1,
                // a centre 0.5 away is fully covered, 1 away half, and 1.5 away not at all.
                const double cover =
                    std::clamp(radius + 0.5 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
                if (cover > 0)
                    pixels[column] = blend(pixels[column], colour, cover);
            }
        }
        changed = unite(changed, area);
    }
    addDrawn(changed);
    return changed;
}

RECT Picture::drawText(const std::wstring &text, const RECT &area, HFONT font,
                       wave::ColourValue colour)
{
    // Only the reported area is clipped. The text is still centred in the full `area`, so it does
    // not shift when part of that lies outside the picture.
    const RECT changed = intersect(area, {0, 0, size_.cx, size_.cy});
    if (isEmpty(changed))
        return {0, 0, 0, 0};
    // A colour value is packed as GDI's COLORREF is: red in the lowest byte.
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, COLORREF(colour));
    const HGDIOBJ previous = SelectObject(dc_, font);
    RECT place = area;
    // DT_NOPREFIX draws an ampersand as itself instead of underlining the next character.
    DrawTextW(dc_, text.c_str(), int(text.size()), &place,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc_, previous);
    addDrawn(changed);
    return changed;
}

RECT Picture::drawBand(const wave::ColourBand &band)
{
    if (band.columns.empty())
        return {0, 0, 0, 0};
    // The band becomes an image one pixel high with one pixel per column, which StretchDIBits then
    // spreads over the band's full height and width.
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

void Picture::copyTo(HDC target, const RECT &area) const
{
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc_,
           area.left, area.top, SRCCOPY);
}

void Picture::show(HDC target, const RECT &area) const
{
    copyTo(target, area);
    Gdiplus::Graphics graphics(target);
    // The axis lines are drawn whole each time; the clip keeps them inside the part just copied,
    // so the rest of the target is left alone.
    graphics.SetClip(
        Gdiplus::Rect(area.left, area.top, area.right - area.left, area.bottom - area.top));
    // One pixel of the layout wide, unsmoothed, as on the other faces.
    Gdiplus::Pen pen(colourOf(wave::kTextColour), Gdiplus::REAL(std::max(1.0, scale_)));
    const auto at = [this](int coordinate) { return Gdiplus::REAL(coordinate * scale_); };
    for (const wave::Line &line : wave::kAxisLines)
        graphics.DrawLine(&pen, at(line.x1), at(line.y1), at(line.x2), at(line.y2));
}
