#include "core/transverseframe.h"

#include <QTest>

#include <cfloat>
#include <cmath>

namespace
{

TransverseFrameInput defaults(double density)
{
    return {1, density, false, 100, 0};
}

bool isDot(const Stroke &s)
{
    return s.y1 == s.y2;
}

} // namespace

class TestTransverseFrame : public QObject
{
    Q_OBJECT
private slots:
    void dotsAcrossTheSurface_data();
    void dotsAcrossTheSurface();
    void phaseAndDirectionShiftTheCurve();
    void dampingShrinksTheWaveTowardsTheRight();
    void dotsAreBlueAndOnTheCurve();
    void hostileValuesGiveABoundedFrame_data();
    void hostileValuesGiveABoundedFrame();
    void denseDotsFillTheBandBetweenTheEnvelopes();
};

void TestTransverseFrame::dotsAcrossTheSurface_data()
{
    QTest::addColumn<double>("density");
    QTest::addColumn<int>("dots");
    QTest::addColumn<double>("firstX");
    QTest::addColumn<double>("lastX");
    QTest::addRow("frequency 1") << 1.0 << 55 << 33.0 << 519.0;
    QTest::addRow("frequency 0.05") << 0.05 << 3 << 52.0 << 412.0;
    QTest::addRow("frequency 5") << 5.0 << 273 << 32.2 << 32 + 2449 / 5.0;
    QTest::addRow("particle view, P = 1") << 0.0185 << 1 << 32 + 1 / 0.0185 << 32 + 1 / 0.0185;
    QTest::addRow("particle view, P = 10") << 0.185 << 10 << 32 + 1 / 0.185 << 32 + 82 / 0.185;
    QTest::addRow("particle view, P = 50") << 0.925 << 51 << 32 + 1 / 0.925 << 32 + 451 / 0.925;
    QTest::addRow("density just below 1/490") << 0.002 << 0 << 0.0 << 0.0;
    QTest::addRow("density 0") << 0.0 << 0 << 0.0 << 0.0;
    QTest::addRow("negative density") << -1.0 << 0 << 0.0 << 0.0;
    QTest::addRow("exactly 1/490") << 1.0 / 490 << 1 << 32 + 490.0 << 32 + 490.0;
}

void TestTransverseFrame::dotsAcrossTheSurface()
{
    QFETCH(double, density);
    QFETCH(int, dots);
    const std::vector<Stroke> frame = transverseFrame(defaults(density));
    QCOMPARE(int(frame.size()), dots);
    if (dots == 0)
        return;
    QFETCH(double, firstX);
    QFETCH(double, lastX);
    QCOMPARE(frame.front().x, float(firstX));
    QCOMPARE(frame.back().x, float(lastX));
    // Dots lie 9 / f apart, left to right.
    for (std::size_t k = 1; k < frame.size(); ++k)
        QCOMPARE(frame[k].x, float(32 + (1 + 9 * double(k)) / density));
}

void TestTransverseFrame::phaseAndDirectionShiftTheCurve()
{
    // Travelling left (tag 1) the curve at phase t is sin((i + t) / 57): the dot at i shows
    // what the dot at i + t showed at phase 0.
    for (bool towardsRight : {false, true}) {
        for (int phase : {0, 1, 57, 360}) {
            const auto frame = transverseFrame({phase, 1, towardsRight, 100, 0});
            const double i = 1 + 9 * 10; // the eleventh dot
            const double u = towardsRight ? i - phase : i + phase;
            QCOMPARE(frame[10].y1, float(153 - 100 * std::sin(u / 57)));
        }
    }
}

void TestTransverseFrame::dampingShrinksTheWaveTowardsTheRight()
{
    // k = 1 - D i / (i + D N): at D = 100 the first dot keeps nearly all of the amplitude, the
    // last about 1 / (1 + D) of it.
    const auto frame = transverseFrame({0, 1, true, 100, 100});
    const auto factor = [](double i) { return 1 - (100 * i) / (i + 100 * 490); };
    QCOMPARE(frame.front().y1, float(153 - factor(1) * 100 * std::sin(1 / 57.0)));
    QCOMPARE(frame.back().y1, float(153 - factor(487) * 100 * std::sin(487 / 57.0)));
    QVERIFY(factor(487) < 0.02);
}

void TestTransverseFrame::dotsAreBlueAndOnTheCurve()
{
    for (const Stroke &dot : transverseFrame(defaults(1))) {
        QVERIFY(isDot(dot));
        QCOMPARE(dot.colour, ColourValue(0x00FF0000));
        QVERIFY(dot.y1 >= 53 && dot.y1 <= 253);
    }
}

void TestTransverseFrame::hostileValuesGiveABoundedFrame_data()
{
    QTest::addColumn<double>("density");
    QTest::addColumn<double>("amplitude");
    QTest::addColumn<double>("damping");
    QTest::addRow("frequency 1000000000") << 1e9 << 100.0 << 0.0;
    QTest::addRow("largest double as frequency") << DBL_MAX << 100.0 << 0.0;
    QTest::addRow("frequency 100, between exact and band") << 100.0 << 100.0 << 0.0;
    QTest::addRow("damping -0.5 zeroes a denominator") << 1.0 << 100.0 << -0.5;
    QTest::addRow("damping -1/490 zeroes another") << 1.0 << 100.0 << -1.0 / 490;
    QTest::addRow("amplitude beyond single precision") << 1.0 << 1e300 << 0.0;
    QTest::addRow("dense and damped negatively") << 1e6 << 100.0 << -0.5;
}

void TestTransverseFrame::hostileValuesGiveABoundedFrame()
{
    QFETCH(double, density);
    QFETCH(double, amplitude);
    QFETCH(double, damping);
    const auto frame = transverseFrame({1, density, false, amplitude, damping});
    // A pixel column at most gets a few runs; every coordinate is a finite float.
    QVERIFY(frame.size() <= 490 * 40);
    for (const Stroke &s : frame)
        QVERIFY(std::isfinite(s.x) && std::isfinite(s.y1) && std::isfinite(s.y2));
}

void TestTransverseFrame::denseDotsFillTheBandBetweenTheEnvelopes()
{
    // At a frequency of 10^9 every pixel column holds some 10^8 dots of every phase: the picture
    // is the band from -A to +A, drawn as one stroke a column.
    const auto frame = transverseFrame(defaults(1e9));
    QCOMPARE(int(frame.size()), 490);
    for (const Stroke &s : frame) {
        QCOMPARE(std::min(s.y1, s.y2), 53.0f);
        QCOMPARE(std::max(s.y1, s.y2), 253.0f);
    }
    QCOMPARE(frame.front().x, 32.5f);
    QCOMPARE(frame.back().x, 521.5f);
}

QTEST_APPLESS_MAIN(TestTransverseFrame)
#include "tst_transverseframe.moc"
