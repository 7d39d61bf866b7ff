/*
 * Checks the main window as it first appears, and its stepper buttons, against the layout table
 * `wave::kControls`. The data functions turn table entries or box names into rows, and each test
 * builds its own Form1, so no window state passes from one row to the next. Most tests show the
 * form and wait for it before reading visibility, focus or pixels. A WaveDemo is created only
 * where its effect on the form matters, and the handlers are connected only for the test that
 * clicks.
 */
#include "app/drawingsurface.h"
#include "app/form1.h"
#include "app/handlers.h"
#include "app/taggedlabel.h"
#include "core/numbertext.h"
#include "core/wavedemo.h"
#include "core/windowlayout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

#include <algorithm>
#include <utility>
#include <vector>

class TestForm1 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void controlsAtStartUp_data();
    void controlsAtStartUp();
    void captionsFitTheirBoxes();
    void windowAtStartUp();
    void focusOrderSkipsHiddenControls();
    void steppersStepTheBoxBesideThemAsTheirArrowsSay_data();
    void steppersStepTheBoxBesideThemAsTheirArrowsSay();
};

void TestForm1::initTestCase()
{
    // Runs once before the tests, so every form is built in the same style whatever the desktop's
    // default is.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

// The control must be a line edit, a button or a label: the last cast is used unchecked.
QString textOf(QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    return qobject_cast<QLabel *>(control)->text();
}

// The cast pointers convert to bool, so a control of another class gives false.
bool isOfKind(QWidget *control, wave::ControlKind kind)
{
    switch (kind) {
    case wave::ControlKind::Box:
        return qobject_cast<QLineEdit *>(control);
    case wave::ControlKind::Button:
        return qobject_cast<QPushButton *>(control);
    case wave::ControlKind::CheckBox:
        return qobject_cast<QCheckBox *>(control);
    case wave::ControlKind::Label:
        // A TaggedLabel also passes the cast to QLabel, so it has to be ruled out here, or a
        // direction toggle would be accepted as a plain label.
        return qobject_cast<QLabel *>(control) && !qobject_cast<TaggedLabel *>(control);
    case wave::ControlKind::DirectionToggle:
        return qobject_cast<TaggedLabel *>(control);
    }
    return false;
}

// Every control of the window's layout, one row each.
void TestForm1::controlsAtStartUp_data()
{
    QTest::addColumn<int>("index");
    // The row carries only the index; the test looks the entry up again in the same table.
    for (std::size_t i = 0; i < wave::kControls.size(); ++i)
        QTest::addRow("%s", wave::kControls[i].name) << int(i);
}

void TestForm1::controlsAtStartUp()
{
    QFETCH(int, index);
    const wave::ControlLayout &entry = wave::kControls[std::size_t(index)];

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Found by object name, so each control's object name has to equal its name in the layout.
    auto *control = form.findChild<QWidget *>(QLatin1String(entry.name));
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), &form);
    QVERIFY(isOfKind(control, entry.kind));
    QCOMPARE(textOf(control), QString::fromUtf8(entry.text));
    const wave::Rect r = entry.rect;
    QCOMPARE(control->geometry(), QRect(r.left, r.top, r.width, r.height));
    QCOMPARE(control->font().pixelSize(), wave::fontPixels(entry.face));
    // A child counts as visible only once its window is shown, hence the show() above.
    QCOMPARE(control->isVisible(), entry.shown == wave::Shown::Always);
    QCOMPARE(control->accessibleName(), QString::fromUtf8(entry.accessibleName));
    // Every check box starts unticked.
    if (auto *check = qobject_cast<QCheckBox *>(control))
        QVERIFY(!check->isChecked());
    if (auto *label = qobject_cast<QLabel *>(control)) {
        // A label without a buddy gives an empty string, which matches an entry whose buddy name
        // is null or empty.
        QCOMPARE(label->buddy() ? label->buddy()->objectName() : QString(),
                 QString::fromLatin1(entry.buddy));
    }
}

void TestForm1::captionsFitTheirBoxes()
{
    Form1 form;
    for (QLabel *label : form.findChildren<QLabel *>()) {
        // The width of the text on one line in the label's own font; a caption exactly as wide as
        // its label still passes.
        const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
        QVERIFY2(needed <= label->width(), qPrintable(QStringLiteral("%1 needs %2 px, has %3")
                                                          .arg(label->objectName())
                                                          .arg(needed)
                                                          .arg(label->width())));
    }
}

void TestForm1::windowAtStartUp()
{
    // As the program starts: the behaviour sets the starting direction.
    Form1 form;
    const wave::WaveDemo demo(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Kestrova程序"));
    // The client area holds the whole layout, the bottom row of controls included.
    QCOMPARE(form.size(), QSize(wave::kWindowSize.width, wave::kWindowSize.height));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const QImage icon = form.windowIcon().pixmap(32, 32).toImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    // A light-grey chart grid with white lines, crossed by a red and a black wave.
    QSet<QRgb> colours;
    // The mask drops the alpha byte, so pixels differing only in opacity count as one colour.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            colours.insert(icon.pixel(x, y) & 0xFFFFFF);
    }
    QVERIFY(colours.size() <= 16);
    for (QRgb expected : {0xC0C0C0u, 0xFFFFFFu, 0xFF0000u, 0x000000u})
        QVERIFY2(colours.contains(expected), qPrintable(QString::number(expected, 16)));

    QCOMPARE(form.Label7->tag(), QStringLiteral("1"));
    QCOMPARE(form.Label8->text(), QStringLiteral("←"));
    for (QCheckBox *box : {form.Check1, form.Check2, form.Check4})
        QVERIFY(!box->isChecked());

    // Nothing is drawn before the first click on "开始": the surface is all background.
    const QImage picture = form.surface->picture();
    const QColor background = form.palette().color(QPalette::Window);
    // Samples every seventh pixel each way, about one in 49, instead of comparing them all.
    for (int y = 0; y < picture.height(); y += 7) {
        for (int x = 0; x < picture.width(); x += 7)
            QCOMPARE(picture.pixelColor(x, y), background);
    }
}

void TestForm1::focusOrderSkipsHiddenControls()
{
    // The layout's tab order, without the controls hidden at start-up, round to the first again.
    std::vector<std::pair<int, QString>> order;
    for (const wave::ControlLayout &entry : wave::kControls) {
        if (entry.tab != wave::kNotInTabOrder && entry.shown == wave::Shown::Always)
            order.emplace_back(entry.tab, QString::fromLatin1(entry.name));
    }
    // Pairs sort by tab number first; the name decides only between equal numbers.
    std::sort(order.begin(), order.end());
    QStringList expected;
    for (const auto &[tab, name] : order)
        expected << name;
    // Also guards front() below, which needs a list that isn't empty.
    QVERIFY(expected.size() > 10);
    expected << expected.front();

    Form1 form;
    form.show();
    // Being exposed is not enough here: without an active window focusWidget() can be null, and
    // the next line dereferences it.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget()->objectName(), expected.front());
    // The first control is already checked, so with n controls this presses Tab n times, the last
    // press wrapping round to the first.
    for (const QString &name : expected.mid(1)) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
}

// The small buttons as the user finds them: right of a box, "∧" the upper one and "∨" the
// lower one; a click takes the box's value up or down as its arrow says.
void TestForm1::steppersStepTheBoxBesideThemAsTheirArrowsSay_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("upper");
    for (const char *box : {"Text1", "Text2", "Text3", "Text5"}) {
        for (const bool upper : {true, false})
            QTest::addRow("%s, %s", box, upper ? "upper" : "lower") << QString(box) << upper;
    }
}

void TestForm1::steppersStepTheBoxBesideThemAsTheirArrowsSay()
{
    QFETCH(QString, box);
    QFETCH(bool, upper);

    Form1 form;
    wave::WaveDemo demo(form);
    connectHandlers(form, demo);
    // childAt() below finds only visible children, so controls hidden at start-up must be shown
    // before the search.
    form.setParticleControlsVisible(true);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *edit = form.findChild<QLineEdit *>(box);
    // Inside every parameter's bounds, with room to move either way.
    edit->setText(QStringLiteral("2"));

    const QRect beside = edit->geometry();
    // QRect's right() and bottom() are the last pixels inside. For a box at (100, 20) sized 50 by
    // 24 they are 149 and 43, so the points are (155, 22) for the upper button and (155, 41) for
    // the lower.
    const QPoint point(beside.right() + 6, upper ? beside.top() + 2 : beside.bottom() - 2);
    auto *stepper = qobject_cast<QPushButton *>(form.childAt(point));
    QVERIFY2(stepper, "a button right of the box");
    QCOMPARE(stepper->text(), upper ? QStringLiteral("∧") : QStringLiteral("∨"));
    // The point is in the form's coordinates, while mouseClick() expects the button's own.
    QTest::mouseClick(stepper, Qt::LeftButton, {}, stepper->mapFrom(&form, point));
    const double stepped = wave::numberOf(edit->text().toStdString());
    // Only the direction from 2 is checked, not the size of the step; a click that changes nothing
    // fails for both arrows.
    QVERIFY2(upper ? stepped > 2 : stepped < 2, qPrintable(edit->text()));
}

// Supplies main() with a QApplication, which widgets need; the moc file is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
