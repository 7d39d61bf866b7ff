/*
 * Draws strokes and bands on the window's surface and checks the resulting pixels: shape, colour,
 * clearing, clipping, and what survives when the window is hidden. Tests of the drawing itself
 * read surface->picture(), while tests of what the user sees grab the form, where the axes are
 * painted over the picture. The repaint test instead watches paint events through PaintWatch to
 * see which area was refreshed. The expected coordinates rest on the pen width of 4 that init
 * sets.
 */
#include "app/drawingsurface.h"
#include "app/form1.h"
#include "windowtestcase.h"

#include <QPaintEvent>
#include <QTest>

#include <cfloat>
#include <utility>

using Strokes = std::vector<wave::Stroke>;
// Lets a stroke list be used as a column type in the test tables.
Q_DECLARE_METATYPE(Strokes)

namespace
{

constexpr QRgb kRed = 0xFFFF0000;

// A stroke whose two ends coincide is a dot. The default colour is red because the lowest byte of
// a colour value holds the red part.
wave::Stroke dot(float x, float y, wave::ColourValue colour = 0x000000FF)
{
    return {x, y, y, colour};
}

// The area a widget's paint events covered since the last take().
class PaintWatch : public QObject
{
public:
    // The watched widget becomes the parent, so the watch is deleted with it and needs no other
    // owner.
    explicit PaintWatch(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }
    // Hands over the collected region and leaves an empty one, so that two calls do not report the
    // same area twice.
    QRegion take() { return std::exchange(painted_, QRegion()); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted_ += static_cast<QPaintEvent *>(event)->region();
        // Lets the event go on to the widget, which would otherwise not paint at all.
        return false;
    }

private:
    QRegion painted_;
};

int countPixels(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    }
    return count;
}

} // namespace

class TestDrawingSurface : public WindowTestCase
{
    Q_OBJECT
private slots:
    void init();

    void dotIsRoundAndAsWideAsThePen();
    void strokeIsAsWideAsThePen();
    void colourValueIsBlueGreenRed_data();
    void colourValueIsBlueGreenRed();
    void drawingOverThePictureKeepsWhatIsThere();
    void clearRestoresTheBackground_data();
    void clearRestoresTheBackground();
    void pictureSurvivesHidingAndShowing();
    void axesStayOnTopOfThePicture();
    void strokesFarOutsideAreClipped_data();
    void strokesFarOutsideAreClipped();
    void repaintsOnlyTheOldAndTheNewFrame_data();
    void repaintsOnlyTheOldAndTheNewFrame();

private:
    DrawingSurface *surface = nullptr;
};

// Qt Test runs this before each test and each data row. The base init has to come first, because
// surface is then taken from form_, and the pen width is set again so that no test depends on the
// one before it.
void TestDrawingSurface::init()
{
    WindowTestCase::init();
    surface = form_->surface;
    surface->setPenWidth(4);
}

void TestDrawingSurface::dotIsRoundAndAsWideAsThePen()
{
    // The half puts the centre in the middle of pixel (100, 80). With a radius of 2 the dot spans
    // 98.5 to 102.5 across and 78.5 to 82.5 down.
    surface->drawStrokes({dot(100.5f, 80.5f)});
    const QImage picture = surface->picture();
    // The centre pixels are solid; the corners of the 4 x 4 square around it are not.
    for (int y = 79; y <= 81; ++y) {
        for (int x = 99; x <= 101; ++x) {
            // Picks the centre pixel and its four direct neighbours, which lie wholly inside the
            // circle.
            if (std::abs(x - 100) + std::abs(y - 80) <= 1)
                QCOMPARE(picture.pixel(x, y), kRed);
        }
    }
    // The middle of this corner pixel is about 2.8 from the centre, outside the radius of 2. A
    // square pen would fill it.
    QVERIFY(picture.pixel(98, 78) != kRed);
    QVERIFY(picture.pixel(102, 82) != kRed);
    // Nothing beyond the pen's radius and the antialiasing.
    const QColor background = form_->palette().color(QPalette::Window);
    for (const QPoint p : {QPoint(100, 77), QPoint(100, 84), QPoint(97, 80), QPoint(104, 80)})
        QCOMPARE(picture.pixelColor(p), background);
}

void TestDrawingSurface::strokeIsAsWideAsThePen()
{
    surface->drawStrokes({{200.5f, 53, 253, 0x000000FF}});
    const QImage picture = surface->picture();
    // Includes both end rows. Row 253 starts where the line ends, so it is solid only because the
    // cap of the pen reaches 2 further.
    for (int y : {53, 100, 153, 253}) {
        for (int x = 199; x <= 201; ++x)
            QCOMPARE(picture.pixel(x, y), kRed);
        // The bar spans 198.5 to 202.5, so columns 198 and 202 are partly covered and left
        // untested, while 197 and 203 must be free of it.
        QVERIFY(picture.pixel(197, y) != kRed && picture.pixel(203, y) != kRed);
    }
    // The upper cap ends at 53 - 2 = 51, so the rows above 50 must hold no red.
    QCOMPARE(countPixels(picture.copy(0, 0, picture.width(), 50), kRed), 0);
}

void TestDrawingSurface::colourValueIsBlueGreenRed_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<QRgb>("rgb");
    QTest::addRow("pure blue") << 0x00FF0000u << qRgb(0, 0, 255);
    // 3000 is 0x0BB8: the low byte 0xB8 gives red 184, the next, 0x0B, gives green 11, and blue is
    // 0.
    QTest::addRow("bar 1, 3000") << 3000u << qRgb(184, 11, 0);
    // 75000 is 0x0124F8, which gives red 0xF8 = 248, green 0x24 = 36 and blue 1.
    QTest::addRow("bar 25, 75000") << 75000u << qRgb(248, 36, 1);
}

void TestDrawingSurface::colourValueIsBlueGreenRed()
{
    QFETCH(uint, value);
    QFETCH(QRgb, rgb);
    surface->drawStrokes({dot(300.5f, 100.5f, value)});
    QCOMPARE(surface->picture().pixel(300, 100), rgb);
}

void TestDrawingSurface::drawingOverThePictureKeepsWhatIsThere()
{
    // A dot between two bars drawn after it, without a clear.
    surface->drawStrokes({dot(205.5f, 100.5f, wave::kPureBlue)});
    // The bars end at 202.5 and begin again at 208.5, so they do not touch the dot between them.
    // If its blue is lost, the second call has wiped the first.
    surface->drawStrokes({{200.5f, 53, 253, 0x000000FF}, {210.5f, 53, 253, 0x000000FF}});
    const QImage picture = surface->picture();
    QCOMPARE(picture.pixel(205, 100), qRgb(0, 0, 255));
    QCOMPARE(picture.pixel(200, 100), kRed);
    QCOMPARE(picture.pixel(210, 100), kRed);
}

void TestDrawingSurface::clearRestoresTheBackground_data()
{
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<bool>("band");
    const Strokes dotAndBar = {dot(50, 60), {400, 53, 253, 3000}};
    QTest::addRow("a dot and a bar") << dotAndBar << false;
    QTest::addRow("a band") << Strokes{} << true;
    // Strokes and bands are drawn by different calls, so one clear has to remove what both have
    // left.
    QTest::addRow("a dot and a bar, then a band") << dotAndBar << true;
}

void TestDrawingSurface::clearRestoresTheBackground()
{
    QFETCH(Strokes, strokes);
    QFETCH(bool, band);
    surface->drawStrokes(strokes);
    if (band)
        surface->drawBand(
            wave::ColourBand{100, 1, 53, 253, std::vector<wave::ColourValue>(200, 3000)});
    surface->clear();
    const QImage picture = surface->picture();
    // Has the size and format of the picture, so that the comparison comes down to the pixels. One
    // leftover pixel anywhere fails it.
    QImage blank(picture.size(), picture.format());
    blank.fill(form_->palette().color(QPalette::Window));
    QCOMPARE(picture, blank);
}

void TestDrawingSurface::pictureSurvivesHidingAndShowing()
{
    surface->drawStrokes({dot(300.5f, 100.5f)});
    QVERIFY(form_->yield({}));
    form_->hide();
    form_->showMinimized();
    form_->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    // Nothing is drawn again after the window returns, so the red pixel must come from a picture
    // that the surface has kept.
    QCOMPARE(form_->grab().toImage().pixel(300, 100), kRed);
}

void TestDrawingSurface::axesStayOnTopOfThePicture()
{
    // A bar across the horizontal axis at y = 154 and beside the vertical one at x = 28.
    surface->drawStrokes({{300.5f, 53, 253, 0x000000FF}, {28.5f, 100, 200, 0x000000FF}});
    QVERIFY(form_->yield({}));
    const QImage window = form_->grab().toImage();
    const QRgb axis = form_->palette().color(QPalette::WindowText).rgb();
    QCOMPARE(window.pixel(300, 154), axis);
    QCOMPARE(window.pixel(28, 180), axis);
    // Four pixels above the axis the bar is still red, which shows that the axis colour at 154
    // lies over a bar that was really drawn.
    QCOMPARE(window.pixel(300, 150), kRed);
}

void TestDrawingSurface::strokesFarOutsideAreClipped_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y1");
    QTest::addColumn<float>("y2");
    QTest::addColumn<bool>("visible");
    // The length of this stroke, twice FLT_MAX, is infinite in float arithmetic, so the ends have
    // to be clipped before anything is computed from their difference.
    QTest::addRow("through the whole height") << 100.5f << -FLT_MAX << FLT_MAX << true;
    QTest::addRow("from far above into the surface") << 100.5f << -1e30f << 100.0f << true;
    QTest::addRow("dot far below") << 100.5f << 1e30f << 1e30f << false;
    QTest::addRow("far to the right") << 1e30f << 0.0f << 300.0f << false;
    QTest::addRow("far to the left") << -FLT_MAX << 0.0f << 300.0f << false;
}

void TestDrawingSurface::strokesFarOutsideAreClipped()
{
    QFETCH(float, x);
    QFETCH(float, y1);
    QFETCH(float, y2);
    QFETCH(bool, visible);
    surface->drawStrokes({{x, y1, y2, 0x000000FF}});
    const QImage picture = surface->picture();
    // Both visible rows cross the top edge and reach at least y = 100, so rows 0 and 99 must be
    // red. For the others the count below also rules out red anywhere else.
    QCOMPARE(picture.pixel(100, 0) == kRed, visible);
    QCOMPARE(picture.pixel(100, 99) == kRed, visible);
    QCOMPARE(countPixels(picture, kRed) > 0, visible);
}

// The members defined below are declared in the class, so they run with the rest although they
// follow the main function.
QTEST_MAIN(TestDrawingSurface)
#include "tst_drawingsurface.moc"

void TestDrawingSurface::repaintsOnlyTheOldAndTheNewFrame_data()
{
    QTest::addColumn<Strokes>("before");
    QTest::addColumn<Strokes>("after");
    const Strokes left{dot(100.5f, 80.5f), dot(140.5f, 90.5f), {180.5f, 70, 110, 0x000000FF}};
    const Strokes right{dot(400.5f, 250.5f), dot(460.5f, 240.5f)};
    QTest::addRow("the first frame") << Strokes{} << right;
    QTest::addRow("a frame after another elsewhere") << left << right;
    QTest::addRow("the same frame again") << right << right;
    // With nothing new to draw, the area of the old frame must still be repainted, or its strokes
    // would stay on the screen.
    QTest::addRow("a frame of nothing") << left << Strokes{};
}

// Only where the frame before and the new one lie is repainted and flushed, not the whole
// surface: the wave covers a band of it.
void TestDrawingSurface::repaintsOnlyTheOldAndTheNewFrame()
{
    QFETCH(Strokes, before);
    QFETCH(Strokes, after);
    // The bounding rectangle of a frame, with the pen radius of 2 added on each side and rounded
    // outwards to whole pixels. A dot at (100.5, 80.5) gives columns 98 to 102 and rows 78 to 82;
    // an empty list gives an empty rectangle.
    const auto around = [](const Strokes &strokes) {
        QRect area;
        for (const wave::Stroke &s : strokes)
            area |= QRectF(s.x - 2, std::min(s.y1, s.y2) - 2, 4, std::abs(s.y2 - s.y1) + 4)
                        .toAlignedRect();
        return area;
    };
    surface->clear();
    surface->drawStrokes(before);
    QVERIFY(form_->yield({}));
    // Installed only after the first frame has been shown, so that the paint events of that frame
    // are not counted.
    auto *watch = new PaintWatch(surface);
    watch->take();
    surface->clear();
    surface->drawStrokes(after);
    QVERIFY(form_->yield({}));
    const QRegion painted = watch->take();

    // Both frames' areas, and no more than the rectangle round them with a pixel for smoothing.
    const QRegion needed = QRegion(around(before)) + QRegion(around(after));
    // Everything needed must be covered, since a smaller repaint would leave parts of the old
    // frame or miss parts of the new one.
    QCOMPARE(painted.intersected(needed), needed);
    // For left followed by right the frames together span columns 98 to 462 and rows 68 to 252, so
    // painting may reach 96 to 464 and 66 to 254. Repainting the whole surface would exceed that.
    const QRect allowed = needed.boundingRect().adjusted(-2, -2, 2, 2);
    QVERIFY2(allowed.contains(painted.boundingRect()),
             qPrintable(QStringLiteral("repainted %1,%2 %3x%4")
                            .arg(painted.boundingRect().x())
                            .arg(painted.boundingRect().y())
                            .arg(painted.boundingRect().width())
                            .arg(painted.boundingRect().height())));
}
