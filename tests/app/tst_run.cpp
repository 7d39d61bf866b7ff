#include "app/drawingsurface.h"
#include "app/form1.h"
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

#include <algorithm>
#include <cmath>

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

// Frames shown by the real window, timed by the real clock.
class FrameTimes
{
public:
    explicit FrameTimes(Form1 &form)
        : connection_(QObject::connect(&form, &Form1::frameShown, &form,
                                       [this] { times_.push_back(clock_.nsecsElapsed()); }))
    {
        clock_.start();
    }
    ~FrameTimes() { QObject::disconnect(connection_); }
    FrameTimes(const FrameTimes &) = delete;
    FrameTimes &operator=(const FrameTimes &) = delete;

    qint64 elapsedMs() const { return clock_.elapsed(); }
    // Frames a second from the first frame shown at or after `fromMs` to the last one.
    double rateFrom(qint64 fromMs, int *frames) const
    {
        const auto first = std::lower_bound(times_.begin(), times_.end(), fromMs * 1'000'000);
        *frames = int(times_.end() - first);
        if (*frames < 2)
            return 0;
        return (*frames - 1) / (double(times_.back() - *first) / 1e9);
    }

private:
    QElapsedTimer clock_;
    std::vector<qint64> times_;
    QMetaObject::Connection connection_;
};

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
    // in that wait, and its own frame waits for nothing but one frame interval.
    Form1 &form = *form_;
    QTest::mouseClick(form.Check1, Qt::LeftButton);
    form.Text2->setText(QStringLiteral("0"));
    QElapsedTimer sinceStopClick;
    const int frames = driveRun(form, 1, [&](int frame) {
        if (frame == 1)
            sinceStopClick.start();
    });
    QVERIFY2(sinceStopClick.elapsed() < 500, qPrintable(QString::number(sinceStopClick.elapsed())));
    QCOMPARE(frames, 2);
    QCOMPARE(form.Command1->text(), QStringLiteral("开始"));
}

void TestRun::paceOnTheRealWindow()
{
    // A run over about a second of real time is never faster than some 66 frames a second,
    // neither the one a click starts nor the one left by a click on "停止" and one on "开始" 10 ms
    // later, both handled in the waits of the run.
    Form1 &form = *form_;
    const auto clickStartStop = [&form] { QTest::mouseClick(form.Command1, Qt::LeftButton); };
    FrameTimes times(form);
    qint64 restartMs = 0;
    QTimer::singleShot(300, &form, clickStartStop);
    QTimer::singleShot(310, &form, [&] {
        restartMs = times.elapsedMs();
        clickStartStop();
    });
    QTimer::singleShot(1000, &form, clickStartStop);
    clickStartStop();
    QVERIFY(times.elapsedMs() >= 1000);
    QCOMPARE(form.Command1->text(), QStringLiteral("开始"));
    QVERIFY(restartMs >= 310);

    for (const qint64 fromMs : {qint64(0), restartMs}) {
        int frames = 0;
        const double rate = times.rateFrom(fromMs, &frames);
        QVERIFY2(frames >= 15, qPrintable(QString::number(frames)));
        QVERIFY2(rate <= 66,
                 qPrintable(QStringLiteral("%1 frames a second from %2 ms").arg(rate).arg(fromMs)));
    }
}

QTEST_MAIN(TestRun)
#include "tst_run.moc"
