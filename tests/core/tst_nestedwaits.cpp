#include "core/nestedwaits.h"

#include <QStringList>
#include <QTest>

// The rules of the nested waits, played as a script of what the faces' yields do:
//   b   a wait begins inside those in progress
//   dN  the frame of the wait at depth N comes due
//   f   the innermost wait finishes ("go" or "end" is recorded: whether its run goes on)
//   e   the program ends
// and checked by what the faces see: which waits were woken, in order, what each finish said,
// and which waits are over at the end, from depth 0 (outside every wait) inwards.
class TestNestedWaits : public QObject
{
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
};

void TestNestedWaits::rules_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("woken");
    QTest::addColumn<QString>("finishes");
    QTest::addColumn<QString>("over");
    QTest::addRow("nothing waits") << ""
                                   << ""
                                   << ""
                                   << "0";
    QTest::addRow("a frame coming due ends its own wait") << "b b d2"
                                                          << "2"
                                                          << ""
                                                          << "0 0 1";
    QTest::addRow("an outer frame coming due leaves the nested wait going") << "b b d1"
                                                                            << "1"
                                                                            << ""
                                                                            << "0 1 0";
    QTest::addRow("a nested frame ends the waits it is nested in") << "b b b d3 f"
                                                                   << "3 2 1"
                                                                   << "go"
                                                                   << "0 1 1";
    QTest::addRow("each outer run goes on to test its flag") << "b b b d3 f f f"
                                                             << "3 2 1"
                                                             << "go go go"
                                                             << "0";
    QTest::addRow("a wait over already is not woken again") << "b b d1 d2 f"
                                                            << "1 2"
                                                            << "go"
                                                            << "0 1";
    QTest::addRow("a wait begun after a nested one finished waits for its own frame")
        << "b b d2 f b"
        << "2 1"
        << "go"
        << "0 1 0";
    QTest::addRow("the end of the program ends them all") << "b b b e"
                                                          << "3 2 1"
                                                          << ""
                                                          << "1 1 1 1";
    QTest::addRow("no run goes on after the end") << "b b d2 e f f"
                                                  << "2 1"
                                                  << "end end"
                                                  << "1";
    QTest::addRow("a wait begun after the end is over at once") << "e b f"
                                                                << ""
                                                                << "end"
                                                                << "1";
    QTest::addRow("a wait cut short ends the program") << "b b f"
                                                       << "2 1"
                                                       << "end"
                                                       << "1 1";
}

void TestNestedWaits::rules()
{
    QFETCH(QString, script);
    QFETCH(QString, woken);
    QFETCH(QString, finishes);
    QFETCH(QString, over);
    QStringList wakes, said, isOver;
    wave::NestedWaits waits([&](std::size_t depth) { wakes << QString::number(depth); });
    for (const QString &step : script.split(' ', Qt::SkipEmptyParts)) {
        if (step == "b")
            waits.begin();
        else if (step.startsWith('d'))
            waits.frameDue(step.mid(1).toUInt());
        else if (step == "f")
            said << (waits.finish() ? "go" : "end");
        else if (step == "e")
            waits.end();
        else
            QFAIL(qPrintable("unknown step " + step));
    }
    for (std::size_t depth = 0; depth <= waits.depth(); ++depth)
        isOver << (waits.isOver(depth) ? "1" : "0");
    QCOMPARE(wakes.join(' '), woken);
    QCOMPARE(said.join(' '), finishes);
    QCOMPARE(isOver.join(' '), over);
}

QTEST_APPLESS_MAIN(TestNestedWaits)
#include "tst_nestedwaits.moc"
