/*
 * Clicks the direction label in idle and running windows and checks that each click flips both the
 * label's tag and the arrow text and wipes the drawn wave. Every click is summed up as one record
 * of what was on the surface before it and what was left after it, and the tests compare lists of
 * these records. A frame has to be drawn ahead of each click, since the previous click has emptied
 * the surface.
 */
#include "app/drawingsurface.h"
#include "app/form1.h"
#include "app/taggedlabel.h"
#include "rundriver.h"
#include "windowtestcase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace
{

struct Seen {
    QString tag;
    QString arrow;
    bool drawnBefore; // the surface held a frame just before the click
    bool clearedAfter;
};

// QCOMPARE on a QList compares element by element and needs this operator; a field added to the
// struct must be added here too, or differences in it go unnoticed.
bool operator==(const Seen &a, const Seen &b)
{
    return a.tag == b.tag && a.arrow == b.arrow && a.drawnBefore == b.drawnBefore &&
           a.clearedAfter == b.clearedAfter;
}

// QCOMPARE finds this overload through the argument's namespace when it reports a mismatch. The
// text is allocated by QTest::toString and freed by the test library.
char *toString(const Seen &seen)
{
    return QTest::toString(QStringLiteral("tag %1, arrow %2, drawn before %3, cleared after %4")
                               .arg(seen.tag, seen.arrow)
                               .arg(seen.drawnBefore)
                               .arg(seen.clearedAfter));
}

// Nothing but background, both in the surface's picture and where the window shows it (the
// rows y = 100 and y = 220 cross only the surface and the vertical axis at x = 28).
bool surfaceIsClear(Form1 &form)
{
    const QRgb background = form.surface->palette().color(QPalette::Window).rgb();
    const QImage &picture = form.surface->picture();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != background)
                return false;
        }
    }
    // Coordinates here are image pixels, so 28, 100 and 220 match positions in the window only at
    // a device pixel ratio of 1.
    const QImage window = form.grab().toImage();
    for (const int y : {100, 220}) {
        for (int x = 0; x < window.width(); ++x) {
            if (x != 28 && window.pixel(x, y) != background)
                return false;
        }
    }
    return true;
}

Seen clickDirection(Form1 &form)
{
    // Must be read before the click. Without it, clearedAfter would also hold on a surface that
    // never had a wave on it.
    const bool drawnBefore = !surfaceIsClear(form);
    QTest::mouseClick(form.Label7, Qt::LeftButton);
    return {form.Label7->tag(), form.Label8->text(), drawnBefore, surfaceIsClear(form)};
}

} // namespace

class TestDirectionToggle : public WindowTestCase
{
    Q_OBJECT
private slots:
    void twoClicksTurnBackAndClear_data();
    void twoClicksTurnBackAndClear();
    void dampedTransverseRunUndoesTheToggle();
};

void TestDirectionToggle::twoClicksTurnBackAndClear_data()
{
    QTest::addColumn<bool>("longitudinal");
    QTest::addColumn<bool>("running");
    QTest::addRow("idle, after a transverse frame") << false << false;
    QTest::addRow("idle, after a longitudinal frame") << true << false;
    QTest::addRow("during a transverse run") << false << true;
    QTest::addRow("during a longitudinal run") << true << true;
}

void TestDirectionToggle::twoClicksTurnBackAndClear()
{
    QFETCH(bool, longitudinal);
    QFETCH(bool, running);
    Form1 &form = *form_;
    QCOMPARE(form.Label7->tag(), QStringLiteral("1"));
    QCOMPARE(form.Label8->text(), QStringLiteral("←"));
    if (longitudinal)
        QTest::mouseClick(form.Check1, Qt::LeftButton);

    QList<Seen> seen;
    if (running) {
        // Each click is handled in the yield that follows a frame.
        driveRun(form, 3, [&](int frame) {
            // Two clicks for three frames: frame 2 redraws what the first click wiped, so the
            // second click again finds a picture.
            if (frame <= 2)
                QTimer::singleShot(0, &form, [&] { seen << clickDirection(form); });
        });
    } else {
        for (int click = 0; click < 2; ++click) {
            driveRun(form, 1);
            seen << clickDirection(form);
        }
    }
    // From tag 1 and a left arrow, the first click gives 0 and right, the second 1 and left again.
    const QList<Seen> expected{{QStringLiteral("0"), QStringLiteral("→"), true, true},
                               {QStringLiteral("1"), QStringLiteral("←"), true, true}};
    QCOMPARE(seen, expected);
}

void TestDirectionToggle::dampedTransverseRunUndoesTheToggle()
{
    // A damped transverse wave always travels to the right: every frame turns it back.
    Form1 &form = *form_;
    form.Text3->setText(QStringLiteral("30"));
    QList<Seen> seen;
    QStringList tagsAtFrames;
    driveRun(form, 2, [&](int frame) {
        tagsAtFrames << form.Label7->tag() + form.Label8->text();
        if (frame == 1)
            QTimer::singleShot(0, &form, [&] { seen << clickDirection(form); });
    });
    QCOMPARE(seen, (QList<Seen>{{QStringLiteral("1"), QStringLiteral("←"), true, true}}));
    // Frame 1 turns the initial 1← into 0→, the click makes it 1←, and the next frame turns it
    // back to 0→. Three entries are expected although two frames are asked for, so the callback
    // runs once more than that number.
    QCOMPARE(tagsAtFrames, (QStringList{"0→", "0→", "0→"}));
}

QTEST_MAIN(TestDirectionToggle)
#include "tst_directiontoggle.moc"
