#pragma once

#include "core/windowlayout.h"

#include <QSize>

class QWidget;

// The window's size at factor 1; Form1 keeps it fixed.
constexpr QSize kWindowSize(wave::kWindowSize.width, wave::kWindowSize.height);

// The projector option, in its two steps: before the QApplication is made, and once the window
// is made.
class ProjectorScale
{
public:
    // Has the QApplication made next draw everything `requested` times larger than the display
    // would, or as much larger as still fits the primary screen's available area, through
    // QT_SCALE_FACTOR (multiplying a value already set). Measuring that area takes a
    // QGuiApplication of its own, made and ended here with a copy of the arguments.
    ProjectorScale(int argc, char **argv, double requested);

    double factor() const { return factor_; }

    // Moves an enlarged window no further than needed for it to lie within the available area
    // of its screen. Its frame is not known until it is shown, and is not counted.
    void place(QWidget &window) const;

private:
    double factor_;
};
