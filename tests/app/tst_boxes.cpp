/*
 * Puts text into the parameter boxes by clipboard paste, by setText and by input-method commit,
 * then checks what the box keeps and whether it is marked as unreadable. The tests work on the
 * window held in form_, reaching boxes by object name or by member. The red mark is checked from
 * two sides: the tooltip, and the rendered pixels that showsRed scans.
 */
#include "app/form1.h"
#include "core/numbertext.h"
#include "windowtestcase.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

// The four parameter boxes as a student types and pastes into them.
class TestBoxes : public WindowTestCase
{
    Q_OBJECT
private slots:
    void pastedWallOfTextIsCut();
    void longestWrittenNumberFits();
    void unreadableTextIsShownInRed_data();
    void unreadableTextIsShownInRed();

private:
    static bool showsRed(QLineEdit *cell)
    {
        const QImage picture = cell->grab().toImage();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                // Thresholds instead of one exact colour, because antialiased glyph edges blend
                // the red into the background. One strongly red pixel settles it.
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                    return true;
            }
        }
        return false;
    }
    QLineEdit *box(const QString &name) const { return form_->findChild<QLineEdit *>(name); }
};

void TestBoxes::pastedWallOfTextIsCut()
{
    for (const char *name : {"Text1", "Text2", "Text3", "Text5"}) {
        QLineEdit *cell = box(QLatin1String(name));
        cell->setFocus();
        cell->selectAll();
        QApplication::clipboard()->setText(QString(100'000, u'7'));
        cell->paste();
        // The pasted text is digits only, so the length limit alone decides how much of it stays.
        QCOMPARE(cell->text().size(), qsizetype(wave::kBoxMaxLength));
    }
}

void TestBoxes::longestWrittenNumberFits()
{
    // What the program writes always fits, so it always reads back.
    const QString longest = QString::fromStdString(wave::textOf(-4.9e-324));
    // The minus, the 0 and the point take 3 characters, then come 323 zeros and 15 significant
    // digits: 3 + 323 + 15 = 341.
    QCOMPARE(longest.size(), 341);
    form_->Text2->setText(longest);
    QCOMPARE(form_->Text2->text(), longest);
}

void TestBoxes::unreadableTextIsShownInRed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("marked");
    QTest::addRow("number") << "2.5" << false;
    QTest::addRow("full-width digits") << "３" << false;
    QTest::addRow("empty, on the way") << "" << false;
    QTest::addRow("lone minus, on the way") << "-" << false;
    QTest::addRow("lone point, on the way") << "." << false;
    QTest::addRow("decimal comma") << "1,5" << true;
    QTest::addRow("exponent") << "1e3" << true;
    QTest::addRow("letters") << "abc" << true;
}

void TestBoxes::unreadableTextIsShownInRed()
{
    QFETCH(QString, typed);
    QFETCH(bool, marked);
    QLineEdit *cell = form_->Text1;
    cell->setFocus();
    cell->selectAll();
    // Deletes the selected old text, so that the committed string becomes the whole content and
    // the empty row really ends with an empty box.
    QTest::keyClick(cell, Qt::Key_Backspace);
    // Committed as an input method commits what it composed, full-width digits included.
    QInputMethodEvent commit;
    commit.setCommitString(typed);
    QCoreApplication::sendEvent(cell, &commit);
    QCOMPARE(cell->text(), typed);
    // The tooltip is there exactly when the text is marked.
    QCOMPARE(cell->toolTip().isEmpty(), !marked);

    QCOMPARE(showsRed(cell), marked);

    // Readable again, the mark goes.
    cell->setText(QStringLiteral("5"));
    QVERIFY(cell->toolTip().isEmpty());
    QVERIFY(!showsRed(cell));
}

QTEST_MAIN(TestBoxes)
#include "tst_boxes.moc"
