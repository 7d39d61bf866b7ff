#include "app/drawingsurface.h"
#include "app/form1.h"
#include "app/projectorscale.h"
#include "twoscreens.h"

// The window on the two screens, at device pixel ratio 1 and 2.
class TestHighDpi : public QObject
{
    Q_OBJECT
private slots:
    void pictureIsKeptAtTheDevicePixelRatio();
    void pictureFollowsTheWindowToAnotherScreen();
};

namespace
{

constexpr QRgb kRed = 0xFFFF0000;

} // namespace

// On a screen of device pixel ratio 2 the picture is kept at twice the resolution, so a dot is
// 8 device pixels wide and its edge is as crisp as at ratio 1.
void TestHighDpi::pictureIsKeptAtTheDevicePixelRatio()
{
    Form1 form;
    moveToScreen(form, 1);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.devicePixelRatioF(), 2.0);
    form.surface->setPenWidth(4);
    form.surface->clear();
    form.surface->drawStrokes({{100.5f, 80.5f, 80.5f, 0x00FF0000}});

    const QImage picture = form.surface->picture();
    QCOMPARE(picture.size(), 2 * kWindowSize);
    int blueInRow = 0;
    for (int x = 190; x < 212; ++x)
        blueInRow += picture.pixel(x, 161) == qRgb(0, 0, 255);
    // A dot of 4 logical pixels: 6 solid device pixels across its middle, antialiased edges.
    QVERIFY2(blueInRow >= 6 && blueInRow <= 8, qPrintable(QString::number(blueInRow)));
}

// Moved to a screen of another ratio, the window keeps showing what was drawn until the next
// frame, and the next clear takes all of it away.
void TestHighDpi::pictureFollowsTheWindowToAnotherScreen()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.devicePixelRatioF(), 1.0);
    form.surface->setPenWidth(4);
    form.surface->drawStrokes({{100.5f, 53, 253, 0x000000FF}});

    moveToScreen(form, 1);
    QTRY_COMPARE(form.devicePixelRatioF(), 2.0);
    QCOMPARE(form.grab().toImage().pixel(201, 300), kRed);
    QCOMPARE(form.surface->picture().devicePixelRatio(), 2.0);

    form.surface->clear();
    const QImage picture = form.surface->picture();
    QImage blank(picture.size(), picture.format());
    blank.setDevicePixelRatio(2);
    blank.fill(form.palette().color(QPalette::Window));
    QCOMPARE(picture, blank);
}

int main(int argc, char *argv[])
{
    return execOnTwoScreens<TestHighDpi>(argc, argv);
}

#include "tst_highdpi.moc"
