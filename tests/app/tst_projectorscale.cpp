/*
 * Tests how far the window is enlarged for a projector, first as arithmetic and then on a shown
 * window. The first table calls `wave::projectorFactor` alone and needs no application. The second
 * describes a screen in a JSON file for the offscreen platform, has ProjectorScale work out its
 * factor, and then builds a QApplication and a Form1, which is placed, shown and measured against
 * that screen. Environment variables are shared by the whole process, so each row sets up its own.
 */
#include "app/form1.h"
#include "app/projectorscale.h"
#include "core/projector.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

// The projector option enlarges the whole window through QT_SCALE_FACTOR, which Qt reads as the
// application starts. So these tests make no application of their own: each makes one, with the
// platform given on the command line as a user would give it, after the option has done its work.
class TestProjectorScale : public QObject
{
    Q_OBJECT
private slots:
    void projectorFactor_data();
    void projectorFactor();
    void enlargesWithinTheScreen_data();
    void enlargesWithinTheScreen();
};

void TestProjectorScale::projectorFactor_data()
{
    QTest::addColumn<double>("requested");
    QTest::addColumn<double>("areaWidth");
    QTest::addColumn<double>("areaHeight");
    QTest::addColumn<bool>("mayShrink");
    QTest::addColumn<double>("factor");
    QTest::addRow("room to spare") << 2.0 << 1920.0 << 1080.0 << false << 2.0;
    // A window of 668 by 366 doubles to exactly this area, so equality counts as fitting.
    QTest::addRow("exactly fits") << 2.0 << 1336.0 << 732.0 << false << 2.0;
    QTest::addRow("too wide, cut to hundredths") << 2.0 << 1024.0 << 768.0 << false << 1.53;
    // Height decides here: 900 / 366 is 2.459, cut to 2.45, while the width would have allowed the
    // full 3.
    QTest::addRow("too tall") << 3.0 << 3000.0 << 900.0 << false << 2.45;
    // 640 / 668 is below 1, but without leave to shrink the factor stops at 1 and the window is
    // larger than the area.
    QTest::addRow("too small even for factor 1") << 2.0 << 640.0 << 480.0 << false << 1.0;
    QTest::addRow("too small, may shrink: a phone upright")
        << 1.0 << 390.0 << 800.0 << true << 0.58;
    QTest::addRow("fits, may shrink") << 2.0 << 1920.0 << 1080.0 << true << 2.0;
    // 1000 / 668 is 1.497. Rounded to 1.50 it would make the window 1002 wide; cut to 1.49 it
    // gives 995, which fits.
    QTest::addRow("too wide, may shrink: cut to hundredths")
        << 2.0 << 1000.0 << 900.0 << true << 1.49;
}

void TestProjectorScale::projectorFactor()
{
    QFETCH(double, requested);
    QFETCH(double, areaWidth);
    QFETCH(double, areaHeight);
    QFETCH(bool, mayShrink);
    QFETCH(double, factor);
    const double width = kWindowSize.width(), height = kWindowSize.height();
    const double fitted =
        wave::projectorFactor(requested, {width, height}, {areaWidth, areaHeight},
                              mayShrink ? wave::Shrink::ToFit : wave::Shrink::Never);
    QCOMPARE(fitted, factor);
    // Qt rounds the scaled size to whole pixels: the window must still fit, unless it may not
    // shrink.
    const double fitsWidth = mayShrink ? areaWidth : std::max(width, areaWidth);
    const double fitsHeight = mayShrink ? areaHeight : std::max(height, areaHeight);
    QVERIFY(qRound(width * fitted) <= fitsWidth);
    QVERIFY(qRound(height * fitted) <= fitsHeight);
}

void TestProjectorScale::enlargesWithinTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("screenRatio");
    QTest::addColumn<QByteArray>("scaleFactorSet"); // QT_SCALE_FACTOR before the program starts
    QTest::addColumn<double>("requested");
    QTest::addColumn<double>("applied");
    QTest::addColumn<double>("windowRatio");
    QTest::addRow("fits") << QSize(1920, 1080) << 1.0 << QByteArray() << 1.5 << 1.5 << 1.5;
    QTest::addRow("cut down to fit")
        << QSize(1024, 768) << 1.0 << QByteArray() << 2.0 << 1.53 << 1.53;
    QTest::addRow("on a display at ratio 2")
        << QSize(3840, 2160) << 2.0 << QByteArray() << 2.0 << 2.0 << 4.0;
    // The option multiplies a factor that is already set: 2.0 times 1.25 gives a window ratio of
    // 2.5.
    QTest::addRow("on top of QT_SCALE_FACTOR")
        << QSize(1920, 1080) << 1.0 << QByteArray("1.25") << 2.0 << 2.0 << 2.5;
    // At 1.25 the screen is 1024 / 1.25 = 819.2 wide; 819.2 / 668 is 1.226, cut to 1.22, and 1.22
    // times 1.25 gives 1.525.
    QTest::addRow("cut down on top of QT_SCALE_FACTOR")
        << QSize(1024, 768) << 1.0 << QByteArray("1.25") << 2.0 << 1.22 << 1.525;
}

void TestProjectorScale::enlargesWithinTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(double, screenRatio);
    QFETCH(QByteArray, scaleFactorSet);
    QFETCH(double, requested);
    QFETCH(double, applied);
    QFETCH(double, windowRatio);

    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screens.json")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral(R"({"windowFrameMargins": false, )"
                                R"("screens": [{"name": "projector", "x": 0, "y": 0, )"
                                R"("width": %1, "height": %2, "dpr": %3}]})")
                     .arg(screen.width())
                     .arg(screen.height())
                     .arg(screenRatio)
                     .toUtf8());
    // Closing writes out the buffered text, which must be in the file before the platform reads
    // it.
    config.close();
    // The environment outlasts a row, so both variables are put in a known state: a factor left by
    // one row would scale the next.
    qunsetenv("QT_QPA_PLATFORM");
    if (scaleFactorSet.isEmpty())
        qunsetenv("QT_SCALE_FACTOR");
    else
        qputenv("QT_SCALE_FACTOR", scaleFactorSet);

    // `argv` points into this buffer, and QApplication needs argc and argv for as long as it
    // lives, so all three are declared before it and outlive it.
    QByteArray platform = "offscreen:configfile=" + config.fileName().toUtf8();
    std::vector<char *> argv{const_cast<char *>("wavedemo"), const_cast<char *>("-platform"),
                             platform.data(), nullptr};
    int argc = 3;
    const ProjectorScale projector(argc, argv.data(), requested);
    QCOMPARE(projector.factor(), applied);
    QApplication app(argc, argv.data());
    // The application has taken its own options from the real arguments.
    QCOMPARE(argc, 1);

    Form1 form;
    // Enlarging leaves the size in logical pixels alone; it is the device pixel ratio that grows.
    QCOMPARE(form.size(), kWindowSize);
    projector.place(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Qt keeps the factor as a float.
    QVERIFY2(qAbs(form.devicePixelRatioF() - windowRatio) < 1e-5,
             qPrintable(QString::number(form.devicePixelRatioF())));
    const QRect area = form.screen()->availableGeometry();
    QVERIFY2(area.contains(form.geometry()),
             qPrintable(QStringLiteral("window %1,%2 %3x%4 in an area of %5x%6")
                            .arg(form.x())
                            .arg(form.y())
                            .arg(form.width())
                            .arg(form.height())
                            .arg(area.width())
                            .arg(area.height())));
}

// QTEST_MAIN would create an application before the first row, and a process can hold only one at
// a time.
QTEST_APPLESS_MAIN(TestProjectorScale)
#include "tst_projectorscale.moc"
