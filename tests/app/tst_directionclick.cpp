/*
 * Presses a mouse button inside the direction label, releases it at the row's point, and checks
 * whether the direction turned. The direction shows in two places that must change together, the
 * tag of Label7 and the arrow in Label8.
 */
#include "app/form1.h"
#include "app/taggedlabel.h"
#include "windowtestcase.h"

#include <QLabel>
#include <QTest>

// "传播方向" answers a click as a button does: a press and a release of the left button, both
// over it.
class TestDirectionClick : public WindowTestCase
{
    Q_OBJECT
private slots:
    void onlyAWholeClickToggles_data();
    void onlyAWholeClickToggles();
};

void TestDirectionClick::onlyAWholeClickToggles_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("releasedAt");
    QTest::addColumn<bool>("toggles");
    const QPoint inside(30, 12);
    QTest::addRow("left click") << Qt::LeftButton << inside << true;
    QTest::addRow("released outside") << Qt::LeftButton << QPoint(30, 60) << false;
    // Still at the height of the label, so only the horizontal bound can reject this release.
    QTest::addRow("released just past the right edge") << Qt::LeftButton << QPoint(65, 12) << false;
    QTest::addRow("right click") << Qt::RightButton << inside << false;
}

void TestDirectionClick::onlyAWholeClickToggles()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, releasedAt);
    QFETCH(bool, toggles);
    TaggedLabel *label = form_->Label7;
    QTest::mousePress(label, button, {}, QPoint(30, 12));
    QTest::mouseRelease(label, button, {}, releasedAt);
    // The window starts with tag 1 and the left arrow. A click that counts gives 0 and the right
    // arrow, and any other leaves both as they were.
    QCOMPARE(label->tag(), toggles ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(form_->Label8->text(), toggles ? QStringLiteral("→") : QStringLiteral("←"));
}

QTEST_MAIN(TestDirectionClick)
#include "tst_directionclick.moc"
