#pragma once

// Places and sizes on the window, in pixels of its client area at scale 1.
namespace wave
{

struct PixelSize {
    int width;
    int height;
};

struct Rect {
    int left;
    int top;
    int width;
    int height;
};

struct Line {
    int x1;
    int y1;
    int x2;
    int y2;
};

} // namespace wave
