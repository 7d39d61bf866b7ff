#pragma once

#include "app/drawingsurface.h"
#include "core/stroke.h"

#include <QImage>

#include <vector>

// The picture that a clear surface of `size` holds once `strokes` are drawn with the runs' pen of
// 4 pixels: what a frame should leave behind, to compare with the window's surface.
inline QImage framePicture(QSize size, const std::vector<wave::Stroke> &strokes)
{
    DrawingSurface surface(nullptr);
    surface.resize(size);
    surface.setPenWidth(4);
    surface.clear();
    surface.drawStrokes(strokes);
    return surface.picture();
}
