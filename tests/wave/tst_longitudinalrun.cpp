/*
 * Plays longitudinal runs on the real window with real clicks and holds each outcome against a
 * frame computed separately. `init` switches the window to the longitudinal wave before each test,
 * `driveRun` starts and stops the run through the event loop, and its callback is the one place
 * where a frame can be caught before the next replaces it. `barsNow` then works out the expected
 * bars from the boxes and direction as they stand, and `pictureOf` draws them for an exact
 * comparison with the surface. Because the expectation is read from the live window, it has to be
 * built after the run, with the settings the examined frame was drawn from still in place.
 */
#include "app/drawingsurface.h"
#include "app/form1.h"
#include "cellvalue.h"
#include "app/taggedlabel.h"
#include "framepicture.h"
#include "rundriver.h"
#include "core/longitudinalframe.h"
#include "core/frameschedule.h"
#include "core/wavedemo.h"
#include "windowtestcase.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace
{

// Rows of the window that only the drawing surface and the vertical axis cross.
constexpr int kClearRows[] = {100, 220};
// The pixel column of the vertical axis, which crosses both rows, so its colour says nothing about
// bars or background there.
constexpr int kVerticalAxis = 28;

QRgb rgbOf(ColourValue value)
{
    // A ColourValue keeps red in its lowest byte and blue in its third, the reverse of QRgb:
    // 0x0000FF is red and 0xFF0000 is blue.
    return qRgb(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// Checks the shown window on rows clear of labels and axes: each bar shows its own colour in a
// pixel column that its 4-pixel pen covers fully, unless a later bar is drawn over it, and
// where no bar reaches there is nothing but background. Returns what is wrong, if anything.
QString barsShown(const QImage &window, const std::vector<Stroke> &bars, QRgb background)
{
    // Bars are looked for first, then stray colour. With no bars at all, the first part passes and
    // the second demands plain background on both rows, the axis aside.
    for (const int y : kClearRows) {
        for (auto bar = bars.begin(); bar != bars.end(); ++bar) {
            // Order matters: only bars drawn later can hide this one. Two 4-pixel pens meet when
            // their centres are less than 4 apart; the extra half pixel leaves a margin, so a bar
            // at 100 is skipped if a later one stands at 104.25.
            const bool overdrawn = std::any_of(bar + 1, bars.end(), [&bar](const Stroke &later) {
                return std::abs(later.x - bar->x) < 4.5f;
            });
            if (overdrawn)
                continue;
            // The pen covers x - 2 to x + 2, and so the columns floor(x) - 1 to floor(x) + 1.
            int column = int(std::floor(bar->x));
            // The next column is still fully covered: for x = 28.9 the pen reaches from 26.9 to
            // 30.9, which includes all of column 29.
            if (column == kVerticalAxis)
                ++column;
            if (window.pixel(column, y) != rgbOf(bar->colour)) {
                // The colour found is printed as hexadecimal with red first, its alpha masked off,
                // while the expected one is the decimal ColourValue with red in the low byte.
                return QStringLiteral("bar at x = %1 shows #%2 at %3, %4, not colour %5")
                    .arg(bar->x)
                    .arg(window.pixel(column, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                    .arg(column)
                    .arg(y)
                    .arg(bar->colour);
            }
        }
        for (int column = 0; column < window.width(); ++column) {
            // The limits leave one spare column on either side of the pen. A bar at x = 100
            // colours columns 98 to 101, and columns 97 to 102 count as reached.
            const bool reached = std::any_of(bars.begin(), bars.end(), [column](const Stroke &bar) {
                return column > bar.x - 4 && column < bar.x + 3;
            });
            if (!reached && column != kVerticalAxis && window.pixel(column, y) != background)
                return QStringLiteral("stray colour at %1, %2").arg(column).arg(y);
        }
    }
    // An empty string means that nothing is wrong; the caller tests for that.
    return {};
}

QRgb background(const Form1 &form)
{
    return form.surface->palette().color(QPalette::Window).rgb();
}

bool towardsLeft(const Form1 &form)
{
    // The direction is kept as text in the label's tag: "1" is leftward, anything else counts as
    // rightward.
    return form.Label7->tag() == QLatin1String("1");
}

// The bars of the frame at `phase`, as the window's boxes and direction stand now.
std::vector<Stroke> barsNow(const Form1 &form, int phase)
{
    // Call this after the run: in the particle view the run copies the particle count into Text4,
    // and the bars depend on that value.
    return longitudinalFrame(
               {phase, cellValue(form.Text4), cellValue(form.Text3), towardsLeft(form)})
        .bars;
}

QImage pictureOf(const Form1 &form, const std::vector<Stroke> &bars)
{
    return framePicture(form.surface->size(), bars);
}

} // namespace

class TestLongitudinalRun : public WindowTestCase
{
    Q_OBJECT
private slots:
    void init();

    void stopLeavesThePhaseOneFrame_data();
    void stopLeavesThePhaseOneFrame();
    void phasesRepeatEvery360Frames();
    void directionChangesFromTheNextFrame();
    void pauseSpacesTheFrames_data();
    void pauseSpacesTheFrames();
    void stopIsHonouredAtTinySpeeds_data();
    void stopIsHonouredAtTinySpeeds();
    void hugeParticleCountDrawsTheBandItLeaves();
};

void TestLongitudinalRun::init()
{
    // The base class goes first, since the click below needs `form_`, which this class does not
    // set up itself.
    WindowTestCase::init();
    // Every run here is longitudinal: "纵波" checked as a user would.
    QTest::mouseClick(form_->Check1, Qt::LeftButton);
    // If the click did not take, the failure here keeps the test function from running on the
    // wrong kind of wave.
    QVERIFY(form_->Check1->isChecked());
}

void TestLongitudinalRun::stopLeavesThePhaseOneFrame_data()
{
    QTest::addColumn<bool>("particleView");
    QTest::addColumn<QString>("particleCount");
    QTest::addColumn<QString>("damping");
    QTest::addColumn<bool>("turnRight");
    QTest::addColumn<QString>("density"); // what the hidden density box reads afterwards
    // The number of bars is not simply the particle count: 0.5 and 0 still give one bar, -2 gives
    // none and 50 gives 49. In the continuous view the count of 1 has no effect and the density of
    // 25 decides.
    QTest::addColumn<int>("bars");
    QTest::addRow("continuous view") << false << "1"
                                     << "0" << false << "25" << 25;
    QTest::addRow("continuous view, damping 30, travelling right") << false << "1"
                                                                   << "30" << true << "25" << 25;
    QTest::addRow("particle view, P = 3") << true << "3"
                                          << "0" << false << "3" << 3;
    QTest::addRow("particle view, P typed as 3.0 is copied as typed") << true << "3.0"
                                                                      << "0" << true << "3.0" << 3;
    QTest::addRow("particle view, P = 0.5") << true << "0.5"
                                            << "0" << false << "0.5" << 1;
    QTest::addRow("particle view, P = 0") << true << "0"
                                          << "0" << false << "0" << 1;
    QTest::addRow("particle view, P = -2") << true << "-2"
                                           << "0" << false << "-2" << 0;
    QTest::addRow("particle view, P = 50") << true << "50"
                                           << "10" << false << "50" << 49;
}

void TestLongitudinalRun::stopLeavesThePhaseOneFrame()
{
    QFETCH(bool, particleView);
    QFETCH(QString, particleCount);
    QFETCH(QString, damping);
    QFETCH(bool, turnRight);
    QFETCH(QString, density);
    QFETCH(int, bars);
    Form1 &form = *form_;
    form.Text3->setText(damping);
    // Set directly rather than typed, which also works while the box is still hidden, before the
    // particle view is switched on.
    form.Text5->setText(particleCount);
    if (particleView)
        QTest::mouseClick(form.Check4, Qt::LeftButton);
    if (turnRight)
        QTest::mouseClick(form.Label7, Qt::LeftButton);

    // Both captions have to be noted during a frame, because `driveRun` returns only when the run
    // is over.
    QString captionWhileRunning;
    QString speedCaptionWhileRunning;
    const int frames = driveRun(form, 2, [&](int frame) {
        if (frame == 1) {
            captionWhileRunning = form.Command1->text();
            speedCaptionWhileRunning = form.Label4->text();
        }
    });

    // The stop click is queued at frame 2 and handled in the yield after it; the third frame is
    // the one the stop leaves behind.
    QCOMPARE(frames, 3);
    QCOMPARE(captionWhileRunning, QStringLiteral("停止"));
    QCOMPARE(speedCaptionWhileRunning, QStringLiteral("波速"));
    QCOMPARE(form.Command1->text(), QStringLiteral("开始"));
    QVERIFY(!form.Check2->isChecked());
    QCOMPARE(form.Label4->text(), QStringLiteral("波速"));
    // Checked before `barsNow` reads the same box, so the expected frame rests on a density known
    // to be right.
    QCOMPARE(form.Text4->text(), density);
    QCOMPARE(form.Text5->isVisible(), particleView);
    QCOMPARE(form.Command9->isVisible(), particleView);
    QCOMPARE(form.Label8->text(), turnRight ? QStringLiteral("→") : QStringLiteral("←"));

    // The frame left behind is that of phase 1, although the run had already gone past it.
    const std::vector<Stroke> expected = barsNow(form, 1);
    QCOMPARE(int(expected.size()), bars);
    QVERIFY(form.surface->picture() == pictureOf(form, expected));
    // The surface's own picture was compared above; this looks at the whole window as rendered, so
    // a right picture that is not shown properly fails too.
    const QString wrong = barsShown(form.grab().toImage(), expected, background(form));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestLongitudinalRun::phasesRepeatEvery360Frames()
{
    // Speed 6 asks for no pause, so the frames follow at the display's pace.
    Form1 &form = *form_;
    form.Text2->setText(QStringLiteral("6"));
    QImage pictures[3];
    // Frames 359, 360 and 361 go to indexes 0, 1 and 2. The phase is the frame number modulo 360,
    // so they show phases 359, 0 and 1.
    driveRun(form, 361, [&](int frame) {
        if (frame >= 359 && frame <= 361)
            pictures[frame - 359] = form.surface->picture();
    });
    QVERIFY(pictures[0] == pictureOf(form, barsNow(form, 359)));
    QVERIFY(pictures[1] == pictureOf(form, barsNow(form, 0)));
    QVERIFY(pictures[2] == pictureOf(form, barsNow(form, 1)));
    // Phases 0 and 360 give different pictures, so this proves that the phase really starts again
    // at 0 instead of counting on.
    QVERIFY(pictures[1] != pictureOf(form, barsNow(form, 360)));
}

void TestLongitudinalRun::directionChangesFromTheNextFrame()
{
    // A damped wave keeps its direction here, unlike the transverse wave.
    Form1 &form = *form_;
    form.Text3->setText(QStringLiteral("30"));
    QImage secondFrame;
    QString arrowAfterFirstFrame;
    driveRun(form, 2, [&](int frame) {
        if (frame == 1) {
            arrowAfterFirstFrame = form.Label8->text();
            // Queued while frame 1 is being shown, the click is handled in the yield after it, so
            // frame 2 is the first in the new direction.
            QTimer::singleShot(0, &form,
                               [&form] { QTest::mouseClick(form.Label7, Qt::LeftButton); });
        }
        if (frame == 2)
            secondFrame = form.surface->picture();
    });
    QCOMPARE(arrowAfterFirstFrame, QStringLiteral("←"));
    QVERIFY(!towardsLeft(form));
    QCOMPARE(form.Label8->text(), QStringLiteral("→"));
    // The direction has not changed since the click, so the toggle's present state is right for
    // both frame 2 and the final frame.
    QVERIFY(secondFrame == pictureOf(form, barsNow(form, 2)));
    QVERIFY(form.surface->picture() == pictureOf(form, barsNow(form, 1)));
}

void TestLongitudinalRun::pauseSpacesTheFrames_data()
{
    QTest::addColumn<bool>("particleView");
    QTest::addColumn<QString>("particleCount");
    QTest::addColumn<QString>("speed");
    // Written as bars times steps for each bar. The steps match 5 divided by the speed, cut to a
    // whole number: 2 for speed 2, 20 for 0.25, 10 for 0.5.
    QTest::addColumn<int>("pauseSteps"); // of all the bars of one frame
    QTest::addRow("continuous view, speed 2, shorter than a frame") << false << "1"
                                                                    << "2" << 25 * 2;
    QTest::addRow("continuous view, speed 0.25") << false << "1"
                                                 << "0.25" << 25 * 20;
    QTest::addRow("particle view, P = 50, speed 0.5") << true << "50"
                                                      << "0.5" << 49 * 10;
    QTest::addRow("speed 0.0001, at most a second") << false << "1"
                                                    << "0.0001" << 25 * 50000;
}

void TestLongitudinalRun::pauseSpacesTheFrames()
{
    // Frame n comes at least n - 2 frame intervals and pauses after the start. Only this lower
    // bound is checked.
    QFETCH(bool, particleView);
    QFETCH(QString, particleCount);
    QFETCH(QString, speed);
    QFETCH(int, pauseSteps);
    Form1 &form = *form_;
    form.Text2->setText(speed);
    form.Text5->setText(particleCount);
    if (particleView)
        QTest::mouseClick(form.Check4, Qt::LeftButton);
    // The cap matters for the slowest row, whose 25 * 50000 steps would otherwise demand more than
    // the run ever waits.
    const auto pause = std::min(std::chrono::nanoseconds(wave::WaveDemo::kPauseStep * pauseSteps),
                                wave::FrameSchedule::kLongestPause);
    // Long pauses are measured over fewer frames to keep the test short: up to frame 3 the bound
    // holds one pause, up to frame 5 three.
    const int lastFrame = pause >= std::chrono::milliseconds(500) ? 3 : 5;

    QElapsedTimer clock;
    std::chrono::nanoseconds lastFrameAt{};
    // Started before the start click, so the time the click takes can only lengthen the
    // measurement and never breaks a lower bound.
    clock.start();
    driveRun(form, lastFrame, [&](int frame) {
        if (frame == lastFrame)
            lastFrameAt = std::chrono::nanoseconds(clock.nsecsElapsed());
    });
    // The pause comes on top of the frame interval, so even short ones slow the pace.
    QVERIFY2(lastFrameAt >= (lastFrame - 2) * (pause + wave::FrameSchedule::kFrameInterval),
             qPrintable(QStringLiteral("frame %1 after %2 ms")
                            .arg(lastFrame)
                            .arg(lastFrameAt.count() / 1'000'000)));
}

void TestLongitudinalRun::stopIsHonouredAtTinySpeeds_data()
{
    QTest::addColumn<QString>("speed");
    QTest::addRow("speed 0") << "0";
    QTest::addRow("speed 0.0001") << "0.0001";
    QTest::addRow("speed 0.000000000001") << "0.000000000001";
}

void TestLongitudinalRun::stopIsHonouredAtTinySpeeds()
{
    // Not a speed target: the run neither freezes nor keeps a stop click waiting.
    QFETCH(QString, speed);
    Form1 &form = *form_;
    form.Text2->setText(speed);
    QElapsedTimer sinceStopClick;
    // `driveRun` calls this before it queues its stop click, so the clock starts just ahead of the
    // click and runs until the whole run has ended.
    const int frames = driveRun(form, 1, [&](int frame) {
        if (frame == 1)
            sinceStopClick.start();
    });
    // The last frame does not serve the pause of a second that a speed this low asks for.
    QVERIFY2(sinceStopClick.elapsed() < 500, qPrintable(QString::number(sinceStopClick.elapsed())));
    // One frame before the stop and the one it leaves: the click ends the wait after frame 1 and
    // no further frame slips in.
    QCOMPARE(frames, 2);
    QCOMPARE(form.Command1->text(), QStringLiteral("开始"));
    QVERIFY(!form.Check2->isChecked());
}

void TestLongitudinalRun::hugeParticleCountDrawsTheBandItLeaves()
{
    // 96 million bars overlap so densely that each pixel column shows the last bar reaching it.
    Form1 &form = *form_;
    form.Text5->setText(QStringLiteral("100000000"));
    QTest::mouseClick(form.Check4, Qt::LeftButton);
    QCOMPARE(driveRun(form, 1), 2);

    // For so many bars the frame is compared through its `band`, one colour per column, instead of
    // a list of strokes.
    const ColourBand band =
        longitudinalFrame({1, cellValue(form.Text4), cellValue(form.Text3), towardsLeft(form)})
            .band;
    // The lookup below depends on this: at one pixel per entry, window column `left` + k shows
    // `columns[k]`.
    QCOMPARE(band.columnWidth, 1.0f);
    const int left = int(band.left);
    const int right = left + int(band.columns.size());
    const QImage window = form.grab().toImage();
    for (const int y : kClearRows) {
        for (int column = 0; column < window.width(); ++column) {
            if (column == kVerticalAxis)
                continue;
            // The range check comes before the index, and `right` is one past the last entry;
            // columns outside the band must show bare background.
            const QRgb expected = column >= left && column < right
                                      ? rgbOf(band.columns[std::size_t(column - left)])
                                      : background(form);
            QVERIFY2(window.pixel(column, y) == expected,
                     qPrintable(QStringLiteral("column %1, row %2").arg(column).arg(y)));
        }
    }
}

// Supplies the main function with its QApplication. The moc file is included after it because the
// Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestLongitudinalRun)
#include "tst_longitudinalrun.moc"
