#include "app/drawingsurface.h"
#include "app/taggedlabel.h"
#include "core/stroke.h"
#include "core/tools.h"
#include "twoscreens.h"
#include "windowtestcase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTapAndHoldGesture>
#include <QTest>
#include <QTimer>

#include <ctime>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{

// Plays the steps from inside the run a real click on "开始" starts, each `ms` after the one
// before; the last must end the run. Returns once it has.
void duringARun(Form1 &form, std::vector<std::pair<int, std::function<void()>>> steps)
{
    auto remaining = std::make_shared<decltype(steps)>(std::move(steps));
    auto next = std::make_shared<std::function<void()>>();
    *next = [remaining, next, &form] {
        if (remaining->empty())
            return;
        auto [ms, step] = remaining->front();
        remaining->erase(remaining->begin());
        QTimer::singleShot(ms, &form, [step = step, next] {
            step();
            (*next)();
        });
    };
    (*next)();
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    *next = nullptr; // the closure holds itself
}

void press(QKeyCombination key)
{
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
}

// Sends `key` going down or up to the control with the focus, through the window's shortcuts as a
// window system's key goes, marked as the automatic repeat of a held key or not.
void sendKey(QKeyCombination key, bool down, bool repeat)
{
    QTest::simulateEvent(QApplication::focusWidget(), down, key.key(), key.keyboardModifiers(),
                         QString(), repeat);
}

const QKeyCombination kPauseKey{Qt::AltModifier, Qt::Key_K};
const QKeyCombination kStepKey{Qt::AltModifier, Qt::Key_L};
const QKeyCombination kSlowKey{Qt::AltModifier, Qt::Key_S};
const QKeyCombination kCopyKey{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_C};
const QKeyCombination kQuarterKey{Qt::AltModifier | Qt::ShiftModifier, Qt::Key_L};
const QKeyCombination kAnnotateKey{Qt::AltModifier, Qt::Key_M};

// How many pixels of the picture are in this colour.
int pixelsOf(const QImage &picture, wave::ColourValue colour)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = wave::opaquePixel(colour);
    int count = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        count += int(std::count(line, line + pixels.width(), wanted));
    }
    return count;
}

// The centre of the dot drawn in the pixel column x of the picture.
QPoint drawnDot(const QImage &picture, int x)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const qreal ratio = picture.devicePixelRatio();
    const int column = qRound(x * ratio);
    QList<int> rows;
    for (int y = 0; y < pixels.height(); ++y) {
        if (pixels.pixel(column, y) == wave::opaquePixel(wave::kPureBlue))
            rows << y;
    }
    return rows.isEmpty() ? QPoint() : QPoint(x, qRound((rows.front() + rows.back()) / 2 / ratio));
}

// The pixels of a sign's place as the window shows them.
QImage signCorner(Form1 &form, wave::Sign sign = wave::Sign::SlowMotion)
{
    const wave::Rect &p = wave::signItem(sign).place;
    return form.grab(QRect(p.left, p.top, p.width, p.height)).toImage();
}

double processorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

QMenu *openMenu()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

} // namespace

// The teacher's tools on the desktop, with real keys, clicks and a touch: pause, step, slow
// motion, the marked particle, the context menu and the copy of the window.
class TestTools : public WindowTestCase
{
    Q_OBJECT
private slots:
    void keysWhateverHasTheFocus_data();
    void keysWhateverHasTheFocus();
    void pauseStepAndContinue();
    void reversingWhilePausedKeepsThePicture();
    void heldKeys_data();
    void heldKeys();
    void clickMarksAParticle();
    void quarterPeriodsAndAnnotationByKeys();
    void contextMenu_data();
    void contextMenu();
    void longPressOpensTheMenu();
    void rightClickOpensOneMenu();
    void copyGoesToTheClipboard_data();
    void copyGoesToTheClipboard();
    void pausedRunLeavesTheProcessorIdle();
};

void TestTools::keysWhateverHasTheFocus_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addRow("start button") << "Command1";
    QTest::addRow("amplitude box") << "Text1";
    QTest::addRow("frequency box") << "Text2";
    QTest::addRow("check box 质点") << "Check4";
}

void TestTools::keysWhateverHasTheFocus()
{
    QFETCH(QString, focus);
    Form1 &form = *form_;
    form.findChild<QWidget *>(focus)->setFocus();
    QGuiApplication::clipboard()->clear();
    const QImage plainCorner = signCorner(form);
    press(kSlowKey);
    const QImage slowCorner = signCorner(form);
    press(kCopyKey);
    press(kSlowKey);
    // The sign came with slow motion and went with it, and the window went onto the clipboard.
    QVERIFY(slowCorner != plainCorner);
    QCOMPARE(signCorner(form), plainCorner);
    QVERIFY(!QGuiApplication::clipboard()->image().isNull());
    // No key was typed into a box, and the focus stayed where it was.
    QCOMPARE(QStringList({form.Text1->text(), form.Text2->text(), form.Text3->text()}),
             QStringList({"100", "1", "0"}));
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestTools::pauseStepAndContinue()
{
    // From a box, where a key that reached it would be typed.
    const QString focus = QStringLiteral("Text1");
    Form1 &form = *form_;
    int frames = 0;
    connect(&form, &Form1::frameShown, &form, [&] { ++frames; });
    int atPause = 0, afterPause = 0, afterStep = 0, atContinue = 0, afterContinue = 0;
    QString focusAfter;
    QImage pausedPicture, stillPicture, plainCorner, slowCorner;
    QImage runningSign, pausedSign, continuedSign;
    duringARun(form, {
                         {50,
                          [&] {
                              form.findChild<QWidget *>(focus)->setFocus();
                              runningSign = signCorner(form, wave::Sign::Paused);
                          }},
                         {100,
                          [&] {
                              press(kPauseKey);
                              atPause = frames;
                              pausedPicture = form.surface->picture().copy();
                          }},
                         {150,
                          [&] {
                              afterPause = frames;
                              stillPicture = form.surface->picture().copy();
                              pausedSign = signCorner(form, wave::Sign::Paused);
                              press(kStepKey);
                          }},
                         {100,
                          [&] {
                              afterStep = frames;
                              plainCorner = signCorner(form);
                              press(kSlowKey);
                          }},
                         {100,
                          [&] {
                              slowCorner = signCorner(form);
                              press(kPauseKey);
                              atContinue = frames;
                          }},
                         {200,
                          [&] {
                              afterContinue = frames;
                              focusAfter = QApplication::focusWidget()->objectName();
                              continuedSign = signCorner(form, wave::Sign::Paused);
                          }},
                         {0, [&] { QTest::mouseClick(form.Command1, Qt::LeftButton); }},
                     });
    // Frozen while paused, one frame for the step, and going again after.
    QVERIFY(atPause > 0);
    QCOMPARE(afterPause, atPause);
    QCOMPARE(stillPicture, pausedPicture);
    QCOMPARE(afterStep, afterPause + 1);
    QVERIFY2(afterContinue > atContinue + 5,
             qPrintable(QString::number(afterContinue - atContinue)));
    // The signs came with the pause and with slow motion, in a corner apart from the wave; the
    // pause's went with the continue.
    QVERIFY(plainCorner != slowCorner);
    QVERIFY(pausedSign != runningSign);
    QCOMPARE(continuedSign, runningSign);
    // No key was typed into a box, and the focus stayed where it was.
    QCOMPARE(QStringList({form.Text1->text(), form.Text2->text(), form.Text3->text()}),
             QStringList({"100", "1", "0"}));
    QCOMPARE(focusAfter, focus);
    QCOMPARE(form.Command1->text(), QStringLiteral("开始"));
}

void TestTools::reversingWhilePausedKeepsThePicture()
{
    // "传播方向" clicked on a paused wave turns the arrow and leaves every particle where it is;
    // a step then moves the wave on from that same picture.
    Form1 &form = *form_;
    QImage paused, reversed, stepped;
    QString arrowBefore, arrowAfter;
    duringARun(form, {
                         {100,
                          [&] {
                              press(kPauseKey);
                              paused = form.surface->picture().copy();
                              arrowBefore = form.Label8->text();
                              QTest::mouseClick(form.Label7, Qt::LeftButton);
                          }},
                         {50,
                          [&] {
                              reversed = form.surface->picture().copy();
                              arrowAfter = form.Label8->text();
                              press(kStepKey);
                          }},
                         {50, [&] { stepped = form.surface->picture().copy(); }},
                         {0, [&] { QTest::mouseClick(form.Command1, Qt::LeftButton); }},
                     });
    QCOMPARE(arrowBefore, QStringLiteral("←"));
    QCOMPARE(arrowAfter, QStringLiteral("→"));
    QVERIFY(reversed == paused);
    QVERIFY(stepped != paused);
}

void TestTools::heldKeys_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<int>("framesWhileHeld");
    // Pause and continue must not flicker while the key is held; a step is taken at each repeat.
    QTest::addRow("Alt+K pauses once") << kPauseKey << 0;
    QTest::addRow("Alt+L steps at each repeat") << kStepKey << 3;
}

void TestTools::heldKeys()
{
    // Held down during a run: the press, three repeats 100 ms apart, each a release and a press
    // marked as repeats as X11 sends them, and the release.
    QFETCH(QKeyCombination, key);
    QFETCH(int, framesWhileHeld);
    Form1 &form = *form_;
    int frames = 0;
    connect(&form, &Form1::frameShown, &form, [&] { ++frames; });
    int atPress = 0, afterRelease = 0;
    const auto repeat = [key] {
        sendKey(key, false, true);
        sendKey(key, true, true);
    };
    duringARun(form, {
                         {100,
                          [&] {
                              sendKey(key, true, false);
                              atPress = frames;
                          }},
                         {100, repeat},
                         {100, repeat},
                         {100, repeat},
                         {100, [key] { sendKey(key, false, false); }},
                         {100, [&] { afterRelease = frames; }},
                         {0, [&] { QTest::mouseClick(form.Command1, Qt::LeftButton); }},
                     });
    QVERIFY(atPress > 0);
    QCOMPARE(afterRelease - atPress, framesWhileHeld);
}

void TestTools::clickMarksAParticle()
{
    // Paused, a click on the second dot as drawn marks it; a click in the empty space below the
    // curve, under another dot, clears the mark instead of moving it.
    Form1 &form = *form_;
    int marked = 0, cleared = 0;
    const wave::ColourValue markColour = wave::kMarkColours[0];
    duringARun(form, {
                         {100, [&] { press(kPauseKey); }},
                         {50,
                          [&] {
                              const QPoint dot = drawnDot(form.surface->picture(), 42);
                              QTest::mouseClick(form.surface, Qt::LeftButton, {}, dot);
                          }},
                         {50,
                          [&] {
                              marked = pixelsOf(form.surface->picture(), markColour);
                              QTest::mouseClick(form.surface, Qt::LeftButton, {}, {87, 280});
                          }},
                         {50, [&] { cleared = pixelsOf(form.surface->picture(), markColour); }},
                         {0, [&] { QTest::mouseClick(form.Command1, Qt::LeftButton); }},
                     });
    QVERIFY(marked > 0);
    QCOMPARE(cleared, 0);
}

void TestTools::quarterPeriodsAndAnnotationByKeys()
{
    // Paused, typing in a box: 标注 draws the wavelength and renames the axes; two quarter periods
    // later every dot stands where its mirror image in the axis stood; 标注 again takes it all
    // back.
    Form1 &form = *form_;
    // At frequency 2 a whole wavelength always fits between the dots.
    form.Text2->setText(QStringLiteral("2"));
    form.Text1->setFocus();
    const auto axes = [&] { return QStringList{form.Label1->text(), form.Label2->text()}; };
    const QStringList original = axes();
    QStringList annotatedAxes, afterAxes;
    int annotationPixels = -1, afterPixels = -1;
    QPoint before, half;
    QImage unpausedCorner;
    bool stillPaused = false;
    duringARun(form, {
                         {100,
                          [&] {
                              unpausedCorner = signCorner(form, wave::Sign::Paused);
                              press(kPauseKey);
                          }},
                         {50,
                          [&] {
                              before = drawnDot(form.surface->picture(), 33);
                              press(kAnnotateKey);
                          }},
                         {50,
                          [&] {
                              annotatedAxes = axes();
                              annotationPixels =
                                  pixelsOf(form.surface->picture(), wave::kAnnotationColour);
                              press(kQuarterKey);
                          }},
                         {50, [&] { press(kQuarterKey); }},
                         {50,
                          [&] {
                              half = drawnDot(form.surface->picture(), 33);
                              stillPaused = signCorner(form, wave::Sign::Paused) != unpausedCorner;
                              press(kAnnotateKey);
                          }},
                         {50,
                          [&] {
                              afterAxes = axes();
                              afterPixels =
                                  pixelsOf(form.surface->picture(), wave::kAnnotationColour);
                          }},
                         {0, [&] { QTest::mouseClick(form.Command1, Qt::LeftButton); }},
                     });
    QCOMPARE(annotatedAxes, QStringList({"y－位移", "x－位置"}));
    QVERIFY(annotationPixels > 50);
    QVERIFY(!before.isNull() && !half.isNull());
    QVERIFY2(std::abs(before.y() + half.y() - 2 * 153) <= 2,
             qPrintable(QStringLiteral("%1 and %2").arg(before.y()).arg(half.y())));
    QVERIFY(stillPaused);
    QCOMPARE(afterAxes, original);
    QCOMPARE(afterPixels, 0);
    QCOMPARE(form.Text1->text(), QStringLiteral("100"));
}

void TestTools::contextMenu_data()
{
    QTest::addColumn<bool>("running");
    // Pause, step, a quarter period, slow motion, the vibration graph, annotate, copy, clear the
    // marks.
    QTest::addColumn<QList<bool>>("enabled");
    QTest::addRow("no run going") << false << QList<bool>{false, false, false, true,
                                                          true,  true,  true,  false};
    QTest::addRow("during a run") << true
                                  << QList<bool>{true, true, true, true, true, true, true, false};
}

void TestTools::contextMenu()
{
    QFETCH(bool, running);
    QFETCH(QList<bool>, enabled);
    Form1 &form = *form_;
    QStringList texts;
    QList<bool> shownEnabled;
    const auto readMenu = [&] {
        // A right click on the surface, as the window system delivers it.
        QTest::mouseClick(form.windowHandle(), Qt::RightButton, {},
                          form.surface->mapTo(&form, QPoint(300, 200)));
        QMenu *menu = openMenu();
        QVERIFY(menu);
        // Each item's caption and, in the key column, its key.
        for (QAction *action : menu->actions()) {
            const QString key = action->shortcut().toString();
            texts << action->text() + (key.isEmpty() ? QString() : QLatin1Char('\t') + key);
            shownEnabled << action->isEnabled();
        }
        // The slow-motion item is chosen with a click.
        QAction *slow = menu->actions().at(int(wave::Tool::SlowMotion));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(slow).center());
    };
    if (running) {
        duringARun(form, {{100, readMenu},
                          {50, [&] { QTest::mouseClick(form.Command1, Qt::LeftButton); }}});
    } else {
        readMenu();
    }
    QCOMPARE(texts, QStringList({"暂停/继续\tAlt+K", "单步\tAlt+L", "前进 ¼ 周期\tAlt+Shift+L",
                                 "慢放\tAlt+S", "振动图像\tAlt+G", "标注\tAlt+M",
                                 "复制图片\tCtrl+Shift+C", "清除标记"}));
    QCOMPARE(shownEnabled, enabled);
    QVERIFY(!openMenu());
    // Chosen from the menu, slow motion is on: the next press of its key turns it off.
    const QImage withSign = signCorner(form);
    form.Command1->setFocus();
    press(kSlowKey);
    QTRY_VERIFY(signCorner(form) != withSign);
}

void TestTools::longPressOpensTheMenu()
{
    Form1 &form = *form_;
    QTapAndHoldGesture::setTimeout(200);
    // The test owns the device it makes up.
    const std::unique_ptr<QPointingDevice> finger(QTest::createTouchDevice());
    QTest::touchEvent(&form, finger.get()).press(0, {300, 200});
    QTRY_VERIFY_WITH_TIMEOUT(openMenu(), 3000);
    QTest::touchEvent(&form, finger.get()).release(0, {300, 200});
    openMenu()->close();
}

void TestTools::rightClickOpensOneMenu()
{
    // A right press also begins a long press, which the menu's taking the release never cancels:
    // when its time is up it must not open a second menu, which would take the next click.
    Form1 &form = *form_;
    QTapAndHoldGesture::setTimeout(100);
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, {},
                      form.surface->mapTo(&form, QPoint(300, 200)));
    QVERIFY(openMenu());
    QTest::keyClick(openMenu(), Qt::Key_Escape);
    QVERIFY(!openMenu());
    QTest::qWait(300);
    QVERIFY(!openMenu());
}

void TestTools::copyGoesToTheClipboard_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<qreal>("ratio");
    QTest::addRow("device pixel ratio 1") << 0 << 1.0;
    QTest::addRow("device pixel ratio 2") << 1 << 2.0;
}

void TestTools::copyGoesToTheClipboard()
{
    QFETCH(int, screen);
    QFETCH(qreal, ratio);
    Form1 &form = *form_;
    moveToScreen(form, screen);
    QTRY_COMPARE(form.devicePixelRatioF(), ratio);
    QGuiApplication::clipboard()->clear();
    QImage copied, shown;
    duringARun(form, {{100,
                       [&] {
                           press(kPauseKey);
                           press(kCopyKey);
                           copied = QGuiApplication::clipboard()->image();
                           shown = form.grab().toImage();
                       }},
                      {0, [&] { QTest::mouseClick(form.Command1, Qt::LeftButton); }}});
    // The window's client area as shown, the paused wave and the controls, at the display's
    // resolution.
    QCOMPARE(copied.size(), form.size() * ratio);
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
             shown.convertToFormat(QImage::Format_RGB32));
    QVERIFY(pixelsOf(copied, wave::kPureBlue) > 0);
}

void TestTools::pausedRunLeavesTheProcessorIdle()
{
    // A paused run waits without using the processor: far less than the run used before.
    Form1 &form = *form_;
    double running = 0, paused = 0;
    double mark = 0;
    duringARun(form, {{0, [&] { mark = processorSeconds(); }},
                      {250,
                       [&] {
                           running = processorSeconds() - mark;
                           press(kPauseKey);
                           mark = processorSeconds();
                       }},
                      {250, [&] { paused = processorSeconds() - mark; }},
                      {0, [&] { QTest::mouseClick(form.Command1, Qt::LeftButton); }}});
    QVERIFY2(paused * 4 < running,
             qPrintable(QStringLiteral("%1 s paused, %2 s running").arg(paused).arg(running)));
}

int main(int argc, char *argv[])
{
    return execOnTwoScreens<TestTools>(argc, argv);
}
#include "tst_tools.moc"
