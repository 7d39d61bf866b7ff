#include "app/form1.h"
#include "core/windowlayout.h"
#include "windowtestcase.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QLabel>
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

private:
    // The window's pixels where a control's caption goes: inside its frame, right of a check
    // box's box.
    QImage captionArea(const wave::ControlSpec &spec) const;
};

namespace
{

// What a face that lacks every character draws: an empty box for each.
QString emptyBoxes(const QString &caption)
{
    return QString(caption.toUcs4().size(), QChar(0xE000)); // private use: in no face
}

} // namespace

QImage TestCaptionFont::captionArea(const wave::ControlSpec &spec) const
{
    const wave::Rect r = spec.rect;
    const int indicator = spec.kind == wave::ControlKind::CheckBox ? 18 : 0;
    const QRect area = QRect(r.left + indicator, r.top, r.width - indicator, r.height)
                           .adjusted(2, 2, -2, -2)
                           .intersected(form_->rect());
    return form_->grab(area).toImage();
}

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
    for (const wave::ControlSpec &spec : wave::kControls) {
        if (spec.kind != wave::ControlKind::Box && spec.shown == wave::Shown::Always)
            QTest::addRow("%s %s", spec.name, spec.text) << QString::fromLatin1(spec.name);
    }
}

void TestCaptionFont::everyCaptionIsDrawn()
{
    QFETCH(QString, name);
    const wave::ControlSpec &spec = *wave::findControl(name.toStdString());
    const QImage drawn = captionArea(spec);
    const QString boxes = emptyBoxes(QString::fromUtf8(spec.text));
    QWidget *control = form_->findChild<QWidget *>(name);
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(boxes);
    else
        qobject_cast<QLabel *>(control)->setText(boxes);
    QVERIFY2(drawn != captionArea(spec), "drawn as empty boxes");
}

void TestCaptionFont::startAndStopLookDifferent()
{
    const wave::ControlSpec &button = wave::control(wave::Caption::Command1);
    const QImage start = captionArea(button);
    form_->setCaption(wave::Caption::Command1, "停止");
    QVERIFY(start != captionArea(button));
}

QTEST_MAIN(TestCaptionFont)
#include "tst_captionfont.moc"
