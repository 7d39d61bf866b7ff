#include "drawingsurface.h"

#include "core/windowlayout.h"

#include <QContextMenuEvent>
#include <QGestureEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTapAndHoldGesture>

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>

namespace
{

// The device pixels that a rectangle of logical pixels touches, wholly or in part.
QRect devicePixels(const QRectF &logical, qreal ratio)
{
    return QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio)
        .toAlignedRect();
}

QRectF logicalPixels(const QRect &device, qreal ratio)
{
    return QRectF(QPointF(device.topLeft()) / ratio, QSizeF(device.size()) / ratio);
}

QRect boundingRect(const std::vector<QRect> &areas)
{
    return std::accumulate(areas.begin(), areas.end(), QRect(), std::bit_or<QRect>());
}

// What starting a row of pixels costs, in pixels filled.
constexpr qint64 kRowCost = 16;

// Right of and below every axis line, with room for the pen.
constexpr QSize kAxesExtent(640, 280);

// The device pixels of the axes, drawn once with the pen they are shown with and gathered into
// rectangles: filling the few that cross a repainted area costs far less than stroking the
// lines again for every frame.
std::vector<QRect> axisRectangles(qreal ratio)
{
    QImage axes((QSizeF(kAxesExtent) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    axes.setDevicePixelRatio(ratio);
    axes.fill(Qt::transparent);
    QPainter painter(&axes);
    painter.setPen(QPen(Qt::black, 1));
    for (const wave::Line &line : wave::kAxisLines)
        painter.drawLine(QLineF(line.x1, line.y1, line.x2, line.y2));
    painter.end();

    std::vector<QRect> rectangles;
    for (int y = 0; y < axes.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(axes.constScanLine(y));
        for (int x = 0; x < axes.width();) {
            if (qAlpha(line[x]) == 0) {
                ++x;
                continue;
            }
            // The pen is not antialiased: a pixel is either the pen's or untouched.
            Q_ASSERT(qAlpha(line[x]) == 255);
            const int left = x;
            while (x < axes.width() && qAlpha(line[x]) != 0)
                ++x;
            const QRect run(left, y, x - left, 1);
            // The same run in the row above grows downwards.
            const auto above =
                std::find_if(rectangles.begin(), rectangles.end(), [&](const QRect &r) {
                    return r.left() == run.left() && r.right() == run.right() &&
                           r.bottom() == y - 1;
                });
            if (above != rectangles.end())
                above->setBottom(y);
            else
                rectangles.push_back(run);
        }
    }
    return rectangles;
}

} // namespace

DrawingSurface::DrawingSurface(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A long press of a finger opens the context menu, on a whiteboard or a phone.
    grabGesture(Qt::TapAndHoldGesture);
    matchDevicePixelRatio();
}

namespace
{

QRect signRect(const wave::SignItem &item)
{
    const wave::Rect &place = item.place;
    return {place.left, place.top, place.width, place.height};
}

} // namespace

void DrawingSurface::showSign(wave::Sign sign, bool shown)
{
    signsShown_[std::size_t(sign)] = shown;
    update(signRect(wave::signItem(sign)));
}

bool DrawingSurface::event(QEvent *event)
{
    if (event->type() != QEvent::Gesture)
        return QWidget::event(event);
    const auto *hold = static_cast<QGestureEvent *>(event)->gesture(Qt::TapAndHoldGesture);
    if (hold && hold->state() == Qt::GestureFinished && !menuAskedSincePress_)
        emit menuRequested(static_cast<const QTapAndHoldGesture *>(hold)->position().toPoint());
    return true;
}

void DrawingSurface::mousePressEvent(QMouseEvent *event)
{
    menuAskedSincePress_ = false;
    if (event->button() == Qt::LeftButton)
        emit clicked(event->position());
}

void DrawingSurface::contextMenuEvent(QContextMenuEvent *event)
{
    menuAskedSincePress_ = true;
    emit menuRequested(event->globalPos());
}

void DrawingSurface::matchDevicePixelRatio()
{
    const qreal ratio = devicePixelRatioF();
    // Every device pixel the surface reaches, also the last row and column when they lie only
    // partly under it at a fractional ratio.
    const QSize pictureSize = devicePixels(rect(), ratio).size();
    if (!image_.isNull() && image_.devicePixelRatio() == ratio && image_.size() == pictureSize)
        return;
    // Opaque, as the window's backing store is on X11 and elsewhere: shown by a plain copy.
    QImage resized(pictureSize, QImage::Format_RGB32);
    resized.setDevicePixelRatio(ratio);
    resized.fill(palette().color(QPalette::Window));
    if (!image_.isNull()) {
        // Moved to a screen of another pixel ratio: keep the picture until the next frame.
        QPainter painter(&resized);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), image_.deviceIndependentSize()), image_);
    }
    if (image_.isNull() || image_.devicePixelRatio() != ratio)
        axisPixels_ = axisRectangles(ratio);
    // The picture was scaled: what differs from the background lies round what did, a pixel more.
    if (!drawn_.empty()) {
        const QRect logical =
            logicalPixels(boundingRect(drawn_), image_.devicePixelRatio()).toAlignedRect();
        drawn_.assign(1, devicePixels(logical.adjusted(-1, -1, 1, 1), ratio) & resized.rect());
    }
    image_ = resized;
}

void DrawingSurface::updateDevicePixels(const QRect &pixels)
{
    update(logicalPixels(pixels, image_.devicePixelRatio()).toAlignedRect());
}

void DrawingSurface::clear()
{
    matchDevicePixelRatio();
    if (drawn_.empty())
        return;
    // Only what was drawn differs from the background, so only that is filled: the few small
    // areas of dots one by one, else all round them at once, in fewer and longer rows.
    const QColor background = palette().color(QPalette::Window);
    const auto cost = [](const QRect &area) {
        return qint64(area.height()) * kRowCost + qint64(area.width()) * area.height();
    };
    qint64 separately = 0;
    for (const QRect &area : drawn_)
        separately += cost(area);
    const QRect all = boundingRect(drawn_);
    if (separately > cost(all)) {
        QPainter(&image_).fillRect(logicalPixels(all, image_.devicePixelRatio()), background);
    } else {
        uchar *const bits = image_.bits();
        for (const QRect &area : drawn_) {
            for (int y = area.top(); y <= area.bottom(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(bits + y * image_.bytesPerLine());
                std::fill(line + area.left(), line + area.left() + area.width(), background.rgb());
            }
        }
    }
    updateDevicePixels(all);
    drawn_.clear();
}

void DrawingSurface::drawStrokes(const std::vector<wave::Stroke> &strokes)
{
    // Nothing drawn since the last clear: the picture is all background.
    updateDevicePixels(strokePainter_.paint(image_, strokes, penWidth_, drawn_.empty(), drawn_));
}

void DrawingSurface::drawBand(const wave::ColourBand &band)
{
    const QRectF target(band.left, band.top, band.columns.size() * qreal(band.columnWidth),
                        band.bottom - band.top);
    const QRect area = devicePixels(target, image_.devicePixelRatio()) & image_.rect();
    if (band.columns.empty() || area.isEmpty())
        return;
    QImage row(int(band.columns.size()), 1, QImage::Format_RGB32);
    auto *pixels = reinterpret_cast<QRgb *>(row.scanLine(0));
    std::transform(band.columns.begin(), band.columns.end(), pixels, wave::opaquePixel);
    // Unsmoothed, so each column keeps its own colour across one device pixel.
    QPainter(&image_).drawImage(target, row);
    drawn_.push_back(area);
    updateDevicePixels(area);
}

void DrawingSurface::drawLabel(const wave::SurfaceLabel &label)
{
    const wave::LabelBox box = wave::labelBox(label);
    const QRectF place(box.left, box.top, box.width, box.height);
    QPainter painter(&image_);
    QFont labelFont = font();
    labelFont.setPixelSize(int(wave::kLabelFontPixels));
    painter.setFont(labelFont);
    painter.setPen(QColor::fromRgb(wave::opaquePixel(label.colour)));
    painter.drawText(place, Qt::AlignCenter,
                     QString::fromUtf8(label.text.data(), qsizetype(label.text.size())));
    const QRect area = devicePixels(place, image_.devicePixelRatio()) & image_.rect();
    drawn_.push_back(area);
    updateDevicePixels(area);
}

void DrawingSurface::paintEvent(QPaintEvent *event)
{
    matchDevicePixelRatio();
    QPainter painter(this);
    const qreal ratio = image_.devicePixelRatio();
    // In device pixels, so that the picture is copied pixel for pixel: at a fractional ratio the
    // edges of a rectangle of logical pixels fall within device pixels, and drawn into that
    // rectangle the picture would be scaled, by a copy that leaves out a last row or column.
    painter.scale(1 / ratio, 1 / ratio);
    const QColor axisColour = palette().color(QPalette::WindowText);
    // Rectangle by rectangle: where controls lie over the area its outline is not one rectangle,
    // and clipped to that outline QPainter would blend the picture span by span, on threads,
    // instead of copying it.
    for (const QRect &area : event->region()) {
        // Every device pixel the rectangle touches, whichever way Qt rounds its edges; Qt's own
        // clip keeps the copy within the surface's share of the window.
        const QRect deviceArea = devicePixels(area, ratio) & image_.rect();
        painter.setClipRect(deviceArea);
        painter.drawImage(deviceArea, image_, deviceArea);
        for (const QRect &rectangle : axisPixels_) {
            const QRect crossing = rectangle & deviceArea;
            if (!crossing.isEmpty())
                painter.fillRect(crossing, axisColour);
        }
    }
    painter.resetTransform();
    painter.setClipRegion(event->region());
    painter.setPen(QPen(axisColour, 1));
    for (const wave::SignItem &item : wave::kSigns) {
        const QRect place = signRect(item);
        if (!signsShown_[std::size_t(item.sign)] || !event->region().intersects(place))
            continue;
        QFont signFont = font();
        signFont.setPixelSize(item.fontPixels);
        painter.setFont(signFont);
        painter.drawRect(QRectF(place).adjusted(0.5, 0.5, -0.5, -0.5));
        painter.drawText(place, Qt::AlignCenter,
                         QString::fromUtf8(item.text.data(), qsizetype(item.text.size())));
    }
}
