/*
 * Checks the picture of a longitudinal wave: vertical bars that swing sideways about evenly spaced
 * rest positions, each coloured by its place i between 1 and 25. The input is a phase, a bar count
 * P, a damping, a direction and, for some tests, a device pixel ratio. Bars stand at i = 1, 1 + 25
 * / P and so on up to 25; when they lie too close together, a band of coloured pixel columns
 * replaces them. The expected values come from tables or from formulas repeated in the tests, and
 * the last tests cover the colour rule and the pause steps alone.
 */
#include "core/longitudinalframe.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

using ColourList = QList<wave::ColourValue>;

class TestLongitudinalFrame : public QObject
{
    Q_OBJECT
private slots:
    void barsOfAFrame_data();
    void barsOfAFrame();
    void barPositions_data();
    void barPositions();
    void barsSwingAboutTheirRestPositions();
    void denseBarsBecomeABand_data();
    void denseBarsBecomeABand();
    void bandShowsTheLastBarOverEachColumn();
    void barColour_data();
    void barColour();
    void pauseSteps_data();
    void pauseSteps();
};

void TestLongitudinalFrame::barsOfAFrame_data()
{
    // The colour 3000 i, rounded half to even, tells which i each bar stands at.
    QTest::addColumn<double>("barCount");
    QTest::addColumn<int>("bars");
    QTest::addColumn<ColourList>("leadingColours");
    QTest::addColumn<wave::ColourValue>("lastColour");
    QTest::addRow("continuous view, 25 bars")
        << 25.0 << 25 << ColourList{3000, 6000, 9000, 12000} << wave::ColourValue(75000);
    QTest::addRow("particle view, P = 1")
        << 1.0 << 1 << ColourList{3000} << wave::ColourValue(3000);
    QTest::addRow("particle view, P = 3: i = 1, 9.33, 17.67")
        << 3.0 << 3 << ColourList{3000, 28000, 53000} << wave::ColourValue(53000);
    QTest::addRow("particle view, P = 0.5: one bar")
        << 0.5 << 1 << ColourList{3000} << wave::ColourValue(3000);
    // 25 / 0 is infinite in floating point, so the first bar at i = 1 is kept and the next already
    // lies beyond 25.
    QTest::addRow("particle view, P = 0: an infinite step, one bar")
        << 0.0 << 1 << ColourList{3000} << wave::ColourValue(3000);
    QTest::addRow("particle view, P = -1: no bars")
        << -1.0 << 0 << ColourList{} << wave::ColourValue(0);
    // The step is 25 / 26 = 0.9615. Bar 25 stands at 1 + 24 x 0.9615 = 24.077, hence the colour
    // 72231; a 26th would stand at 25.04 and is dropped.
    QTest::addRow("particle view, P = 26: 25 bars")
        << 26.0 << 25 << ColourList{3000, 5885, 8769} << wave::ColourValue(72231);
    QTest::addRow("particle view, P = 50: 49 bars half a step apart")
        << 50.0 << 49 << ColourList{3000, 4500, 6000} << wave::ColourValue(75000);
    // 1 + 9 x (25 / 9.375) is 25, but nine additions of the step overshoot it.
    QTest::addRow("particle view, P = 9.375: added steps pass 25")
        << 9.375 << 9 << ColourList{3000, 11000, 19000} << wave::ColourValue(67000);
    // Steps of 1/16: 3000 x 17/16 = 3187.5 and 3000 x 19/16 = 3562.5 round to even.
    QTest::addRow("particle view, P = 400: colours round half to even")
        << 400.0 << 385 << ColourList{3000, 3188, 3375, 3562, 3750} << wave::ColourValue(75000);
}

void TestLongitudinalFrame::barsOfAFrame()
{
    QFETCH(double, barCount);
    QFETCH(int, bars);
    QFETCH(ColourList, leadingColours);
    QFETCH(wave::ColourValue, lastColour);

    const wave::LongitudinalFrame frame = wave::longitudinalFrame({1, barCount, 0, true});
    QCOMPARE(int(frame.bars.size()), bars);
    // The count is a double of its own because it must also hold when a band replaces the bars and
    // the list is empty.
    QCOMPARE(frame.barCount, double(bars));
    // back() on an empty list is undefined, and a row without bars has no colours to compare.
    if (bars == 0)
        return;
    // Indexing is unchecked, so a row must not list more leading colours than it has bars.
    for (qsizetype k = 0; k < leadingColours.size(); ++k)
        QCOMPARE(frame.bars[k].colour, leadingColours[k]);
    QCOMPARE(frame.bars.back().colour, lastColour);
    for (const wave::Stroke &bar : frame.bars) {
        QCOMPARE(bar.y1, 53.0f);
        QCOMPARE(bar.y2, 253.0f);
    }
}

void TestLongitudinalFrame::barPositions_data()
{
    // x = 40 cos(0.9 D + 0.2456 (i - 1)) sin(u / 57) + 20 i + 40, with u = t + 14 i travelling
    // left and u = 14 i - t travelling right; worked out independently of the program.
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("phase");
    QTest::addColumn<double>("damping");
    QTest::addColumn<bool>("towardsLeft");
    QTest::addColumn<double>("x");
    // Worked through: the cosine is cos 0 = 1 and u = 14, so the bar is displaced by 40 sin(14 /
    // 57) = 9.726 from its rest position at 60.
    QTest::addRow("bar 1, phase 0") << 1 << 0 << 0.0 << true << 69.7261;
    QTest::addRow("bar 1, phase 1, left") << 1 << 1 << 0.0 << true << 70.4052;
    QTest::addRow("bar 7, phase 1, left") << 7 << 1 << 0.0 << true << 183.8283;
    QTest::addRow("bar 13, phase 1, left") << 13 << 1 << 0.0 << true << 302.7033;
    QTest::addRow("bar 25, phase 1, left") << 25 << 1 << 0.0 << true << 535.3745;
    QTest::addRow("bar 1, phase 100, damping 30, right") << 1 << 100 << 30.0 << false << 71.6631;
    QTest::addRow("bar 13, phase 100, damping 30, right") << 13 << 100 << 30.0 << false << 304.0401;
    QTest::addRow("bar 25, phase 100, damping 30, right") << 25 << 100 << 30.0 << false << 536.5071;
    // Here u = 14 x 25 - 359 = -9, so the sine is negative; the cosine of 9 + 5.894 is negative
    // too, which puts the bar 4.32 pixels to the right of 540.
    QTest::addRow("bar 25, phase 359, damping 10, right") << 25 << 359 << 10.0 << false << 544.3204;
}

void TestLongitudinalFrame::barPositions()
{
    QFETCH(int, bar);
    QFETCH(int, phase);
    QFETCH(double, damping);
    QFETCH(bool, towardsLeft);
    QFETCH(double, x);

    const wave::LongitudinalFrame frame =
        wave::longitudinalFrame({double(phase), 25, damping, towardsLeft});
    // Guards the indexing below; the table counts bars from 1, the list from 0.
    QCOMPARE(int(frame.bars.size()), 25);
    const float drawnAt = frame.bars[std::size_t(bar - 1)].x;
    // The table gives four decimals and the bar's x is a float, so only agreement to a thousandth
    // of a pixel is asked for.
    QVERIFY2(std::abs(drawnAt - x) < 1e-3, qPrintable(QString::number(drawnAt, 'f', 4)));
    // Its displacement is measured right from its rest position, 20 i + 40.
    const std::optional<double> displacement =
        wave::longitudinalDisplacement({double(phase), 25, damping, towardsLeft}, bar - 1);
    // The optional must hold a value before it is dereferenced below.
    QVERIFY(displacement);
    QVERIFY2(std::abs(*displacement - (x - (20 * bar + 40))) < 1e-3,
             qPrintable(QString::number(*displacement)));
}

void TestLongitudinalFrame::barsSwingAboutTheirRestPositions()
{
    // Over a period of 360 phases each bar reaches both ends of its swing, which lie
    // symmetrically about 20 i + 40 and at most 40 pixels from it.
    for (const double damping : {0.0, 10.0, 35.0}) {
        for (const bool towardsLeft : {true, false}) {
            std::vector<float> least(25, std::numeric_limits<float>::max());
            // lowest() is the most negative float; min() would be the smallest positive one.
            std::vector<float> most(25, std::numeric_limits<float>::lowest());
            // The sine repeats after 2 pi x 57 = 358.1 phases, so 360 whole phases cover a full
            // swing.
            for (int phase = 0; phase < 360; ++phase) {
                const wave::LongitudinalFrame frame =
                    wave::longitudinalFrame({double(phase), 25, damping, towardsLeft});
                for (std::size_t k = 0; k < frame.bars.size(); ++k) {
                    least[k] = std::min(least[k], frame.bars[k].x);
                    most[k] = std::max(most[k], frame.bars[k].x);
                }
            }
            for (std::size_t k = 0; k < 25; ++k) {
                const double rest = 20.0 * double(k + 1) + 40;
                // Whole phases can miss the true end of a swing by about 0.0015 pixels, far less
                // than the 0.05 allowed.
                QVERIFY2(
                    std::abs((least[k] + most[k]) / 2 - rest) < 0.05,
                    qPrintable(QStringLiteral("bar %1 at damping %2").arg(k + 1).arg(damping)));
                QVERIFY(most[k] - least[k] <= 80.01f);
            }
            // Only with i = 1 and no damping is the cosine's argument 0 and its factor exactly 1.
            // Damping 10 already gives cos 9 = -0.91, a swing of about 73 pixels instead of 80.
            if (damping == 0)
                QVERIFY(most[0] - least[0] > 79.9f); // bar 1 swings fully
        }
    }
}

void TestLongitudinalFrame::denseBarsBecomeABand_data()
{
    QTest::addColumn<double>("barCount");
    QTest::addColumn<double>("devicePixelRatio");
    QTest::addColumn<double>("standsFor");
    // Rest positions lie 20 x 25 / P = 500 / P pixels apart, which drops below a quarter pixel
    // once P passes 2000. The count is floor(24 / (25 / P)) + 1, here floor(1920.96) + 1 = 1921.
    QTest::addRow("P = 2001") << 2001.0 << 1.0 << 1921.0;
    QTest::addRow("P = 100000000") << 1e8 << 1.0 << 96000001.0;
    QTest::addRow("P = 100000000 at ratio 2") << 1e8 << 2.0 << 96000001.0;
    // At this size adding 1 for the first bar changes nothing, so the count is simply 0.96 P. No
    // integer type could hold it, which is why counts are doubles.
    QTest::addRow("P = the largest number")
        << std::numeric_limits<double>::max() << 1.0 << 0.96 * std::numeric_limits<double>::max();
}

void TestLongitudinalFrame::denseBarsBecomeABand()
{
    // Bars closer than a quarter pixel are drawn as the picture they leave: a band of device
    // pixel columns from the first bar's left edge to the last one's right edge, its colours
    // rising with i, and still standing for every bar when the frame pauses.
    QFETCH(double, barCount);
    QFETCH(double, devicePixelRatio);
    QFETCH(double, standsFor);

    const wave::LongitudinalFrame frame =
        wave::longitudinalFrame({1, barCount, 0, true, devicePixelRatio});
    // QCOMPARE allows doubles a relative error of about 1e-12, which still tells 96000001 from
    // 96000000.
    QCOMPARE(frame.barCount, standsFor);
    QVERIFY(frame.bars.empty());
    const wave::ColourBand &band = frame.band;
    // One device pixel in the frame's own units: 0.5 at ratio 2.
    QCOMPARE(band.columnWidth, float(1 / devicePixelRatio));
    // Single bars run from 53 to 253; the band reaches 2 pixels further at both ends, as it does
    // at either side of a bar.
    QCOMPARE(band.top, 51.0f);
    QCOMPARE(band.bottom, 255.0f);
    // The first bar swings about 60, the last about 540, each by up to 40 pixels.
    QVERIFY(band.left >= 60 - 40 - 3 && band.left <= 60 + 40);
    const double right = band.left + band.columns.size() * band.columnWidth;
    QVERIFY(right >= 540 - 40 && right <= 540 + 40 + 3);
    // Later bars cover earlier ones and colour values grow with i, so the columns never fall from
    // left to right.
    QVERIFY(std::is_sorted(band.columns.begin(), band.columns.end()));
    // 3400 stands for i = 1.13: several dense bars may share the first column, but the one left
    // showing must still be near the start.
    QVERIFY(band.columns.front() < 3000 + 400);
    // The brackets around 25 / barCount matter for the largest P: multiplying the count by 25
    // first would overflow to infinity. For P = 2001 the last bar stands at 1 + 1920 x 25 / 2001 =
    // 24.988, colour 74964.
    QCOMPARE(band.columns.back(), wave::barColour(1 + (standsFor - 1) * (25 / barCount)));
}

void TestLongitudinalFrame::bandShowsTheLastBarOverEachColumn()
{
    // Worked out bar by bar: the last of 96001 bars whose left edge lies before the column's
    // right edge, bars 2 pixels either side of x.
    const double count = 1e5;
    const double step = 25 / count;
    const wave::LongitudinalFrameInput in{37, count, 20, false, 1};
    const wave::ColourBand band = wave::longitudinalFrame(in).band;
    // Uses the same phase 37, damping 20 and rightward travel as the input above; change them
    // together.
    const auto leftEdge = [&](double i) {
        const double c = std::cos(0.9 * 20 + 0.2456 * (i - 1));
        return 40 * c * std::sin((14 * i - 37) / 57) + 20 * i + 40 - 2;
    };
    int mismatches = 0;
    double k = 0;
    for (std::size_t column = 0; column < band.columns.size(); ++column) {
        const double right = band.left + (column + 1) * band.columnWidth;
        // k carries on from column to column, which is right only because left edges rise with i:
        // the swing changes by less than 10 pixels per unit of i, against 20 for the rest
        // position. The first condition stops k at 96000, the last bar.
        while (k + 1 < count * 0.96 + 1 && leftEdge(1 + (k + 1) * step) < right)
            ++k;
        mismatches += band.columns[column] != wave::barColour(1 + k * step);
    }
    // Only where rounding puts a bar's edge on the other side of a column's edge.
    QVERIFY2(mismatches <= 2, qPrintable(QString::number(mismatches)));
}

void TestLongitudinalFrame::barColour_data()
{
    QTest::addColumn<double>("i");
    QTest::addColumn<wave::ColourValue>("colour");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addRow("bar 1") << 1.0 << wave::ColourValue(3000) << 184 << 11 << 0;
    QTest::addRow("bar 25") << 25.0 << wave::ColourValue(75000) << 248 << 36 << 1;
    QTest::addRow("i = 9.33") << 1 + 25 / 3.0 << wave::ColourValue(28000) << 96 << 109 << 0;
    // Sixteenths are exact in binary and 3000 / 16 = 187.5, so these rows are true ties. Rounding
    // halves up would pass here but give 563 in the next row.
    QTest::addRow("187.5 rounds up to even") << 1 / 16.0 << wave::ColourValue(188) << 188 << 0 << 0;
    QTest::addRow("562.5 rounds down to even")
        << 3 / 16.0 << wave::ColourValue(562) << 50 << 2 << 0;
    QTest::addRow("3187.5 rounds up to even")
        << 17 / 16.0 << wave::ColourValue(3188) << 116 << 12 << 0;
    QTest::addRow("3562.5 rounds down to even")
        << 19 / 16.0 << wave::ColourValue(3562) << 234 << 13 << 0;
}

void TestLongitudinalFrame::barColour()
{
    QFETCH(double, i);
    QFETCH(wave::ColourValue, colour);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);

    const wave::ColourValue value = wave::barColour(i);
    QCOMPARE(value, colour);
    // 0x00BBGGRR: red in the lowest byte.
    QCOMPARE(int(value & 0xFF), red);
    QCOMPARE(int((value >> 8) & 0xFF), green);
    QCOMPARE(int((value >> 16) & 0xFF), blue);
}

// The steps are 5 / speed rounded down, and never below zero: 5 / 0.3 = 16.67 gives 16, while 5 /
// -0.1 = -50 gives 0.
void TestLongitudinalFrame::pauseSteps_data()
{
    QTest::addColumn<double>("speed");
    QTest::addColumn<double>("steps");
    QTest::addRow("speed 1") << 1.0 << 5.0;
    QTest::addRow("speed 0.1") << 0.1 << 50.0;
    QTest::addRow("speed 2") << 2.0 << 2.0;
    QTest::addRow("speed 0.3: rounded down") << 0.3 << 16.0;
    QTest::addRow("speed 5") << 5.0 << 1.0;
    QTest::addRow("speed 5.1: none") << 5.1 << 0.0;
    QTest::addRow("speed 6: none") << 6.0 << 0.0;
    QTest::addRow("speed 0.0001") << 0.0001 << 50000.0;
    QTest::addRow("speed -1: none") << -1.0 << 0.0;
    QTest::addRow("speed -0.1: none") << -0.1 << 0.0;
    // The result is a double so that it can be infinite; a caller has to cap it before turning it
    // into a time.
    QTest::addRow("speed 0: without end") << 0.0 << std::numeric_limits<double>::infinity();
}

void TestLongitudinalFrame::pauseSteps()
{
    QFETCH(double, speed);
    QFETCH(double, steps);
    QCOMPARE(wave::pauseSteps(speed), steps);
}

// Runs the slots without creating an application object, so no test here may rely on one. The moc
// file is included after the class because Q_OBJECT stands in a source file, not a header.
QTEST_APPLESS_MAIN(TestLongitudinalFrame)
#include "tst_longitudinalframe.moc"
