#include "core/longitudinalframe.h"
#include "core/phasecounter.h"
#include "core/transverseframe.h"
#include "runscript.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using namespace runscript;
using fake::afterFrame;
using fake::at;
using fake::click;
using fake::clickSurface;
using fake::use;
using wave::Tool;

Q_DECLARE_METATYPE(wave::TransverseFrameInput)
Q_DECLARE_METATYPE(wave::LongitudinalFrameInput)
Q_DECLARE_METATYPE(fake::Action)
Q_DECLARE_METATYPE(wave::Arrow)

namespace
{

QString caption(const fake::State &state)
{
    return qs(state.caption(wave::Caption::StartStop));
}

// The frame a run with the controls as they start up draws at `phase`.
std::vector<wave::Stroke> frameAt(bool longitudinal, double phase)
{
    if (longitudinal)
        return wave::longitudinalFrame({phase, 25, 0, true}).bars;
    return wave::transverseFrame({phase, 1, false, 100, 0});
}

bool isMark(const wave::Stroke &stroke)
{
    return std::find(std::begin(wave::kMarkColours), std::end(wave::kMarkColours), stroke.colour) !=
           std::end(wave::kMarkColours);
}

// The strokes of a frame that are not the mark.
std::vector<wave::Stroke> withoutMark(const std::vector<wave::Stroke> &strokes)
{
    std::vector<wave::Stroke> rest;
    for (const wave::Stroke &s : strokes) {
        if (!isMark(s))
            rest.push_back(s);
    }
    return rest;
}

// A click on the middle of a particle as `strokes` draw it: a dot's centre, or a bar's middle.
fake::Action clickOn(const std::vector<wave::Stroke> &strokes, std::size_t particle)
{
    const wave::Stroke &drawn = strokes.at(particle);
    return clickSurface(drawn.x, (drawn.y1 + drawn.y2) / 2);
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
    void signs_data();
    void signs();
    void pausedFrameRedrawn_data();
    void pausedFrameRedrawn();
    void reversedPhaseDrawsTheSamePicture_data();
    void reversedPhaseDrawsTheSamePicture();
    void reversedWhilePaused_data();
    void reversedWhilePaused();
    void motionTurnsAtCrestAndTrough_data();
    void motionTurnsAtCrestAndTrough();
    void motionArrowBesideTheDot_data();
    void motionArrowBesideTheDot();
    void arrowStrokes_data();
    void arrowStrokes();
    void wavelengthMarker_data();
    void wavelengthMarker();
    void densityMarkers_data();
    void densityMarkers();
    void labelBox_data();
    void labelBox();
    void annotated_data();
    void annotated();
    void particleAtAClick_data();
    void particleAtAClick();
    void denseParticlesAtAClick_data();
    void denseParticlesAtAClick();
    void markFollowsTheParticle_data();
    void markFollowsTheParticle();
    void barMarkStandsOutFromEveryBar();
    void markColourSlots_data();
    void markColourSlots();
    void markClearedFromTheStopFrame_data();
    void markClearedFromTheStopFrame();
    void menuItemsAvailable();
};

void TestTools::phasesDrawn_data()
{
    // Every frame shown, the stop frame included, is the run's frame at its phase.
    QTest::addColumn<bool>("longitudinal");
    QTest::addColumn<fake::Script>("script"); // after a click on "开始" at 0
    QTest::addColumn<QList<double>>("phases");

    const auto stopAt = [](int seconds) {
        return at(std::chrono::seconds(seconds), click(Control::StartStop));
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
                            afterFrame(3, click(Control::StartStop))}
            << QList<double>{1, 2, 3, 1};
        QTest::addRow("%s: slow motion, a quarter phase a frame", kind)
            << longitudinal
            << fake::Script{at(-1ms, use(Tool::SlowMotion)),
                            afterFrame(5, click(Control::StartStop))}
            << QList<double>{0.25, 0.5, 0.75, 1, 1.25, 1};
        QTest::addRow("%s: slow motion switched on and off keeps the wave where it is", kind)
            << longitudinal
            << fake::Script{afterFrame(2, use(Tool::SlowMotion)),
                            afterFrame(4, use(Tool::SlowMotion)),
                            afterFrame(6, click(Control::StartStop))}
            << QList<double>{1, 2, 2.25, 2.5, 3, 4, 1};
        QTest::addRow("%s: a step in slow motion is a quarter phase", kind)
            << longitudinal
            << fake::Script{at(-1ms, use(Tool::SlowMotion)), afterFrame(2, use(Tool::Step)),
                            at(1s, use(Tool::Step)), stopAt(2)}
            << QList<double>{0.25, 0.5, 0.75, 1};
        // A quarter period is 89.5 phases, the nearest quarter phase to a quarter of 2 pi 57.
        QTest::addRow("%s: a quarter period while paused, at once, and still paused", kind)
            << longitudinal
            << fake::Script{pause3, at(1s, use(Tool::QuarterPeriod)),
                            at(2s, use(Tool::PauseContinue)),
                            afterFrame(5, click(Control::StartStop))}
            << QList<double>{1, 2, 3, 92.5, 93, 1};
        QTest::addRow("%s: a quarter period on a moving wave pauses it a quarter period on", kind)
            << longitudinal << fake::Script{afterFrame(3, use(Tool::QuarterPeriod)), stopAt(2)}
            << QList<double>{1, 2, 3, 92.5, 1};
        QTest::addRow("%s: a quarter period in slow motion is the same", kind)
            << longitudinal
            << fake::Script{at(-1ms, use(Tool::SlowMotion)),
                            afterFrame(2, use(Tool::QuarterPeriod)),
                            at(1s, use(Tool::QuarterPeriod)), stopAt(2)}
            << QList<double>{0.25, 0.5, 90, 179.5, 1};
        QTest::addRow("%s: no run going, a quarter period does nothing", kind)
            << longitudinal
            << fake::Script{at(-1ms, use(Tool::QuarterPeriod)),
                            afterFrame(2, click(Control::StartStop))}
            << QList<double>{1, 2, 1};
    }
    // Past the period's wrap, a whole turn less: the same picture as 89.5 phases on.
    QTest::addRow("transverse: a quarter period from 300 wraps by a whole turn")
        << false << fake::Script{afterFrame(300, use(Tool::QuarterPeriod)), stopAt(20)}
        << wholePhases(300, 361).mid(0, 300) +
               QList<double>{300 + wave::kQuarterPeriodPhases - wave::kPhasesPerTurn, 1};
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
                        afterFrame(365, click(Control::StartStop))}
        << wholePhases(360, 361).mid(0, 360) + QList<double>{360.25, 360.5, 360.75, 0, 0.25, 1};
}

void TestTools::phasesDrawn()
{
    QFETCH(bool, longitudinal);
    QFETCH(fake::Script, script);
    QFETCH(QList<double>, phases);
    fake::FakeWindow window;
    if (longitudinal)
        script.push_back(before(fake::check(Check::Longitudinal)));
    script.push_back(at(0ms, click(Control::StartStop)));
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
        before.push_back(runscript::before(fake::check(Check::Longitudinal)));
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
    QVERIFY(paused.state.isChecked(Check::Running));
    QVERIFY(window.inputWaits >= 2);
    // It goes on from the frozen phase, at the pace it had, without frames catching up.
    const auto gap = window.frames[2].at - window.frames[1].at;
    for (std::size_t k = 6; k < 9; ++k)
        QCOMPARE(window.frames[k].at - window.frames[k - 1].at, gap);
    VERIFY_STROKES(window.frames[5].surface.strokes, frameAt(longitudinal, 6));
    VERIFY_STROKES(window.frames[9].surface.strokes, frameAt(longitudinal, 1));
}

void TestTools::signs_data()
{
    // Looks at 1 s, 2 s and 3 s; "开始" is clicked at 0 where the script does not click it.
    QTest::addColumn<fake::Script>("script");
    QTest::addColumn<QList<bool>>("paused");
    QTest::addColumn<QList<bool>>("slowMotion");
    const fake::Script looks{at(1s, fake::look()), at(2s, fake::look()), at(3s, fake::look())};
    const auto with = [&](fake::Script script) {
        script.insert(script.end(), looks.begin(), looks.end());
        return script;
    };
    QTest::addRow("slow motion with no run going, across a run, until switched off")
        << with({at(0ms, use(Tool::SlowMotion)), at(1500ms, click(Control::StartStop)),
                 afterFrame(3, click(Control::StartStop)), at(2500ms, use(Tool::SlowMotion))})
        << QList<bool>{false, false, false} << QList<bool>{true, true, false};
    QTest::addRow("paused, continued, paused again and stopped")
        << with({at(0ms, click(Control::StartStop)), afterFrame(2, use(Tool::PauseContinue)),
                 at(1500ms, use(Tool::PauseContinue)), at(1700ms, use(Tool::PauseContinue)),
                 at(2500ms, click(Control::StartStop))})
        << QList<bool>{true, true, false} << QList<bool>{false, false, false};
    QTest::addRow("a step pauses; both signs at once")
        << with({at(0ms, click(Control::StartStop)), afterFrame(2, use(Tool::Step)),
                 at(1500ms, use(Tool::SlowMotion)), at(2500ms, click(Control::StartStop))})
        << QList<bool>{true, true, false} << QList<bool>{false, true, true};
    QTest::addRow("pausing with no run going shows nothing")
        << with({at(0ms, use(Tool::PauseContinue)), at(1500ms, use(Tool::Step))})
        << QList<bool>{false, false, false} << QList<bool>{false, false, false};
}

void TestTools::signs()
{
    QFETCH(fake::Script, script);
    QFETCH(QList<bool>, paused);
    QFETCH(QList<bool>, slowMotion);
    fake::FakeWindow window;
    window.play(script);
    QCOMPARE(window.looks.size(), std::size_t(3));
    for (std::size_t k = 0; k < 3; ++k) {
        QCOMPARE(window.looks[k].state.shows(wave::Sign::Paused), paused[int(k)]);
        QCOMPARE(window.looks[k].state.shows(wave::Sign::SlowMotion), slowMotion[int(k)]);
    }
    // Both signs stand in the free corner right of the bars' reach, one above the other.
    const wave::Rect &p = wave::signItem(wave::Sign::Paused).place;
    const wave::Rect &s = wave::signItem(wave::Sign::SlowMotion).place;
    QVERIFY(p.left >= 583 && s.left >= 583 && p.top + p.height <= s.top);
}

void TestTools::pausedFrameRedrawn_data()
{
    // Paused after frame 5: what is done at 1 s redraws phase 5 with the new value.
    QTest::addColumn<fake::Action>("action");
    QTest::addColumn<bool>("redrawn");
    QTest::addColumn<wave::TransverseFrameInput>("drawn");
    using Input = wave::TransverseFrameInput;
    QTest::addRow("amplitude down: 99")
        << click(Control::AmplitudeDown) << true << Input{5, 1, false, 99, 0};
    QTest::addRow("amplitude typed 40")
        << fake::type(Box::Amplitude, "40") << true << Input{5, 1, false, 40, 0};
    QTest::addRow("frequency up: 1.1")
        << click(Control::FrequencyUp) << true << Input{5, 1.1, false, 100, 0};
    QTest::addRow("传播方向: the same picture, travelling to the right")
        << click(Control::Direction) << true << Input{wave::reversedPhase(5), 1, true, 100, 0};
    QTest::addRow("质点 checked: one particle")
        << fake::check(Check::ParticleView) << true << Input{5, 0.0185, false, 100, 0};
    QTest::addRow("纵波 checked: the same transverse frame, for the next run")
        << fake::check(Check::Longitudinal) << true << Input{5, 1, false, 100, 0};
    QTest::addRow("slow motion switched on: nothing to redraw")
        << use(Tool::SlowMotion) << false << Input{5.25, 1, false, 100, 0};
    QTest::addRow("a look changes nothing") << fake::look() << false << Input{6, 1, false, 100, 0};
}

void TestTools::pausedFrameRedrawn()
{
    QFETCH(fake::Action, action);
    QFETCH(bool, redrawn);
    QFETCH(wave::TransverseFrameInput, drawn);
    // Done while paused, or in the wait of the frame the pause came in, before the paused run
    // waits for input.
    for (const bool inTheFramesWait : {false, true}) {
        fake::FakeWindow window;
        window.play(run({}, 7,
                        {afterFrame(5, use(Tool::PauseContinue)),
                         inTheFramesWait ? afterFrame(5, action) : at(1s, action),
                         at(2s, use(Tool::PauseContinue))}));
        // Frame 6 is the redrawn one, shown at once (as frame 5's wait ends); or, with nothing
        // to redraw, the next after the continue at 2 s.
        const fake::Frame &frame6 = window.frames[5];
        const fake::nanoseconds doneAt =
            inTheFramesWait ? window.frames[4].at + wave::FrameSchedule::kFrameInterval
                            : fake::nanoseconds(1s);
        QCOMPARE(frame6.at, redrawn ? doneAt : 2s);
        VERIFY_STROKES(frame6.surface.strokes, wave::transverseFrame(drawn));
        QCOMPARE(caption(frame6.state), QStringLiteral("停止"));
    }
}

namespace
{

// The first difference between two frames' strokes beyond what single precision rounds, or
// nothing.
QString pictureDifference(const std::vector<wave::Stroke> &drawn,
                          const std::vector<wave::Stroke> &expected)
{
    if (drawn.size() != expected.size())
        return QStringLiteral("%1 strokes, not %2").arg(drawn.size()).arg(expected.size());
    constexpr float kRounding = 1e-3f;
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const wave::Stroke &a = drawn[k], &b = expected[k];
        if (std::fabs(a.x - b.x) > kRounding || std::fabs(a.y1 - b.y1) > kRounding ||
            std::fabs(a.y2 - b.y2) > kRounding || a.colour != b.colour)
            return QStringLiteral("stroke %1 at %2, %3, not at %4, %5")
                .arg(k)
                .arg(a.x)
                .arg(a.y1)
                .arg(b.x)
                .arg(b.y1);
    }
    return {};
}

} // namespace

void TestTools::reversedPhaseDrawsTheSamePicture_data()
{
    // A frame at the phase, and one travelling the other way at the reversed phase, for each
    // direction: the same dots or bars in the same places.
    QTest::addColumn<double>("phase");
    QTest::addColumn<wave::TransverseFrameInput>("dots");
    QTest::addColumn<wave::LongitudinalFrameInput>("bars");
    const wave::TransverseFrameInput plain{0, 1, false, 100, 0}, damped{0, 3.7, false, 60, 20},
        particles{0, 0.185, false, 100, 0};
    const wave::LongitudinalFrameInput row{0, 25, 0, true}, shifted{0, 7, 30, true};
    for (const double phase : {0.0, 1.0, 5.0, 179.25, 358.0, 358.5, 360.75})
        QTest::addRow("phase %g", phase) << phase << plain << row;
    QTest::addRow("damped, frequency 3.7") << 42.0 << damped << shifted;
    QTest::addRow("particle view") << 300.5 << particles << row;
}

void TestTools::reversedPhaseDrawsTheSamePicture()
{
    QFETCH(double, phase);
    QFETCH(wave::TransverseFrameInput, dots);
    QFETCH(wave::LongitudinalFrameInput, bars);
    const double reversed = wave::reversedPhase(phase);
    QVERIFY(reversed >= 0 && reversed < wave::kPhasesPerTurn);
    // Reversed twice, the phase is where it was, or a whole turn from it.
    QVERIFY(std::fabs(std::remainder(wave::reversedPhase(reversed) - phase, wave::kPhasesPerTurn)) <
            1e-9);
    for (const bool towardsRight : {false, true}) {
        wave::TransverseFrameInput before = dots, after = dots;
        before.phase = phase;
        before.towardsRight = towardsRight;
        after.phase = reversed;
        after.towardsRight = !towardsRight;
        QString why =
            pictureDifference(wave::transverseFrame(after), wave::transverseFrame(before));
        QVERIFY2(why.isEmpty(), qPrintable(why));

        wave::LongitudinalFrameInput left = bars, right = bars;
        left.phase = phase;
        left.towardsLeft = towardsRight;
        right.phase = reversed;
        right.towardsLeft = !towardsRight;
        why = pictureDifference(wave::longitudinalFrame(right).bars,
                                wave::longitudinalFrame(left).bars);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }
}

void TestTools::reversedWhilePaused_data()
{
    // Paused after frame 5, "传播方向" at 1 s, then `then` at 2 s: frame 6 is the paused picture
    // redrawn with the arrow turned, frame 7 the wave moved on from it, the other way.
    QTest::addColumn<bool>("longitudinal");
    QTest::addColumn<fake::Action>("then");
    QTest::addColumn<QString>("damping");
    QTest::addColumn<double>("phase7");
    const double onwards = std::floor(wave::reversedPhase(5)) + 1;
    for (const bool longitudinal : {false, true}) {
        const char *kind = longitudinal ? "longitudinal" : "transverse";
        QTest::addRow("%s, continued", kind)
            << longitudinal << use(Tool::PauseContinue) << "0" << onwards;
        QTest::addRow("%s, stepped", kind) << longitudinal << use(Tool::Step) << "0" << onwards;
    }
    // A damped transverse wave goes on to the right whatever the arrow said: nothing to reverse.
    QTest::addRow("transverse, damped") << false << use(Tool::PauseContinue) << "30" << 6.0;
    // Damping does not force the bars' direction.
    QTest::addRow("longitudinal, damped") << true << use(Tool::PauseContinue) << "30" << onwards;
}

void TestTools::reversedWhilePaused()
{
    QFETCH(bool, longitudinal);
    QFETCH(fake::Action, then);
    QFETCH(QString, damping);
    QFETCH(double, phase7);
    fake::Script before{runscript::before(fake::type(Box::Damping, damping.toStdString()))};
    if (longitudinal)
        before.push_back(runscript::before(fake::check(Check::Longitudinal)));
    fake::FakeWindow window;
    window.play(run(before, 7,
                    {afterFrame(5, use(Tool::PauseContinue)), at(1s, click(Control::Direction)),
                     at(2s, then)}));
    QCOMPARE(window.frames.size(), std::size_t(8));
    const fake::Frame &paused = window.frames[4], &turned = window.frames[5],
                      &moved = window.frames[6];
    QCOMPARE(turned.at, fake::nanoseconds(1s));
    const QString why = pictureDifference(turned.surface.strokes, paused.surface.strokes);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    const bool forcedRight = !longitudinal && damping != "0";
    QCOMPARE(turned.state.tag != paused.state.tag, !forcedRight);
    const bool towardsRight = turned.state.tag == "0";
    const double d = damping.toDouble();
    if (longitudinal)
        VERIFY_STROKES(moved.surface.strokes,
                       wave::longitudinalFrame({phase7, 25, d, !towardsRight}).bars);
    else
        VERIFY_STROKES(moved.surface.strokes,
                       wave::transverseFrame({phase7, 1, towardsRight, 100, d}));
}

void TestTools::motionTurnsAtCrestAndTrough_data()
{
    // Which way a particle moves from the frame at `phase` to the next one: 1 up (right), -1
    // down (left). The first dot (i = 1) travelling left has u = 1 + t: its crest is nearest the
    // frame at t = 89 (u = 90, 57 pi / 2 = 89.5), its trough nearest t = 268 (u = 269).
    QTest::addColumn<bool>("longitudinal");
    QTest::addColumn<bool>("towardsRight");
    QTest::addColumn<int>("particle");
    QTest::addColumn<double>("phase");
    QTest::addColumn<double>("next");
    QTest::addColumn<int>("motion");
    QTest::addRow("dot 0, rising to the crest") << false << false << 0 << 88.0 << 89.0 << 1;
    QTest::addRow("dot 0, at the crest: falls") << false << false << 0 << 89.0 << 90.0 << -1;
    QTest::addRow("dot 0, falling to the trough") << false << false << 0 << 267.0 << 268.0 << -1;
    QTest::addRow("dot 0, at the trough: rises") << false << false << 0 << 268.0 << 269.0 << 1;
    // Slow motion: the next frame a quarter on. The frame at u = 89.5 is the nearest to the crest
    // at 89.54 on the quarter grid.
    QTest::addRow("dot 0, slow, before the crest") << false << false << 0 << 88.25 << 88.5 << 1;
    QTest::addRow("dot 0, slow, at the crest") << false << false << 0 << 88.5 << 88.75 << -1;
    // Travelling right, u = i - t: the same dot at the same phase moves the other way.
    QTest::addRow("dot 0 travelling right") << false << true << 0 << 88.0 << 89.0 << -1;
    // Dot 10, i = 91: u = 91 + t, crest nearest t = 358 - 91 - ... (u = 449 = 90 + 359 - 0.1).
    QTest::addRow("dot 10 before its crest") << false << false << 10 << 356.0 << 357.0 << 1;
    QTest::addRow("dot 10 at its crest") << false << false << 10 << 357.0 << 358.0 << -1;
    // Bar 0 (i = 1, swing factor 1) travelling left: u = t + 14, crest nearest t = 76.
    QTest::addRow("bar 0 right to its farthest") << true << false << 0 << 75.0 << 76.0 << 1;
    QTest::addRow("bar 0 at its farthest right: back") << true << false << 0 << 76.0 << 77.0 << -1;
    // Bar 12 (i = 13): its swing factor cos(0.2456 x 12) is negative, so its sine's crest is
    // its farthest left: u = t + 182, nearest t = 266.
    QTest::addRow("bar 12 left to its farthest") << true << false << 12 << 265.0 << 266.0 << -1;
    QTest::addRow("bar 12 at its farthest left: back")
        << true << false << 12 << 266.0 << 267.0 << 1;
    QTest::addRow("no bar 25") << true << false << 25 << 75.0 << 76.0 << 0;
    QTest::addRow("no dot 55") << false << false << 55 << 88.0 << 89.0 << 0;
}

void TestTools::motionTurnsAtCrestAndTrough()
{
    QFETCH(bool, longitudinal);
    QFETCH(bool, towardsRight);
    QFETCH(int, particle);
    QFETCH(double, phase);
    QFETCH(double, next);
    QFETCH(int, motion);
    if (longitudinal) {
        const wave::LongitudinalFrameInput in{phase, 25, 0, !towardsRight};
        QCOMPARE(wave::longitudinalMotion(in, particle, next), motion);
        const std::optional<wave::Arrow> arrow = wave::longitudinalMotionArrow(in, particle, next);
        QCOMPARE(bool(arrow), motion != 0);
        if (!arrow)
            return;
        // Level, pointing the way the bar moves, across the bar's own x below the bars.
        QCOMPARE(arrow->tail.y, arrow->tip.y);
        QCOMPARE(arrow->tip.x > arrow->tail.x ? 1 : -1, motion);
        const double x = wave::longitudinalFrame(in).bars[std::size_t(particle)].x;
        QVERIFY(std::fabs((arrow->tail.x + arrow->tip.x) / 2 - x) < 1e-3);
        QVERIFY(arrow->tip.y > 253 + 27);
    } else {
        const wave::TransverseFrameInput in{phase, 1, towardsRight, 100, 0};
        QCOMPARE(wave::transverseMotion(in, particle, next), motion);
        const std::vector<wave::Drawn> dots =
            wave::drawnWith(wave::transverseFrame(in), wave::kWavePenWidth);
        const std::optional<wave::Arrow> arrow =
            wave::transverseMotionArrow(in, particle, next, dots);
        QCOMPARE(bool(arrow), motion != 0);
        if (!arrow)
            return;
        // Upright, pointing up (to smaller y) for a dot that rises.
        QCOMPARE(arrow->tail.x, arrow->tip.x);
        QCOMPARE(arrow->tip.y < arrow->tail.y ? 1 : -1, motion);
    }
}

void TestTools::motionArrowBesideTheDot_data()
{
    // Where the arrow of a marked dot goes, whatever the curve round it: upright in the dot's
    // column, clear of every dot drawn and of the mark, and as near as that allows.
    QTest::addColumn<wave::TransverseFrameInput>("in");
    QTest::addColumn<int>("dot");
    QTest::addColumn<double>("farthest"); // from the dot's centre to the arrow's near end
    using Input = wave::TransverseFrameInput;
    QTest::addRow("at the defaults, at a crest") << Input{89, 1, false, 100, 0} << 0 << 8.0;
    QTest::addRow("at the defaults, on the steepest slope")
        << Input{0, 1, false, 100, 0} << 20 << 8.0;
    QTest::addRow("frequency 5, on the steepest slope")
        << Input{50, 5, false, 100, 0} << 60 << 30.0;
    QTest::addRow("frequency 5, damped") << Input{50, 5, true, 100, 40} << 100 << 30.0;
    QTest::addRow("particle view, 10 particles") << Input{7, 0.185, false, 100, 0} << 4 << 8.0;
    // Rising near the surface's top, where no arrow fits above: it goes below the dot instead.
    QTest::addRow("amplitude 150, rising at the top") << Input{88, 1, false, 150, 0} << 0 << 8.0;
    QTest::addRow("dense: frequency 100") << Input{20, 100, false, 100, 0} << 2000 << 20.0;
}

void TestTools::motionArrowBesideTheDot()
{
    QFETCH(wave::TransverseFrameInput, in);
    QFETCH(int, dot);
    QFETCH(double, farthest);
    const std::optional<wave::Stroke> mark = wave::transverseMark(in, dot, wave::kMarkColours[0]);
    QVERIFY(mark);
    std::vector<wave::Drawn> drawn =
        wave::drawnWith(wave::transverseFrame(in), wave::kWavePenWidth);
    drawn.push_back({*mark, wave::kMarkPenWidth});
    const std::optional<wave::Arrow> arrow =
        wave::transverseMotionArrow(in, dot, in.phase + 1, drawn);
    QVERIFY(arrow);
    QVERIFY(std::fabs(arrow->tail.x - double(mark->x)) < 1e-3);
    // Pointing up (to smaller y) for a dot that rises, on whichever side it is.
    QCOMPARE(arrow->tip.y < arrow->tail.y ? 1 : -1, wave::transverseMotion(in, dot, in.phase + 1));
    // No line of the arrow touches a dot or the mark, as their pens draw them.
    for (const wave::Stroke &line : wave::arrowStrokes(*arrow, false, mark->colour)) {
        for (const wave::Drawn &d : drawn) {
            const double dx = double(line.x) - d.stroke.x;
            const double dy = std::max({0.0, double(std::min(line.y1, line.y2)) - d.stroke.y2,
                                        double(d.stroke.y1) - std::max(line.y1, line.y2)});
            QVERIFY(std::hypot(dx, dy) > (wave::kArrowPenWidth + d.penWidth) / 2);
        }
    }
    // On the surface, above the controls.
    QVERIFY(std::min(arrow->tail.y, arrow->tip.y) >= 0);
    QVERIFY(std::max(arrow->tail.y, arrow->tip.y) < 300);
    const double nearEnd =
        std::min(std::fabs(arrow->tail.y - mark->y1), std::fabs(arrow->tip.y - mark->y1));
    QVERIFY2(nearEnd <= farthest, qPrintable(QString::number(nearEnd)));
    // The arrow's strokes lie where the arrow is, in the mark's colour.
    for (const wave::Stroke &s : wave::arrowStrokes(*arrow, false, mark->colour)) {
        QCOMPARE(s.colour, mark->colour);
        QVERIFY(std::fabs(double(s.x) - mark->x) <= wave::kArrowHeadHalfWidth + 1e-3);
    }
}

void TestTools::arrowStrokes_data()
{
    // An arrow's lines as strokes: a vertical line one stroke, any other dots close enough for
    // the pen to join; the heads at the tip, and at both ends for a double arrow.
    QTest::addColumn<wave::Arrow>("arrow");
    QTest::addColumn<bool>("bothEnds");
    QTest::addRow("upright, pointing up") << wave::Arrow{{100, 120}, {100, 100}} << false;
    QTest::addRow("level, pointing left") << wave::Arrow{{300, 50}, {280, 50}} << false;
    QTest::addRow("level, both ends, a wavelength") << wave::Arrow{{40, 30}, {398, 30}} << true;
}

void TestTools::arrowStrokes()
{
    QFETCH(wave::Arrow, arrow);
    QFETCH(bool, bothEnds);
    const std::vector<wave::Stroke> strokes = wave::arrowStrokes(arrow, bothEnds, 7);
    // Every point of the shaft within half a pen of a stroke; nothing beyond the heads.
    const auto covered = [&](double x, double y) {
        return std::any_of(strokes.begin(), strokes.end(), [&](const wave::Stroke &s) {
            const double nearestY =
                std::clamp(y, double(std::min(s.y1, s.y2)), double(std::max(s.y1, s.y2)));
            return std::hypot(double(s.x) - x, nearestY - y) <= wave::kArrowPenWidth / 2;
        });
    };
    for (double along = 0; along <= 1; along += 0.01) {
        QVERIFY(covered(arrow.tail.x + along * (arrow.tip.x - arrow.tail.x),
                        arrow.tail.y + along * (arrow.tip.y - arrow.tail.y)));
    }
    // A head: the two ends of its lines, a head's length back from the end and to either side.
    const auto headAt = [&](wave::Point end, wave::Point from) {
        const double length = std::hypot(end.x - from.x, end.y - from.y);
        const double ux = (end.x - from.x) / length, uy = (end.y - from.y) / length;
        const double bx = end.x - ux * wave::kArrowHeadLength,
                     by = end.y - uy * wave::kArrowHeadLength;
        return covered(bx - uy * wave::kArrowHeadHalfWidth, by + ux * wave::kArrowHeadHalfWidth) &&
               covered(bx + uy * wave::kArrowHeadHalfWidth, by - ux * wave::kArrowHeadHalfWidth);
    };
    QVERIFY(headAt(arrow.tip, arrow.tail));
    QCOMPARE(headAt(arrow.tail, arrow.tip), bothEnds);
    for (const wave::Stroke &s : strokes)
        QCOMPARE(s.colour, wave::ColourValue(7));
}

void TestTools::wavelengthMarker_data()
{
    QTest::addColumn<wave::TransverseFrameInput>("in");
    QTest::addColumn<bool>("marked");
    using Input = wave::TransverseFrameInput;
    // The dots span 486 pixels at frequency 1: the first trough must lie in the first 128, as it
    // does at i = 268.6 - t to the left, 268.6 + t a turn on to the right.
    QTest::addRow("defaults, phase 200") << Input{200, 1, false, 100, 0} << true;
    QTest::addRow("travelling right, phase 150") << Input{150, 1, true, 100, 0} << true;
    QTest::addRow("frequency 3") << Input{37, 3, false, 100, 0} << true;
    QTest::addRow("frequency 5, travelling right") << Input{250.5, 5, true, 60, 0} << true;
    QTest::addRow("damped") << Input{150, 1, true, 100, 40} << true;
    QTest::addRow("a small amplitude: λ below the arrow") << Input{10, 2, false, 8, 0} << true;
    QTest::addRow("a negative amplitude") << Input{10, 2, false, -100, 0} << true;
    QTest::addRow("particle view, 50 particles") << Input{200, 0.925, false, 100, 0} << true;
    // A wavelength of 2 pi 57 / f pixels: wider than the 490 the dots span, or too narrow.
    QTest::addRow("defaults, phase 1: none fits") << Input{1, 1, false, 100, 0} << false;
    QTest::addRow("frequency 0.5: no whole wavelength") << Input{1, 0.5, false, 100, 0} << false;
    QTest::addRow("particle view, 10 particles: none") << Input{1, 0.185, false, 100, 0} << false;
    QTest::addRow("frequency 50: too narrow") << Input{1, 50, false, 100, 0} << false;
    QTest::addRow("flat") << Input{1, 1, false, 0, 0} << false;
}

void TestTools::wavelengthMarker()
{
    // The arrow's ends are neighbouring troughs of the curve drawn, one wavelength apart, the
    // first such pair from the left within the dots; it lies level below them, "λ" at its middle
    // between it and the crest, or below it.
    QFETCH(wave::TransverseFrameInput, in);
    QFETCH(bool, marked);
    const std::optional<wave::WavelengthMarker> marker = wave::transverseWavelength(in);
    QCOMPARE(bool(marker), marked);
    if (!marker)
        return;
    const std::vector<wave::Stroke> dots = wave::transverseFrame(in);
    const double first = dots.front().x, last = dots.back().x;
    const wave::Arrow &arrow = marker->arrow;
    const double wavelength = wave::kPhasesPerTurn / in.density;
    QVERIFY(std::fabs(arrow.tip.x - arrow.tail.x - wavelength) < 1e-6);
    QVERIFY(arrow.tail.x >= first && arrow.tip.x <= last);
    QVERIFY(arrow.tail.x - wavelength < first); // the first that fits
    QCOMPARE(arrow.tail.y, arrow.tip.y);
    // The curve drawn, continued between the dots: y at x, undamped, and its lowest point on a
    // fine grid round each end.
    const auto sine = [&](double x) {
        const double i = (x - 32) * in.density;
        const double u = in.towardsRight ? i - in.phase : i + in.phase;
        return -in.amplitude * std::sin(u / 57);
    };
    for (const double end : {arrow.tail.x, arrow.tip.x}) {
        for (double dx = -wavelength / 8; dx <= wavelength / 8; dx += wavelength / 400)
            QVERIFY(sine(end) >= sine(end + dx) - 1e-9);
    }
    // Below both troughs' dots and clear of them; the label at the middle, its box clear of the
    // curve there.
    const auto curveY = [&](double x) {
        const double i = (x - 32) * in.density;
        const double k = 1 - (in.damping * i) / (i + in.damping * std::floor(490 * in.density));
        return 153 + k * sine(x);
    };
    QVERIFY(arrow.tail.y - wave::kArrowHeadHalfWidth - wave::kArrowPenWidth >
            std::max(curveY(arrow.tail.x), curveY(arrow.tip.x)) + wave::kWavePenWidth / 2);
    const double middle = (arrow.tail.x + arrow.tip.x) / 2;
    QCOMPARE(marker->label.x, middle);
    const wave::LabelBox box =
        wave::labelBox({wave::text(wave::TextId::Wavelength), marker->label, 0});
    QVERIFY(box.top > curveY(middle) + wave::kWavePenWidth / 2);
    // Above the controls.
    QVERIFY(std::max(box.top + box.height, arrow.tail.y + wave::kArrowHeadHalfWidth) < 300);
    // Clear of the arrow's heads, below it or above.
    const double headReach = wave::kArrowHeadHalfWidth + wave::kArrowPenWidth / 2;
    QVERIFY(box.top > arrow.tail.y + headReach || box.top + box.height < arrow.tail.y - headReach);
}

void TestTools::densityMarkers_data()
{
    // The bars drawn one by one: "密" over the narrowest gap between neighbours, "疏" over the
    // widest, below the bars and above the controls.
    QTest::addColumn<wave::LongitudinalFrameInput>("in");
    QTest::addColumn<bool>("marked");
    using Input = wave::LongitudinalFrameInput;
    QTest::addRow("defaults, phase 1") << Input{1, 25, 0, true} << true;
    QTest::addRow("phase 200, to the right") << Input{200, 25, 0, false} << true;
    QTest::addRow("damping 30") << Input{77.25, 25, 30, true} << true;
    QTest::addRow("particle view, 7 bars") << Input{120, 7, 0, true} << true;
    QTest::addRow("particle view, 3 bars") << Input{40, 3, 0, true} << true;
    QTest::addRow("particle view, 2 bars: none") << Input{40, 2, 0, true} << false;
    QTest::addRow("dense, a band: none") << Input{40, 5000, 0, true} << false;
}

void TestTools::densityMarkers()
{
    QFETCH(wave::LongitudinalFrameInput, in);
    QFETCH(bool, marked);
    const std::vector<wave::Stroke> bars = wave::longitudinalFrame(in).bars;
    const std::optional<wave::DensityMarkers> markers = wave::longitudinalDensity(bars);
    QCOMPARE(bool(markers), marked);
    if (!markers)
        return;
    QList<double> gaps;
    for (std::size_t k = 0; k + 1 < bars.size(); ++k)
        gaps << double(bars[k + 1].x) - bars[k].x;
    const auto gapAt = [&](double x) {
        for (std::size_t k = 0; k + 1 < bars.size(); ++k) {
            if (std::fabs((double(bars[k].x) + bars[k + 1].x) / 2 - x) < 1e-4)
                return gaps[int(k)];
        }
        return -1.0;
    };
    QCOMPARE(gapAt(markers->compression.x), *std::min_element(gaps.begin(), gaps.end()));
    QCOMPARE(gapAt(markers->rarefaction.x), *std::max_element(gaps.begin(), gaps.end()));
    for (const wave::Point &at : {markers->compression, markers->rarefaction}) {
        const wave::LabelBox box = wave::labelBox({wave::text(wave::TextId::Compression), at, 0});
        QVERIFY(box.top > 253 + wave::kWavePenWidth / 2);
        QVERIFY(box.top + box.height < 300);
    }
}

void TestTools::labelBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QList<double>>("box"); // left, top, width, height
    QTest::addRow("λ") << "λ" << 100.0 << 50.0 << QList<double>{87.5, 37.5, 25, 25};
    QTest::addRow("密") << "密" << 300.0 << 273.0 << QList<double>{287.5, 260.5, 25, 25};
    QTest::addRow("four characters")
        << "y－位移" << 0.0 << 0.0 << QList<double>{-50, -12.5, 100, 25};
}

void TestTools::labelBox()
{
    QFETCH(QString, text);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QList<double>, box);
    const QByteArray utf8 = text.toUtf8();
    const wave::LabelBox drawn =
        wave::labelBox({std::string_view(utf8.constData(), std::size_t(utf8.size())), {x, y}, 0});
    QCOMPARE((QList<double>{drawn.left, drawn.top, drawn.width, drawn.height}), box);
}

void TestTools::annotated_data()
{
    // 标注 switched on during a run, looked at, off again: what the frames draw, and the axes'
    // captions.
    QTest::addColumn<bool>("longitudinal");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("captions"); // while on: the vertical and horizontal axis
    QTest::addRow("transverse") << false << QStringList{"λ"} << QStringList{"y－位移", "x－位置"};
    QTest::addRow("longitudinal") << true << QStringList{"密", "疏"}
                                  << QStringList{"X－波的振幅", "T－时间"};
}

void TestTools::annotated()
{
    QFETCH(bool, longitudinal);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, captions);
    // At frequency 2 a whole wavelength always fits; the speed does not change the bars.
    fake::Script before{runscript::before(fake::type(Box::Frequency, "2"))};
    if (longitudinal)
        before.push_back(runscript::before(fake::check(Check::Longitudinal)));
    const auto frameAt = [&](double phase) {
        if (longitudinal)
            return wave::longitudinalFrame({phase, 25, 0, true}).bars;
        return wave::transverseFrame({phase, 2, false, 100, 0});
    };
    fake::FakeWindow window;
    window.play(run(before, 6,
                    {afterFrame(2, use(Tool::Annotate)), afterFrame(4, fake::look()),
                     afterFrame(4, use(Tool::Annotate)), afterFrame(5, fake::look()),
                     at(2s, use(Tool::Annotate)), at(3s, fake::look()), at(4s, use(Tool::Annotate)),
                     at(5s, fake::look())}));
    const auto shownLabels = [](const fake::Surface &surface) {
        QStringList texts;
        for (const wave::SurfaceLabel &label : surface.labels)
            texts << QString::fromUtf8(label.text.data(), int(label.text.size()));
        return texts;
    };
    const auto axisCaptions = [](const fake::State &state) {
        return QStringList{qs(state.caption(wave::Caption::VerticalAxis)),
                           qs(state.caption(wave::Caption::HorizontalAxis))};
    };
    const QStringList original{"X－波的振幅", "T－时间"};
    // Frames 3 and 4 annotated, the others as without the tool.
    for (std::size_t k = 0; k < window.frames.size(); ++k) {
        const fake::Frame &frame = window.frames[k];
        const bool on = k == 2 || k == 3;
        QCOMPARE(shownLabels(frame.surface), on ? labels : QStringList());
        if (!on) {
            const bool stopFrame = k + 1 == window.frames.size();
            VERIFY_STROKES(frame.surface.strokes, frameAt(stopFrame ? 1 : double(k + 1)));
        }
        QCOMPARE(axisCaptions(frame.state), on ? captions : original);
    }
    // The λ arrow in the annotations' colour, over the dots.
    if (!longitudinal) {
        const fake::Frame &on = window.frames[2];
        QVERIFY(
            std::any_of(on.surface.strokes.begin(), on.surface.strokes.end(),
                        [](const wave::Stroke &s) { return s.colour == wave::kAnnotationColour; }));
    }
    // Switched on once stopped, the stop frame is drawn again with it, and off without.
    QCOMPARE(window.looks.size(), std::size_t(4));
    QCOMPARE(shownLabels(window.looks[2].surface), labels);
    QCOMPARE(axisCaptions(window.looks[2].state), captions);
    QCOMPARE(shownLabels(window.looks[3].surface), QStringList());
    VERIFY_STROKES(window.looks[3].surface.strokes, frameAt(1));
    QCOMPARE(axisCaptions(window.looks[3].state), original);
}

void TestTools::particleAtAClick_data()
{
    // What a click at (x, y) on a frame finds: the particle drawn nearest, within a few pixels of
    // where the frame draws it, whatever its rest position.
    QTest::addColumn<bool>("longitudinal");
    QTest::addColumn<wave::TransverseFrameInput>("transverse");
    QTest::addColumn<wave::LongitudinalFrameInput>("bars");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("particle"); // -1: none
    const wave::LongitudinalFrameInput noBars{};

    // Dots at x = 33, 42, 51, ... 519, 9 pixels apart, on the curve of phase 30.
    const wave::TransverseFrameInput wave30{30, 1, false, 100, 0};
    const std::vector<wave::Stroke> dots = wave::transverseFrame(wave30);
    const auto dot = [&](const char *name, std::size_t k, double dx, double dy, int expected) {
        QTest::addRow("%s", name) << false << wave30 << noBars << double(dots[k].x) + dx
                                  << double(dots[k].y1) + dy << expected;
    };
    dot("on the first dot", 0, 0, 0, 0);
    dot("4 pixels right of the second dot", 1, 4, 0, 1);
    dot("3 pixels above and 3 left of the last dot", 54, -3, -3, 54);
    dot("right of the last dot", 54, 11, 0, -1);
    dot("left of the first dot", 0, -6, 0, -1);
    dot("20 pixels above a dot: empty space", 20, 0, -20, -1);
    dot("20 pixels below a dot: empty space", 40, 0, 20, -1);
    QTest::addRow("on the axis, where the dot is not")
        << false << wave30 << noBars << double(dots[10].x) << 153.0 << -1;
    // Particle view, 10 particles: dots 48.6 pixels apart.
    const wave::TransverseFrameInput ten{30, 0.185, false, 100, 0};
    const std::vector<wave::Stroke> tenDots = wave::transverseFrame(ten);
    QTest::addRow("10 particles, the second")
        << false << ten << noBars << double(tenDots[1].x) << double(tenDots[1].y1) << 1;
    QTest::addRow("10 particles, between two dots")
        << false << ten << noBars << double(tenDots[1].x) + 24 << double(tenDots[1].y1) << -1;
    QTest::addRow("blank frame, density below 1/490")
        << false << wave::TransverseFrameInput{30, 0.002, false, 100, 0} << noBars << 33.0 << 153.0
        << -1;

    // Bars at phase 30 swing up to 40 pixels from their rest positions 60, 80, ... 540.
    const wave::TransverseFrameInput noDots{};
    const wave::LongitudinalFrameInput bars30{30, 25, 0, true};
    const std::vector<wave::Stroke> bars = wave::longitudinalFrame(bars30).bars;
    std::size_t far = 0; // the bar drawn farthest from its rest position
    for (std::size_t k = 0; k < bars.size(); ++k) {
        if (std::fabs(bars[k].x - (60 + 20 * double(k))) >
            std::fabs(bars[far].x - (60 + 20 * double(far))))
            far = k;
    }
    QVERIFY(std::fabs(bars[far].x - (60 + 20 * double(far))) > 12);
    const auto bar = [&](const char *name, std::size_t k, double dx, double y, int expected) {
        QTest::addRow("%s", name) << true << noDots << bars30 << double(bars[k].x) + dx << y
                                  << expected;
    };
    bar("the first bar's middle", 0, 0, 153, 0);
    bar("the last bar's top end", 24, 0, 53, 24);
    bar("on a bar drawn far from its rest position", far, 0, 153, int(far));
    bar("3 pixels beside it", far, 3, 100, int(far));
    bar("above the bars", 5, 0, 40, -1);
    bar("below the bars", 5, 0, 266, -1);
    QTest::addRow("at the rest position of a bar that swung away")
        << true << noDots << bars30 << 60 + 20 * double(far) << 153.0 << -1;
    QTest::addRow("between two bars")
        << true << noDots << bars30 << double(bars[3].x + bars[4].x) / 2 << 153.0 << -1;
    QTest::addRow("no bars at a negative count")
        << true << noDots << wave::LongitudinalFrameInput{30, -2, 0, true} << 60.0 << 153.0 << -1;
}

void TestTools::particleAtAClick()
{
    QFETCH(bool, longitudinal);
    QFETCH(wave::TransverseFrameInput, transverse);
    QFETCH(wave::LongitudinalFrameInput, bars);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, particle);
    const std::optional<long long> found = longitudinal ? wave::longitudinalBarAt(bars, x, y)
                                                        : wave::transverseDotAt(transverse, x, y);
    QCOMPARE(found ? int(*found) : -1, particle);
}

void TestTools::denseParticlesAtAClick_data()
{
    // Where the particles are drawn too close to tell apart, a click on what is drawn finds one
    // drawn within reach of it, and a click on empty space none.
    QTest::addColumn<bool>("longitudinal");
    QTest::addColumn<double>("density"); // f, or the bar count M
    QTest::addRow("transverse, f = 50") << false << 50.0;
    QTest::addRow("transverse, f = 1e6") << false << 1e6;
    QTest::addRow("longitudinal, 3000 bars") << true << 3000.0;
    QTest::addRow("longitudinal, 1e9 bars") << true << 1e9;
}

void TestTools::denseParticlesAtAClick()
{
    QFETCH(bool, longitudinal);
    QFETCH(double, density);
    for (const double along : {0.05, 0.3, 0.6, 0.95}) {
        if (longitudinal) {
            // A click on the band the bars leave.
            const wave::LongitudinalFrameInput in{77, density, 0, true};
            const wave::ColourBand band = wave::longitudinalFrame(in).band;
            const double x = band.left + along * double(band.columns.size()) * band.columnWidth;
            const std::optional<long long> bar = wave::longitudinalBarAt(in, x, 153);
            QVERIFY2(bar, qPrintable(QString::number(x)));
            const std::vector<wave::Stroke> mark =
                wave::longitudinalMark(in, *bar, wave::kMarkColours[0]);
            QVERIFY(!mark.empty() && std::fabs(mark[0].x - x) <= wave::kMarkReach);
            QVERIFY(!wave::longitudinalBarAt(in, x, 30));
        } else {
            // A click on the middle of a run of dots the frame draws in a pixel column.
            const wave::TransverseFrameInput in{77, density, false, 100, 0};
            const std::vector<wave::Stroke> runs = wave::transverseFrame(in);
            const wave::Stroke &run = runs[std::size_t(along * double(runs.size() - 1))];
            const double x = run.x, y = (run.y1 + run.y2) / 2;
            const std::optional<long long> dot = wave::transverseDotAt(in, x, y);
            QVERIFY2(dot, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
            const std::optional<wave::Stroke> mark =
                wave::transverseMark(in, *dot, wave::kMarkColours[0]);
            QVERIFY(mark && std::hypot(mark->x - x, mark->y1 - y) <= wave::kMarkReach);
            QVERIFY(!wave::transverseDotAt(in, x, 30));
        }
    }
}

void TestTools::markFollowsTheParticle_data()
{
    // Each frame's marked particles, the stop frame included. A click after frame
    // `frame` lands on what that frame drew.
    QTest::addColumn<bool>("longitudinal");
    QTest::addColumn<fake::Script>("script");
    using Marks = QList<QList<int>>;
    QTest::addColumn<Marks>("marks"); // the particles marked in each frame, oldest first
    const auto stop = [](int frame) { return afterFrame(frame, click(Control::StartStop)); };
    const auto dot = [](int frame, std::size_t k, double density = 1) {
        return afterFrame(
            frame, clickOn(wave::transverseFrame({double(frame), density, false, 100, 0}), k));
    };
    const auto bar = [](int frame, std::size_t k, double count = 25) {
        return afterFrame(
            frame, clickOn(wave::longitudinalFrame({double(frame), count, 0, true}).bars, k));
    };

    QTest::addRow("a click marks the dot, the stop frame shows it")
        << false << fake::Script{dot(2, 1), stop(4)} << Marks{{}, {}, {1}, {1}, {1}};
    QTest::addRow("a click on the marked dot clears it")
        << false << fake::Script{dot(1, 1), dot(3, 1), stop(4)} << Marks{{}, {1}, {1}, {}, {}};
    QTest::addRow("a click on another dot marks it too")
        << false << fake::Script{dot(1, 1), dot(2, 54), stop(3)}
        << Marks{{}, {1}, {1, 54}, {1, 54}};
    QTest::addRow("a click on one of two marked dots clears that one")
        << false << fake::Script{dot(1, 1), dot(2, 5), dot(3, 1), stop(4)}
        << Marks{{}, {1}, {1, 5}, {5}, {5}};
    QTest::addRow("a fourth mark: the oldest gives way")
        << false << fake::Script{dot(1, 1), dot(2, 2), dot(3, 3), dot(4, 4), stop(5)}
        << Marks{{}, {1}, {1, 2}, {1, 2, 3}, {2, 3, 4}, {2, 3, 4}};
    QTest::addRow("清除标记 clears them all")
        << false
        << fake::Script{dot(1, 1), dot(2, 5), dot(3, 9), afterFrame(4, use(Tool::ClearMark)),
                        stop(5)}
        << Marks{{}, {1}, {1, 5}, {1, 5, 9}, {}, {}};
    QTest::addRow("an empty part clears them all")
        << false
        << fake::Script{dot(1, 1), dot(2, 5), afterFrame(3, clickSurface(600, 153)), stop(4)}
        << Marks{{}, {1}, {1, 5}, {}, {}};
    QTest::addRow("a click on an empty part clears it")
        << false << fake::Script{dot(1, 1), afterFrame(2, clickSurface(600, 153)), stop(3)}
        << Marks{{}, {1}, {}, {}};
    QTest::addRow("a click below the curve clears it, where another dot's x is")
        << false << fake::Script{dot(1, 1), afterFrame(2, clickSurface(87, 280)), stop(3)}
        << Marks{{}, {1}, {}, {}};
    QTest::addRow("清除标记 clears it")
        << false << fake::Script{dot(1, 1), afterFrame(2, use(Tool::ClearMark)), stop(3)}
        << Marks{{}, {1}, {}, {}};
    QTest::addRow("传播方向 keeps it")
        << false << fake::Script{dot(1, 1), afterFrame(2, click(Control::Direction)), stop(3)}
        << Marks{{}, {1}, {1}, {1}};
    QTest::addRow("pause keeps it; a click while paused marks at once")
        << false
        << fake::Script{afterFrame(1, use(Tool::PauseContinue)), at(1s, dot(1, 1).action),
                        at(2s, use(Tool::PauseContinue)), stop(3)}
        << Marks{{}, {1}, {1}, {1}};
    QTest::addRow("a new run starts without it")
        << false
        << fake::Script{dot(1, 1), stop(2), afterFrame(3, fake::look()),
                        at(5s, click(Control::StartStop)), stop(4)}
        << Marks{{}, {1}, {1}, {}, {}};
    QTest::addRow("no run going: a click does nothing")
        << false
        << fake::Script{at(-1ms, dot(1, 1).action), stop(1), at(2s, dot(1, 1).action),
                        at(3s, click(Control::StartStop)), stop(3)}
        << Marks{{}, {}, {}, {}};
    QTest::addRow("10 particles, the 10th marked; 5 particles remove it; 10 again leave it off")
        << false
        << fake::Script{before(fake::check(Check::ParticleView)),
                        before(fake::type(Box::ParticleCount, "10")),
                        dot(1, 9, 0.185),
                        afterFrame(2, fake::type(Box::ParticleCount, "5")),
                        afterFrame(3, fake::type(Box::ParticleCount, "10")),
                        stop(4)}
        << Marks{{}, {9}, {}, {}, {}};
    QTest::addRow("longitudinal: a click marks the bar, the stop frame shows it")
        << true << fake::Script{bar(1, 1), stop(3)} << Marks{{}, {1}, {1}, {1}};
    QTest::addRow("longitudinal: three bars marked, one cleared")
        << true << fake::Script{bar(1, 1), bar(2, 12), bar(3, 20), bar(4, 12), stop(5)}
        << Marks{{}, {1}, {1, 12}, {1, 12, 20}, {1, 20}, {1, 20}};
    QTest::addRow("longitudinal: a click above the bars clears it")
        << true << fake::Script{bar(1, 1), afterFrame(2, clickSurface(100, 30)), stop(3)}
        << Marks{{}, {1}, {}, {}};
    QTest::addRow("longitudinal: 5 particles, the last marked; 4 remove it")
        << true
        << fake::Script{before(fake::check(Check::ParticleView)),
                        before(fake::type(Box::ParticleCount, "5")), bar(1, 4, 5),
                        afterFrame(2, fake::type(Box::ParticleCount, "4")), stop(3)}
        << Marks{{}, {4}, {}, {}};
}

void TestTools::markFollowsTheParticle()
{
    QFETCH(bool, longitudinal);
    QFETCH(fake::Script, script);
    QFETCH(QList<QList<int>>, marks);
    // "开始" is clicked just after what is done before the run.
    if (longitudinal)
        script.push_back(before(fake::check(Check::Longitudinal)));
    script.push_back(at(1ms, click(Control::StartStop)));
    fake::FakeWindow window;
    window.play(script);

    QCOMPARE(int(window.frames.size()), int(marks.size()));
    // A dot's mark is one larger dot; a bar's the bar and its pin below.
    const std::size_t markStrokes = longitudinal ? 2 : 1;
    for (int k = 0; k < marks.size(); ++k) {
        const fake::Frame &frame = window.frames[std::size_t(k)];
        // The particles, the arrows and the marks, by the pens they are drawn with.
        std::vector<wave::Stroke> particles, arrows, drawnMarks;
        for (std::size_t n = 0; n < frame.surface.strokes.size(); ++n) {
            const double pen = frame.surface.strokePens[n];
            (pen == wave::kMarkPenWidth    ? drawnMarks
             : pen == wave::kArrowPenWidth ? arrows
                                           : particles)
                .push_back(frame.surface.strokes[n]);
        }
        QCOMPARE(withoutMark(particles).size(), particles.size());
        const QList<int> &marked = marks[k];
        QCOMPARE(drawnMarks.size(), markStrokes * std::size_t(marked.size()));
        // Drawn last, oldest first, each over the particle it marks, which moves as the others
        // do, each in a colour of its own, with an arrow in that colour.
        QList<wave::ColourValue> colours;
        for (int m = 0; m < marked.size(); ++m) {
            const wave::Stroke &mark = drawnMarks[markStrokes * std::size_t(m)];
            const wave::Stroke &particle = particles[std::size_t(marked[m])];
            QCOMPARE(mark.x, particle.x);
            QCOMPARE(mark.y1, particle.y1);
            QCOMPARE(mark.y2, particle.y2);
            if (longitudinal) {
                const wave::Stroke &pin = drawnMarks[2 * std::size_t(m) + 1];
                QCOMPARE(pin.colour, mark.colour);
                QCOMPARE(pin.x, particle.x);
                QVERIFY(pin.y1 > particle.y2 + float(wave::kMarkPenWidth));
            }
            QVERIFY(!colours.contains(mark.colour));
            colours << mark.colour;
            QVERIFY(std::any_of(arrows.begin(), arrows.end(),
                                [&](const wave::Stroke &s) { return s.colour == mark.colour; }));
        }
        QVERIFY(std::all_of(arrows.begin(), arrows.end(),
                            [&](const wave::Stroke &s) { return colours.contains(s.colour); }));
        if (marked.isEmpty())
            continue;
        // Wider than the particles, so that the back of the room picks it out; the next frame's
        // particles are drawn with their own pen again.
        QCOMPARE(frame.surface.strokePens.back(), wave::kMarkPenWidth);
        QCOMPARE(frame.surface.strokePens.front(), wave::kWavePenWidth);
        QCOMPARE(frame.penWidth, wave::kWavePenWidth);
    }
}

namespace
{

// CIE L*a*b* of a colour, for the distance the eye sees between two colours.
std::array<double, 3> lab(wave::ColourValue colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double r = linear(wave::red(colour)), g = linear(wave::green(colour)),
                 b = linear(wave::blue(colour));
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double colourDistance(wave::ColourValue a, wave::ColourValue b)
{
    const std::array<double, 3> p = lab(a), q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

} // namespace

void TestTools::barMarkStandsOutFromEveryBar()
{
    // Every mark colour serves dots and bars. Any i from 1 to 25 is some bar's at some count, so
    // every colour value from 3000 to 75000 is a bar's. A difference of 40 or more is not taken
    // for the same colour across a room: against every bar, the dots' blue, the window's grey
    // behind them, and the other marks, which the class tells apart.
    for (std::size_t k = 0; k < std::size(wave::kMarkColours); ++k) {
        const wave::ColourValue mark = wave::kMarkColours[k];
        double nearest = 1e9;
        for (wave::ColourValue value = 3000; value <= 75000; ++value)
            nearest = std::min(nearest, colourDistance(mark, value));
        nearest = std::min({nearest, colourDistance(mark, wave::kPureBlue),
                            colourDistance(mark, wave::kWindowColour)});
        for (std::size_t other = 0; other < k; ++other)
            nearest = std::min(nearest, colourDistance(mark, wave::kMarkColours[other]));
        QVERIFY2(nearest >= 40, qPrintable(QStringLiteral("mark %1: %2").arg(k).arg(nearest)));
    }
}

namespace
{
// The marks left, oldest first, as particle and colour slot.
using MarksLeft = QList<QPair<int, int>>;
} // namespace

void TestTools::markColourSlots_data()
{
    // Particles clicked in turn (a negative number: a click where there is none), and the marks
    // left, oldest first, as particle and colour slot.
    QTest::addColumn<QList<int>>("clicked");
    QTest::addColumn<MarksLeft>("marks");
    using Marks = MarksLeft;
    QTest::addRow("one") << QList<int>{7} << Marks{{7, 0}};
    QTest::addRow("three, each its own colour")
        << QList<int>{7, 3, 9} << Marks{{7, 0}, {3, 1}, {9, 2}};
    QTest::addRow("a fourth takes the oldest's colour")
        << QList<int>{7, 3, 9, 1} << Marks{{3, 1}, {9, 2}, {1, 0}};
    QTest::addRow("and a fifth the next oldest's")
        << QList<int>{7, 3, 9, 1, 4} << Marks{{9, 2}, {1, 0}, {4, 1}};
    QTest::addRow("a cleared mark's colour is free again; the others keep theirs")
        << QList<int>{7, 3, 9, 3, 5} << Marks{{7, 0}, {9, 2}, {5, 1}};
    QTest::addRow("the first colour free, not the next")
        << QList<int>{7, 3, 7, 2} << Marks{{3, 1}, {2, 0}};
    QTest::addRow("a click where there is no particle clears them all")
        << QList<int>{7, 3, -1, 5} << Marks{{5, 0}};
}

void TestTools::markColourSlots()
{
    QFETCH(QList<int>, clicked);
    QFETCH(MarksLeft, marks);
    fake::FakeWindow window;
    wave::ToolState tools(window);
    for (const int particle : clicked) {
        tools.markClicked(particle < 0
                              ? std::nullopt
                              : std::optional<wave::ToolState::Particle>({false, particle}));
    }
    MarksLeft left;
    for (const wave::ToolState::Mark &mark : tools.marks())
        left << qMakePair(int(mark.particle), mark.colourSlot);
    QCOMPARE(left, marks);
}

void TestTools::markClearedFromTheStopFrame_data()
{
    QTest::addColumn<bool>("longitudinal");
    QTest::addRow("transverse") << false;
    QTest::addRow("longitudinal") << true;
}

void TestTools::markClearedFromTheStopFrame()
{
    // A particle marked, the wave paused and stopped: the stop frame shows the mark, and
    // "清除标记" draws that frame again without it, for a clean picture to copy.
    QFETCH(bool, longitudinal);
    const auto available = [](const fake::FakeWindow &window) {
        return window.demo.isAvailable(Tool::ClearMark);
    };
    const fake::Action onParticle = longitudinal
                                        ? clickOn(wave::longitudinalFrame({2, 25, 0, true}).bars, 3)
                                        : clickOn(wave::transverseFrame({2, 1, false, 100, 0}), 3);
    fake::FakeWindow window;
    fake::Script script =
        run({}, 2,
            {afterFrame(2, onParticle), afterFrame(2, use(Tool::PauseContinue)),
             at(5s, fake::look()), at(6s, use(Tool::ClearMark)), at(7s, fake::look()),
             at(8s, use(Tool::ClearMark)), at(9s, fake::look())});
    if (longitudinal)
        script.insert(script.begin(), before(fake::check(Check::Longitudinal)));
    window.play(script);
    QCOMPARE(window.looks.size(), std::size_t(3));
    const std::vector<wave::Stroke> stopFrame = frameAt(longitudinal, 1);
    const std::vector<wave::Stroke> &marked = window.looks[0].surface.strokes;
    QVERIFY(marked.size() > stopFrame.size());
    VERIFY_STROKES(withoutMark(marked), stopFrame);
    QVERIFY(!available(window));
    VERIFY_STROKES(window.looks[1].surface.strokes, stopFrame);
    VERIFY_STROKES(window.looks[2].surface.strokes, stopFrame);
    QCOMPARE(caption(window.looks[1].state), QStringLiteral("开始"));
}

void TestTools::menuItemsAvailable()
{
    const auto available = [](const fake::FakeWindow &window) {
        QList<bool> items;
        for (const wave::ToolItem &item : wave::kToolItems)
            items << window.demo.isAvailable(item.tool);
        return items;
    };
    // Pause, step, a quarter period, slow motion, the vibration graph (which this window has no
    // view for), annotate, copy, clear the marks: with no run going, slow motion, annotate and
    // copy.
    const QList<bool> idle{false, false, false, true, false, true, true, false};
    fake::FakeWindow stopped;
    QCOMPARE(available(stopped), idle);
    // The stop frame shows the mark: clearing it is available until it is cleared.
    stopped.play(run({}, 3, {afterFrame(1, clickOn(frameAt(false, 1), 1))}));
    QCOMPARE(available(stopped), (QList<bool>{false, false, false, true, false, true, true, true}));
    stopped.play({at(stopped.now, use(Tool::ClearMark))});
    QCOMPARE(available(stopped), idle);

    // A run still going when the program ends, a particle marked and the picture copied.
    fake::FakeWindow running;
    running.play({at(0ms, click(Control::StartStop)), afterFrame(1, clickOn(frameAt(false, 1), 1)),
                  afterFrame(2, use(Tool::CopyPicture))},
                 1s);
    QCOMPARE(available(running), (QList<bool>{true, true, true, true, false, true, true, true}));
    QCOMPARE(running.copies.size(), std::size_t(1));
    VERIFY_STROKES(running.copies.front().strokes, running.frames[1].surface.strokes);
}

QTEST_APPLESS_MAIN(TestTools)
#include "tst_tools.moc"
