#include "core/graphpicture.h"
#include "core/longitudinalframe.h"
#include "core/transverseframe.h"
#include "runscript.h"

#include <QTest>

#include <cmath>
#include <utility>

using namespace runscript;
using fake::afterFrame;
using fake::at;
using fake::click;
using fake::use;
using wave::Tool;

namespace
{

// The fake window with a vibration graph's view, which keeps every picture it is given.
class GraphWindow : public fake::FakeWindow, public wave::GraphView
{
public:
    wave::GraphView *graphView() override { return this; }
    void setGraphShown(bool shown) override { shownChanges.push_back(shown); }
    void drawGraph(const wave::GraphPicture &picture) override
    {
        pictures.push_back({int(frames.size()), picture});
    }

    std::vector<bool> shownChanges;
    // Each picture with the number of frames shown before it.
    std::vector<std::pair<int, wave::GraphPicture>> pictures;
};

// A point the graph should hold: the run's time, and the displacement the formulas give.
struct Expected {
    double time;
    double displacement;
};

// The run's parameters a frame is drawn with, as the controls start up unless a row says.
struct Wave {
    double amplitude = 100;
    double density = 1; // of a transverse run
    double bars = 25;   // of a longitudinal run
    double damping = 0;
    bool towardsRight = false;
};

// Dot `dot` of a transverse frame at `phase`: A k sin(u / 57), u = i - t to the right, i + t to
// the left, k = 1 - D i / (i + D N).
double dotDisplacement(double phase, long long dot, const Wave &w)
{
    const double i = 1 + 9 * double(dot);
    const double n = std::floor(490 * w.density);
    const double k = 1 - (w.damping * i) / (i + w.damping * n);
    return k * w.amplitude * std::sin((w.towardsRight ? i - phase : i + phase) / 57);
}

// Bar `bar` of a longitudinal frame: 40 cos(0.9 D + 0.2456 (i - 1)) sin(u / 57), u = t + 14 i to
// the left, 14 i - t to the right.
double barDisplacement(double phase, long long bar, const Wave &w)
{
    const double i = 1 + double(bar) * 25 / w.bars;
    const double u = w.towardsRight ? 14 * i - phase : phase + 14 * i;
    return 40 * std::cos(0.9 * w.damping + 0.2456 * (i - 1)) * std::sin(u / 57);
}

// The points of frames `from` to `to` (run's time, a frame a `step` phases), of one particle.
QList<Expected> expected(bool longitudinal, double from, double to, long long particle,
                         const Wave &w = {}, double step = 1)
{
    const double period = longitudinal ? 360 : 361;
    QList<Expected> points;
    for (double time = from; time <= to; time += step) {
        const double phase = std::fmod(time, period);
        points << Expected{time, longitudinal ? barDisplacement(phase, particle, w)
                                              : dotDisplacement(phase, particle, w)};
    }
    return points;
}

// A click in the wait after `frame`, on particle `particle` as the frame at `phase` drew it.
fake::Step markAfter(int frame, bool longitudinal, double phase, long long particle,
                     const Wave &w = {})
{
    if (longitudinal) {
        const wave::Stroke bar =
            wave::longitudinalMark({phase, w.bars, w.damping, !w.towardsRight}, particle, 0).at(0);
        return afterFrame(frame, fake::clickSurface(bar.x, (bar.y1 + bar.y2) / 2));
    }
    const wave::Stroke dot = *wave::transverseMark(
        {phase, w.density, w.towardsRight, w.amplitude, w.damping}, particle, 0);
    return afterFrame(frame, fake::clickSurface(dot.x, dot.y1));
}

fake::Step stopAfter(int frame)
{
    return afterFrame(frame, click(Control::StartStop));
}

const fake::Step kGraphOn = at(-1ms, use(Tool::VibrationGraph));

// Whether the polyline is the expected points, the oldest at the left edge until they span the
// graph, the newest at the right edge after.
QString differsFrom(const wave::GraphPolyline &line, const QList<Expected> &points,
                    bool longitudinal)
{
    if (int(line.points.size()) != points.size())
        return QStringLiteral("%1 points, not %2").arg(line.points.size()).arg(points.size());
    const double origin =
        std::max(points.front().time, std::ceil(points.back().time - wave::kGraphSpan));
    const double scale = longitudinal ? wave::kLongitudinalGraphScale : wave::kTransverseGraphScale;
    for (int k = 0; k < points.size(); ++k) {
        const auto x = float(wave::kGraphLeft + points[k].time - origin);
        const auto y = float(wave::kGraphAxisY - points[k].displacement * scale);
        const wave::GraphPoint &p = line.points[std::size_t(k)];
        if (std::fabs(p.x - x) > 1e-3f || std::fabs(p.y - y) > 1e-3f)
            return QStringLiteral("point %1 at %2, %3, not %4, %5")
                .arg(k)
                .arg(p.x)
                .arg(p.y)
                .arg(x)
                .arg(y);
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(QList<Expected>)
Q_DECLARE_METATYPE(wave::Rect)

// The vibration graph through the fake window: what each run records of a marked particle
// against the formulas, when a record starts afresh, and the graph's picture and place.
class TestVibrationGraph : public QObject
{
    Q_OBJECT
private slots:
    void samples_data();
    void samples();
    void recordsStartAfresh();
    void shownOnlyWhileSwitchedOn();
    void scaleMarks_data();
    void scaleMarks();
    void lineCutAtTheLeftEdge();
    void windowPlace_data();
    void windowPlace();
};

void TestVibrationGraph::samples_data()
{
    QTest::addColumn<bool>("longitudinal");
    QTest::addColumn<fake::Script>("script"); // "开始" at 0, the graph on before
    QTest::addColumn<QList<Expected>>("points");

    for (const bool longitudinal : {false, true}) {
        const char *kind = longitudinal ? "longitudinal" : "transverse";
        const long long p = 1;
        QTest::addRow("%s: a point a frame, the stop frame none", kind)
            << longitudinal << fake::Script{markAfter(2, longitudinal, 2, p), stopAfter(6)}
            << expected(longitudinal, 3, 6, p);
        QTest::addRow("%s: slow motion, a quarter phase a frame", kind)
            << longitudinal
            << fake::Script{at(-1ms, use(Tool::SlowMotion)), markAfter(2, longitudinal, 0.5, p),
                            stopAfter(6)}
            << expected(longitudinal, 0.75, 1.5, p, {}, 0.25);
        QTest::addRow("%s: a step adds one point, a pause none", kind)
            << longitudinal
            << fake::Script{markAfter(2, longitudinal, 2, p), afterFrame(3, use(Tool::Step)),
                            at(1s, use(Tool::Step)),          at(2s, use(Tool::Step)),
                            at(3s, use(Tool::PauseContinue)), stopAfter(7)}
            << expected(longitudinal, 3, 7, p);
        Wave right;
        right.towardsRight = true;
        QTest::addRow("%s: 传播方向 mid-run changes the curve from then on", kind)
            << longitudinal
            << fake::Script{markAfter(2, longitudinal, 2, p),
                            afterFrame(4, click(Control::Direction)), stopAfter(6)}
            << expected(longitudinal, 3, 4, p) + expected(longitudinal, 5, 6, p, right);
    }
    // A paused frame drawn again for a changed amplitude moves the newest point: no time passes.
    Wave half;
    half.amplitude = 50;
    QTest::addRow("transverse: paused, an amplitude typed moves the newest point")
        << false
        << fake::Script{markAfter(2, false, 2, 1), afterFrame(4, use(Tool::PauseContinue)),
                        at(1s, fake::type(Box::Amplitude, "50")), at(2s, use(Tool::PauseContinue)),
                        stopAfter(7)}
        << QList<Expected>{expected(false, 3, 3, 1)} + expected(false, 4, 6, 1, half);
    // A quarter period at once (89.5 phases) is recorded a phase at a time, as the dot went.
    QTest::addRow("transverse: a quarter period, a point a phase")
        << false
        << fake::Script{markAfter(2, false, 2, 1), afterFrame(3, use(Tool::PauseContinue)),
                        at(1s, use(Tool::QuarterPeriod)), at(2s, click(Control::StartStop))}
        << expected(false, 3, 92, 1) + QList<Expected>{{92.5, dotDisplacement(92.5, 1, {})}};
    Wave particles;
    particles.density = 0.0185 * 10;
    QTest::addRow("transverse: particle view, 10 particles")
        << false
        << fake::Script{before(fake::check(Check::ParticleView)),
                        before(fake::type(Box::ParticleCount, "10")),
                        markAfter(2, false, 2, 3, particles), stopAfter(5)}
        << expected(false, 3, 5, 3, particles);
    Wave damped;
    damped.damping = 20;
    damped.towardsRight = true;
    QTest::addRow("transverse: damping 20 travels right, shrinking")
        << false
        << fake::Script{before(fake::type(Box::Damping, "20")), markAfter(2, false, 2, 40, damped),
                        stopAfter(5)}
        << expected(false, 3, 5, 40, damped);
    Wave bars;
    bars.bars = 5;
    QTest::addRow("longitudinal: particle view, 5 bars")
        << true
        << fake::Script{before(fake::check(Check::ParticleView)),
                        before(fake::type(Box::ParticleCount, "5")), markAfter(2, true, 2, 1, bars),
                        stopAfter(5)}
        << expected(true, 3, 5, 1, bars);
    Wave shifted;
    shifted.damping = 10;
    QTest::addRow("longitudinal: damping 10 shifts the swing")
        << true
        << fake::Script{before(fake::type(Box::Damping, "10")), markAfter(2, true, 2, 3, shifted),
                        stopAfter(5)}
        << expected(true, 3, 5, 3, shifted);
    // Past 568 phases the graph scrolls: the newest point at the right edge, and the phase
    // wrapping after 360 leaves the time going on.
    QTest::addRow("transverse: scrolls once full, across the phase's wrap")
        << false << fake::Script{markAfter(1, false, 1, 1), stopAfter(700)}
        << expected(false, 700 - wave::kGraphSpan, 700, 1);
    // In slow motion the graph scrolls by a whole phase, a pixel, every fourth frame.
    QTest::addRow("transverse: slow motion scrolls a pixel every fourth frame")
        << false
        << fake::Script{at(-1ms, use(Tool::SlowMotion)), markAfter(1, false, 0.25, 1),
                        stopAfter(2402)}
        << expected(false, 33, 600.5, 1, {}, 0.25);
}

void TestVibrationGraph::samples()
{
    QFETCH(bool, longitudinal);
    QFETCH(fake::Script, script);
    QFETCH(QList<Expected>, points);
    if (longitudinal)
        script.push_back(before(fake::check(Check::Longitudinal)));
    script.push_back(kGraphOn);
    script.push_back(at(0ms, click(Control::StartStop)));
    GraphWindow window;
    window.play(script);

    QVERIFY(!window.pictures.empty());
    const wave::GraphPicture &last = window.pictures.back().second;
    QCOMPARE(int(last.curves.size()), 1);
    QVERIFY(!last.hint);
    const QString why = differsFrom(last.curves.front(), points, longitudinal);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QCOMPARE(last.curves.front().colour, wave::kMarkColours[0]);
    // The stop frame shows the record as the run left it.
    QCOMPARE(window.pictures.back().first, int(window.frames.size()) - 1);
}

void TestVibrationGraph::recordsStartAfresh()
{
    // A new mark starts a record of its own; the marks cleared leave the hint; a new run starts
    // with none, and its first mark's record at the left edge, at its own time.
    GraphWindow window;
    window.play({kGraphOn, at(0ms, click(Control::StartStop)), markAfter(2, false, 2, 1),
                 markAfter(5, false, 5, 8), afterFrame(7, fake::look()),
                 afterFrame(8, use(Tool::ClearMark)), stopAfter(9),
                 at(10s, click(Control::StartStop)), markAfter(11, false, 1, 1), stopAfter(13)});
    // The picture drawn with frame `frame`, before it was shown.
    const auto pictureAfter = [&](int frame) {
        const auto found =
            std::find_if(window.pictures.rbegin(), window.pictures.rend(),
                         [frame](const auto &picture) { return picture.first == frame - 1; });
        return found->second;
    };
    // A second mark: a record of its own, in its colour, from the time it was made on.
    const wave::GraphPicture twoMarks = pictureAfter(7);
    QCOMPARE(int(twoMarks.curves.size()), 2);
    QString why = differsFrom(twoMarks.curves[0], expected(false, 3, 7, 1), false);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QCOMPARE(twoMarks.curves[1].colour, wave::kMarkColours[1]);
    QCOMPARE(int(twoMarks.curves[1].points.size()), 2);
    QCOMPARE(twoMarks.curves[1].points[0].x, float(wave::kGraphLeft + 6 - 3));
    QCOMPARE(twoMarks.curves[1].points[1].y,
             float(wave::kGraphAxisY - dotDisplacement(7, 8, {}) * wave::kTransverseGraphScale));
    QVERIFY(pictureAfter(9).curves.empty());
    QVERIFY(pictureAfter(9).hint);
    // The second run: frames 11 to 13 at phases 1 to 3, the stop frame 14.
    QVERIFY(pictureAfter(11).curves.empty());
    why = differsFrom(pictureAfter(14).curves.at(0), expected(false, 2, 3, 1), false);
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

void TestVibrationGraph::shownOnlyWhileSwitchedOn()
{
    // Off, nothing is drawn for it; switched on mid-run it shows what was recorded, and the
    // record goes on.
    GraphWindow window;
    window.play({at(0ms, click(Control::StartStop)), markAfter(2, false, 2, 1),
                 afterFrame(5, use(Tool::VibrationGraph)), afterFrame(6, use(Tool::VibrationGraph)),
                 stopAfter(8)});
    QCOMPARE(window.shownChanges, (std::vector<bool>{true, false}));
    QCOMPARE(int(window.pictures.size()), 2);
    QCOMPARE(window.pictures[0].first, 5);
    QString why =
        differsFrom(window.pictures[0].second.curves.at(0), expected(false, 3, 5, 1), false);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    why = differsFrom(window.pictures[1].second.curves.at(0), expected(false, 3, 6, 1), false);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QVERIFY(!window.demo.isSwitchedOn(Tool::VibrationGraph));

    // A face without the view: the menu item does nothing, and says so.
    fake::FakeWindow plain;
    QVERIFY(!plain.demo.isAvailable(Tool::VibrationGraph));
    plain.demo.use(Tool::VibrationGraph);
    QVERIFY(!plain.demo.isSwitchedOn(Tool::VibrationGraph));
    QVERIFY(window.demo.isAvailable(Tool::VibrationGraph));
}

void TestVibrationGraph::scaleMarks_data()
{
    QTest::addColumn<bool>("longitudinal");
    QTest::addColumn<double>("amplitude");
    QTest::addColumn<QList<float>>("ticks");
    QTest::addColumn<QStringList>("texts");
    QTest::addRow("transverse 100")
        << false << 100.0 << QList<float>{30, 190} << QStringList{"100", "-100"};
    QTest::addRow("transverse -50")
        << false << -50.0 << QList<float>{70, 150} << QStringList{"50", "-50"};
    QTest::addRow("transverse 2.5")
        << false << 2.5 << QList<float>{108, 112} << QStringList{"2.5", "-2.5"};
    QTest::addRow("transverse 125: at the axis's ends")
        << false << 125.0 << QList<float>{10, 210} << QStringList{"125", "-125"};
    QTest::addRow("transverse 126: beyond the axis, none")
        << false << 126.0 << QList<float>{} << QStringList{};
    QTest::addRow("transverse 0: none") << false << 0.0 << QList<float>{} << QStringList{};
    QTest::addRow("longitudinal: the bars' swing")
        << true << wave::kLongitudinalSwing << QList<float>{30, 190} << QStringList{"40", "-40"};
}

void TestVibrationGraph::scaleMarks()
{
    QFETCH(bool, longitudinal);
    QFETCH(double, amplitude);
    QFETCH(QList<float>, ticks);
    QFETCH(QStringList, texts);
    const wave::GraphPicture picture = wave::graphPicture({}, 0, longitudinal, amplitude);
    QVERIFY(picture.hint);
    QList<float> shownTicks;
    QStringList shownTexts;
    for (const wave::GraphScaleMark &mark : picture.marks) {
        shownTicks << mark.y;
        shownTexts << qs(mark.text);
        // The text beside its tick, above the upper one and below the lower one.
        QVERIFY(mark.place.top + mark.place.height < mark.y || mark.place.top > mark.y);
    }
    QCOMPARE(shownTicks, ticks);
    QCOMPARE(shownTexts, texts);
}

void TestVibrationGraph::lineCutAtTheLeftEdge()
{
    // Samples a quarter phase apart across the left edge: the line begins where it crosses it.
    wave::GraphCurve curve{wave::kMarkColours[0], false, {{99.5, 0}, {100.5, 10}, {101, 20}}};
    const wave::GraphPicture picture =
        wave::graphPicture({curve}, 100 + wave::kGraphSpan, false, 100);
    const std::vector<wave::GraphPoint> &points = picture.curves.at(0).points;
    QCOMPARE(int(points.size()), 3);
    QCOMPARE(points[0].x, float(wave::kGraphLeft));
    QCOMPARE(points[0].y, float(wave::kGraphAxisY - 5 * wave::kTransverseGraphScale));
    QCOMPARE(points[1].x, float(wave::kGraphLeft + 0.5));
    QCOMPARE(points[2].x, float(wave::kGraphLeft + 1));
}

void TestVibrationGraph::windowPlace_data()
{
    QTest::addColumn<wave::Rect>("window");
    QTest::addColumn<wave::Rect>("screen");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("raised"); // how far the main window moves up
    // The graph's frame 680 x 250.
    const wave::Rect screen{0, 0, 1920, 1080};
    QTest::addRow("below") << wave::Rect{32, 107, 680, 400} << screen << 32 << 507 << 0;
    QTest::addRow("below, to the last pixel")
        << wave::Rect{0, 0, 680, 830} << screen << 0 << 830 << 0;
    QTest::addRow("too short below: the window moves up, the graph below it")
        << wave::Rect{48, 160, 1020, 700} << screen << 48 << 830 << 30;
    QTest::addRow("too short for both: beside")
        << wave::Rect{0, 0, 680, 831} << screen << 680 << 0 << 0;
    QTest::addRow("too short and narrow: as far right as the screen goes")
        << wave::Rect{100, 50, 1020, 560} << wave::Rect{0, 0, 1280, 720} << 600 << 50 << 0;
}

void TestVibrationGraph::windowPlace()
{
    QFETCH(wave::Rect, window);
    QFETCH(wave::Rect, screen);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, raised);
    const wave::GraphPlacement place = wave::graphWindowPlace(window, {680, 250}, screen);
    QCOMPARE(place.graph.x, x);
    QCOMPARE(place.graph.y, y);
    QCOMPARE(place.windowRaised, raised);
}

QTEST_APPLESS_MAIN(TestVibrationGraph)
#include "tst_vibrationgraph.moc"
