#include "core/transverseframe.h"

#include <QTest>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

namespace
{

wave::TransverseFrameInput defaults(double density)
{
    return {1, density, false, 100, 0};
}

bool isDot(const wave::Stroke &s)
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
    void phaseAndDirectionShiftTheCurve_data();
    void phaseAndDirectionShiftTheCurve();
    void dampingShrinksTheWaveTowardsTheRight();
    void dotsAreBlueAndOnTheCurve();
    void hostileValuesGiveABoundedFrame_data();
    void hostileValuesGiveABoundedFrame();
    void denseDotsFillTheBandBetweenTheEnvelopes();
    void denseColumnsHoldEveryDot();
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
    const std::vector<wave::Stroke> frame = wave::transverseFrame(defaults(density));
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

void TestTransverseFrame::phaseAndDirectionShiftTheCurve_data()
{
    // The second dot, i = 10, at y = 153 - 100 sin(u / 57): travelling left (tag 1) u = i + t,
    // so the dot shows what the dot at i + t showed at phase 0; travelling right u = i - t.
    // Worked out independently of the program.
    QTest::addColumn<int>("phase");
    QTest::addColumn<bool>("towardsRight");
    QTest::addColumn<double>("y");
    QTest::addRow("phase 0") << 0 << false << 135.5460;
    QTest::addRow("phase 1, left") << 1 << false << 133.8213;
    QTest::addRow("phase 57, left") << 57 << false << 60.7141;
    QTest::addRow("phase 100, left") << 100 << false << 59.3761;
    QTest::addRow("phase 360, left") << 360 << false << 132.3455;
    QTest::addRow("phase 1, right") << 1 << true << 137.2761;
    QTest::addRow("phase 57, right") << 57 << true << 226.4250;
    QTest::addRow("phase 100, right") << 100 << true << 252.9967;
    QTest::addRow("phase 360, right") << 360 << true << 138.7651;
}

void TestTransverseFrame::phaseAndDirectionShiftTheCurve()
{
    QFETCH(int, phase);
    QFETCH(bool, towardsRight);
    QFETCH(double, y);
    const auto frame = wave::transverseFrame({double(phase), 1, towardsRight, 100, 0});
    QCOMPARE(frame[1].x, 42.0f);
    QVERIFY2(std::abs(frame[1].y1 - y) < 1e-3, qPrintable(QString::number(frame[1].y1, 'f', 4)));
    // Its displacement is measured up from the axis.
    const std::optional<double> displacement =
        wave::transverseDisplacement({double(phase), 1, towardsRight, 100, 0}, 1);
    QVERIFY(displacement);
    QVERIFY2(std::abs(*displacement - (153 - y)) < 1e-3,
             qPrintable(QString::number(*displacement)));
}

void TestTransverseFrame::dampingShrinksTheWaveTowardsTheRight()
{
    // k = 1 - D i / (i + D N) with N = 490: at D = 100 the first dot keeps 0.99796 of the
    // amplitude, the last, i = 487, only 0.01590 of it. Worked out by hand at phase 0,
    // travelling right.
    const auto frame = wave::transverseFrame({0, 1, true, 100, 100});
    QCOMPARE(frame.front().x, 33.0f);
    QVERIFY2(std::abs(frame.front().y1 - 151.2493) < 1e-3,
             qPrintable(QString::number(frame.front().y1, 'f', 4)));
    QCOMPARE(frame.back().x, 519.0f);
    QVERIFY2(std::abs(frame.back().y1 - 151.7734) < 1e-3,
             qPrintable(QString::number(frame.back().y1, 'f', 4)));
    // Undamped, the last dot swings far: 153 - 100 sin(487 / 57) = 75.87.
    QVERIFY2(std::abs(wave::transverseFrame({0, 1, true, 100, 0}).back().y1 - 75.8676) < 1e-3,
             qPrintable(QString::number(wave::transverseFrame({0, 1, true, 100, 0}).back().y1)));
}

void TestTransverseFrame::dotsAreBlueAndOnTheCurve()
{
    for (const wave::Stroke &dot : wave::transverseFrame(defaults(1))) {
        QVERIFY(isDot(dot));
        QCOMPARE(dot.colour, wave::ColourValue(0x00FF0000));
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
    const auto frame = wave::transverseFrame({1, density, false, amplitude, damping});
    // A pixel column at most gets a few runs; every coordinate is a finite float.
    QVERIFY(frame.size() <= 490 * 40);
    for (const wave::Stroke &s : frame)
        QVERIFY(std::isfinite(s.x) && std::isfinite(s.y1) && std::isfinite(s.y2));
}

void TestTransverseFrame::denseDotsFillTheBandBetweenTheEnvelopes()
{
    // At a frequency of 10^9 every pixel column holds some 10^8 dots of every phase: the picture
    // is the band from -A to +A, drawn as one stroke a column.
    const auto frame = wave::transverseFrame(defaults(1e9));
    QCOMPARE(int(frame.size()), 490);
    for (const wave::Stroke &s : frame) {
        QCOMPARE(std::min(s.y1, s.y2), 53.0f);
        QCOMPARE(std::max(s.y1, s.y2), 253.0f);
    }
    QCOMPARE(frame.front().x, 32.5f);
    QCOMPARE(frame.back().x, 521.5f);
}

void TestTransverseFrame::denseColumnsHoldEveryDot()
{
    // At frequency 40 the dots lie 0.225 pixels apart and each pixel column is drawn as the runs
    // its dots cover. N = 19600, so the last dot is i = 19594, at x = 32 + 489.85 in the
    // rightmost column (x = 521.5), at y = 153 - 100 sin(19595 / 57) = 250.31; the dots before
    // it in that column lie at 245.48, 238.34 and 229.09 (worked out by hand).
    const auto frame = wave::transverseFrame(defaults(40));
    std::vector<wave::Stroke> lastColumn;
    for (const wave::Stroke &s : frame) {
        QVERIFY(s.x >= 32.5f && s.x <= 521.5f);
        if (s.x == 521.5f)
            lastColumn.push_back(s);
    }
    QVERIFY(!lastColumn.empty());
    const auto covers = [&](double y) {
        return std::any_of(lastColumn.begin(), lastColumn.end(), [y](const wave::Stroke &s) {
            return std::min(s.y1, s.y2) <= y + 1e-3 && std::max(s.y1, s.y2) >= y - 1e-3;
        });
    };
    for (const double y : {250.3101, 245.4772, 238.3435, 229.0866})
        QVERIFY2(covers(y), qPrintable(QStringLiteral("no dot at y = %1").arg(y)));
    // Nothing lower than the last dot: it is the lowest of its column.
    float lowest = 0;
    for (const wave::Stroke &s : lastColumn)
        lowest = std::max({lowest, s.y1, s.y2});
    QVERIFY2(std::abs(lowest - 250.3101f) < 1e-3, qPrintable(QString::number(lowest)));
}

QTEST_APPLESS_MAIN(TestTransverseFrame)
#include "tst_transverseframe.moc"
