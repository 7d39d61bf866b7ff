#include "graphwindow.h"

#include "core/texts.h"
#include "core/windowlayout.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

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
    const wave::PixelPoint at =
        wave::graphWindowPlace({frame.x(), frame.y(), frame.width(), frame.height()},
                               {width() + margins.width(), height() + margins.height()},
                               {screen.x(), screen.y(), screen.width(), screen.height()});
    move(at.x, at.y);
}

void GraphWindow::drawGraph(const wave::GraphPicture &picture)
{
    picture_ = picture;
    update();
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

void GraphWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, axes());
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
    painter.setClipRect(rect());
    for (const wave::GraphPolyline &curve : picture_.curves) {
        // One polyline a curve, whatever its length.
        QPolygonF points;
        points.reserve(qsizetype(curve.points.size()));
        for (const wave::GraphPoint &point : curve.points)
            points << QPointF(point.x, point.y);
        const QColor colour = colourOf(curve.colour);
        painter.setPen(
            QPen(colour, wave::kGraphPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(points);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        const qreal radius = wave::kGraphNewestDiameter / 2;
        painter.drawEllipse(points.back(), radius, radius);
        painter.setBrush(Qt::NoBrush);
    }
}
