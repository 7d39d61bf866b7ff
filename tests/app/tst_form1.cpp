#include "app/drawingsurface.h"
#include "app/form1.h"
#include "app/taggedlabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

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
    void steppersHaveAccessibleNames();
};

void TestForm1::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

void TestForm1::controlsAtStartUp_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("fontPixels");
    QTest::addColumn<bool>("shown");
    const auto row = [](const char *name, const char *text, QRect geometry, int px, bool shown) {
        QTest::addRow("%s", name) << QString::fromLatin1(name) << QString::fromUtf8(text)
                                  << geometry << px << shown;
    };
    row("Text1", "100", {126, 304, 49, 21}, 11, true);
    row("Text2", "1", {126, 332, 49, 21}, 11, true);
    row("Text3", "0", {260, 304, 49, 21}, 11, true);
    row("Text5", "1", {260, 332, 49, 21}, 11, false);
    row("Text4", "1", {584, 114, 65, 19}, 11, false);
    row("Command3", "∧", {176, 302, 21, 13}, 11, true);
    row("Command4", "∨", {176, 314, 21, 13}, 11, true);
    row("Command6", "∧", {176, 330, 21, 13}, 11, true);
    row("Command5", "∨", {176, 342, 21, 13}, 11, true);
    row("Command8", "∧", {310, 302, 21, 13}, 11, true);
    row("Command7", "∨", {310, 314, 21, 13}, 11, true);
    row("Command9", "∧", {310, 330, 21, 13}, 11, false);
    row("Command10", "∨", {310, 342, 21, 13}, 11, false);
    row("Command1", "开始", {444, 304, 79, 25}, 16, true);
    row("Command2", "退出", {444, 332, 79, 25}, 16, true);
    row("Check1", "纵波", {350, 302, 85, 27}, 16, true);
    row("Check4", "质点", {350, 330, 63, 27}, 16, true);
    row("Check2", "停止", {586, 90, 63, 25}, 16, false);
    row("Label3", "振幅", {90, 306, 35, 23}, 16, true);
    row("Label4", "频率", {90, 334, 35, 23}, 16, true);
    row("Label5", "阻尼", {224, 306, 35, 23}, 16, true);
    row("Label9", "质点数", {210, 334, 49, 23}, 16, false);
    row("Label7", "传播方向", {226, 14, 65, 25}, 16, true);
    row("Label8", "←", {244, 32, 23, 17}, 18, true);
    row("Label1", "X－波的振幅", {34, 26, 99, 21}, 16, true);
    row("Label2", "T－时间", {558, 156, 67, 21}, 16, true);
    row("Label6", "0", {12, 142, 13, 23}, 18, true);
    row("Label10", "100", {2, 38, 23, 13}, 10, true);
    row("Label11", "-100", {0, 256, 23, 13}, 10, true);
    row("Label12", nullptr, {362, 0, 303, 25}, 15, true);
    row("Label13", nullptr, {402, 18, 271, 19}, 15, true);
}

QString textOf(QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    return qobject_cast<QLabel *>(control)->text();
}

void TestForm1::controlsAtStartUp()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    QFETCH(int, fontPixels);
    QFETCH(bool, shown);

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *control = form.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), &form);
    if (!text.isEmpty())
        QCOMPARE(textOf(control), text);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->font().pixelSize(), fontPixels);
    QCOMPARE(control->isVisible(), shown);
}

void TestForm1::captionsFitTheirBoxes()
{
    Form1 form;
    for (QLabel *label : form.findChildren<QLabel *>()) {
        const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
        QVERIFY2(needed <= label->width(), qPrintable(QStringLiteral("%1 needs %2 px, has %3")
                                                          .arg(label->objectName())
                                                          .arg(needed)
                                                          .arg(label->width())));
    }
}

void TestForm1::windowAtStartUp()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Kestrova程序"));
    // The client area holds the whole layout, the bottom row of controls included.
    QCOMPARE(form.size(), QSize(668, 366));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const QImage icon = form.windowIcon().pixmap(32, 32).toImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    // A light-grey chart grid with white lines, crossed by a red and a black wave.
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            colours.insert(icon.pixel(x, y) & 0xFFFFFF);
    }
    QVERIFY(colours.size() <= 16);
    for (QRgb expected : {0xC0C0C0u, 0xFFFFFFu, 0xFF0000u, 0x000000u})
        QVERIFY2(colours.contains(expected), qPrintable(QString::number(expected, 16)));

    QCOMPARE(form.Label7->tag(), QStringLiteral("1"));
    for (QCheckBox *box : {form.Check1, form.Check2, form.Check4})
        QVERIFY(!box->isChecked());

    // Nothing is drawn before the first click on "开始": the surface is all background.
    const QImage picture = form.surface->picture();
    const QColor background = form.palette().color(QPalette::Window);
    for (int y = 0; y < picture.height(); y += 7) {
        for (int x = 0; x < picture.width(); x += 7)
            QCOMPARE(picture.pixelColor(x, y), background);
    }
}

void TestForm1::focusOrderSkipsHiddenControls()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.Command1);
    const QStringList expected = {"Text1",    "Text2",    "Text3",    "Check1",   "Command2",
                                  "Check4",   "Command3", "Command4", "Command5", "Command6",
                                  "Command7", "Command8", "Label7",   "Command1"};
    for (const QString &name : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
}

void TestForm1::steppersHaveAccessibleNames()
{
    Form1 form;
    QSet<QString> names;
    for (QPushButton *button : {form.Command3, form.Command4, form.Command5, form.Command6,
                                form.Command7, form.Command8, form.Command9, form.Command10}) {
        QVERIFY(!button->accessibleName().isEmpty());
        names.insert(button->accessibleName());
    }
    QCOMPARE(names.size(), 8);
    QCOMPARE(form.Command3->accessibleName(), QStringLiteral("振幅 增加"));
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
