#pragma once

#include "core/annotations.h"
#include "core/stroke.h"
#include "core/tools.h"
#include "strokepainter.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <iterator>
#include <vector>

// The persistent picture under the window's controls: what is drawn stays until it is cleared,
// also when the window is covered, minimised and restored. It is kept at the screen's device
// pixel ratio, so the dots are crisp on a high-DPI display. The axes are drawn over it.
class DrawingSurface : public QWidget
{
    Q_OBJECT
public:
    explicit DrawingSurface(QWidget *parent);

    void setPenWidth(qreal width) { penWidth_ = width; }
    // Fills the surface with the window's background colour.
    void clear();
    void drawStrokes(const std::vector<wave::Stroke> &strokes);
    void drawBand(const wave::ColourBand &band);
    // The label's text in the surface's font, centred in its box (wave::labelBox).
    void drawLabel(const wave::SurfaceLabel &label);

    // The picture as drawn, without the axes, at the surface's device pixel ratio.
    const QImage &picture() const { return image_; }

    // Shows or hides one of the signs, over the picture at its place.
    void showSign(wave::Sign sign, bool shown);

signals:
    // A left click on the surface, in its pixels.
    void clicked(QPointF position);
    // A right click, or a long press of a finger, asks for the context menu there.
    void menuRequested(QPoint globalPosition);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void matchDevicePixelRatio();
    // Shows what changed in these device pixels of the picture when events are next handled.
    void updateDevicePixels(const QRect &pixels);

    QImage image_;
    // What differs from the background, in device pixels of the picture: a rectangle a stroke or
    // band, or one round all of them.
    std::vector<QRect> drawn_;
    std::vector<QRect> axisPixels_; // the axes in device pixels of the picture
    qreal penWidth_ = 1;
    std::array<bool, std::size(wave::kSigns)> signsShown_{}; // by wave::Sign
    // Whether a right click asked for the menu since the last press on the surface. Its press
    // also begins a long press, which its release, going to the menu, never cancels: that long
    // press must not open a second menu, which would take the next click wherever it lands.
    bool menuAskedSincePress_ = false;
    StrokePainter strokePainter_;
};
