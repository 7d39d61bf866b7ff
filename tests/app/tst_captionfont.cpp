#include "app/drawingsurface.h"
#include "app/form1.h"
#include "core/windowlayout.h"
#include "windowtestcase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QTest>

// The captions on a machine without fonts (the test runs with a font configuration that has
// none, tests/app/nofonts.conf): drawn in the face the program carries, not as empty boxes.
class TestCaptionFont : public WindowTestCase
{
    Q_OBJECT
private slots:
    void theMachineHasNoFontsButTheProgramsOwn();
    void everyCaptionIsDrawn_data();
    void everyCaptionIsDrawn();
    void startAndStopLookDifferent();
    void theToolsMenuIsDrawn();

private:
    QWidget *control(const QString &name) const { return form_->findChild<QWidget *>(name); }
};

namespace
{

// What a face that lacks every character draws: an empty box for each.
QString emptyBoxes(const QString &caption)
{
    return QString(caption.toUcs4().size(), QChar(0xE000)); // private use: in no face
}

} // namespace

void TestCaptionFont::theMachineHasNoFontsButTheProgramsOwn()
{
    // Without this, the other cases would pass on any machine with a Chinese font.
    QVERIFY2(
        QFontDatabase::families(QFontDatabase::SimplifiedChinese).size() <= 1,
        "the machine's Chinese fonts are found: run with FONTCONFIG_FILE=tests/app/nofonts.conf");
}

void TestCaptionFont::everyCaptionIsDrawn_data()
{
    QTest::addColumn<QString>("name");
    for (const wave::ControlLayout &entry : wave::kControls) {
        if (entry.kind != wave::ControlKind::Box && entry.shown == wave::Shown::Always)
            QTest::addRow("%s %s", entry.name, entry.text) << QString::fromLatin1(entry.name);
    }
}

void TestCaptionFont::everyCaptionIsDrawn()
{
    QFETCH(QString, name);
    const QImage drawn = control(name)->grab().toImage();
    const QString boxes =
        emptyBoxes(QString::fromUtf8(wave::findControl(name.toStdString())->text));
    if (auto *button = qobject_cast<QAbstractButton *>(control(name)))
        button->setText(boxes);
    else
        qobject_cast<QLabel *>(control(name))->setText(boxes);
    QVERIFY2(drawn != control(name)->grab().toImage(), "drawn as empty boxes");
}

void TestCaptionFont::startAndStopLookDifferent()
{
    const QString button = QLatin1String(wave::control(wave::Caption::StartStop).name);
    const QImage start = control(button)->grab().toImage();
    form_->setCaption(wave::Caption::StartStop, "停止");
    QVERIFY(start != control(button)->grab().toImage());
}

void TestCaptionFont::theToolsMenuIsDrawn()
{
    // A window of its own, in the application's font: a right click on the surface opens it.
    QTest::mouseClick(form_->windowHandle(), Qt::RightButton, {},
                      form_->surface->mapTo(form_, QPoint(300, 200)));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    const QImage drawn = menu->grab().toImage();
    for (QAction *action : menu->actions()) {
        // The caption only: the keys after the tab are Latin letters.
        const QString caption = action->text().section(QLatin1Char('\t'), 0, 0);
        action->setText(action->text().replace(caption, emptyBoxes(caption)));
    }
    QVERIFY2(drawn != menu->grab().toImage(), "drawn as empty boxes");
    menu->close();
}

QTEST_MAIN(TestCaptionFont)
#include "tst_captionfont.moc"
