#include "app/form1.h"
#include "app/taggedlabel.h"
#include "rundriver.h"
#include "windowtestcase.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

// "传播方向" as a screen reader finds it: a button named by its caption, whose description says
// which way the wave travels, and whose press action turns the direction as a click does.
class TestAccessibility : public WindowTestCase
{
    Q_OBJECT
private slots:
    void directionIsAButtonThatSaysTheDirection();
    void descriptionFollowsADampedRun();
};

void TestAccessibility::directionIsAButtonThatSaysTheDirection()
{
    QAccessibleInterface *direction = QAccessible::queryAccessibleInterface(form_->Label7);
    QVERIFY(direction);
    QCOMPARE(direction->role(), QAccessible::Button);
    QCOMPARE(direction->text(QAccessible::Name), QStringLiteral("传播方向"));
    QVERIFY(direction->state().focusable);
    QAccessibleActionInterface *actions = direction->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    QStringList seen{direction->text(QAccessible::Description) + form_->Label8->text()};
    for (int press = 0; press < 2; ++press) {
        actions->doAction(QAccessibleActionInterface::pressAction());
        seen << direction->text(QAccessible::Description) + form_->Label8->text();
    }
    QCOMPARE(seen, (QStringList{"向左←", "向右→", "向左←"}));
}

void TestAccessibility::descriptionFollowsADampedRun()
{
    // A damped transverse wave travels to the right whatever the direction was.
    form_->Text3->setText(QStringLiteral("30"));
    driveRun(*form_, 1);
    QCOMPARE(form_->Label8->text(), QStringLiteral("→"));
    QCOMPARE(QAccessible::queryAccessibleInterface(form_->Label7)->text(QAccessible::Description),
             QStringLiteral("向右"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
