/*
 * Checks when the next animation frame falls due, first through the free function
 * wave::nextFrameDue, then through a wave::FrameSchedule that carries the due time from one frame
 * to the next. A frame shown at its due time, or less than one interval plus pause after it, keeps
 * the old rhythm; one shown earlier or later starts a new rhythm from now. Times are whole
 * nanoseconds in qint64, so the expected values are exact. Qt Test runs each test slot once for
 * every row of the _data slot that shares its name.
 */
#include "core/frameschedule.h"

#include <QTest>

#include <chrono>
#include <limits>

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

namespace
{

constexpr qint64 kInterval = 16'666'667; // ns: 60 frames a second
constexpr qint64 kMs = 1'000'000;
// For any now of zero or more, now - kLongAgo does not fit in a qint64, so lateness cannot be
// found by plain subtraction here.
constexpr qint64 kLongAgo = std::numeric_limits<qint64>::min(); // before the first frame

} // namespace

class TestFrameSchedule : public QObject
{
    Q_OBJECT
private slots:
    void nextFrameDue_data();
    void nextFrameDue();
    void framesInARow_data();
    void framesInARow();
};

void TestFrameSchedule::nextFrameDue_data()
{
    QTest::addColumn<qint64>("previousDue");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("pause");
    QTest::addColumn<qint64>("due");
    QTest::addRow("first frame: one interval from now")
        << kLongAgo << 5 * kMs << qint64(0) << 5 * kMs + kInterval;
    QTest::addRow("shown exactly when due")
        << 100 * kMs << 100 * kMs << qint64(0) << 100 * kMs + kInterval;
    QTest::addRow("on time, 3 ms after due: one interval after the due time")
        << 100 * kMs << 103 * kMs << qint64(0) << 100 * kMs + kInterval;
    QTest::addRow("16 ms late: still on time")
        << 100 * kMs << 116 * kMs << qint64(0) << 100 * kMs + kInterval;
    // The on-time window excludes its end: counting this frame as on time would make the next one
    // due at 100 ms + kInterval, which is already now.
    QTest::addRow("late by a whole interval: one interval from now")
        << 100 * kMs << 100 * kMs + kInterval << qint64(0) << 100 * kMs + 2 * kInterval;
    QTest::addRow("held for 2 s: one interval from now, no catching up")
        << 100 * kMs << 2100 * kMs << qint64(0) << 2100 * kMs + kInterval;
    QTest::addRow("shown during another frame's wait: one interval from now")
        << 100 * kMs << 90 * kMs << qint64(0) << 90 * kMs + kInterval;
    QTest::addRow("pause of 20 ms on top of the interval")
        << 100 * kMs << 101 * kMs << 20 * kMs << 120 * kMs + kInterval;
    QTest::addRow("with a pause of 20 ms, 30 ms after due is on time")
        << 100 * kMs << 130 * kMs << 20 * kMs << 120 * kMs + kInterval;
    // The window here is 20 + 16.67 = 36.67 ms, so 30 ms above falls inside it and 40 ms outside:
    // 140 + 20 ms + kInterval.
    QTest::addRow("with a pause of 20 ms, 40 ms after due is late")
        << 100 * kMs << 140 * kMs << 20 * kMs << 160 * kMs + kInterval;
    QTest::addRow("pause of 5 s: capped at 1 s")
        << 100 * kMs << 100 * kMs << 5000 * kMs << 1100 * kMs + kInterval;
    // The cap must come before any addition, as adding anything positive to this pause overflows.
    QTest::addRow("the longest pause there is: capped at 1 s")
        << 100 * kMs << 100 * kMs << std::numeric_limits<qint64>::max() << 1100 * kMs + kInterval;
    QTest::addRow("negative pause: none")
        << 100 * kMs << 100 * kMs << -50 * kMs << 100 * kMs + kInterval;
    QTest::addRow("first frame with a pause of 1 s")
        << kLongAgo << qint64(0) << 1000 * kMs << 1000 * kMs + kInterval;
}

void TestFrameSchedule::nextFrameDue()
{
    QFETCH(qint64, previousDue);
    QFETCH(qint64, now);
    QFETCH(qint64, pause);
    QFETCH(qint64, due);
    QCOMPARE(
        wave::nextFrameDue(nanoseconds(previousDue), nanoseconds(now), nanoseconds(pause)).count(),
        due);
}

void TestFrameSchedule::framesInARow_data()
{
    // Frames shown at these times (ns), each without a pause; the due times the schedule gives.
    QTest::addColumn<QList<qint64>>("shownAt");
    QTest::addColumn<QList<qint64>>("dueAt");
    const qint64 i = kInterval;
    QTest::addRow("steady, each 2 ms after due")
        << QList<qint64>{0, i + 2 * kMs, 2 * i + 2 * kMs, 3 * i + 2 * kMs}
        << QList<qint64>{i, 2 * i, 3 * i, 4 * i};
    QTest::addRow("a 2 s hold resumes at 60 a second with no burst")
        << QList<qint64>{0, i, 2000 * kMs, 2000 * kMs + i, 2000 * kMs + 2 * i}
        << QList<qint64>{i, 2 * i, 2000 * kMs + i, 2000 * kMs + 2 * i, 2000 * kMs + 3 * i};
    // The frame at 5 ms comes before the due time i, so the next is due at 5 ms + i; the later
    // frames are shown exactly when due and keep that rhythm.
    QTest::addRow("a frame shown during another's wait takes the schedule over")
        << QList<qint64>{0, 5 * kMs, 5 * kMs + i, 5 * kMs + 2 * i}
        << QList<qint64>{i, 5 * kMs + i, 5 * kMs + 2 * i, 5 * kMs + 3 * i};
}

void TestFrameSchedule::framesInARow()
{
    QFETCH(QList<qint64>, shownAt);
    QFETCH(QList<qint64>, dueAt);
    // One schedule serves the whole row, because each result depends on the due time left by the
    // frame before.
    wave::FrameSchedule schedule;
    QList<qint64> due;
    for (const qint64 at : shownAt)
        due << schedule.frameShown(nanoseconds(at), 0ns).count();
    QCOMPARE(due, dueAt);
}

QTEST_APPLESS_MAIN(TestFrameSchedule)
#include "tst_frameschedule.moc"
