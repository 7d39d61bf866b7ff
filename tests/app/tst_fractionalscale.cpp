#include "app/drawingsurface.h"
#include "app/form1.h"
#include "rundriver.h"
#include "windowtestcase.h"

#include <QBackingStore>
#include <QTest>

#include <cmath>

// At a fractional scale (QT_SCALE_FACTOR, set per run by CTest) a logical pixel does not span a
// whole number of device pixels, and the window's last device row and column lie only partly
// under its last logical ones. The window must still show every device pixel: the surface's
// picture pixel for pixel, and no pixel left unpainted along the edges.

namespace
{

enum class State { Idle, Drawn, BandDrawn, Cleared, Running };

// Clear of controls and axes.
constexpr QRect kOpenArea(340, 55, 300, 90);

// What differs from the background along the bottom row and the right-hand column, where
// nothing of the window's own is drawn; empty if nothing does.
QString edgeFaults(const QImage &image, QRgb background)
{
    const auto scan = [&](const char *edge, int length, auto pixelAt) {
        int differing = 0;
        int first = -1;
        for (int i = 0; i < length; ++i) {
            if (pixelAt(i) != background) {
                ++differing;
                if (first < 0)
                    first = i;
            }
        }
        if (differing == 0)
            return QString();
        return QStringLiteral("%1: %2 of %3 pixels are not the background, the first at %4, #%5; ")
            .arg(QLatin1String(edge))
            .arg(differing)
            .arg(length)
            .arg(first)
            .arg(pixelAt(first) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    };
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    return scan("bottom row", image.width(), [&](int x) { return image.pixel(x, bottom); }) +
           scan("right column", image.height(), [&](int y) { return image.pixel(right, y); });
}

// Where the window differs from the surface's picture within `logical`, which no control and no
// axis crosses; empty if nowhere.
QString pictureFaults(const QImage &window, const QImage &picture, const QRect &logical)
{
    const qreal ratio = picture.devicePixelRatio();
    const QRect device =
        QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio).toAlignedRect();
    int differing = 0;
    QPoint first;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            if (window.pixel(x, y) != picture.pixel(x, y) && differing++ == 0)
                first = {x, y};
        }
    }
    if (differing == 0)
        return {};
    return QStringLiteral("%1 device pixels differ from the picture, the first at %2, %3")
        .arg(differing)
        .arg(first.x())
        .arg(first.y());
}

} // namespace

using Strokes = std::vector<wave::Stroke>;
Q_DECLARE_METATYPE(State)
Q_DECLARE_METATYPE(Strokes)

class TestFractionalScale : public WindowTestCase
{
    Q_OBJECT
private slots:
    void init();

    void edgesShowTheBackground_data();
    void edgesShowTheBackground();
    void windowShowsThePicturePixelForPixel();
    void clearLeavesNothingBehind_data();
    void clearLeavesNothingBehind();
    void pictureIsKeptAcrossRepaints();

private:
    // What the window's backing store holds, device pixel for device pixel: what the screen shows.
    QImage shown() const;
};

void TestFractionalScale::init()
{
    WindowTestCase::init();
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    QVERIFY2(factor != std::floor(factor), "QT_SCALE_FACTOR must be set to a fractional scale");
    QCOMPARE(form_->devicePixelRatioF(), factor);
    form_->surface->setPenWidth(4);
}

QImage TestFractionalScale::shown() const
{
    // Widgets paint into the backing store when events are handled.
    QCoreApplication::processEvents();
    const auto *image = dynamic_cast<const QImage *>(form_->backingStore()->paintDevice());
    return image ? *image : QImage();
}

void TestFractionalScale::edgesShowTheBackground_data()
{
    QTest::addColumn<State>("state");
    QTest::addRow("idle") << State::Idle;
    QTest::addRow("strokes drawn") << State::Drawn;
    QTest::addRow("band drawn") << State::BandDrawn;
    QTest::addRow("cleared") << State::Cleared;
    QTest::addRow("running") << State::Running;
}

void TestFractionalScale::edgesShowTheBackground()
{
    QFETCH(State, state);
    DrawingSurface *const surface = form_->surface;
    const std::vector<wave::Stroke> strokes = {{100.5f, 80.5f, 80.5f, wave::kPureBlue},
                                               {333.3f, 53, 253, 3000}};
    const qreal ratio = form_->devicePixelRatioF();
    wave::ColourBand band{100, float(1 / ratio), 53, 253, {}};
    for (int column = 0; column < int(200 * ratio); ++column)
        band.columns.push_back(wave::ColourValue(3000 * column));

    QImage grabbed;
    QImage stored;
    switch (state) {
    case State::Idle:
        break;
    case State::Drawn:
        surface->drawStrokes(strokes);
        break;
    case State::BandDrawn:
        surface->drawBand(band);
        break;
    case State::Cleared:
        surface->drawStrokes(strokes);
        surface->drawBand(band);
        // On the screen first, so that the clear has something to take off it.
        QCoreApplication::processEvents();
        surface->clear();
        break;
    case State::Running:
        // Frame 5 is about to be shown; frame 4 is on the screen.
        driveRun(*form_, 5, [&](int frame) {
            if (frame == 5) {
                grabbed = form_->grab().toImage();
                stored = shown();
            }
        });
        QVERIFY(!grabbed.isNull());
        break;
    }
    if (grabbed.isNull()) {
        grabbed = form_->grab().toImage();
        stored = shown();
    }
    QVERIFY2(!stored.isNull(), "the backing store holds no image");
    QCOMPARE(stored.size(), grabbed.size());

    const QRgb background = form_->palette().color(QPalette::Window).rgb();
    const QString grabFaults = edgeFaults(grabbed, background);
    QVERIFY2(grabFaults.isEmpty(), qPrintable(QStringLiteral("grabbed: ") + grabFaults));
    const QString storeFaults = edgeFaults(stored, background);
    QVERIFY2(storeFaults.isEmpty(), qPrintable(QStringLiteral("shown: ") + storeFaults));
}

void TestFractionalScale::windowShowsThePicturePixelForPixel()
{
    // Strip-shaped areas clear of controls and axes, each beside a control that cuts the
    // surface's repainted area into rectangles whose edges fall within device pixels.
    const QRect areas[] = {{300, 40, 360, 7}, {40, 143, 500, 8}, {40, 258, 400, 9}};
    std::vector<wave::Stroke> dots;
    for (const QRect &area : areas) {
        for (float x = float(area.left()) + 2; x < float(area.right()) - 2; x += 5.3f) {
            dots.push_back({x, float(area.center().y()) + 0.3f, float(area.center().y()) + 0.3f,
                            wave::ColourValue(7919 * dots.size())});
        }
    }
    form_->surface->drawStrokes(dots);

    const QImage picture = form_->surface->picture();
    const QImage grabbed = form_->grab().toImage();
    const QImage stored = shown();
    QVERIFY2(!stored.isNull(), "the backing store holds no image");
    for (const QRect &area : areas) {
        const QString grabFaults = pictureFaults(grabbed, picture, area);
        QVERIFY2(grabFaults.isEmpty(), qPrintable(QStringLiteral("grabbed: ") + grabFaults));
        const QString storeFaults = pictureFaults(stored, picture, area);
        QVERIFY2(storeFaults.isEmpty(), qPrintable(QStringLiteral("shown: ") + storeFaults));
    }
}

void TestFractionalScale::clearLeavesNothingBehind_data()
{
    QTest::addColumn<Strokes>("strokes");
    Strokes dots;
    Strokes bars;
    for (int k = 0; k < 20; ++k) {
        const float y = 60.3f + 4.1f * k;
        dots.push_back({350.3f + 13.7f * k, y, y, wave::ColourValue(3000 * (k + 1))});
        bars.push_back({350.3f + 0.61f * k, 60.2f, 140.7f, wave::ColourValue(3000 * (k + 1))});
    }
    QTest::addRow("dots, cleared one by one") << dots;
    QTest::addRow("overlapping bars, cleared all round") << bars;
}

void TestFractionalScale::clearLeavesNothingBehind()
{
    QFETCH(Strokes, strokes);
    DrawingSurface *const surface = form_->surface;
    surface->drawStrokes(strokes);
    // On the screen first, so that the clear has something to take off it.
    QCoreApplication::processEvents();
    surface->clear();

    const QImage picture = surface->picture();
    QImage blank(picture.size(), picture.format());
    blank.setDevicePixelRatio(picture.devicePixelRatio());
    blank.fill(form_->palette().color(QPalette::Window));
    QCOMPARE(picture, blank);
    const QString faults = pictureFaults(shown(), picture, kOpenArea);
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("shown: ") + faults));
}

void TestFractionalScale::pictureIsKeptAcrossRepaints()
{
    // Rebuilding the picture for each repaint or clear would copy all of it, every frame.
    DrawingSurface *const surface = form_->surface;
    surface->drawStrokes({{100.5f, 80.5f, 80.5f, wave::kPureBlue}});
    const uchar *const bits = surface->picture().constBits();
    form_->repaint();
    QCOMPARE(surface->picture().constBits(), bits);
    surface->clear();
    QCOMPARE(surface->picture().constBits(), bits);
}

QTEST_MAIN(TestFractionalScale)
#include "tst_fractionalscale.moc"
