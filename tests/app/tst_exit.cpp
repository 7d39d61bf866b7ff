#include "app/drawingsurface.h"
#include "app/form1.h"
#include "app/graphwindow.h"
#include "app/handlers.h"
#include "core/wavedemo.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// These tests run the application's own event loop, as main() does, because leaving the program
// means leaving that loop, also from inside a run's frame loop.
class TestExit : public QObject
{
    Q_OBJECT
private slots:
    void endsTheProgram_data();
    void endsTheProgram();
    void exitButtonWhenIdle();
};

void TestExit::endsTheProgram_data()
{
    QTest::addColumn<bool>("byCloseButton");
    QTest::addColumn<bool>("graphShown"); // the vibration graph's window open beside it
    QTest::addRow("退出 clicked during a run") << false << false;
    QTest::addRow("window closed during a run") << true << false;
    QTest::addRow("退出 clicked during a run, the graph shown") << false << true;
    QTest::addRow("window closed during a run, the graph shown") << true << true;
}

void TestExit::endsTheProgram()
{
    QFETCH(bool, byCloseButton);
    QFETCH(bool, graphShown);
    // The program ends itself as its window closes, not by the toolkit's counting of windows.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    Form1 form;
    wave::WaveDemo demo(form);
    connectHandlers(form, demo);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (graphShown) {
        demo.use(wave::Tool::VibrationGraph);
        QVERIFY(QTest::qWaitForWindowExposed(form.graph));
    }

    int frames = 0;
    connect(&form, &Form1::frameShown, &form, [&] {
        if (++frames != 3)
            return;
        QTimer::singleShot(0, &form, [&] {
            if (byCloseButton)
                form.close();
            else
                QTest::mouseClick(form.Command2, Qt::LeftButton);
        });
    });
    bool runReturned = false;
    QTimer::singleShot(0, &form, [&] {
        QTest::mouseClick(form.Command1, Qt::LeftButton);
        runReturned = true;
    });
    // Should the run go on regardless, this ends the loop with another code.
    QTimer::singleShot(10'000, &form, [] { QCoreApplication::exit(99); });

    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(runReturned);
    // The run stopped without drawing another frame, and without touching its state.
    QCOMPARE(frames, 3);
    QCOMPARE(form.Command1->text(), QStringLiteral("停止"));
}

void TestExit::exitButtonWhenIdle()
{
    Form1 form;
    wave::WaveDemo demo(form);
    connectHandlers(form, demo);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTimer::singleShot(0, &form, [&] { QTest::mouseClick(form.Command2, Qt::LeftButton); });
    QTimer::singleShot(10'000, &form, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

QTEST_MAIN(TestExit)
#include "tst_exit.moc"
