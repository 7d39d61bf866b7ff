/*
 * Runs the window's transverse wave from the start click to the stop click and checks the
 * pictures, captions and box texts it leaves. Each test hands driveRun a number of frames and a
 * callback that gets the frame number, counted from 1; the callback reads the form at that frame
 * or changes it so that a later frame shows the effect. The stop click draws one more frame, so
 * the callback runs once more than the number asked for. Expected dots come from transverseFrame
 * and are compared with the surface's picture. The tests count on form_ starting with its first
 * values, since several change the boxes and do not restore them.
 */
#include "app/drawingsurface.h"
#include "app/form1.h"
#include "app/taggedlabel.h"
#include "rundriver.h"
#include "core/transverseframe.h"
#include "windowtestcase.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace
{

// QRgb is laid out as 0xAARRGGBB, so this is fully opaque blue. A dot's smoothed edge pixels,
// mixed with the background, do not equal it.
constexpr QRgb kBlue = 0xFF0000FF;

// The frame a transverse run draws at `phase` with the default amplitude, frequency and damping.
std::vector<Stroke> defaultFrame(int phase, bool towardsRight = false)
{
    // The second value is the density shown in Text4, not the frequency in Text2; the damping test
    // below has them at 2 and 1.
    return transverseFrame({phase, 1, towardsRight, 100, 0});
}

// True when the picture shows exactly these dots: each centre is pure blue, and every pure blue
// pixel lies within a dot.
bool showsExactly(const QImage &picture, const std::vector<Stroke> &dots, QString *why)
{
    // The dots are looked up first, so a missing dot is reported before a stray pixel. Each centre
    // must lie inside the picture for its lookup to mean anything.
    for (const Stroke &dot : dots) {
        // Truncating picks the pixel that contains the centre: 30.5 gives pixel 30, which spans 30
        // to 31.
        if (picture.pixel(int(dot.x), int(dot.y1)) != kBlue) {
            *why = QStringLiteral("no dot at %1, %2").arg(dot.x).arg(dot.y1);
            return false;
        }
    }
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != kBlue)
                continue;
            const bool inADot = std::any_of(dots.begin(), dots.end(), [&](const Stroke &dot) {
                // Distances run from the pixel's own centre, hence the 0.5. For a dot at x 30.5 on
                // the same row, pixel 32 has its centre 2 away and belongs to the dot, while pixel
                // 33 is 3 away and counts as stray.
                return std::hypot(x + 0.5 - dot.x, y + 0.5 - dot.y1) <= 2.5;
            });
            if (!inADot) {
                *why = QStringLiteral("stray blue at %1, %2").arg(x).arg(y);
                return false;
            }
        }
    }
    return true;
}

// The lowest and highest rows holding blue, or an empty range for a blank picture.
std::pair<int, int> blueRows(const QImage &picture)
{
    // These start values survive when no pixel matches, so a blank picture gives {height, -1}; a
    // second value of -1 therefore means no blue at all.
    int top = picture.height();
    int bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Looser than kBlue on purpose of range: nearly blue edge pixels count too, so the
            // rows found can reach slightly past the pure blue ones.
            if (qBlue(picture.pixel(x, y)) > 200 && qRed(picture.pixel(x, y)) < 50) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return {top, bottom};
}

} // namespace

// A macro rather than a function, because QVERIFY2 leaves the function it is expanded in; here
// that must be the test itself. The do block keeps each use's `why` apart, so one test can compare
// several pictures.
#define VERIFY_PICTURE(picture, dots)                                                              \
    do {                                                                                           \
        QString why;                                                                               \
        QVERIFY2(showsExactly(picture, dots, &why), qPrintable(why));                              \
    } while (false)

// Qt Test calls the private slots as tests, and a slot ending in _data fills the table for the
// slot of the same name without that ending.
class TestTransverseRun : public WindowTestCase
{
    Q_OBJECT
private slots:

    void runsUntilTheSecondClick();
    void stopLeavesThePhaseOneFrame();
    void longitudinalCheckedDuringARunShapesOnlyTheStopFrame();
    void startCapsParameters_data();
    void startCapsParameters();
    void amplitudeTypedDuringARunIsUsedUncapped();
    void typedValueTakesEffectAtTheNextFrame();
    void dampingForcesRightwardsAtFrequencyOne();
    void particleViewShowsItsControlsDuringARun();
    void periodIs361Frames();
    void hostileTextKeepsTheRunAlive_data();
    void hostileTextKeepsTheRunAlive();
};

void TestTransverseRun::runsUntilTheSecondClick()
{
    QStringList captions;
    bool flagSetThroughout = true;
    const int frames = driveRun(*form_, 5, [&](int) {
        captions << form_->Command1->text();
        flagSetThroughout = flagSetThroughout && form_->Check2->isChecked();
    });
    // Five frames while running, then exactly one more: the stop click's own.
    QCOMPARE(frames, 6);
    QCOMPARE(captions.mid(0, 5), QStringList(5, QStringLiteral("停止")));
    QCOMPARE(captions.last(), QStringLiteral("开始"));
    QCOMPARE(form_->Command1->text(), QStringLiteral("开始"));
    QVERIFY(!form_->Check2->isChecked());
    QVERIFY(!form_->Check2->isVisible());
    QCOMPARE(form_->Label4->text(), QStringLiteral("频率"));
}

void TestTransverseRun::stopLeavesThePhaseOneFrame()
{
    QImage fifthFrame;
    driveRun(*form_, 5, [&](int frame) {
        if (frame == 5)
            fifthFrame = form_->surface->picture();
    });
    VERIFY_PICTURE(fifthFrame, defaultFrame(5));
    VERIFY_PICTURE(form_->surface->picture(), defaultFrame(1));
    // It stays there, and the window shows it under the axes.
    QTest::qWait(100);
    // The dots' coordinates index the grabbed pixels directly, so this needs the surface at the
    // window's origin and one grabbed pixel per layout unit.
    const QImage window = form_->grab().toImage();
    for (const Stroke &dot : defaultFrame(1)) {
        // Dots within 3 rows of 154 are left out, since the axes are shown over the picture there:
        // a dot at 152 is skipped, one at 158 is compared.
        if (std::abs(dot.y1 - 154) > 3)
            QCOMPARE(window.pixel(int(dot.x), int(dot.y1)), kBlue);
    }
}

void TestTransverseRun::longitudinalCheckedDuringARunShapesOnlyTheStopFrame()
{
    QStringList captions;
    driveRun(*form_, 4, [&](int frame) {
        // Checked in the middle of the run, so frames 3 and 4 would show it if the run read the
        // box at each frame.
        if (frame == 2)
            form_->Check1->setChecked(true);
        if (frame == 4)
            captions << form_->Label4->text()
                     << QString::number(blueRows(form_->surface->picture()).first);
    });
    // The run stayed transverse: its dots reach the top of the wave.
    QCOMPARE(captions.first(), QStringLiteral("频率"));
    // A blank picture fails here as well, because blueRows then gives the picture's height as the
    // first row.
    QVERIFY(captions.last().toInt() < 60);
    // The stop click's frame is longitudinal: bar 1 in colour 3000 (red 184, green 11).
    QCOMPARE(form_->Label4->text(), QStringLiteral("波速"));
    // Colour 3000 is 11 * 256 + 184, with red in the low byte and green in the next, which gives
    // the qRgb value counted below. Only exact matches count, so the bar's smoothed edges add
    // nothing.
    const QImage picture = form_->surface->picture();
    int firstBarPixels = 0;
    for (int x = 0; x < picture.width(); ++x)
        firstBarPixels += picture.pixel(x, 150) == qRgb(184, 11, 0);
    QVERIFY(firstBarPixels >= 2);
    QCOMPARE(blueRows(picture).second, -1);
}

void TestTransverseRun::startCapsParameters_data()
{
    // Both lists hold amplitude, frequency and damping in that order, matching Text1, Text2 and
    // Text3 in the test.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("afterStart");
    QTest::addRow("amplitude 150") << QStringList{"150", "1", "0"} << QStringList{"100", "1", "0"};
    QTest::addRow("frequency 7.5")
        << QStringList{"100", "7.5", "0"} << QStringList{"100", "5", "0"};
    QTest::addRow("damping 150") << QStringList{"100", "1", "150"}
                                 << QStringList{"100", "1", "100"};
    QTest::addRow("frequency 0.05 is not raised")
        << QStringList{"100", "0.05", "0"} << QStringList{"100", "0.05", "0"};
    QTest::addRow("negative amplitude is not raised")
        << QStringList{"-20", "1", "0"} << QStringList{"-20", "1", "0"};
    QTest::addRow("just above the bound")
        << QStringList{"100.5", "5.01", "0"} << QStringList{"100", "5", "0"};
}

void TestTransverseRun::startCapsParameters()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, afterStart);
    QLineEdit *const cells[] = {form_->Text1, form_->Text2, form_->Text3};
    for (int k = 0; k < 3; ++k)
        cells[k]->setText(typed[k]);
    QStringList seen;
    // Only frame 1 adds to the list. The callback runs again for the stop's frame, and a second
    // set of texts would break the comparison.
    driveRun(*form_, 1, [&](int frame) {
        if (frame == 1)
            seen << form_->Text1->text() << form_->Text2->text() << form_->Text3->text();
    });
    // Damping forces the frequency to 1 before the first frame is drawn.
    if (afterStart[2] != "0")
        afterStart[1] = "1";
    QCOMPARE(seen, afterStart);
}

void TestTransverseRun::amplitudeTypedDuringARunIsUsedUncapped()
{
    int topWhileRunning = 0;
    driveRun(*form_, 3, [&](int frame) {
        if (frame == 1)
            form_->Text1->setText("150");
        if (frame == 3)
            topWhileRunning = blueRows(form_->surface->picture()).first;
    });
    // 150 reaches past the ticks at 53 and 253 ...
    QVERIFY2(topWhileRunning < 30, qPrintable(QString::number(topWhileRunning)));
    // ... and the stop click, which opens a run of its own, caps it again.
    QCOMPARE(form_->Text1->text(), QStringLiteral("100"));
    VERIFY_PICTURE(form_->surface->picture(), defaultFrame(1));
}

void TestTransverseRun::typedValueTakesEffectAtTheNextFrame()
{
    std::pair<int, int> before;
    std::pair<int, int> after;
    driveRun(*form_, 4, [&](int frame) {
        if (frame == 2) {
            before = blueRows(form_->surface->picture());
            // Typed as a user would, during the yield after frame 2.
            form_->Text1->selectAll();
            QTest::keyClicks(form_->Text1, "40");
        }
        if (frame == 3)
            after = blueRows(form_->surface->picture());
    });
    // The default amplitude 100 spans rows 53 to 253, which shows that the change comes after
    // frame 2 and not before.
    QVERIFY(before.first < 60 && before.second > 245);
    // Amplitude 40: the dots stay within 153 -/+ 40, plus the dot's radius.
    QVERIFY2(after.first >= 110 && after.second <= 196,
             qPrintable(QStringLiteral("%1..%2").arg(after.first).arg(after.second)));
}

void TestTransverseRun::dampingForcesRightwardsAtFrequencyOne()
{
    form_->Text3->setText("10");
    form_->Text2->setText("2");
    QImage firstFrame;
    QStringList seen;
    driveRun(*form_, 2, [&](int frame) {
        if (frame == 1) {
            firstFrame = form_->surface->picture();
            seen << form_->Label7->tag() << form_->Label8->text() << form_->Text2->text()
                 << form_->Text4->text();
        }
    });
    // The frequency 2 was copied into the density before the damping forced it to 1.
    QCOMPARE(seen, (QStringList{"0", "→", "1", "2"}));
    // Phase 1, density 2, rightwards, amplitude 100, damping 10. The density stays 2 although
    // Text2 reads 1 by then.
    const auto expected = transverseFrame({1, 2, true, 100, 10});
    VERIFY_PICTURE(firstFrame, expected);
}

void TestTransverseRun::particleViewShowsItsControlsDuringARun()
{
    QWidget *const particleControls[] = {form_->Label9, form_->Text5, form_->Command9,
                                         form_->Command10};
    // Not simply the opposite of `hidden`: if only some of the controls are visible, both are
    // false. isVisible also needs the window itself to be shown.
    const auto shown = [&] {
        return std::all_of(std::begin(particleControls), std::end(particleControls),
                           [](QWidget *w) { return w->isVisible(); });
    };
    const auto hidden = [&] {
        return std::none_of(std::begin(particleControls), std::end(particleControls),
                            [](QWidget *w) { return w->isVisible(); });
    };
    form_->Check4->setChecked(true);
    QVERIFY(hidden()); // nothing changes while no run is active
    form_->Text5->setText("10");
    QList<bool> shownPerFrame;
    QString density;
    QImage firstFrame;
    driveRun(*form_, 3, [&](int frame) {
        // Recorded before the callback touches Check4, so each entry tells what the frame just
        // drawn did. Unchecking at frame 1 shows up at frame 2, and checking at frame 2 shows up
        // at frame 3 and stays for the stop's frame, giving true, false, true, true.
        shownPerFrame << shown();
        if (frame == 1) {
            density = form_->Text4->text();
            firstFrame = form_->surface->picture();
            form_->Check4->setChecked(false);
        }
        if (frame == 2) {
            // A failure here returns from the callback only: the test is marked as failed, but the
            // run goes on to its stop click.
            QVERIFY(hidden());
            form_->Check4->setChecked(true);
        }
    });
    QCOMPARE(shownPerFrame, (QList<bool>{true, false, true, true}));
    QCOMPARE(density, QStringLiteral("0.185"));
    VERIFY_PICTURE(firstFrame, transverseFrame({1, 0.185, false, 100, 0}));
    // After the run they keep what the last frame gave them.
    QVERIFY(shown());
}

void TestTransverseRun::periodIs361Frames()
{
    QImage frame1;
    QImage frame361;
    QImage frame362;
    driveRun(*form_, 362, [&](int frame) {
        if (frame == 1)
            frame1 = form_->surface->picture();
        if (frame == 361)
            frame361 = form_->surface->picture();
        if (frame == 362)
            frame362 = form_->surface->picture();
    });
    // Phases run from 0 to 360, so frame 361 is at phase 0 and frame 362 is back at phase 1. With
    // a period of 360, frame 361 would already repeat frame 1.
    VERIFY_PICTURE(frame361, defaultFrame(0));
    // Compares whole images, smoothed edges included, which is stricter than VERIFY_PICTURE.
    QCOMPARE(frame362, frame1);
}

void TestTransverseRun::hostileTextKeepsTheRunAlive_data()
{
    // The cell is the object name of a line edit, which the test looks up with findChild, so it
    // must match exactly.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");
    QTest::addRow("frequency 1000000000") << "Text2"
                                          << "1000000000";
    QTest::addRow("frequency of 400 digits") << "Text2" << QString(400, u'9');
    QTest::addRow("frequency cleared") << "Text2"
                                       << "";
    QTest::addRow("frequency -1") << "Text2"
                                  << "-1";
    QTest::addRow("amplitude letters") << "Text1"
                                       << "abc";
    // 1 followed by 300 zeros still fits a double, whose limit is about 1.8e308; the 400 nines
    // above do not.
    QTest::addRow("amplitude 1e300 as digits") << "Text1" << u'1' + QString(300, u'0');
    QTest::addRow("damping -0.5 zeroes a denominator") << "Text3"
                                                       << "-0.5";
    QTest::addRow("damping a lone minus") << "Text3"
                                          << "-";
}

void TestTransverseRun::hostileTextKeepsTheRunAlive()
{
    QFETCH(QString, cell);
    QFETCH(QString, text);
    auto *box = form_->findChild<QLineEdit *>(cell);
    // Typed during the run, so no cap at the start applies.
    const int frames = driveRun(*form_, 4, [&](int frame) {
        // Set after frame 1, so frames 2 to 4 are drawn with the text in place. The fifth frame is
        // the stop click's own, and reaching it with the caption back at its idle text is the
        // whole check; no picture is compared.
        if (frame == 1)
            box->setText(text);
    });
    QCOMPARE(frames, 5);
    QCOMPARE(form_->Command1->text(), QStringLiteral("开始"));
}

// The Q_OBJECT class is defined in this source file, so its moc output is included below.
QTEST_MAIN(TestTransverseRun)
#include "tst_transverserun.moc"
