/*
 * Works the window by key events and checks what its controls then show. Table rows feed `strike`,
 * which plays presses, releases and repeats into one control; the amplitude text and the arrow
 * afterwards tell how many presses counted. Two further tests use QTest key clicks: one starts a
 * run and stops it from inside the run's own event handling, the other moves focus with Tab and
 * compares pixels through `isFramed`. The table's results count from amplitude 100 and arrow ←.
 */
#include "app/form1.h"
#include "app/taggedlabel.h"
#include "windowtestcase.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace
{

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const Key kSpace{Qt::Key_Space, Qt::NoModifier};
const Key kReturn{Qt::Key_Return, Qt::NoModifier};
// The keypad's Enter has its own key code and comes with KeypadModifier, so it needs rows apart
// from Return.
const Key kEnter{Qt::Key_Enter, Qt::KeypadModifier};

// How a window system repeats a held key.
enum class Repeats {
    MarkedPairs,   // X11: pairs of a release and a press at one time, marked as repeats
    UnmarkedPairs, // the same, where Qt could not tell they were repeats
    MarkedPresses, // Wayland and Windows: presses marked as repeats, no release between
};

// Strikes `key` on `target` `strikes` times, holding it each time for `repeats` repeats, which
// come as `style` says. Time stamps go up by 40 ms.
void strike(QWidget *target, Key key, int strikes, int repeats, Repeats style)
{
    // One strike with 3 paired repeats gives a press at 1000, a release and a press together at
    // 1040, 1080 and 1120, and the last release at 1160. Two strikes without repeats give 1000 to
    // 1040 and 1080 to 1120: a real second press comes 40 ms after the release, a repeat 0 ms
    // after it.
    ulong time = 1000;
    // Captures `time` by reference, so an event carries the clock as it stands at the call.
    // sendEvent delivers straight to `target`, whichever widget has focus, and returns once the
    // event is handled.
    const auto send = [&](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, key.key, key.modifiers, QString(), autoRepeat);
        event.setTimestamp(time);
        QApplication::sendEvent(target, &event);
    };
    for (int i = 0; i < strikes; ++i) {
        send(QEvent::KeyPress, false);
        for (int j = 0; j < repeats; ++j) {
            time += 40;
            // `time` does not move between the two sends of a pair. With UnmarkedPairs neither
            // event is flagged, so the equal time stamps are the only sign of a repeat.
            if (style != Repeats::MarkedPresses)
                send(QEvent::KeyRelease, style == Repeats::MarkedPairs);
            send(QEvent::KeyPress, style != Repeats::UnmarkedPairs);
        }
        time += 40;
        send(QEvent::KeyRelease, false);
        time += 40;
    }
}

// Whether `image` is `plain` with a frame drawn round it: most pixels of each edge differ.
bool isFramed(const QImage &image, const QImage &plain)
{
    if (image.size() != plain.size())
        return false;
    const QRect r = plain.rect();
    // Start point, step and length of each edge. QRect's right and bottom are the last pixels
    // inside, so the walks stay within the image.
    const std::tuple<QPoint, QPoint, int> edges[] = {{r.topLeft(), {1, 0}, r.width()},
                                                     {r.bottomLeft(), {1, 0}, r.width()},
                                                     {r.topLeft(), {0, 1}, r.height()},
                                                     {r.topRight(), {0, 1}, r.height()}};
    for (const auto &[start, step, length] : edges) {
        int changed = 0;
        for (int i = 0; i < length; ++i)
            changed += image.pixel(start + i * step) != plain.pixel(start + i * step);
        // Strictly more than half must differ on every edge: of 40 pixels, 20 changed are too few
        // and 21 are enough. A change along one side alone does not pass, nor does an edge of
        // length 0.
        if (2 * changed <= length)
            return false;
    }
    return true;
}

} // namespace

class TestKeyboard : public WindowTestCase
{
    Q_OBJECT
private slots:
    void keysPressTheFocusedControl_data();
    void keysPressTheFocusedControl();
    void returnStartsAndStopsARun_data();
    void returnStartsAndStopsARun();
    void directionShowsFocusAsTheOtherControlsDo();
};

void TestKeyboard::keysPressTheFocusedControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("strikes");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("amplitudeAfter");
    QTest::addColumn<QString>("arrowAfter");
    // Streams the values in the order the columns were added, which must match. The arrows lie
    // outside Latin-1, hence fromUtf8.
    const auto row = [](const char *name, const char *control, Key key, int strikes, int repeats,
                        Repeats style, const char *amplitude, const char *arrow) {
        QTest::addRow("%s", name) << QString::fromLatin1(control) << int(key.key)
                                  << int(key.modifiers) << strikes << repeats << int(style)
                                  << QString::fromUtf8(amplitude) << QString::fromUtf8(arrow);
    };
    const Key other{Qt::Key_A, Qt::NoModifier};
    // Command4 steps the amplitude down by 1 from 100; Label7 turns the arrow.
    row("Space on a stepper", "Command4", kSpace, 1, 0, Repeats::UnmarkedPairs, "99", "←");
    row("Return on a stepper", "Command4", kReturn, 1, 0, Repeats::UnmarkedPairs, "99", "←");
    row("keypad Enter on a stepper", "Command4", kEnter, 1, 0, Repeats::UnmarkedPairs, "99", "←");
    row("Return twice on a stepper", "Command4", kReturn, 2, 0, Repeats::UnmarkedPairs, "98", "←");
    // Three repeats after the first press make four press events; if each counted, the amplitude
    // would end at 96, not 99.
    row("Space held on a stepper", "Command4", kSpace, 1, 3, Repeats::MarkedPairs, "99", "←");
    row("Space held, repeats unmarked", "Command4", kSpace, 1, 3, Repeats::UnmarkedPairs, "99",
        "←");
    row("Return held on a stepper", "Command4", kReturn, 1, 3, Repeats::MarkedPairs, "99", "←");
    row("Return held, repeats unmarked", "Command4", kReturn, 1, 3, Repeats::UnmarkedPairs, "99",
        "←");
    row("Enter held, repeats unmarked", "Command4", kEnter, 1, 3, Repeats::UnmarkedPairs, "99",
        "←");
    row("Space held, repeats marked presses", "Command4", kSpace, 1, 3, Repeats::MarkedPresses,
        "99", "←");
    row("Return held, repeats marked presses", "Command4", kReturn, 1, 3, Repeats::MarkedPresses,
        "99", "←");
    row("another key on a stepper", "Command4", other, 1, 0, Repeats::UnmarkedPairs, "100", "←");
    row("Space on 传播方向", "Label7", kSpace, 1, 0, Repeats::UnmarkedPairs, "100", "→");
    row("Return on 传播方向", "Label7", kReturn, 1, 0, Repeats::UnmarkedPairs, "100", "→");
    row("keypad Enter on 传播方向", "Label7", kEnter, 1, 0, Repeats::UnmarkedPairs, "100", "→");
    row("Return twice on 传播方向", "Label7", kReturn, 2, 0, Repeats::UnmarkedPairs, "100", "←");
    // Four press events again: counting them all would turn the arrow back to ←, so → tells a
    // single turn from that.
    row("Space held on 传播方向", "Label7", kSpace, 1, 3, Repeats::MarkedPairs, "100", "→");
    row("Return held on 传播方向, unmarked", "Label7", kReturn, 1, 3, Repeats::UnmarkedPairs, "100",
        "→");
    row("Space held on 传播方向, marked presses", "Label7", kSpace, 1, 3, Repeats::MarkedPresses,
        "100", "→");
    row("another key on 传播方向", "Label7", other, 1, 0, Repeats::UnmarkedPairs, "100", "←");
}

void TestKeyboard::keysPressTheFocusedControl()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, strikes);
    QFETCH(int, repeats);
    QFETCH(int, style);
    QFETCH(QString, amplitudeAfter);
    QFETCH(QString, arrowAfter);
    // Found by object name; a name in the table that matches no child stops the test at the check
    // below, before the pointer is used.
    auto *target = form_->findChild<QWidget *>(control);
    QVERIFY(target);
    target->setFocus();
    strike(target, {Qt::Key(key), Qt::KeyboardModifiers(modifiers)}, strikes, repeats,
           Repeats(style));
    QCOMPARE(form_->Text1->text(), amplitudeAfter);
    QCOMPARE(form_->Label8->text(), arrowAfter);
}

void TestKeyboard::returnStartsAndStopsARun_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::addRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestKeyboard::returnStartsAndStopsARun()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Form1 &form = *form_;
    QCOMPARE(QApplication::focusWidget(), form.Command1);
    int frames = 0;
    QStringList captions;
    connect(&form, &Form1::frameShown, &form, [&] {
        captions << form.Command1->text();
        // Equality queues the second click just once: the stop's own frame is the third, and a
        // click queued there would start another run. The zero timer puts the click off until the
        // run handles events, outside this handler.
        if (++frames == 2) {
            QTimer::singleShot(0, &form, [&] {
                QTest::keyClick(form.Command1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            });
        }
    });
    // Returns when the run it starts is over.
    QTest::keyClick(form.Command1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The first two frames belong to the run, while the button offers to stop; the third is shown
    // by the stop, with the caption already changed back.
    QCOMPARE(captions, (QStringList{"停止", "停止", "开始"}));
    QCOMPARE(form.Command1->text(), QStringLiteral("开始"));
}

void TestKeyboard::directionShowsFocusAsTheOtherControlsDo()
{
    Form1 &form = *form_;
    // The same caption as a plain label, on the same spot.
    auto *plain = new QLabel(form.Label7->text(), &form);
    plain->setGeometry(form.Label7->geometry());
    plain->setFont(form.Label7->font());
    plain->setAutoFillBackground(true);
    plain->lower();
    // The unfocused look, used three times: before Label7 has focus, as the base for finding the
    // frame, and after focus has left.
    const QImage caption = plain->grab().toImage();
    QCOMPARE(form.Label7->grab().toImage(), caption);

    // The last control before it in the tab order, then one Tab.
    form.Command8->setFocus();
    QTest::keyClick(form.Command8, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.Label7);
    QVERIFY(isFramed(form.Label7->grab().toImage(), caption));

    QTest::keyClick(form.Label7, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.Command1);
    QCOMPARE(form.Label7->grab().toImage(), caption);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
