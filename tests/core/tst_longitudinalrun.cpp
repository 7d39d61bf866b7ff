#include "core/frameschedule.h"
#include "core/longitudinalframe.h"
#include "runscript.h"

#include <QTest>

using namespace runscript;
using fake::afterFrame;
using fake::check;
using fake::click;
using fake::type;

using ColourList = QList<wave::ColourValue>;
Q_DECLARE_METATYPE(wave::LongitudinalFrameInput)

namespace
{

// "纵波" checked, then the run.
fake::Script longitudinal(fake::Script before, int stopAfter, const fake::Script &during = {})
{
    before.insert(before.begin(), runscript::before(check(Check::Longitudinal)));
    return run(before, stopAfter, during);
}

} // namespace

// A longitudinal run through the fake window: the boxes when a frame is shown, which frame is
// drawn, and how long it pauses.
class TestLongitudinalRun : public QObject
{
    Q_OBJECT
private slots:
    void framesDrawn_data();
    void framesDrawn();
    void pauseSpacesTheFrames_data();
    void pauseSpacesTheFrames();
};

void TestLongitudinalRun::framesDrawn_data()
{
    QTest::addColumn<fake::Script>("script");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QStringList>("shown"); // Text1 to Text4, the tag and arrow at that frame
    // The frame the shown one must be: phase, bar count, damping, direction.
    QTest::addColumn<wave::LongitudinalFrameInput>("drawn");
    QTest::addColumn<int>("bars");           // worked out by hand: i = 1, 1 + 25 / P, ... <= 25
    QTest::addColumn<ColourList>("colours"); // of the first and the last bar, 3000 i

    using Input = wave::LongitudinalFrameInput;
    const QStringList defaults{"100", "1", "0", "25", "1←"};
    const ColourList ends{3000, 75000};
    QTest::addRow("continuous view, frame 1: 25 bars")
        << longitudinal({}, 2) << 1 << defaults << Input{1, 25, 0, true} << 25 << ends;
    QTest::addRow("continuous view, the stop click's frame at phase 1")
        << longitudinal({}, 2) << 3 << defaults << Input{1, 25, 0, true} << 25 << ends;
    QTest::addRow("continuous view, damping 30 keeps the leftward travel")
        << longitudinal({before(type(Box::Damping, "30"))}, 2) << 3
        << QStringList{"100", "1", "30", "25", "1←"} << Input{1, 25, 30, true} << 25 << ends;
    QTest::addRow("continuous view, damping 30, travelling right")
        << longitudinal({before(type(Box::Damping, "30")), before(click(Control::Direction))}, 2)
        << 3 << QStringList{"100", "1", "30", "25", "0→"} << Input{1, 25, 30, false} << 25 << ends;

    // The particle view copies P into the density box as typed.
    const auto particles = [](const char *count) {
        return fake::Script{before(check(Check::ParticleView)),
                            before(type(Box::ParticleCount, count))};
    };
    QTest::addRow("particle view, P = 3")
        << longitudinal(particles("3"), 2) << 3 << QStringList{"100", "1", "0", "3", "1←"}
        << Input{1, 3, 0, true} << 3 << ColourList{3000, 53000};
    fake::Script typed30 = particles("3.0");
    typed30.push_back(before(click(Control::Direction)));
    QTest::addRow("particle view, P typed as 3.0 is copied as typed")
        << longitudinal(typed30, 2) << 3 << QStringList{"100", "1", "0", "3.0", "0→"}
        << Input{1, 3, 0, false} << 3 << ColourList{3000, 53000};
    QTest::addRow("particle view, P = 0.5: one bar")
        << longitudinal(particles("0.5"), 2) << 3 << QStringList{"100", "1", "0", "0.5", "1←"}
        << Input{1, 0.5, 0, true} << 1 << ColourList{3000, 3000};
    QTest::addRow("particle view, P = 0: one bar")
        << longitudinal(particles("0"), 2) << 3 << QStringList{"100", "1", "0", "0", "1←"}
        << Input{1, 0, 0, true} << 1 << ColourList{3000, 3000};
    QTest::addRow("particle view, P = -2: no bars")
        << longitudinal(particles("-2"), 2) << 3 << QStringList{"100", "1", "0", "-2", "1←"}
        << Input{1, -2, 0, true} << 0 << ColourList{};
    fake::Script fifty = particles("50");
    fifty.push_back(before(type(Box::Damping, "10")));
    QTest::addRow("particle view, P = 50, damping 10: 49 bars")
        << longitudinal(fifty, 2) << 3 << QStringList{"100", "1", "10", "50", "1←"}
        << Input{1, 50, 10, true} << 49 << ends;
    QTest::addRow("particle view, P = 100000000: the band the bars leave")
        << longitudinal(particles("100000000"), 1) << 2
        << QStringList{"100", "1", "0", "100000000", "1←"} << Input{1, 1e8, 0, true} << 0
        << ColourList{};

    // One period is 360 frames: phases 1 to 359, then 0. Speed 6 asks for no pause.
    const fake::Script fast{before(type(Box::Frequency, "6"))};
    const QStringList fastShown{"100", "6", "0", "25", "1←"};
    QTest::addRow("frame 359 at phase 359")
        << longitudinal(fast, 361) << 359 << fastShown << Input{359, 25, 0, true} << 25 << ends;
    QTest::addRow("frame 360 at phase 0")
        << longitudinal(fast, 361) << 360 << fastShown << Input{0, 25, 0, true} << 25 << ends;
    QTest::addRow("frame 361 at phase 1")
        << longitudinal(fast, 361) << 361 << fastShown << Input{1, 25, 0, true} << 25 << ends;

    // The direction counts from the next frame; damping does not force it here.
    const fake::Script turned{afterFrame(1, click(Control::Direction))};
    const fake::Script damped{before(type(Box::Damping, "30"))};
    QTest::addRow("damping 30, turned right after frame 1: frame 1 leftwards")
        << longitudinal(damped, 2, turned) << 1 << QStringList{"100", "1", "30", "25", "1←"}
        << Input{1, 25, 30, true} << 25 << ends;
    QTest::addRow("damping 30, turned right after frame 1: frame 2 rightwards")
        << longitudinal(damped, 2, turned) << 2 << QStringList{"100", "1", "30", "25", "0→"}
        << Input{2, 25, 30, false} << 25 << ends;
    QTest::addRow("damping 30, turned right after frame 1: the stop frame rightwards")
        << longitudinal(damped, 2, turned) << 3 << QStringList{"100", "1", "30", "25", "0→"}
        << Input{1, 25, 30, false} << 25 << ends;

    // The kind is chosen by each click: the stop click's frame follows "纵波" as it is then.
    QTest::addRow("纵波 checked during a transverse run: the stop frame is longitudinal")
        << run({}, 4, {afterFrame(2, check(Check::Longitudinal))}) << 5 << defaults
        << Input{1, 25, 0, true} << 25 << ends;
}

void TestLongitudinalRun::framesDrawn()
{
    QFETCH(fake::Script, script);
    QFETCH(int, frame);
    QFETCH(QStringList, shown);
    QFETCH(wave::LongitudinalFrameInput, drawn);
    QFETCH(int, bars);
    QFETCH(ColourList, colours);

    fake::FakeWindow window;
    window.play(script);
    QVERIFY(int(window.frames.size()) >= frame);
    const fake::Frame &seen = window.frames[std::size_t(frame) - 1];
    QCOMPARE(shownBoxes(seen.state), shown);
    QCOMPARE(qs(seen.state.caption(wave::Caption::RateName)), QStringLiteral("波速"));
    QVERIFY(seen.clears >= 1);
    QCOMPARE(seen.penWidth, 4.0);

    const wave::LongitudinalFrame expected = wave::longitudinalFrame(drawn);
    QCOMPARE(int(seen.surface.strokes.size()), bars);
    VERIFY_STROKES(seen.surface.strokes, expected.bars);
    if (bars > 0) {
        QCOMPARE(seen.surface.strokes.front().colour, colours.front());
        QCOMPARE(seen.surface.strokes.back().colour, colours.back());
    }
    // Every frame draws its band, empty unless the bars lie under a quarter pixel apart.
    QCOMPARE(seen.surface.bands.size(), std::size_t(1));
    const wave::ColourBand &band = seen.surface.bands.front();
    QCOMPARE(band.left, expected.band.left);
    QCOMPARE(band.columnWidth, expected.band.columnWidth);
    QVERIFY(band.columns == expected.band.columns);
}

void TestLongitudinalRun::pauseSpacesTheFrames_data()
{
    QTest::addColumn<fake::Script>("before");
    // Worked out by hand: bars x floor(5 / speed) x 160 µs, at most a second.
    QTest::addColumn<qint64>("pauseMicroseconds");

    const auto speed = [](const char *v) { return fake::Script{before(type(Box::Frequency, v))}; };
    QTest::addRow("speed 1: 25 x 5 steps") << speed("1") << qint64(20'000);
    QTest::addRow("speed 2, shorter than a frame: 25 x 2 steps") << speed("2") << qint64(8'000);
    QTest::addRow("speed 0.25: 25 x 20 steps") << speed("0.25") << qint64(80'000);
    QTest::addRow("speed 0.1: 25 x 50 steps") << speed("0.1") << qint64(200'000);
    QTest::addRow("speed 6: no pause") << speed("6") << qint64(0);
    fake::Script fiftyParticles = speed("0.5");
    fiftyParticles.push_back(before(check(Check::ParticleView)));
    fiftyParticles.push_back(before(type(Box::ParticleCount, "50")));
    QTest::addRow("particle view, P = 50, speed 0.5: 49 x 10 steps")
        << fiftyParticles << qint64(78'400);
    QTest::addRow("speed 0.0001: 25 x 50000 steps, at most a second")
        << speed("0.0001") << qint64(1'000'000);
    QTest::addRow("speed 0.000000000001: at most a second")
        << speed("0.000000000001") << qint64(1'000'000);
    QTest::addRow("speed 0: without end, at most a second") << speed("0") << qint64(1'000'000);
    fake::Script huge{before(check(Check::ParticleView)),
                      before(type(Box::ParticleCount, "100000000"))};
    QTest::addRow("P = 100000000: 96000001 bars, at most a second") << huge << qint64(1'000'000);
}

void TestLongitudinalRun::pauseSpacesTheFrames()
{
    QFETCH(fake::Script, before);
    QFETCH(qint64, pauseMicroseconds);
    const std::chrono::nanoseconds pause = std::chrono::microseconds(pauseMicroseconds);

    fake::FakeWindow window;
    window.play(longitudinal(before, 3));
    QCOMPARE(window.frames.size(), std::size_t(4));
    // The pause comes on top of the frame interval.
    for (std::size_t k = 0; k < 3; ++k) {
        QCOMPARE(window.frames[k].pause.count(), pause.count());
        const auto due = std::chrono::nanoseconds(16'666'667) + pause;
        QCOMPARE(window.frames[k].at.count(), qint64(k) * due.count());
    }
    // The stop click is handled at once and its frame waits for nothing: the click's run is
    // over one frame interval later, however slow the pace.
    const fake::Frame &stop = window.frames.back();
    QCOMPARE(stop.at, window.frames[2].at);
    QCOMPARE(stop.pause.count(), 0);
    QCOMPARE(qs(stop.state.caption(wave::Caption::StartStop)), QStringLiteral("开始"));
    QCOMPARE(window.now - stop.at, wave::FrameSchedule::kFrameInterval);
}

QTEST_APPLESS_MAIN(TestLongitudinalRun)
#include "tst_longitudinalrun.moc"
