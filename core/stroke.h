#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

namespace wave
{

// A 24-bit colour packed as 0x00BBGGRR: red in the lowest byte, blue in the third.
using ColourValue = std::uint32_t;

// Where each channel lies in a ColourValue, in bits from the lowest.
constexpr int kRedShift = 0;
constexpr int kGreenShift = 8;
constexpr int kBlueShift = 16;

constexpr int red(ColourValue value)
{
    return int(value >> kRedShift & 0xFF);
}
constexpr int green(ColourValue value)
{
    return int(value >> kGreenShift & 0xFF);
}
constexpr int blue(ColourValue value)
{
    return int(value >> kBlueShift & 0xFF);
}

constexpr ColourValue kPureBlue = ColourValue(0xFF) << kBlueShift;

// The marked particles' colours, one for each mark while it lives: a purple, a teal and a pink,
// for dots and bars alike. A bar's colour 3000 i lies between 3000 and 75000 as a value, so its
// blue is never above 1, while every mark's blue is strong; none is near the dots' pure blue, the
// window's grey or each other either.
constexpr ColourValue kMarkColours[] = {0x00B000B0, 0x00969600, 0x00A078E8};
constexpr int kMostMarks = int(std::size(kMarkColours));
// The pen the waves are drawn with, and the wider one of the marked particle, which the back of a
// classroom must pick out among its neighbours.
constexpr double kWavePenWidth = 4;
constexpr double kMarkPenWidth = 8;
// A click on the surface marks the particle drawn nearest to it, within this many pixels.
constexpr double kMarkReach = 5;

// The same colour as an opaque 0xAARRGGBB pixel, as QImage holds it.
constexpr std::uint32_t opaquePixel(ColourValue value)
{
    return 0xFF000000u | std::uint32_t(red(value)) << 16 | std::uint32_t(green(value)) << 8 |
           std::uint32_t(blue(value));
}

// Everything the waves draw is a vertical, round-capped stroke as wide as the pen: a bar of the
// longitudinal wave, or a dot of the transverse wave when both ends meet. Coordinates are pixels
// of the window's client area in single precision.
struct Stroke {
    float x;
    float y1;
    float y2;
    ColourValue colour;
};

// Bars closer than a quarter pixel overlap so many times that no single bar shows: each column
// of device pixels takes the colour of the last bar drawn over it, the last one whose left edge
// lies before the column's right edge.
struct ColourBand {
    float left = 0;        // the first column's left edge
    float columnWidth = 0; // one device pixel, in logical pixels
    float top = 0;
    float bottom = 0;
    std::vector<ColourValue> columns;
};

} // namespace wave
