#include "drawingsurface.h"

#include <QLineF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{

// The axes with their arrowheads and the ticks beside the scale marks.
const QLineF kAxisLines[] = {
    {28, 24, 28, 278},    // Line1: vertical axis
    {28, 154, 638, 154},  // Line2: horizontal axis
    {32, 32, 28, 26},     // Line3: arrowhead of the vertical axis
    {24, 32, 28, 24},     // Line4: arrowhead of the vertical axis
    {630, 150, 638, 154}, // Line5: arrowhead of the horizontal axis
    {630, 158, 638, 154}, // Line6: arrowhead of the horizontal axis
    {18, 52, 28, 52},     // Line7: tick beside "100"
    {18, 254, 28, 254},   // Line8: tick beside "-100"
};

QColor colourOf(ColourValue value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QRect devicePixels(const QRect &logical, qreal ratio)
{
    return QRectF(logical.topLeft() * ratio, logical.size() * ratio).toAlignedRect();
}

} // namespace

DrawingSurface::DrawingSurface(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    matchDevicePixelRatio();
}

void DrawingSurface::matchDevicePixelRatio()
{
    const qreal ratio = devicePixelRatioF();
    if (!image_.isNull() && image_.devicePixelRatio() == ratio &&
        image_.deviceIndependentSize() == size())
        return;
    QImage resized(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    resized.setDevicePixelRatio(ratio);
    resized.fill(palette().color(QPalette::Window));
    if (!image_.isNull()) {
        // Moved to a screen of another pixel ratio: keep the picture until the next frame.
        QPainter painter(&resized);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), image_.deviceIndependentSize()), image_);
    }
    image_ = resized;
}

void DrawingSurface::clear()
{
    matchDevicePixelRatio();
    if (drawn_.isEmpty())
        return;
    // Only what was drawn differs from the background, so only that is filled.
    QPainter painter(&image_);
    painter.fillRect(drawn_, palette().color(QPalette::Window));
    update(drawn_);
    drawn_ = QRect();
}

QRect DrawingSurface::bounds(qreal x, qreal y1, qreal y2) const
{
    // The round caps reach half a pen beyond the ends; one more pixel for the antialiasing.
    const qreal reach = penWidth_ / 2 + 1;
    const QRectF area(x - reach, std::min(y1, y2) - reach, 2 * reach,
                      std::abs(y2 - y1) + 2 * reach);
    return area.intersected(rect()).toAlignedRect();
}

void DrawingSurface::draw(const std::vector<Stroke> &strokes)
{
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::NoBrush, penWidth_, Qt::SolidLine, Qt::RoundCap);
    // Ends far outside are pulled in to just beyond the edge: nothing visible changes, and
    // neither the bounds nor the rasteriser see coordinates they cannot represent.
    const float above = -float(penWidth_);
    const float below = float(height() + penWidth_);
    QRect changed;
    for (const Stroke &stroke : strokes) {
        const qreal y1 = std::clamp(stroke.y1, above, below);
        const qreal y2 = std::clamp(stroke.y2, above, below);
        const QRect area = bounds(stroke.x, y1, y2);
        if (area.isEmpty())
            continue;
        pen.setColor(colourOf(stroke.colour));
        painter.setPen(pen);
        if (y1 == y2)
            painter.drawPoint(QPointF(stroke.x, y1));
        else
            painter.drawLine(QPointF(stroke.x, y1), QPointF(stroke.x, y2));
        changed |= area;
    }
    drawn_ |= changed;
    update(changed);
}

bool DrawingSurface::yield(std::chrono::nanoseconds pause)
{
    emit frameShown();
    return pacer_.waitForNextFrame(pause);
}

void DrawingSurface::paintEvent(QPaintEvent *event)
{
    matchDevicePixelRatio();
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area, image_, devicePixels(area, image_.devicePixelRatio()));
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.drawLines(kAxisLines, int(std::size(kAxisLines)));
}
