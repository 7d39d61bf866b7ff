/*
 * Plays scripted transverse runs through a fake window and checks what each shown frame held: the
 * box texts, the strokes, the particle controls. A data row gives a script, the fake window plays
 * it to its end, and only then are the recorded frames inspected, so a row can look at a frame in
 * the middle of a run. Expected strokes come from wave::transverseFrame, called with the
 * parameters the row claims were in force; dot counts worked out by hand back this up. The
 * remaining tests feed extreme or unreadable text into a running wave and require finite
 * coordinates and a normal stop.
 */
#include "core/transverseframe.h"
#include "runscript.h"

#include <QTest>

using namespace runscript;
using fake::afterFrame;
using fake::check;
using fake::type;

// QTest carries column values in a QVariant, so this struct must be declared as a metatype before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(wave::TransverseFrameInput)

// A transverse run through the fake window: what the boxes read when a frame is shown, and which
// frame is drawn, for what was typed, checked or clicked before it.
class TestTransverseRun : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs each slot with the one of the same name ending in _data and calls it once per
    // row, so the two names must change together.
    void framesDrawn_data();
    void framesDrawn();
    void particleControlsFollowTheFrames_data();
    void particleControlsFollowTheFrames();
    void hostileTextKeepsTheRunAlive_data();
    void hostileTextKeepsTheRunAlive();
};

void TestTransverseRun::framesDrawn_data()
{
    QTest::addColumn<fake::Script>("script");
    // Counted from 1. The click that stops a run shows one more frame, so a run of 5 frames can be
    // asked for frame 6.
    QTest::addColumn<int>("frame");
    QTest::addColumn<QStringList>("shown"); // Text1 to Text4, the tag and arrow at that frame
    // The frame the shown one must be, a phase, density, direction, amplitude and damping.
    QTest::addColumn<wave::TransverseFrameInput>("drawn");
    QTest::addColumn<int>("dots"); // worked out by hand: i = 1, 10, 19, ... up to 490 f

    using Input = wave::TransverseFrameInput;
    // In order: amplitude, frequency, damping and the density used for drawing, then the direction
    // tag with its arrow, 1← for left and 0→ for right.
    const QStringList defaults{"100", "1", "0", "1", "1←"};
    QTest::addRow("first frame") << run({}, 5) << 1 << defaults << Input{1, 1, false, 100, 0} << 55;
    QTest::addRow("fifth frame") << run({}, 5) << 5 << defaults << Input{5, 1, false, 100, 0} << 55;
    QTest::addRow("the stop click's frame is at phase 1")
        << run({}, 5) << 6 << defaults << Input{1, 1, false, 100, 0} << 55;
    // This row and the next two straddle the wrap: phases run from 0 to 360, so the cycle is 361
    // frames long and frame 362 is back at phase 1.
    QTest::addRow("frame 360 at phase 360")
        << run({}, 362) << 360 << defaults << Input{360, 1, false, 100, 0} << 55;
    QTest::addRow("phase 361 is never held: frame 361 at phase 0")
        << run({}, 362) << 361 << defaults << Input{0, 1, false, 100, 0} << 55;
    QTest::addRow("frame 362 at phase 1")
        << run({}, 362) << 362 << defaults << Input{1, 1, false, 100, 0} << 55;

    // A start brings values above the bounds down to them, before the first frame.
    QTest::addRow("amplitude 150 before the start: 100")
        << run({before(type(Box::Amplitude, "150"))}, 1) << 1 << defaults
        << Input{1, 1, false, 100, 0} << 55;
    // 490 * 5 = 2450, so i goes 1, 10, ... 2449, which is (2449 - 1) / 9 + 1 = 273 dots.
    QTest::addRow("frequency 7.5 before the start: 5")
        << run({before(type(Box::Frequency, "7.5"))}, 1) << 1
        << QStringList{"100", "5", "0", "5", "1←"} << Input{1, 5, false, 100, 0} << 273;
    // Two rules act here: the cap takes 150 to 100, and a damping other than zero turns the wave
    // to the right.
    QTest::addRow("damping 150 before the start: 100, and frequency 1")
        << run({before(type(Box::Damping, "150"))}, 1) << 1
        << QStringList{"100", "1", "100", "1", "0→"} << Input{1, 1, true, 100, 100} << 55;
    QTest::addRow("frequency 0.05 is not raised: 3 dots")
        << run({before(type(Box::Frequency, "0.05"))}, 1) << 1
        << QStringList{"100", "0.05", "0", "0.05", "1←"} << Input{1, 0.05, false, 100, 0} << 3;
    // Bounds apply from above only, so -20 reaches the drawing as it is and turns the curve upside
    // down.
    QTest::addRow("negative amplitude is not raised")
        << run({before(type(Box::Amplitude, "-20"))}, 1) << 1
        << QStringList{"-20", "1", "0", "1", "1←"} << Input{1, 1, false, -20, 0} << 55;
    QTest::addRow("amplitude 100.5 and frequency 5.01: just above the bounds")
        << run({before(type(Box::Amplitude, "100.5")), before(type(Box::Frequency, "5.01"))}, 1)
        << 1 << QStringList{"100", "5", "0", "5", "1←"} << Input{1, 5, false, 100, 0} << 273;
    // 490 * 0.002 = 0.98 lies below the first i = 1, so no dot fits. The frame is still shown and
    // counted, with zero strokes.
    QTest::addRow("frequency 0.002, below 1/490: a blank frame")
        << run({before(type(Box::Frequency, "0.002"))}, 1) << 1
        << QStringList{"100", "0.002", "0", "0.002", "1←"} << Input{1, 0.002, false, 100, 0} << 0;

    // Typed during a run: used from the next frame, unchanged; the stop click caps again.
    const fake::Script amplitude150{afterFrame(1, type(Box::Amplitude, "150"))};
    QTest::addRow("amplitude typed 150 during a run is used unchanged")
        << run({}, 3, amplitude150) << 3 << QStringList{"150", "1", "0", "1", "1←"}
        << Input{3, 1, false, 150, 0} << 55;
    // Same script as the row above, one frame later: the stop click caps the box to 100 and puts
    // the phase back to 1.
    QTest::addRow("amplitude typed 150, the stop click's frame: 100")
        << run({}, 3, amplitude150) << 4 << defaults << Input{1, 1, false, 100, 0} << 55;
    const fake::Script amplitude40{afterFrame(2, type(Box::Amplitude, "40"))};
    QTest::addRow("amplitude typed 40 after frame 2: frame 2 still 100")
        << run({}, 4, amplitude40) << 2 << defaults << Input{2, 1, false, 100, 0} << 55;
    QTest::addRow("amplitude typed 40 after frame 2: frame 3 at 40")
        << run({}, 4, amplitude40) << 3 << QStringList{"40", "1", "0", "1", "1←"}
        << Input{3, 1, false, 40, 0} << 55;
    QTest::addRow("frequency typed 2 after frame 1: frame 2 at 2")
        << run({}, 2, {afterFrame(1, type(Box::Frequency, "2"))}) << 2
        << QStringList{"100", "2", "0", "2", "1←"} << Input{2, 2, false, 100, 0} << 109;

    // A damped wave travels to the right at frequency 1. The density is copied before the
    // frequency is forced, so the first frame keeps the frequency typed.
    const fake::Script damped{before(type(Box::Damping, "10")), before(type(Box::Frequency, "2"))};
    // The second box already reads the forced 1 while the fourth still reads 2, so i runs up to
    // 980 and gives 109 dots. One frame later both read 1 and 55 dots remain.
    QTest::addRow("damping 10 at frequency 2: frame 1 keeps density 2")
        << run(damped, 2) << 1 << QStringList{"100", "1", "10", "2", "0→"}
        << Input{1, 2, true, 100, 10} << 109;
    QTest::addRow("damping 10 at frequency 2: frame 2 at density 1")
        << run(damped, 2) << 2 << QStringList{"100", "1", "10", "1", "0→"}
        << Input{2, 1, true, 100, 10} << 55;
    // The test for damping is "not zero" rather than "positive", and a negative value passes the
    // cap unchanged.
    QTest::addRow("damping -0.5 also forces rightwards at frequency 1")
        << run({before(type(Box::Damping, "-0.5")), before(type(Box::Frequency, "2"))}, 1) << 1
        << QStringList{"100", "1", "-0.5", "2", "0→"} << Input{1, 2, true, 100, -0.5} << 109;
    QTest::addRow("damping typed 10 during a run turns it right from the next frame")
        << run({}, 2, {afterFrame(1, type(Box::Damping, "10"))}) << 2
        << QStringList{"100", "1", "10", "1", "0→"} << Input{2, 1, true, 100, 10} << 55;

    // The particle view: the density is 0.0185 P.
    QTest::addRow("particle view, P = 10: density 0.185")
        << run({before(check(Check::ParticleView)), before(type(Box::ParticleCount, "10"))}, 1) << 1
        << QStringList{"100", "1", "0", "0.185", "1←"} << Input{1, 0.185, false, 100, 0} << 10;
    // 50 particles give 51 dots: 490 * 0.925 = 453.25, the last i is 451, and (451 - 1) / 9 + 1 =
    // 51.
    QTest::addRow("particle view, P = 50: density 0.925")
        << run({before(check(Check::ParticleView)), before(type(Box::ParticleCount, "50"))}, 1) << 1
        << QStringList{"100", "1", "0", "0.925", "1←"} << Input{1, 0.925, false, 100, 0} << 51;
    // The count typed beforehand has no effect until the box is checked; frame 1 is still drawn at
    // density 1.
    QTest::addRow("particle view checked during a run counts from the next frame")
        << run({before(type(Box::ParticleCount, "10"))}, 2,
               {afterFrame(1, check(Check::ParticleView))})
        << 2 << QStringList{"100", "1", "0", "0.185", "1←"} << Input{2, 0.185, false, 100, 0} << 10;

    // 纵波 checked during a run leaves that run transverse (the stop frame is longitudinal).
    QTest::addRow("纵波 checked after frame 2: frame 4 still transverse")
        << run({}, 4, {afterFrame(2, check(Check::Longitudinal))}) << 4 << defaults
        << Input{4, 1, false, 100, 0} << 55;

    // 纵波 unchecked during a longitudinal run: the stop click's frame is transverse, capped.
    QTest::addRow("the stop frame after a longitudinal run caps amplitude, frequency, damping")
        << run({before(check(Check::Longitudinal)), before(type(Box::Amplitude, "150")),
                before(type(Box::Frequency, "7.5")), before(type(Box::Damping, "150"))},
               2, {afterFrame(1, check(Check::Longitudinal, false))})
        << 3 << QStringList{"100", "1", "100", "5", "0→"} << Input{1, 5, true, 100, 100} << 273;
}

void TestTransverseRun::framesDrawn()
{
    QFETCH(fake::Script, script);
    QFETCH(int, frame);
    QFETCH(QStringList, shown);
    QFETCH(wave::TransverseFrameInput, drawn);
    QFETCH(int, dots);

    fake::FakeWindow window;
    window.play(script);
    // A failed QVERIFY leaves the slot, so a script that shows too few frames never reaches the
    // index below.
    QVERIFY(int(window.frames.size()) >= frame);
    const fake::Frame &seen = window.frames[std::size_t(frame) - 1];
    QCOMPARE(shownBoxes(seen.state), shown);
    QCOMPARE(qs(seen.state.caption(wave::Caption::RateName)), QStringLiteral("频率"));
    // Each frame is drawn on a cleared surface with the 4-pixel pen, and asks for no pause.
    QVERIFY(seen.clears >= 1);
    QCOMPARE(seen.penWidth, 4.0);
    QCOMPARE(seen.pause.count(), 0);
    // The count is compared with a number worked out by hand because the strokes below are checked
    // against the program's own formula, which would agree with itself even if it dropped dots.
    QCOMPARE(int(seen.surface.strokes.size()), dots);
    VERIFY_STROKES(seen.surface.strokes, wave::transverseFrame(drawn));
}

void TestTransverseRun::particleControlsFollowTheFrames_data()
{
    QTest::addColumn<fake::Script>("script");
    // One entry for each frame shown, the stop click's included, so a run of 3 frames needs 4
    // entries.
    QTest::addColumn<QList<bool>>("shownAtFrames");

    // The look comes after the check and before the start, to catch the window with the box
    // checked but no run going.
    QTest::addRow("checked before the start, unchecked after frame 1, checked after frame 2")
        << run({before(check(Check::ParticleView)), before(fake::look())}, 3,
               {afterFrame(1, check(Check::ParticleView, false)),
                afterFrame(2, check(Check::ParticleView))})
        << QList<bool>{true, false, true, true};
    QTest::addRow("checked during a run: shown from the next frame")
        << run({before(fake::look())}, 2, {afterFrame(1, check(Check::ParticleView))})
        << QList<bool>{false, true, true};
    QTest::addRow("longitudinal, checked before the start")
        << run({before(check(Check::Longitudinal)), before(check(Check::ParticleView)),
                before(fake::look())},
               2)
        << QList<bool>{true, true, true};
}

void TestTransverseRun::particleControlsFollowTheFrames()
{
    QFETCH(fake::Script, script);
    QFETCH(QList<bool>, shownAtFrames);
    fake::FakeWindow window;
    // Exactly one look is expected, which also makes front() below valid.
    window.play(script);
    // Checking the box alone shows nothing while no run is active.
    QCOMPARE(window.looks.size(), std::size_t(1));
    QVERIFY(!window.looks.front().state.particleControlsVisible);
    QList<bool> shown;
    for (const fake::Frame &frame : window.frames)
        shown << frame.state.particleControlsVisible;
    QCOMPARE(shown, shownAtFrames);
    // After the run they keep what the last frame gave them.
    QCOMPARE(window.state.particleControlsVisible, shownAtFrames.back());
}

void TestTransverseRun::hostileTextKeepsTheRunAlive_data()
{
    // The box travels as an int, so its enum needs no metatype; the test casts it back.
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    // addRow takes a printf format, so the name is passed as an argument, not as the format
    // itself.
    const auto row = [](const char *name, Box box, const QString &text) {
        QTest::addRow("%s", name) << int(box) << text;
    };
    row("frequency 1000000000", Box::Frequency, "1000000000");
    // 400 nines exceed the largest double, about 1.8e308, so the text has no finite value.
    row("frequency of 400 digits", Box::Frequency, QString(400, u'9'));
    row("frequency cleared", Box::Frequency, "");
    row("frequency -1", Box::Frequency, "-1");
    row("amplitude letters", Box::Amplitude, "abc");
    // 1e300 fits a double but not a float, which ends near 3.4e38, and stroke coordinates are
    // floats.
    row("amplitude 1e300 as digits", Box::Amplitude, u'1' + QString(300, u'0'));
    row("damping -0.5 zeroes a denominator", Box::Damping, "-0.5");
    // What the box holds halfway through typing a negative number, when a frame may fall due.
    row("damping a lone minus", Box::Damping, "-");
}

void TestTransverseRun::hostileTextKeepsTheRunAlive()
{
    QFETCH(int, box);
    QFETCH(QString, text);
    fake::FakeWindow window;
    // Typed during the run, so no cap at the start applies.
    window.play(run({}, 4, {afterFrame(1, type(Box(box), text.toStdString()))}));
    // Four frames and the stop click's: the text neither ended the run early nor kept it from
    // stopping.
    QCOMPARE(window.frames.size(), std::size_t(5));
    QCOMPARE(qs(window.state.caption(wave::Caption::StartStop)), QStringLiteral("开始"));
    QVERIFY(!window.state.isChecked(Check::Running));
    // Frame 1 precedes the typing; frames 2 to 4 are drawn with the text as typed, and the last
    // after the stop click's caps.
    for (const fake::Frame &frame : window.frames) {
        for (const wave::Stroke &s : frame.surface.strokes)
            QVERIFY(std::isfinite(s.x) && std::isfinite(s.y1) && std::isfinite(s.y2));
    }
}

// Starts no application object; the tests need none, since the window is a fake that plays its
// script itself.
QTEST_APPLESS_MAIN(TestTransverseRun)
#include "tst_transverserun.moc"
