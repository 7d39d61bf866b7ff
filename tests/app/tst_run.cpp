#include "app/drawingsurface.h"
#include "app/form1.h"
#include "core/frameschedule.h"
#include "core/longitudinalframe.h"
#include "core/transverseframe.h"
#include "framepicture.h"
#include "rundriver.h"
#include "windowtestcase.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

namespace
{

constexpr QRgb kBlue = 0xFF0000FF;
// Rows of the window that only the drawing surface and the vertical axis cross.
constexpr int kClearRows[] = {100, 220};
constexpr int kVerticalAxis = 28;

QRgb rgbOf(wave::ColourValue value)
{
    return qRgb(wave::red(value), wave::green(value), wave::blue(value));
}

QRgb background(const Form1 &form)
{
    return form.surface->palette().color(QPalette::Window).rgb();
}

// Checks the shown window on rows clear of labels and axes: each bar shows its own colour in a
// pixel column that its 4-pixel pen covers fully, unless a later bar is drawn over it, and where
// no bar reaches there is nothing but background. Returns what is wrong, if anything.
QString barsShown(const QImage &window, const std::vector<wave::Stroke> &bars, QRgb background)
{
    for (const int y : kClearRows) {
        for (auto bar = bars.begin(); bar != bars.end(); ++bar) {
            const bool overdrawn =
                std::any_of(bar + 1, bars.end(), [&bar](const wave::Stroke &later) {
                    return std::abs(later.x - bar->x) < 4.5f;
                });
            if (overdrawn)
                continue;
            // The pen covers x - 2 to x + 2, and so the columns floor(x) - 1 to floor(x) + 1.
            int column = int(std::floor(bar->x));
            if (column == kVerticalAxis)
                ++column;
            if (window.pixel(column, y) != rgbOf(bar->colour))
                return QStringLiteral("bar at x = %1 not shown at %2, %3")
                    .arg(bar->x)
                    .arg(column)
                    .arg(y);
        }
        for (int column = 0; column < window.width(); ++column) {
            const bool reached =
                std::any_of(bars.begin(), bars.end(), [column](const wave::Stroke &bar) {
                    return column > bar.x - 4 && column < bar.x + 3;
                });
            if (!reached && column != kVerticalAxis && window.pixel(column, y) != background)
                return QStringLiteral("stray colour at %1, %2").arg(column).arg(y);
        }
    }
    return {};
}

constexpr qint64 kFrameIntervalNs = wave::FrameSchedule::kFrameInterval.count();

double meanInterval(const std::vector<qint64> &times)
{
    return times.size() < 2 ? 0 : double(times.back() - times.front()) / double(times.size() - 1);
}

// Frames shown by the real window, timed by the real clock: as each is shown, and as the wait
// after it begins handling events, by then having read the yield's own clock.
class FrameTimes
{
public:
    explicit FrameTimes(Form1 &form)
        : shownConnection_(QObject::connect(&form, &Form1::frameShown, &form,
                                            [this] { times_.push_back(clock_.nsecsElapsed()); })),
          waitConnection_(QObject::connect(
              &form, &Form1::frameShown, &form,
              [this] { waitsBegun_.push_back(clock_.nsecsElapsed()); }, Qt::QueuedConnection))
    {
        clock_.start();
    }
    ~FrameTimes()
    {
        QObject::disconnect(shownConnection_);
        QObject::disconnect(waitConnection_);
    }
    FrameTimes(const FrameTimes &) = delete;
    FrameTimes &operator=(const FrameTimes &) = delete;

    qint64 elapsedNs() const { return clock_.nsecsElapsed(); }
    // When the frames shown from `fromNs` up to, not including, `toNs` were shown.
    std::vector<qint64> shownBetween(qint64 fromNs, qint64 toNs) const
    {
        return {std::lower_bound(times_.begin(), times_.end(), fromNs),
                std::lower_bound(times_.begin(), times_.end(), toNs)};
    }
    const std::vector<qint64> &shown() const { return times_; }
    const std::vector<qint64> &waitsBegun() const { return waitsBegun_; }

private:
    QElapsedTimer clock_;
    std::vector<qint64> times_;
    std::vector<qint64> waitsBegun_;
    QMetaObject::Connection shownConnection_;
    QMetaObject::Connection waitConnection_;
};

// A plain repeating timer at the frame interval in the same event loop, running beside the run:
// the pace this machine lets a timer keep here and now, however busy it is.
class ControlTimer
{
public:
    explicit ControlTimer(const FrameTimes &clock)
    {
        QObject::connect(&timer_, &QTimer::timeout, &timer_,
                         [this, &clock] { ticks_.push_back(clock.elapsedNs()); });
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.start(
            std::chrono::ceil<std::chrono::milliseconds>(wave::FrameSchedule::kFrameInterval));
    }

    // The mean interval between its ticks from `fromNs` up to `toNs`.
    double meanIntervalNs(qint64 fromNs, qint64 toNs) const
    {
        return meanInterval({std::lower_bound(ticks_.begin(), ticks_.end(), fromNs),
                             std::lower_bound(ticks_.begin(), ticks_.end(), toNs)});
    }

private:
    QTimer timer_;
    std::vector<qint64> ticks_;
};

// What is wrong with the pace of a run's frames, each but the first shown by the yield when it
// came due. A frame comes due at least one interval after the one before, and is never shown
// before that, so however late any of them comes, frames i and j are more than j - i - 1
// intervals apart: a faster pace fails this (a pace only a little faster, 61 frames a second,
// over a longer run than these; earlyFrame catches that frame by frame). On
// average they are not much further apart than the ticks of the control timer at the same time:
// a slower pace fails that, while a busy machine slows both alike.
QString paceFault(const std::vector<qint64> &shown, double controlIntervalNs)
{
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 2; j < shown.size(); ++j) {
            if (shown[j] - shown[i] <= qint64(j - i - 1) * kFrameIntervalNs)
                return QStringLiteral("frames %1 and %2 only %3 ms apart")
                    .arg(i)
                    .arg(j)
                    .arg((shown[j] - shown[i]) / 1e6);
        }
    }
    const double meanIntervalNs = meanInterval(shown);
    if (meanIntervalNs > 1.5 * controlIntervalNs)
        return QStringLiteral("frames %1 ms apart on average, the control timer's ticks %2 ms")
            .arg(meanIntervalNs / 1e6)
            .arg(controlIntervalNs / 1e6);
    return {};
}

// The first of a run's frames, the first shown on the window, that was shown before the schedule
// made it due, and by how much; empty if none was. The schedule is replayed on the test's clock
// over the times the frames were shown: the yield read its clock for frame k between shown[k] and
// waitsBegun[k], so a replayed due time is at most that much earlier than the yield's. A frame
// about an interval late may have been on time or late to the yield, which set the next due time
// an interval apart: the replay then pauses until a frame comes two intervals after the wait
// before it began, late for sure, after which the next is due an interval after it was shown.
QString earlyFrame(const std::vector<qint64> &shown, const std::vector<qint64> &waitsBegun)
{
    using std::chrono::nanoseconds;
    bool dueKnown = false;
    qint64 due = 0; // of frame k, up to `lag` before the yield's, where known
    qint64 lag = 0;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const qint64 readWithin = waitsBegun[k] - shown[k];
        if (k == 0 || shown[k] >= waitsBegun[k - 1] + 2 * kFrameIntervalNs) {
            dueKnown = true;
            due = shown[k] + kFrameIntervalNs;
            lag = readWithin;
            continue;
        }
        if (!dueKnown)
            continue;
        if (shown[k] < due)
            return QStringLiteral("frame %1 shown %2 ms before it was due")
                .arg(k)
                .arg(double(due - shown[k]) / 1e6);
        const qint64 late = shown[k] - due;
        if (late >= kFrameIntervalNs - readWithin && late < kFrameIntervalNs + lag) {
            dueKnown = false;
            continue;
        }
        due = wave::nextFrameDue(nanoseconds(due), nanoseconds(shown[k]), {}).count();
        if (late >= kFrameIntervalNs)
            lag = readWithin;
    }
    return {};
}

} // namespace

// A run on the real window, through the real event loop: the stop click nested in the run's
// wait, what the window shows, and the pace the desktop's yield keeps.
class TestRun : public WindowTestCase
{
    Q_OBJECT
private slots:
    void stopClickLeavesThePhaseOneFrame_data();
    void stopClickLeavesThePhaseOneFrame();
    void denseBarsShowTheBandTheyLeave();
    void stopIsNotKeptWaitingByASlowPace();
    void paceOnTheRealWindow();
    void noFrameBeforeItIsDue();
};

void TestRun::stopClickLeavesThePhaseOneFrame_data()
{
    QTest::addColumn<bool>("longitudinal");
    QTest::addColumn<int>("stopAfter");
    QTest::addRow("transverse, stopped after frame 5") << false << 5;
    QTest::addRow("longitudinal, stopped after frame 2") << true << 2;
}

void TestRun::stopClickLeavesThePhaseOneFrame()
{
    QFETCH(bool, longitudinal);
    QFETCH(int, stopAfter);
    Form1 &form = *form_;
    if (longitudinal)
        QTest::mouseClick(form.Check1, Qt::LeftButton);
    QStringList captions;
    const int frames = driveRun(form, stopAfter, [&](int) { captions << form.Command1->text(); });
    // The run's frames, then exactly one more: the stop click's own.
    QCOMPARE(frames, stopAfter + 1);
    QCOMPARE(captions.mid(0, stopAfter), QStringList(stopAfter, QStringLiteral("停止")));
    QCOMPARE(captions.last(), QStringLiteral("开始"));
    QCOMPARE(form.Command1->text(), QStringLiteral("开始"));
    QVERIFY(!form.Check2->isChecked());
    QVERIFY(!form.Check2->isVisible());

    // The run is over, so the stop frame stays; the window shows it under the axes.
    const QImage window = form.grab().toImage();
    if (longitudinal) {
        const std::vector<wave::Stroke> bars = wave::longitudinalFrame({1, 25, 0, true}).bars;
        QVERIFY(form.surface->picture() == framePicture(form.surface->size(), bars));
        const QString wrong = barsShown(window, bars, background(form));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        return;
    }
    const std::vector<wave::Stroke> dots = wave::transverseFrame({1, 1, false, 100, 0});
    QVERIFY(form.surface->picture() == framePicture(form.surface->size(), dots));
    for (const wave::Stroke &dot : dots) {
        if (std::abs(dot.y1 - 154) > 3)
            QCOMPARE(window.pixel(int(dot.x), int(dot.y1)), kBlue);
    }
}

void TestRun::denseBarsShowTheBandTheyLeave()
{
    // 96 million bars overlap so densely that each pixel column shows the last bar reaching it.
    Form1 &form = *form_;
    form.Text5->setText(QStringLiteral("100000000"));
    QTest::mouseClick(form.Check1, Qt::LeftButton);
    QTest::mouseClick(form.Check4, Qt::LeftButton);
    QCOMPARE(driveRun(form, 1), 2);

    const wave::ColourBand band = wave::longitudinalFrame({1, 1e8, 0, true}).band;
    QCOMPARE(band.columnWidth, 1.0f);
    const int left = int(band.left);
    const int right = left + int(band.columns.size());
    const QImage window = form.grab().toImage();
    for (const int y : kClearRows) {
        for (int column = 0; column < window.width(); ++column) {
            if (column == kVerticalAxis)
                continue;
            const QRgb expected = column >= left && column < right
                                      ? rgbOf(band.columns[std::size_t(column - left)])
                                      : background(form);
            QVERIFY2(window.pixel(column, y) == expected,
                     qPrintable(QStringLiteral("column %1, row %2").arg(column).arg(y)));
        }
    }
}

void TestRun::stopIsNotKeptWaitingByASlowPace()
{
    // Speed 0 asks for the longest pause, a second, after each frame; the stop click is handled
    // in that wait, and its own frame waits for nothing but one frame interval: the run is over
    // before a timer of half the longest pause, started with the stop click, fires. Timers in the
    // same event loop, so a busy machine delays both alike.
    Form1 &form = *form_;
    QTest::mouseClick(form.Check1, Qt::LeftButton);
    form.Text2->setText(QStringLiteral("0"));
    QTimer halfPause;
    halfPause.setSingleShot(true);
    const int frames = driveRun(form, 1, [&](int frame) {
        if (frame == 1)
            halfPause.start(std::chrono::duration_cast<std::chrono::milliseconds>(
                wave::FrameSchedule::kLongestPause / 2));
    });
    QVERIFY2(halfPause.isActive(), "still running half a second after the stop click");
    QCOMPARE(frames, 2);
    QCOMPARE(form.Command1->text(), QStringLiteral("开始"));
}

void TestRun::paceOnTheRealWindow()
{
    // The pace of the run a click starts, and of the one left by a click on "停止" and one on
    // "开始" 10 ms later, both handled in the waits of the run; each stop click draws its frame
    // at once, so the pace is that of the frames between them.
    Form1 &form = *form_;
    const auto clickStartStop = [&form] { QTest::mouseClick(form.Command1, Qt::LeftButton); };
    FrameTimes times(form);
    ControlTimer control(times);
    qint64 stopNs = 0;
    qint64 restartNs = 0;
    qint64 endNs = 0;
    const auto clickAt = [&](int ms, qint64 *clickedNs) {
        QTimer::singleShot(ms, &form, [&, clickedNs] {
            *clickedNs = times.elapsedNs();
            clickStartStop();
        });
    };
    clickAt(500, &stopNs);
    clickAt(510, &restartNs);
    clickAt(1500, &endNs);
    clickStartStop();
    QCOMPARE(form.Command1->text(), QStringLiteral("开始"));
    QVERIFY(stopNs > 0 && restartNs > stopNs && endNs > restartNs);

    const std::pair<qint64, qint64> runs[] = {{0, stopNs}, {restartNs, endNs}};
    for (const auto &[fromNs, toNs] : runs) {
        const std::vector<qint64> shown = times.shownBetween(fromNs, toNs);
        // Enough frames to judge even on a busy machine: half a second at 20 frames a second.
        QVERIFY2(shown.size() >= 10, qPrintable(QString::number(shown.size())));
        const QString fault = paceFault(shown, control.meanIntervalNs(fromNs, toNs));
        QVERIFY2(fault.isEmpty(),
                 qPrintable(QStringLiteral("%1, from %2 ms").arg(fault).arg(fromNs / 1'000'000)));
    }
}

void TestRun::noFrameBeforeItIsDue()
{
    // The yield may end a wait late, never early, so no frame of a run is shown before the
    // schedule made it due. Waits ended up to 2/3 ms early, by a timer cut to whole milliseconds
    // that nothing looks past, make about 61 frames a second: a pace too close to 60 to tell from
    // a busy machine's delays over a run, but seen frame by frame.
    Form1 &form = *form_;
    FrameTimes times(form);
    constexpr int kFrames = 120;
    QCOMPARE(driveRun(form, kFrames), kFrames + 1);
    // The stop click's frame is drawn at once, during a wait: only the run's own frames count.
    const std::vector<qint64> shown(times.shown().begin(), times.shown().begin() + kFrames);
    QVERIFY(times.waitsBegun().size() >= shown.size());
    const QString early = earlyFrame(shown, times.waitsBegun());
    QVERIFY2(early.isEmpty(), qPrintable(early));
}

QTEST_MAIN(TestRun)
#include "tst_run.moc"
