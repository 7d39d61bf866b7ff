#pragma once

#include <cstdint>

// A 24-bit colour packed as 0x00BBGGRR: red in the lowest byte, blue in the third.
using ColourValue = std::uint32_t;

constexpr ColourValue kPureBlue = 0x00FF0000;

// Everything the waves draw is a vertical, round-capped stroke as wide as the pen: a bar of the
// longitudinal wave, or a dot of the transverse wave when both ends meet. Coordinates are pixels
// of the window's client area in single precision.
struct Stroke {
    float x;
    float y1;
    float y2;
    ColourValue colour;
};
