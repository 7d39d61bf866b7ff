#include "app/drawingsurface.h"
#include "app/form1.h"
#include "core/transverseframe.h"

#include <QApplication>
#include <QTest>

// On a screen of device pixel ratio 2 the picture is kept at twice the resolution, so a dot is
// 8 device pixels wide and its edge is as crisp as at ratio 1.
class TestHighDpi : public QObject
{
    Q_OBJECT
private slots:
    void pictureIsKeptAtTheDevicePixelRatio();
};

void TestHighDpi::pictureIsKeptAtTheDevicePixelRatio()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.devicePixelRatioF(), 2.0);
    form.surface->setPenWidth(4);
    form.surface->clear();
    form.surface->draw({{100.5f, 80.5f, 80.5f, 0x00FF0000}});

    const QImage picture = form.surface->picture();
    QCOMPARE(picture.size(), QSize(2 * 668, 2 * 366));
    int blueInRow = 0;
    for (int x = 190; x < 212; ++x)
        blueInRow += picture.pixel(x, 161) == qRgb(0, 0, 255);
    // A dot of 4 logical pixels: 6 solid device pixels across its middle, antialiased edges.
    QVERIFY2(blueInRow >= 6 && blueInRow <= 8, qPrintable(QString::number(blueInRow)));
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdpi.moc"
