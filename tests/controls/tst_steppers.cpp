/*
 * Checks the buttons that step the number boxes up and down: the text each click leaves, the
 * bounds, when the particle steppers can be reached, and that a step taken during a run shapes the
 * next frame. Clicks go to a position on the window instead of to the button, so a hidden button
 * really misses them. For the run, the expected picture is computed separately from the window's
 * current settings and compared with what the surface drew.
 */
#include "app/drawingsurface.h"
#include "app/form1.h"
#include "cellvalue.h"
#include "app/taggedlabel.h"
#include "framepicture.h"
#include "rundriver.h"
#include "core/longitudinalframe.h"
#include "core/transverseframe.h"
#include "windowtestcase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

// A click where `control` lies on the window, routed by Qt as a user's click: it reaches the
// control only while the control is shown.
void clickWhere(Form1 &form, const QWidget *control)
{
    // The geometry is relative to the control's parent but is used here as a window position, so
    // this works only for controls placed directly on the form.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, control->geometry().center());
}

// Replaces the text of a shown box as typing would.
void type(QLineEdit *cell, const QString &text)
{
    // The explicit Backspace empties the box even when the new text is empty; typing nothing over
    // a selection would leave the old text in place.
    cell->selectAll();
    QTest::keyClick(cell, Qt::Key_Backspace);
    QTest::keyClicks(cell, text);
}

// The frame at `phase` that the boxes, check boxes and direction of the window call for now.
std::vector<Stroke> frameCalledFor(const Form1 &form, int phase)
{
    const bool particleView = form.Check4->isChecked();
    const bool tagIsLeft = form.Label7->tag() == QLatin1String("1");
    // The longitudinal frame takes neither amplitude nor frequency, so Text1 and Text2 have no
    // effect on the expected picture in this branch.
    if (form.Check1->isChecked()) {
        const double barCount = particleView ? cellValue(form.Text5) : 25;
        return longitudinalFrame({phase, barCount, cellValue(form.Text3), tagIsLeft}).bars;
    }
    // In the particle view the count replaces the frequency box: 10 particles give 0.185, 9 give
    // 0.1665.
    const double density = particleView ? 0.0185 * cellValue(form.Text5) : cellValue(form.Text2);
    // The direction flag has the opposite sense to the longitudinal one above: true here stands
    // for a tag other than 1.
    return transverseFrame(
        {phase, density, !tagIsLeft, cellValue(form.Text1), cellValue(form.Text3)});
}

} // namespace

class TestSteppers : public WindowTestCase
{
    Q_OBJECT
private slots:
    void stepsAndBounds_data();
    void stepsAndBounds();
    void particleSteppersAnswerOnlyWhileShown();
    void stepDuringARunShapesTheNextFrame_data();
    void stepDuringARunShapesTheNextFrame();
};

// Each row clicks one button as many times as it lists texts, and every click starts from the text
// the previous one left. A step adds or subtracts first and is then held to the bound in its own
// direction only, so a typed value beyond the other bound is moved by one step and not pulled into
// range.
void TestSteppers::stepsAndBounds_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("seen"); // the box's text after each click

    QTest::addRow("amplitude 100, up: back to 100") << "Text1"
                                                    << "100"
                                                    << "Command3" << QStringList{"100"};
    // 98 goes to 99 and 100; the third click reaches 101 and is set back to 100.
    QTest::addRow("amplitude 98, up thrice") << "Text1"
                                             << "98"
                                             << "Command3" << QStringList{"99", "100", "100"};
    QTest::addRow("amplitude 2, down twice") << "Text1"
                                             << "2"
                                             << "Command4" << QStringList{"1", "1"};
    QTest::addRow("amplitude 0.5, down: below 1, so 1") << "Text1"
                                                        << "0.5"
                                                        << "Command4" << QStringList{"1"};
    QTest::addRow("amplitude typed 150, down: only the lower bound is tested")
        << "Text1"
        << "150"
        << "Command4" << QStringList{"149", "148"};
    QTest::addRow("amplitude -5, up: only the upper bound is tested")
        << "Text1"
        << "-5"
        << "Command3" << QStringList{"-4"};
    QTest::addRow("amplitude abc, up: reads as 0") << "Text1"
                                                   << "abc"
                                                   << "Command3" << QStringList{"1"};
    QTest::addRow("amplitude 2.5, up") << "Text1"
                                       << "2.5"
                                       << "Command3" << QStringList{"3.5"};

    // In double arithmetic 1.1 + 0.1 is 1.2000000000000002, so repeated steps also check that the
    // box shows the rounded number. The next row ends in "1", without a decimal part.
    QTest::addRow("frequency 1, up five times")
        << "Text2"
        << "1"
        << "Command6" << QStringList{"1.1", "1.2", "1.3", "1.4", "1.5"};
    QTest::addRow("frequency 1.5, down five times")
        << "Text2"
        << "1.5"
        << "Command5" << QStringList{"1.4", "1.3", "1.2", "1.1", "1"};
    QTest::addRow("frequency 0.1, down: 0 is below 0.1") << "Text2"
                                                         << "0.1"
                                                         << "Command5" << QStringList{"0.1"};
    QTest::addRow("frequency 0.3, down thrice") << "Text2"
                                                << "0.3"
                                                << "Command5" << QStringList{"0.2", "0.1", "0.1"};
    QTest::addRow("frequency 4.95, up: 5.05, then 5") << "Text2"
                                                      << "4.95"
                                                      << "Command6" << QStringList{"5"};
    QTest::addRow("frequency 4.8, up thrice") << "Text2"
                                              << "4.8"
                                              << "Command6" << QStringList{"4.9", "5", "5"};
    QTest::addRow("frequency 0.05, up: no lower bound going up")
        << "Text2"
        << "0.05"
        << "Command6" << QStringList{"0.15"};
    QTest::addRow("frequency 7, down: no upper bound going down")
        << "Text2"
        << "7"
        << "Command5" << QStringList{"6.9"};
    QTest::addRow("frequency empty, up") << "Text2"
                                         << ""
                                         << "Command6" << QStringList{"0.1"};
    // Text that is no number counts as 0, so this goes to -0.1 and is raised to 0.1. The empty box
    // above ends at the same text without touching a bound, as 0 + 0.1.
    QTest::addRow("frequency abc, down") << "Text2"
                                         << "abc"
                                         << "Command5" << QStringList{"0.1"};

    QTest::addRow("damping 0, down: -10, then 0") << "Text3"
                                                  << "0"
                                                  << "Command7" << QStringList{"0"};
    QTest::addRow("damping 95, up: 105, then 100") << "Text3"
                                                   << "95"
                                                   << "Command8" << QStringList{"100"};
    QTest::addRow("damping 80, up thrice") << "Text3"
                                           << "80"
                                           << "Command8" << QStringList{"90", "100", "100"};
    // Damping moves by 10. The first click leaves -10, still negative, because going up does not
    // test the lower bound.
    QTest::addRow("damping typed -20, up") << "Text3"
                                           << "-20"
                                           << "Command8" << QStringList{"-10", "0"};
    // Values are not snapped to multiples of 10: 25, 15, 5, then -5, which becomes 0.
    QTest::addRow("damping 25, down") << "Text3"
                                      << "25"
                                      << "Command7" << QStringList{"15", "5", "0"};
    QTest::addRow("damping abc, down") << "Text3"
                                       << "abc"
                                       << "Command7" << QStringList{"0"};

    QTest::addRow("particles 1, down: 0, then 1") << "Text5"
                                                  << "1"
                                                  << "Command10" << QStringList{"1"};
    QTest::addRow("particles 50, up: 51, then 50") << "Text5"
                                                   << "50"
                                                   << "Command9" << QStringList{"50"};
    QTest::addRow("particles 48, up thrice") << "Text5"
                                             << "48"
                                             << "Command9" << QStringList{"49", "50", "50"};
    // 59 is still above the upper limit of 50, which only the up button applies.
    QTest::addRow("particles 60, down") << "Text5"
                                        << "60"
                                        << "Command10" << QStringList{"59"};
    QTest::addRow("particles 0.5, up") << "Text5"
                                       << "0.5"
                                       << "Command9" << QStringList{"1.5"};
}

void TestSteppers::stepsAndBounds()
{
    QFETCH(QString, cell);
    QFETCH(QString, before);
    QFETCH(QString, button);
    QFETCH(QStringList, seen);
    Form1 &form = *form_;
    auto *box = form.findChild<QLineEdit *>(cell);
    auto *stepper = form.findChild<QPushButton *>(button);
    // findChild returns null for a name that is not there; stopping here keeps the test from
    // dereferencing it.
    QVERIFY(box && stepper);
    if (box == form.Text5) {
        // The particle count and its steppers are shown by a frame of the particle view.
        QTest::mouseClick(form.Check4, Qt::LeftButton);
        driveRun(form, 1);
        // If the button were still hidden, the clicks below would land on something else and the
        // row would fail for a misleading reason.
        QVERIFY(stepper->isVisible());
    }
    type(box, before);
    // Makes sure the box accepted the typed text unaltered, including "abc" and the empty text,
    // before any step is judged.
    QCOMPARE(box->text(), before);

    QStringList texts;
    for (qsizetype click = 0; click < seen.size(); ++click) {
        clickWhere(form, stepper);
        texts << box->text();
    }
    QCOMPARE(texts, seen);
}

void TestSteppers::particleSteppersAnswerOnlyWhileShown()
{
    Form1 &form = *form_;
    // Up, down, up raises the count by one if both buttons answer: 1, 2, 1, 2. With only the up
    // button working it would end at 3, with only the down button at 1, and with neither it stays
    // as it was.
    const auto clickBoth = [&form] {
        clickWhere(form, form.Command9);
        clickWhere(form, form.Command10);
        clickWhere(form, form.Command9);
    };
    // Hidden at start-up: the clicks land on the surface below.
    clickBoth();
    QCOMPARE(form.Text5->text(), QStringLiteral("1"));

    QTest::mouseClick(form.Check4, Qt::LeftButton);
    QVERIFY(!form.Command9->isVisible()); // only a frame shows them
    clickBoth();
    QCOMPARE(form.Text5->text(), QStringLiteral("1"));

    driveRun(form, 1);
    clickBoth();
    QCOMPARE(form.Text5->text(), QStringLiteral("2"));

    // A frame of the continuous view hides them again, and they stay hidden when idle.
    QTest::mouseClick(form.Check4, Qt::LeftButton);
    // The count is 2 by now, so a button still answering would change it: both together would
    // leave 3.
    driveRun(form, 1);
    QTest::mouseClick(form.Check4, Qt::LeftButton);
    clickBoth();
    QCOMPARE(form.Text5->text(), QStringLiteral("2"));
}

// Every row starts from a value whose step stays within the bounds, so the text really changes and
// the picture can change with it.
void TestSteppers::stepDuringARunShapesTheNextFrame_data()
{
    QTest::addColumn<bool>("longitudinal");
    QTest::addColumn<bool>("particleView");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("after");
    QTest::addRow("transverse, amplitude down") << false << false << "Text1"
                                                << "100"
                                                << "Command4"
                                                << "99";
    QTest::addRow("transverse, frequency up") << false << false << "Text2"
                                              << "1"
                                              << "Command6"
                                              << "1.1";
    QTest::addRow("transverse, damping up: damped and turned right") << false << false << "Text3"
                                                                     << "0"
                                                                     << "Command8"
                                                                     << "10";
    QTest::addRow("transverse particle view, particle count down") << false << true << "Text5"
                                                                   << "10"
                                                                   << "Command10"
                                                                   << "9";
    QTest::addRow("longitudinal, damping up") << true << false << "Text3"
                                              << "0"
                                              << "Command8"
                                              << "10";
    QTest::addRow("longitudinal particle view, particle count up") << true << true << "Text5"
                                                                   << "3"
                                                                   << "Command9"
                                                                   << "4";
}

void TestSteppers::stepDuringARunShapesTheNextFrame()
{
    // The click is handled in the yield after frame 1; frame 2 reads the new value.
    QFETCH(bool, longitudinal);
    QFETCH(bool, particleView);
    QFETCH(QString, cell);
    QFETCH(QString, before);
    QFETCH(QString, button);
    QFETCH(QString, after);
    Form1 &form = *form_;
    auto *box = form.findChild<QLineEdit *>(cell);
    auto *stepper = form.findChild<QPushButton *>(button);
    QVERIFY(box && stepper);
    if (longitudinal)
        QTest::mouseClick(form.Check1, Qt::LeftButton);
    if (particleView)
        QTest::mouseClick(form.Check4, Qt::LeftButton);
    // Set directly and not typed, because the particle count box is still hidden before the first
    // frame of the particle view.
    box->setText(before);
    // Taken before the run, while the box holds the old value: this is frame 2 as it would look
    // had the click done nothing.
    const QImage unchanged = framePicture(form.surface->size(), frameCalledFor(form, 2));

    QImage secondFrame;
    driveRun(form, 2, [&](int frame) {
        if (frame == 1)
            QTimer::singleShot(0, &form, [&form, stepper] { clickWhere(form, stepper); });
        // The surface is drawn again or cleared as the run goes on, so the picture is kept at the
        // very frame the expectation is computed for.
        if (frame == 2)
            secondFrame = form.surface->picture();
    });

    QCOMPARE(box->text(), after);
    // Must follow the run, because it reads the window as the run left it. In the transverse
    // damping row that covers the new damping of 10 and also the direction, which a damped frame
    // has turned to the right.
    const QImage changed = framePicture(form.surface->size(), frameCalledFor(form, 2));
    // If the two predictions were alike, the comparison below could not tell whether frame 2 had
    // used the new value.
    QVERIFY(changed != unchanged);
    QVERIFY(secondFrame == changed);
}

QTEST_MAIN(TestSteppers)
#include "tst_steppers.moc"
