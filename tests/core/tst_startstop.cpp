#include "core/transverseframe.h"
#include "runscript.h"

#include <QTest>

using namespace runscript;
using fake::afterFrame;
using fake::at;
using fake::click;
using wave::WaveDemo;

namespace
{

constexpr auto kInterval = wave::FrameSchedule::kFrameInterval;

QString caption(const fake::State &state)
{
    return qs(state.caption(wave::Caption::StartStop));
}

// The transverse frame a click on "停止" leaves with the controls as they start up.
std::vector<wave::Stroke> defaultStopFrame()
{
    return wave::transverseFrame({1, 1, false, 100, 0});
}

} // namespace

// Clicks on "开始"/"停止" through the fake window: the frames they draw, the nesting of clicks
// inside each other's waits, its limit, the pace of the runs they leave, and "退出".
class TestStartStop : public QObject
{
    Q_OBJECT
private slots:
    void runsUntilTheSecondClick_data();
    void runsUntilTheSecondClick();
    void startClickDuringAStopFrameRunsAgain();
    void nestingLimit_data();
    void nestingLimit();
    void clickPatternsKeepThePace_data();
    void clickPatternsKeepThePace();
    void exitEndsTheProgram_data();
    void exitEndsTheProgram();
};

void TestStartStop::runsUntilTheSecondClick_data()
{
    QTest::addColumn<bool>("longitudinal");
    QTest::addColumn<int>("stopAfter");
    QTest::addColumn<QString>("label4");
    QTest::addColumn<qint64>("intervalNs"); // the frame interval, and the pause at speed 1
    QTest::addRow("transverse, stopped after frame 5")
        << false << 5 << "频率" << qint64(16'666'667);
    QTest::addRow("longitudinal, stopped after frame 2")
        << true << 2 << "波速" << qint64(16'666'667 + 25 * 5 * 160'000);
}

void TestStartStop::runsUntilTheSecondClick()
{
    QFETCH(bool, longitudinal);
    QFETCH(int, stopAfter);
    QFETCH(QString, label4);
    QFETCH(qint64, intervalNs);
    fake::Script before;
    if (longitudinal)
        before.push_back(runscript::before(fake::check(Check::Longitudinal)));

    fake::FakeWindow window;
    window.play(run(before, stopAfter));

    // The run's frames, then exactly one more: the stop click's own, nested in the run's wait.
    QCOMPARE(int(window.frames.size()), stopAfter + 1);
    for (int k = 0; k <= stopAfter; ++k) {
        const fake::Frame &frame = window.frames[std::size_t(k)];
        const bool stopFrame = k == stopAfter;
        QCOMPARE(caption(frame.state), stopFrame ? QStringLiteral("开始") : QStringLiteral("停止"));
        QCOMPARE(frame.state.isChecked(Check::Running), !stopFrame);
        QCOMPARE(qs(frame.state.caption(wave::Caption::RateName)), label4);
        QCOMPARE(frame.nesting, stopFrame ? 2 : 1);
        QCOMPARE(frame.penWidth, 4.0);
        // At a steady pace; the stop click is handled as soon as frame `stopAfter` shows.
        QCOMPARE(frame.at.count(), std::min(k, stopAfter - 1) * intervalNs);
    }
    // The stop frame is at phase 1, as the first frame was, and it stays.
    const fake::Frame &stop = window.frames.back();
    VERIFY_STROKES(stop.surface.strokes, window.frames.front().surface.strokes);
    VERIFY_STROKES(window.surface.strokes, stop.surface.strokes);
    QCOMPARE(caption(window.state), QStringLiteral("开始"));
    QVERIFY(!window.state.isChecked(Check::Running));
    QCOMPARE(window.demo.nesting(), 0);
    QCOMPARE(window.undelivered(), std::size_t(0));
}

void TestStartStop::startClickDuringAStopFrameRunsAgain()
{
    // A click on "开始" in the stop frame's wait starts a run nested two deep in the old one.
    fake::FakeWindow window;
    window.play(
        run({}, 3,
            {afterFrame(4, click(Control::StartStop)), afterFrame(7, click(Control::StartStop))}));
    QList<int> nesting;
    QStringList captions;
    for (const fake::Frame &frame : window.frames) {
        nesting << frame.nesting;
        captions << caption(frame.state);
    }
    QCOMPARE(nesting, (QList<int>{1, 1, 1, 2, 3, 3, 3, 4}));
    QCOMPARE(captions,
             (QStringList{"停止", "停止", "停止", "开始", "停止", "停止", "停止", "开始"}));
    // The new run starts again at phase 1; both stop frames are at phase 1.
    for (std::size_t k : {3, 4, 7})
        VERIFY_STROKES(window.frames[k].surface.strokes, defaultStopFrame());
    VERIFY_STROKES(window.frames[5].surface.strokes, window.frames[1].surface.strokes);
    // Its frames follow one interval apart from the moment it started.
    QCOMPARE(window.frames[4].at, window.frames[3].at);
    QCOMPARE(window.frames[5].at - window.frames[4].at, kInterval);
    QCOMPARE(window.frames[6].at - window.frames[5].at, kInterval);
    // Every click is over, and the window is idle.
    QCOMPARE(window.demo.nesting(), 0);
    QCOMPARE(caption(window.state), QStringLiteral("开始"));
    QVERIFY(!window.state.isChecked(Check::Running));
}

void TestStartStop::nestingLimit_data()
{
    // A storm of clicks 1 ms apart, each handled in the wait of the one before: a click finding
    // a run going stops it, the next starts one inside that stop frame's wait, and so on. At
    // the limit, where a run is going, a click stops it without a wait of its own, and one that
    // would start a run again is dropped.
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("runningAfterStorm");
    QTest::addColumn<int>("deepest"); // the most clicks in progress, the one after included
    const int limit = WaveDemo::kMaxNesting;
    QTest::addRow("one click") << 1 << true << 2;
    QTest::addRow("two clicks") << 2 << false << 2;
    QTest::addRow("7 clicks, ending at an odd depth") << 7 << true << 8;
    QTest::addRow("8 clicks, ending at an even depth") << 8 << false << 8;
    QTest::addRow("kMaxNesting - 1 clicks") << limit - 1 << false << limit - 1;
    QTest::addRow("kMaxNesting clicks, the one after stops without a wait")
        << limit << true << limit;
    QTest::addRow("kMaxNesting + 1 clicks: the last stops without a wait")
        << limit + 1 << false << limit;
    QTest::addRow("kMaxNesting + 2 clicks: the last is dropped") << limit + 2 << false << limit;
}

void TestStartStop::nestingLimit()
{
    QFETCH(int, clicks);
    QFETCH(bool, runningAfterStorm);
    QFETCH(int, deepest);
    fake::Script script;
    for (int k = 0; k < clicks; ++k)
        script.push_back(at(std::chrono::milliseconds(k), click(Control::StartStop)));
    // The storm has settled; one more click, then a look once that has settled too.
    script.push_back(at(500ms, fake::look()));
    script.push_back(at(1s, click(Control::StartStop)));
    script.push_back(at(1500ms, fake::look()));
    fake::FakeWindow window;
    window.play(script, 2s);

    QCOMPARE(window.deepestWait, deepest);
    QVERIFY(window.deepestWait <= WaveDemo::kMaxNesting);
    QCOMPARE(window.looks.size(), std::size_t(2));
    bool running = runningAfterStorm;
    for (const fake::Look &look : window.looks) {
        QCOMPARE(look.state.isChecked(Check::Running), running);
        QCOMPARE(caption(look.state), running ? QStringLiteral("停止") : QStringLiteral("开始"));
        QVERIFY(look.nesting <= WaveDemo::kMaxNesting);
        if (running) {
            // A run is going: the last frame shown is its own.
            const auto last = std::find_if(window.frames.rbegin(), window.frames.rend(),
                                           [&](const fake::Frame &f) { return f.at <= look.at; });
            QCOMPARE(caption(last->state), QStringLiteral("停止"));
            QVERIFY(look.at - last->at < kInterval);
        } else {
            // Idle, with every click over, and the stop frame at phase 1 on the surface.
            QCOMPARE(look.nesting, 0);
            VERIFY_STROKES(look.surface.strokes, defaultStopFrame());
        }
        // One more click on "停止" stops the run, one on "开始" starts one.
        running = !running;
    }
}

void TestStartStop::clickPatternsKeepThePace_data()
{
    // Runs left by quick clicks keep the pace of one from a single click: after its first
    // frame, never two frames closer than the frame interval (and the pause).
    QTest::addColumn<fake::Script>("script");
    QTest::addColumn<qint64>("lastClickMs"); // the click whose run goes on
    QTest::addColumn<qint64>("gapUs");       // worked out: 16666.667 us, plus the pause
    QTest::addColumn<int>("frames");         // at most, up to 4 s

    QTest::addRow("one click") << fake::Script{at(0ms, click(Control::StartStop))} << qint64(0)
                               << qint64(16'667) << 240;
    QTest::addRow("during a transverse run, 停止 and 开始 10 ms apart")
        << fake::Script{at(0ms, click(Control::StartStop)), at(1000ms, click(Control::StartStop)),
                        at(1010ms, click(Control::StartStop))}
        << qint64(1010) << qint64(16'667) << 180;
    QTest::addRow("three clicks 5 ms apart from idle")
        << fake::Script{at(0ms, click(Control::StartStop)), at(5ms, click(Control::StartStop)),
                        at(10ms, click(Control::StartStop))}
        << qint64(10) << qint64(16'667) << 240;
    QTest::addRow("longitudinal at speed 1, 停止 and 开始 10 ms apart: 20 ms pause on top")
        << fake::Script{before(fake::check(Check::Longitudinal)),
                        at(0ms, click(Control::StartStop)), at(1000ms, click(Control::StartStop)),
                        at(1010ms, click(Control::StartStop))}
        << qint64(1010) << qint64(36'667) << 82;
}

void TestStartStop::clickPatternsKeepThePace()
{
    QFETCH(fake::Script, script);
    QFETCH(qint64, lastClickMs);
    QFETCH(qint64, gapUs);
    QFETCH(int, frames);
    const auto lastClick = std::chrono::milliseconds(lastClickMs);
    fake::FakeWindow window;
    window.play(script, 4s);

    std::vector<std::chrono::nanoseconds> times;
    for (const fake::Frame &frame : window.frames) {
        if (frame.at >= lastClick)
            times.push_back(frame.at);
    }
    QCOMPARE(times.front(), lastClick);
    QVERIFY2(int(times.size()) <= frames, qPrintable(QString::number(times.size())));
    // Not stalled either: no fewer than one frame short of that.
    QVERIFY2(int(times.size()) >= frames - 1, qPrintable(QString::number(times.size())));
    for (std::size_t k = 1; k < times.size(); ++k) {
        const auto gap =
            std::chrono::duration_cast<std::chrono::microseconds>(times[k] - times[k - 1]);
        QVERIFY2(std::llabs(gap.count() - gapUs) <= 1,
                 qPrintable(QStringLiteral("frame %1 after %2 us").arg(k).arg(gap.count())));
    }
    QCOMPARE(caption(window.frames.back().state), QStringLiteral("停止"));
}

void TestStartStop::exitEndsTheProgram_data()
{
    QTest::addColumn<fake::Script>("script");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("caption"); // the run ends without touching its state
    QTest::addColumn<int>("undelivered");
    QTest::addRow("退出 when idle")
        << fake::Script{at(0ms, click(Control::Exit))} << 0 << "开始" << 0;
    QTest::addRow("退出 during a run")
        << fake::Script{at(0ms, click(Control::StartStop)), afterFrame(3, click(Control::Exit))}
        << 3 << "停止" << 0;
    QTest::addRow("退出 in the wait of a stop frame")
        << run({}, 2, {afterFrame(3, click(Control::Exit))}) << 3 << "开始" << 0;
    QTest::addRow("a click after 退出 is never handled")
        << fake::Script{at(0ms, click(Control::Exit)), at(1ms, click(Control::StartStop))} << 0
        << "开始" << 1;
}

void TestStartStop::exitEndsTheProgram()
{
    QFETCH(fake::Script, script);
    QFETCH(int, frames);
    QFETCH(QString, caption);
    QFETCH(int, undelivered);
    fake::FakeWindow window;
    window.play(script);
    QVERIFY(window.programEnded);
    QCOMPARE(int(window.frames.size()), frames);
    QCOMPARE(::caption(window.state), caption);
    QCOMPARE(window.demo.nesting(), 0);
    QCOMPARE(int(window.undelivered()), undelivered);
}

QTEST_APPLESS_MAIN(TestStartStop)
#include "tst_startstop.moc"
