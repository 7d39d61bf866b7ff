#include "app/projectorscale.h"
#include "app/strokepainter.h"

#include <QPainter>
#include <QTest>

#include <cmath>

using Strokes = std::vector<wave::Stroke>;
Q_DECLARE_METATYPE(Strokes)

namespace
{

QColor colourOf(wave::ColourValue value)
{
    return QColor(wave::red(value), wave::green(value), wave::blue(value));
}

QImage blank(qreal ratio)
{
    QImage image(kWindowSize * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(239, 239, 239));
    return image;
}

// The strokes as QPainter itself paints them into `image`: antialiased, round-capped, 4 pixels
// wide.
QImage paintedByQPainter(QImage image, const Strokes &strokes)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::NoBrush, 4, Qt::SolidLine, Qt::RoundCap);
    for (const wave::Stroke &s : strokes) {
        pen.setColor(colourOf(s.colour));
        painter.setPen(pen);
        if (s.y1 == s.y2)
            painter.drawPoint(QPointF(s.x, s.y1));
        else
            painter.drawLine(QPointF(s.x, s.y1), QPointF(s.x, s.y2));
    }
    return image;
}

} // namespace

// The surface composites strokes from coverages that QPainter works out once per position within
// a pixel; the outcome must be QPainter's own, whatever the positions, lengths and overlaps, and
// whatever the picture holds already.
class TestStrokePainter : public QObject
{
    Q_OBJECT
private slots:
    void paintsAsQPainterDoes_data();
    void paintsAsQPainterDoes();
};

void TestStrokePainter::paintsAsQPainterDoes_data()
{
    QTest::addColumn<Strokes>("under"); // on the picture already
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<qreal>("ratio");
    // The painter drew with a wider pen, as a mark's, since it last drew with this one.
    QTest::addColumn<bool>("afterAnotherPen");

    Strokes dots;
    for (int k = 0; k < 40; ++k)
        dots.push_back({33 + k * 9.37f, 153 - 100 * std::sin(k / 6.3f), 0, 0x00FF0000});
    for (wave::Stroke &dot : dots)
        dot.y2 = dot.y1;
    Strokes bars;
    for (int k = 0; k < 25; ++k)
        bars.push_back({60 + k * 19.71f + 0.13f * k, 53, 253, wave::ColourValue(3000 * (k + 1))});
    Strokes overlapping;
    for (int k = 0; k < 60; ++k)
        overlapping.push_back({100 + k * 0.61f, 53, 253, wave::ColourValue(997 * (k + 1))});
    const Strokes odd = {{50.3f, 100.9f, 101.4f, 0x0000FF},    // shorter than a pixel
                         {80.77f, 10.2f, 12.9f, 0x00FF00},     // a little longer
                         {120.5f, 360, 420, 0xFF0000},         // running off the bottom
                         {-1.2f, 30, 60, 0x123456},            // half off the left edge
                         {200.01f, 53.98f, 253.02f, 0xABCDEF}, // ends just off the grid
                         {200.01f, 80, 80, 0x00FF00}};         // a dot on a bar

    for (qreal ratio : {1.0, 2.0, 1.5}) {
        QTest::addRow("dots along the curve, ratio %g", ratio)
            << Strokes{} << dots << ratio << false;
        QTest::addRow("25 bars, ratio %g", ratio) << Strokes{} << bars << ratio << false;
        QTest::addRow("bars overlapping, ratio %g", ratio)
            << Strokes{} << overlapping << ratio << false;
        QTest::addRow("short, cut and stacked, ratio %g", ratio)
            << Strokes{} << odd << ratio << false;
        // Rows under the same bars are not alike where dots lie between the bars.
        QTest::addRow("bars over dots, ratio %g", ratio) << dots << bars << ratio << false;
        QTest::addRow("dots after a wider pen, ratio %g", ratio)
            << Strokes{} << dots << ratio << true;
        QTest::addRow("short, cut and stacked after a wider pen, ratio %g", ratio)
            << Strokes{} << odd << ratio << true;
    }
}

void TestStrokePainter::paintsAsQPainterDoes()
{
    QFETCH(Strokes, under);
    QFETCH(Strokes, strokes);
    QFETCH(qreal, ratio);
    QFETCH(bool, afterAnotherPen);
    QImage image = paintedByQPainter(blank(ratio), under);
    StrokePainter painter;
    std::vector<QRect> areas;
    if (afterAnotherPen) {
        QImage elsewhere = blank(ratio);
        for (const qreal pen : {8, 4, 8})
            painter.paint(elsewhere, strokes, pen, false, areas);
        areas.clear();
    }
    painter.paint(image, strokes, 4, under.empty(), areas);
    const QImage expected = paintedByQPainter(paintedByQPainter(blank(ratio), under), strokes);

    int differing = 0;
    int largest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            differing += d > 0;
            largest = std::max(largest, d);
        }
    }
    // Ends are placed on the rasteriser's grid of 1/64 pixel, so an edge pixel may differ by a
    // few shades out of 255; no more.
    QVERIFY2(
        largest <= 8,
        qPrintable(QStringLiteral("%1 pixels differ, by up to %2").arg(differing).arg(largest)));
}

QTEST_MAIN(TestStrokePainter)
#include "tst_strokepainter.moc"
