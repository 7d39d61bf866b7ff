#include "core/longitudinalframe.h"
#include "core/transverseframe.h"
#include "runscript.h"

#include <QTest>

#include <optional>

using namespace runscript;
using fake::afterFrame;
using fake::at;
using fake::click;
using fake::clickSurface;
using fake::use;
using wave::Tool;

Q_DECLARE_METATYPE(wave::TransverseFrameInput)
Q_DECLARE_METATYPE(fake::Action)

namespace
{

QString caption(const fake::State &state)
{
    return qs(state.caption(wave::Caption::Command1));
}

// The frame a run with the controls as they start up draws at `phase`.
std::vector<wave::Stroke> frameAt(bool longitudinal, double phase)
{
    if (longitudinal)
        return wave::longitudinalFrame({phase, 25, 0, true}).bars;
    return wave::transverseFrame({phase, 1, false, 100, 0});
}

// The strokes of a frame that are not the mark.
std::vector<wave::Stroke> withoutMark(const std::vector<wave::Stroke> &strokes)
{
    std::vector<wave::Stroke> rest;
    for (const wave::Stroke &s : strokes) {
        if (s.colour != wave::kMarkColour)
            rest.push_back(s);
    }
    return rest;
}

// The phases 1, 2, ... up to `last`, wrapping after `period - 1` to 0, then the stop frame's 1.
QList<double> wholePhases(int frames, int period)
{
    QList<double> phases;
    for (int k = 1; k <= frames; ++k)
        phases << double(k % period);
    return phases << 1;
}

} // namespace

// The teacher's tools through the fake window: pause and continue, stepping a frame at a time,
// slow motion, the marked particle, and a paused frame redrawn for a changed parameter.
class TestTools : public QObject
{
    Q_OBJECT
private slots:
    void phasesDrawn_data();
    void phasesDrawn();
    void pauseFreezesAndContinuesAtThePace_data();
    void pauseFreezesAndContinuesAtThePace();
    void slowMotionSign();
    void pausedFrameRedrawn_data();
    void pausedFrameRedrawn();
    void particleAtAClick_data();
    void particleAtAClick();
    void markFollowsTheParticle_data();
    void markFollowsTheParticle();
    void menuItemsAvailable();
};

void TestTools::phasesDrawn_data()
{
    // Every frame shown, the stop frame included, is the run's frame at its phase.
    QTest::addColumn<bool>("longitudinal");
    QTest::addColumn<fake::Script>("script"); // after a click on "开始" at 0
    QTest::addColumn<QList<double>>("phases");

    const auto stopAt = [](int seconds) {
        return at(std::chrono::seconds(seconds), click(Control::Command1));
    };
    const fake::Step pause3 = afterFrame(3, use(Tool::PauseContinue));
    for (const bool longitudinal : {false, true}) {
        const char *kind = longitudinal ? "longitudinal" : "transverse";
        QTest::addRow("%s: step while paused draws the next phase, and stays paused", kind)
            << longitudinal
            << fake::Script{pause3, at(1s, use(Tool::Step)), at(2s, use(Tool::Step)), stopAt(3)}
            << QList<double>{1, 2, 3, 4, 5, 1};
        QTest::addRow("%s: step while running pauses on the frame shown", kind)
            << longitudinal
            << fake::Script{afterFrame(3, use(Tool::Step)), at(1s, use(Tool::Step)), stopAt(2)}
            << QList<double>{1, 2, 3, 4, 1};
        QTest::addRow("%s: stop while paused draws the stop frame at phase 1", kind)
            << longitudinal << fake::Script{pause3, stopAt(1)} << QList<double>{1, 2, 3, 1};
        QTest::addRow("%s: no run going, pause and step do nothing", kind)
            << longitudinal
            << fake::Script{at(-1ms, use(Tool::PauseContinue)), at(-1ms, use(Tool::Step)),
                            afterFrame(3, click(Control::Command1))}
            << QList<double>{1, 2, 3, 1};
        QTest::addRow("%s: slow motion, a quarter phase a frame", kind)
            << longitudinal
            << fake::Script{at(-1ms, use(Tool::SlowMotion)),
                            afterFrame(5, click(Control::Command1))}
            << QList<double>{0.25, 0.5, 0.75, 1, 1.25, 1};
        QTest::addRow("%s: slow motion switched on and off keeps the wave where it is", kind)
            << longitudinal
            << fake::Script{afterFrame(2, use(Tool::SlowMotion)),
                            afterFrame(4, use(Tool::SlowMotion)),
                            afterFrame(6, click(Control::Command1))}
            << QList<double>{1, 2, 2.25, 2.5, 3, 4, 1};
        QTest::addRow("%s: a step in slow motion is a quarter phase", kind)
            << longitudinal
            << fake::Script{at(-1ms, use(Tool::SlowMotion)), afterFrame(2, use(Tool::Step)),
                            at(1s, use(Tool::Step)), stopAt(2)}
            << QList<double>{0.25, 0.5, 0.75, 1};
    }
    // The period's wrap: 361 transverse frames (1 to 360, then 0), 360 longitudinal ones.
    QTest::addRow("transverse: a step from phase 360 wraps to 0")
        << false
        << fake::Script{afterFrame(360, use(Tool::PauseContinue)), at(10s, use(Tool::Step)),
                        at(11s, use(Tool::Step)), stopAt(12)}
        << wholePhases(362, 361);
    QTest::addRow("longitudinal: a step from phase 359 wraps to 0")
        << true
        << fake::Script{afterFrame(359, use(Tool::PauseContinue)), at(20s, use(Tool::Step)),
                        at(21s, use(Tool::Step)), stopAt(22)}
        << wholePhases(361, 360);
    QTest::addRow("transverse: slow motion from 360 to 0 in quarters")
        << false
        << fake::Script{afterFrame(360, use(Tool::SlowMotion)),
                        afterFrame(365, click(Control::Command1))}
        << wholePhases(360, 361).mid(0, 360) + QList<double>{360.25, 360.5, 360.75, 0, 0.25, 1};
}

void TestTools::phasesDrawn()
{
    QFETCH(bool, longitudinal);
    QFETCH(fake::Script, script);
    QFETCH(QList<double>, phases);
    fake::FakeWindow window;
    if (longitudinal)
        script.push_back(before(fake::check(Check::Check1)));
    script.push_back(at(0ms, click(Control::Command1)));
    window.play(script);

    QCOMPARE(int(window.frames.size()), int(phases.size()));
    for (int k = 0; k < phases.size(); ++k) {
        const std::vector<wave::Stroke> &drawn = window.frames[std::size_t(k)].surface.strokes;
        VERIFY_STROKES(drawn, frameAt(longitudinal, phases[k]));
        // In slow motion as at normal speed, every frame moves the wave on.
        if (k > 0 && phases[k] != phases[k - 1])
            QVERIFY(!runscript::difference(drawn, window.frames[std::size_t(k) - 1].surface.strokes)
                         .isEmpty());
    }
    QCOMPARE(caption(window.state), QStringLiteral("开始"));
    QCOMPARE(window.demo.nesting(), 0);
}

void TestTools::pauseFreezesAndContinuesAtThePace_data()
{
    QTest::addColumn<bool>("longitudinal");
    QTest::addRow("transverse") << false;
    QTest::addRow("longitudinal") << true;
}

void TestTools::pauseFreezesAndContinuesAtThePace()
{
    QFETCH(bool, longitudinal);
    fake::Script before;
    if (longitudinal)
        before.push_back(runscript::before(fake::check(Check::Check1)));
    fake::FakeWindow window;
    window.play(run(before, 9,
                    {afterFrame(5, use(Tool::PauseContinue)), at(2s, fake::look()),
                     at(3s, use(Tool::PauseContinue))}));

    // Frozen: nothing drawn between the pause and the continue, the run still going.
    QCOMPARE(int(window.frames.size()), 10);
    QVERIFY(window.frames[5].at >= 3s);
    QCOMPARE(window.looks.size(), std::size_t(1));
    const fake::Look &paused = window.looks.front();
    VERIFY_STROKES(paused.surface.strokes, window.frames[4].surface.strokes);
    QCOMPARE(caption(paused.state), QStringLiteral("停止"));
    QVERIFY(paused.state.isChecked(Check::Check2));
    QVERIFY(window.inputWaits >= 2);
    // It goes on from the frozen phase, at the pace it had, without frames catching up.
    const auto gap = window.frames[2].at - window.frames[1].at;
    for (std::size_t k = 6; k < 9; ++k)
        QCOMPARE(window.frames[k].at - window.frames[k - 1].at, gap);
    VERIFY_STROKES(window.frames[5].surface.strokes, frameAt(longitudinal, 6));
    VERIFY_STROKES(window.frames[9].surface.strokes, frameAt(longitudinal, 1));
}

void TestTools::slowMotionSign()
{
    // Alt+S works with no run going and stays on across runs until switched off.
    fake::FakeWindow window;
    window.play({at(0ms, use(Tool::SlowMotion)), at(1ms, fake::look()),
                 at(2ms, click(Control::Command1)), afterFrame(2, click(Control::Command1)),
                 at(1s, fake::look()), at(2s, use(Tool::SlowMotion)), at(3s, fake::look())});
    QCOMPARE(window.looks.size(), std::size_t(3));
    QVERIFY(window.looks[0].state.slowMotionSign);
    QVERIFY(window.frames[0].state.slowMotionSign);
    QVERIFY(window.looks[1].state.slowMotionSign);
    QVERIFY(!window.looks[2].state.slowMotionSign);
    QVERIFY(!window.demo.inSlowMotion());
}

void TestTools::pausedFrameRedrawn_data()
{
    // Paused after frame 5: what is done at 1 s redraws phase 5 with the new value.
    QTest::addColumn<fake::Action>("action");
    QTest::addColumn<bool>("redrawn");
    QTest::addColumn<wave::TransverseFrameInput>("drawn");
    using Input = wave::TransverseFrameInput;
    QTest::addRow("amplitude down: 99")
        << click(Control::Command4) << true << Input{5, 1, false, 99, 0};
    QTest::addRow("amplitude typed 40")
        << fake::type(Box::Text1, "40") << true << Input{5, 1, false, 40, 0};
    QTest::addRow("frequency up: 1.1")
        << click(Control::Command6) << true << Input{5, 1.1, false, 100, 0};
    QTest::addRow("传播方向: to the right")
        << click(Control::Label7) << true << Input{5, 1, true, 100, 0};
    QTest::addRow("质点 checked: one particle")
        << fake::check(Check::Check4) << true << Input{5, 0.0185, false, 100, 0};
    QTest::addRow("纵波 checked: the same transverse frame, for the next run")
        << fake::check(Check::Check1) << true << Input{5, 1, false, 100, 0};
    QTest::addRow("slow motion switched on: nothing to redraw")
        << use(Tool::SlowMotion) << false << Input{5.25, 1, false, 100, 0};
    QTest::addRow("a look changes nothing") << fake::look() << false << Input{6, 1, false, 100, 0};
}

void TestTools::pausedFrameRedrawn()
{
    QFETCH(fake::Action, action);
    QFETCH(bool, redrawn);
    QFETCH(wave::TransverseFrameInput, drawn);
    fake::FakeWindow window;
    window.play(run({}, 7,
                    {afterFrame(5, use(Tool::PauseContinue)), at(1s, action),
                     at(2s, use(Tool::PauseContinue))}));
    // Frame 6 is the redrawn one, shown at once; or, with nothing to redraw, the next after the
    // continue at 2 s.
    const fake::Frame &frame6 = window.frames[5];
    QCOMPARE(frame6.at, redrawn ? 1s : 2s);
    VERIFY_STROKES(frame6.surface.strokes, wave::transverseFrame(drawn));
    QCOMPARE(caption(frame6.state), QStringLiteral("停止"));
}

void TestTools::particleAtAClick_data()
{
    QTest::addColumn<bool>("longitudinal");
    QTest::addColumn<double>("density"); // f, or the bar count M
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("particle"); // -1: none
    // Continuous transverse view: dots at x = 33, 42, 51, ... 519, 9 pixels apart.
    QTest::addRow("first dot") << false << 1.0 << 33.0 << 0;
    QTest::addRow("second dot, 4 pixels right of it") << false << 1.0 << 46.0 << 1;
    QTest::addRow("last dot") << false << 1.0 << 519.0 << 54;
    QTest::addRow("right of the last dot") << false << 1.0 << 530.0 << -1;
    QTest::addRow("left of the first dot") << false << 1.0 << 27.0 << -1;
    // Particle view, 10 particles: dots at x = 37.4, 86.1, 134.7, ... 48.6 apart.
    QTest::addRow("10 particles, the second") << false << 0.185 << 88.0 << 1;
    QTest::addRow("10 particles, between two dots") << false << 0.185 << 110.0 << -1;
    QTest::addRow("blank frame, density below 1/490") << false << 0.002 << 33.0 << -1;
    // Longitudinal bars at rest at 60, 80, ... 540, 20 pixels apart.
    QTest::addRow("first bar") << true << 25.0 << 62.0 << 0;
    QTest::addRow("25th bar") << true << 25.0 << 536.0 << 24;
    QTest::addRow("between two bars") << true << 25.0 << 70.0 << -1;
    QTest::addRow("3 bars, the second at i = 9.33") << true << 3.0 << 226.0 << 1;
    QTest::addRow("no bars at a negative count") << true << -2.0 << 60.0 << -1;
}

void TestTools::particleAtAClick()
{
    QFETCH(bool, longitudinal);
    QFETCH(double, density);
    QFETCH(double, x);
    QFETCH(int, particle);
    const std::optional<long long> found =
        longitudinal ? wave::longitudinalBarAt(density, x) : wave::transverseDotAt(density, x);
    QCOMPARE(found ? int(*found) : -1, particle);
}

void TestTools::markFollowsTheParticle_data()
{
    // Each frame's marked particle, -1 for none, the stop frame included.
    QTest::addColumn<bool>("longitudinal");
    QTest::addColumn<fake::Script>("script");
    QTest::addColumn<QList<int>>("marks");
    const auto stop = [](int frame) { return afterFrame(frame, click(Control::Command1)); };
    const auto surface = [](int frame, double x) { return afterFrame(frame, clickSurface(x)); };

    QTest::addRow("a click marks the dot, the stop frame shows it")
        << false << fake::Script{surface(2, 42), stop(4)} << QList<int>{-1, -1, 1, 1, 1};
    QTest::addRow("a click on the marked dot clears it")
        << false << fake::Script{surface(1, 42), surface(3, 43), stop(4)}
        << QList<int>{-1, 1, 1, -1, -1};
    QTest::addRow("a click on another dot moves the mark")
        << false << fake::Script{surface(1, 42), surface(2, 519), stop(3)}
        << QList<int>{-1, 1, 54, 54};
    QTest::addRow("a click on an empty part clears it")
        << false << fake::Script{surface(1, 42), surface(2, 600), stop(3)}
        << QList<int>{-1, 1, -1, -1};
    QTest::addRow("清除标记 clears it")
        << false << fake::Script{surface(1, 42), afterFrame(2, use(Tool::ClearMark)), stop(3)}
        << QList<int>{-1, 1, -1, -1};
    QTest::addRow("传播方向 keeps it")
        << false << fake::Script{surface(1, 42), afterFrame(2, click(Control::Label7)), stop(3)}
        << QList<int>{-1, 1, 1, 1};
    QTest::addRow("pause keeps it; a click while paused marks at once")
        << false
        << fake::Script{afterFrame(1, use(Tool::PauseContinue)), at(1s, clickSurface(42)),
                        at(2s, use(Tool::PauseContinue)), stop(3)}
        << QList<int>{-1, 1, 1, 1};
    QTest::addRow("a new run starts without it")
        << false
        << fake::Script{surface(1, 42), stop(2), afterFrame(3, fake::look()),
                        at(5s, click(Control::Command1)), stop(4)}
        << QList<int>{-1, 1, 1, -1, -1};
    QTest::addRow("no run going: a click does nothing")
        << false
        << fake::Script{at(-1ms, clickSurface(42)), stop(1), at(2s, clickSurface(42)),
                        at(3s, click(Control::Command1)), stop(3)}
        << QList<int>{-1, -1, -1, -1};
    QTest::addRow("10 particles, the 10th marked; 5 particles remove it; 10 again leave it off")
        << false
        << fake::Script{before(fake::check(Check::Check4)),
                        before(fake::type(Box::Text5, "10")),
                        surface(1, 475),
                        afterFrame(2, fake::type(Box::Text5, "5")),
                        afterFrame(3, fake::type(Box::Text5, "10")),
                        stop(4)}
        << QList<int>{-1, 9, -1, -1, -1};
    QTest::addRow("longitudinal: a click marks the bar, the stop frame shows it")
        << true << fake::Script{surface(1, 80), stop(3)} << QList<int>{-1, 1, 1, 1};
    QTest::addRow("longitudinal: 5 particles, the last marked; 4 remove it")
        << true
        << fake::Script{before(fake::check(Check::Check4)), before(fake::type(Box::Text5, "5")),
                        surface(1, 460), afterFrame(2, fake::type(Box::Text5, "4")), stop(3)}
        << QList<int>{-1, 4, -1, -1};
}

void TestTools::markFollowsTheParticle()
{
    QFETCH(bool, longitudinal);
    QFETCH(fake::Script, script);
    QFETCH(QList<int>, marks);
    // "开始" is clicked just after what is done before the run.
    if (longitudinal)
        script.push_back(before(fake::check(Check::Check1)));
    script.push_back(at(1ms, click(Control::Command1)));
    fake::FakeWindow window;
    window.play(script);

    QCOMPARE(int(window.frames.size()), int(marks.size()));
    for (int k = 0; k < marks.size(); ++k) {
        const fake::Frame &frame = window.frames[std::size_t(k)];
        const std::vector<wave::Stroke> &strokes = frame.surface.strokes;
        const std::vector<wave::Stroke> particles = withoutMark(strokes);
        const std::size_t markCount = strokes.size() - particles.size();
        QCOMPARE(int(markCount), marks[k] >= 0 ? 1 : 0);
        if (marks[k] < 0)
            continue;
        // Drawn last, over the particle it marks, which moves as the others do.
        const wave::Stroke &mark = strokes.back();
        QCOMPARE(mark.colour, wave::kMarkColour);
        const wave::Stroke &particle = particles[std::size_t(marks[k])];
        QCOMPARE(mark.x, particle.x);
        QCOMPARE(mark.y1, particle.y1);
        QCOMPARE(mark.y2, particle.y2);
        // Wider than the particles, so that the back of the room picks it out; the next frame's
        // particles are drawn with their own pen again.
        QCOMPARE(frame.surface.strokePens.back(), wave::kMarkPenWidth);
        QVERIFY(frame.surface.strokePens.front() < wave::kMarkPenWidth);
        QCOMPARE(frame.penWidth, wave::kWavePenWidth);
        // No particle is ever drawn in the mark's colour.
        QVERIFY(particle.colour != wave::kMarkColour);
    }
}

void TestTools::menuItemsAvailable()
{
    const auto available = [](const fake::FakeWindow &window) {
        QList<bool> items;
        for (const wave::ToolItem &item : wave::kToolItems)
            items << window.demo.isAvailable(item.tool);
        return items;
    };
    // Pause, step, slow motion, copy, clear the mark: with no run going, slow motion and copy.
    const QList<bool> idle{false, false, true, true, false};
    fake::FakeWindow stopped;
    QCOMPARE(available(stopped), idle);
    stopped.play(run({}, 3, {afterFrame(1, clickSurface(42))}));
    QCOMPARE(available(stopped), idle);

    // A run still going when the program ends, a particle marked and the picture copied.
    fake::FakeWindow running;
    running.play({at(0ms, click(Control::Command1)), afterFrame(1, clickSurface(42)),
                  afterFrame(2, use(Tool::CopyPicture))},
                 1s);
    QCOMPARE(available(running), (QList<bool>{true, true, true, true, true}));
    QCOMPARE(running.copies.size(), std::size_t(1));
    VERIFY_STROKES(running.copies.front().strokes, running.frames[1].surface.strokes);
}

QTEST_APPLESS_MAIN(TestTools)
#include "tst_tools.moc"
