#include "app/form1.h"
#include "core/wavedemo.h"
#include "windowtestcase.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// A bouncing button, an auto-clicker or a whiteboard's ghost taps: many clicks on "开始"/"停止",
// each arriving while the previous one's run waits for its next frame.
class TestClickStorm : public WindowTestCase
{
    Q_OBJECT
private slots:
    void stormEndsConsistentAndOneClickFlipsIt_data();
    void stormEndsConsistentAndOneClickFlipsIt();
};

void TestClickStorm::stormEndsConsistentAndOneClickFlipsIt_data()
{
    constexpr int limit = wave::WaveDemo::kMaxNesting;
    QTest::addColumn<int>("clicks");
    QTest::addRow("three, ending running") << 3;
    QTest::addRow("four, ending idle") << 4;
    QTest::addRow("one below the nesting limit") << limit - 1;
    QTest::addRow("at the nesting limit") << limit;
    QTest::addRow("one past the nesting limit") << limit + 1;
    QTest::addRow("twice the limit and one") << 2 * limit + 1;
    QTest::addRow("three times the limit") << 3 * limit;
}

void TestClickStorm::stormEndsConsistentAndOneClickFlipsIt()
{
    QFETCH(int, clicks);
    Form1 &form = *form_;
    const auto click = [&form] { QTest::mouseClick(form.Command1, Qt::LeftButton); };
    int deepest = 0;
    connect(&form, &Form1::frameShown, &form, [&] { deepest = std::max(deepest, nesting()); });
    // Queued, so each click is handled in whatever wait is open when it comes.
    int handled = 0;
    for (int i = 0; i < clicks; ++i) {
        QTimer::singleShot(0, &form, [&] {
            ++handled;
            click();
        });
    }

    // Once every click of the storm has been handled and a few frames have passed: the caption
    // says what the flag says, and one more click flips both. The checks run inside whatever
    // wait is open then, as the storm may leave a run going.
    bool wasRunning = false;
    bool consistent = false;
    bool flipped = false;
    bool done = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &form, [&] {
        if (handled < clicks)
            return;
        poll.stop();
        QTimer::singleShot(50, &form, [&] {
            wasRunning = form.Check2->isChecked();
            consistent = form.Command1->text() == QString::fromUtf8(wasRunning ? "停止" : "开始");
            QTimer::singleShot(0, &form, click);
            QTimer::singleShot(50, &form, [&] {
                flipped = form.Check2->isChecked() != wasRunning &&
                          form.Command1->text() == QString::fromUtf8(wasRunning ? "开始" : "停止");
                // Leave the window idle.
                if (form.Check2->isChecked())
                    QTimer::singleShot(0, &form, click);
                done = true;
            });
        });
    });
    poll.start(20);
    QTRY_VERIFY_WITH_TIMEOUT(done && nesting() == 0, 30'000);
    QVERIFY(consistent);
    QVERIFY(flipped);
    QVERIFY2(deepest <= wave::WaveDemo::kMaxNesting, qPrintable(QString::number(deepest)));
    QCOMPARE(form.Command1->text(), QStringLiteral("开始"));
}

QTEST_MAIN(TestClickStorm)
#include "tst_clickstorm.moc"
