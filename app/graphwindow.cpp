#include "graphwindow.h"

#include "core/texts.h"
#include "core/windowlayout.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace
{

QColor colourOf(wave::ColourValue value)
{
    return QColor::fromRgb(wave::opaquePixel(value));
}

QRect rectOf(const wave::Rect &place)
{
    return {place.left, place.top, place.width, place.height};
}

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

GraphWindow::GraphWindow(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Window), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("graph"));
    setWindowTitle(fromView(wave::text(wave::TextId::VibrationGraph)));
    // The main window's colours and faces, as its controls have them.
    setAttribute(Qt::WA_WindowPropagation);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(wave::kGraphSize.width, wave::kGraphSize.height);
}

void GraphWindow::setGraphShown(bool shown)
{
    if (shown && !placed_)
        place();
    setVisible(shown);
}

void GraphWindow::place()
{
    placed_ = true;
    // The frame the window system puts round it, as it put round the main window.
    const QRect frame = mainWindow_->frameGeometry();
    const QSize margins = frame.size() - mainWindow_->size();
    const QRect screen = mainWindow_->screen()->availableGeometry();
    const wave::GraphPlacement at =
        wave::graphWindowPlace({frame.x(), frame.y(), frame.width(), frame.height()},
                               {width() + margins.width(), height() + margins.height()},
                               {screen.x(), screen.y(), screen.width(), screen.height()});
    mainWindow_->move(mainWindow_->pos() - QPoint(0, at.windowRaised));
    move(at.graph.x, at.graph.y);
}

namespace
{

bool samePoint(const wave::GraphPoint &a, const wave::GraphPoint &b)
{
    return a.x == b.x && a.y == b.y;
}

bool sameMarks(const wave::GraphPicture &a, const wave::GraphPicture &b)
{
    return std::equal(a.marks.begin(), a.marks.end(), b.marks.begin(), b.marks.end(),
                      [](const wave::GraphScaleMark &m, const wave::GraphScaleMark &n) {
                          return m.y == n.y && m.text == n.text;
                      });
}

// The pixels round the points from `first` on, and round the newest point's dot.
QRect around(const std::vector<wave::GraphPoint> &points, std::size_t first)
{
    QRectF area(QPointF(points[first].x, points[first].y), QSizeF(0, 0));
    for (std::size_t k = first; k < points.size(); ++k)
        area |= QRectF(QPointF(points[k].x, points[k].y), QSizeF(0, 0)).normalized();
    const qreal reach = wave::kGraphNewestDiameter / 2 + 2;
    return area.adjusted(-reach, -reach, reach, reach).toAlignedRect();
}

} // namespace

QRegion GraphWindow::changedArea(const wave::GraphPicture &next) const
{
    if (next.hint != picture_.hint || !sameMarks(next, picture_) ||
        next.curves.size() != picture_.curves.size())
        return rect();
    QRegion changed;
    for (std::size_t c = 0; c < next.curves.size(); ++c) {
        const std::vector<wave::GraphPoint> &was = picture_.curves[c].points;
        const std::vector<wave::GraphPoint> &is = next.curves[c].points;
        // A curve that grew, or whose newest point moved, changed only at its end; one that
        // scrolled changed all along.
        const bool grew = !was.empty() && is.size() >= was.size() &&
                          std::equal(was.begin(), was.end() - 1, is.begin(), samePoint);
        if (!grew || next.curves[c].colour != picture_.curves[c].colour)
            return rect();
        if (!std::equal(was.begin(), was.end(), is.begin(), is.end(), samePoint))
            changed |= around(was, was.size() - 1) | around(is, was.size() - 1);
    }
    return changed;
}

// Where the curves are moved as the graph scrolls: right of the displacement axis and left of the
// time axis's arrowhead and caption, below the displacement axis's arrowhead and caption. Along
// it the time axis looks the same everywhere.
constexpr QRect kScrollArea(29, 24, 581, wave::kGraphSize.height - 24);
// The curves' line is cut this close to the left edge.
constexpr int kCutEdge = 12;

bool GraphWindow::scrolledBy(const wave::GraphPicture &next, int pixels)
{
    // The hint stands still: only curves scroll.
    if (pixels < 1 || pixels >= kScrollArea.width() || next.hint || picture_.hint ||
        !sameMarks(next, picture_) || next.curves.size() != picture_.curves.size())
        return false;
    QRegion changed(kScrollArea.left(), 0, kCutEdge, height());
    const auto outside = [](const wave::GraphPoint &point) {
        return point.y < kScrollArea.top() + wave::kGraphNewestDiameter / 2 + 1;
    };
    for (std::size_t c = 0; c < next.curves.size(); ++c) {
        const std::vector<wave::GraphPoint> &was = picture_.curves[c].points;
        const std::vector<wave::GraphPoint> &is = next.curves[c].points;
        // A curve reaching above the area scrolled is drawn again whole.
        if (was.empty() || is.size() < 2 || next.curves[c].colour != picture_.curves[c].colour ||
            std::any_of(is.begin(), is.end(), outside))
            return false;
        changed |= around(was, was.size() - 1).translated(-pixels, 0) | around(is, is.size() - 2);
    }
    picture_ = next;
    // What was drawn moves with the curves; only what is new at their ends is drawn.
    scroll(-pixels, 0, kScrollArea);
    update(changed);
    return true;
}

void GraphWindow::drawGraph(const wave::GraphPicture &picture)
{
    const double pixels = (picture.leftTime - picture_.leftTime) * wave::kGraphPixelsPerPhase;
    if (pixels == std::floor(pixels) && scrolledBy(picture, int(pixels)))
        return;
    const QRegion changed = changedArea(picture);
    picture_ = picture;
    // Only what changed is painted again and shown: a growing curve its newest piece.
    if (!changed.isEmpty())
        update(changed);
}

void GraphWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closedByUser();
}

const QPixmap &GraphWindow::axes()
{
    const qreal ratio = devicePixelRatioF();
    if (!axes_.isNull() && axes_.devicePixelRatio() == ratio)
        return axes_;
    axes_ = QPixmap(size() * ratio);
    axes_.setDevicePixelRatio(ratio);
    axes_.fill(palette().color(QPalette::Window));
    QPainter painter(&axes_);
    const QColor text = palette().color(QPalette::WindowText);
    painter.setPen(QPen(text, 1));
    for (const wave::Line &line : wave::kGraphAxisLines)
        painter.drawLine(QLineF(line.x1, line.y1, line.x2, line.y2));
    QFont captionFont = font();
    for (const wave::GraphCaption &caption : wave::kGraphCaptions) {
        captionFont.setPixelSize(caption.fontPixels);
        painter.setFont(captionFont);
        painter.drawText(rectOf(caption.place), Qt::AlignCenter,
                         fromView(wave::text(caption.text)));
    }
    return axes_;
}

void GraphWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Rectangle by rectangle: the few pixels at each end of a scrolled curve, not all between.
    const QPixmap &background = axes();
    const qreal ratio = background.devicePixelRatio();
    for (const QRect &area : event->region())
        painter.drawPixmap(area, background,
                           QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
    const QColor text = palette().color(QPalette::WindowText);
    QFont captionFont = font();
    if (picture_.hint) {
        captionFont.setPixelSize(wave::kGraphHint.fontPixels);
        painter.setFont(captionFont);
        painter.setPen(text);
        painter.drawText(rectOf(wave::kGraphHint.place), Qt::AlignCenter,
                         fromView(wave::text(wave::kGraphHint.text)));
    }
    captionFont.setPixelSize(wave::kGraphMarkFontPixels);
    painter.setFont(captionFont);
    for (const wave::GraphScaleMark &mark : picture_.marks) {
        painter.setPen(QPen(text, 1));
        painter.drawLine(QLineF(wave::kGraphTickLeft, mark.y, wave::kGraphTickRight, mark.y));
        painter.drawText(rectOf(mark.place), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromStdString(mark.text));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QRect &area : event->region()) {
        painter.setClipRect(area);
        paintCurves(painter, area);
    }
}

void GraphWindow::paintCurves(QPainter &painter, const QRect &area) const
{
    // The points whose line reaches into the area painted, x growing along each curve.
    const qreal reach = wave::kGraphNewestDiameter;
    const auto before = [](const wave::GraphPoint &point, qreal x) { return point.x < x; };
    for (const wave::GraphPolyline &curve : picture_.curves) {
        const auto &all = curve.points;
        auto first = std::lower_bound(all.begin(), all.end(), area.left() - reach, before);
        auto end = std::lower_bound(first, all.end(), area.right() + reach, before);
        first -= first == all.begin() ? 0 : 1;
        end += end == all.end() ? 0 : 1;
        QPolygonF points;
        points.reserve(qsizetype(end - first));
        for (auto point = first; point != end; ++point)
            points << QPointF(point->x, point->y);
        const QColor colour = colourOf(curve.colour);
        painter.setPen(
            QPen(colour, wave::kGraphPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(points);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        const qreal radius = wave::kGraphNewestDiameter / 2;
        painter.drawEllipse(QPointF(all.back().x, all.back().y), radius, radius);
        painter.setBrush(Qt::NoBrush);
    }
}
