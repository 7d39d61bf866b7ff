#pragma once

#include "core/annotations.h"
#include "core/graphpicture.h"
#include "core/stroke.h"
#include "core/tools.h"

#include <chrono>
#include <string>
#include <vector>

// What the program's behaviour needs of its window, in the window's own terms. The controls hold
// all of the program's state; each face (the desktop window, the web page) implements this.
namespace wave
{

// The text boxes, by what they hold (the layout names each box). The frequency box holds the
// speed in longitudinal runs; the density of the frame shown is never shown.
enum class Box { Amplitude, Frequency, Damping, Density, ParticleCount };

// The check boxes: the longitudinal wave, the running flag (never shown), the particle view.
enum class Check { Longitudinal, Running, ParticleView };

// The captions the behaviour writes: "开始"/"停止" of the start button, "频率"/"波速" before the
// frequency box, the direction arrow, and the captions of the vertical and the horizontal axis.
enum class Caption { StartStop, RateName, DirectionArrow, VerticalAxis, HorizontalAxis };

// The vibration graph's view: a window of its own beside the main one, or a panel under it. A
// face may have none.
class GraphView
{
public:
    virtual ~GraphView() = default;
    virtual void setGraphShown(bool shown) = 0;
    // Shows the picture in place of the last, while the view is shown.
    virtual void drawGraph(const GraphPicture &picture) = 0;
};

class Window
{
public:
    virtual ~Window() = default;

    virtual std::string text(Box box) const = 0;
    virtual void setText(Box box, const std::string &text) = 0;
    virtual bool isChecked(Check check) const = 0;
    virtual void setChecked(Check check, bool checked) = 0;
    virtual void setCaption(Caption caption, const std::string &text) = 0;
    // The free text carried by the direction toggle.
    virtual std::string directionTag() const = 0;
    virtual void setDirectionTag(const std::string &tag) = 0;
    // The particle count, its box and its two steppers, shown in the particle view.
    virtual void setParticleControlsVisible(bool visible) = 0;

    // The persistent drawing surface under the controls, in pixels of the window's client area.
    virtual void clearSurface() = 0;
    virtual void setPenWidth(double width) = 0;
    virtual void drawStrokes(const std::vector<Stroke> &strokes) = 0;
    virtual void drawBand(const ColourBand &band) = 0;
    // Draws a short text on the surface, in the captions' face (wave::labelBox gives its place).
    virtual void drawLabel(const SurfaceLabel &label) = 0;
    // Device pixels per pixel of the surface: how finely a band of dense bars is resolved.
    virtual double devicePixelRatio() const = 0;

    // Shows what has been drawn, handles pending input (a click's handler may run nested in
    // here) and waits until the next frame is due, `pause` later than a frame interval would
    // ask. Returns false when the program is ending: the caller returns at once.
    virtual bool yield(std::chrono::nanoseconds pause) = 0;
    // Shows what has been drawn and waits, with no frame coming due, until input has been
    // handled (a click's or a key's handler may run nested in here), without using the processor
    // meanwhile: a paused run waits here. Returns false when the program is ending.
    virtual bool waitForInput() = 0;
    // Shows or hides a sign (wave::kSigns), over the surface and apart from what is drawn on it.
    virtual void showSign(Sign sign, bool shown) = 0;
    // Puts the window's client area as shown, controls included, on the clipboard as a picture
    // at the display's full resolution.
    virtual void copyPicture() = 0;
    // Ends the program: every yield returns false from now on.
    virtual void endProgram() = 0;
    // The vibration graph's view; none by default.
    virtual GraphView *graphView() { return nullptr; }
};

} // namespace wave
