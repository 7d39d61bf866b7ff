#include "core/tools.h"
#include "core/windowlayout.h"
#include "runscript.h"

#include <QFile>
#include <QSet>
#include <QTest>

using namespace runscript;

// Every caption the window shows has its glyphs in the font the program carries
// (assets/fonts/captions.chars lists them, tools/make_font_subset.py writes it): a caption with a
// character the font lacks would show as an empty box on a machine without a Chinese font.
class TestCaptionGlyphs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void theFontHoldsEveryCaption_data();
    void theFontHoldsEveryCaption();

private:
    QSet<char32_t> held_;
};

namespace
{

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The captions the behaviour writes during runs of both kinds, with the direction reversed in
// one of them, and after they stop.
QSet<QString> captionsWrittenByRuns()
{
    fake::Script longitudinal = run({before(fake::check(Check::Longitudinal))}, 3,
                                    {fake::afterFrame(1, fake::click(Control::Direction))});
    QSet<QString> written;
    for (const fake::Script &script : {run({}, 2), longitudinal}) {
        fake::FakeWindow window;
        window.play(script);
        std::vector<fake::State> states{window.state};
        for (const fake::Frame &frame : window.frames)
            states.push_back(frame.state);
        for (const fake::State &state : states) {
            for (const std::string &caption : state.captions)
                written.insert(qs(caption));
        }
    }
    return written;
}

} // namespace

void TestCaptionGlyphs::initTestCase()
{
    QFile list(QStringLiteral(WAVEDEMO_CAPTION_CHARS));
    QVERIFY2(list.open(QIODevice::ReadOnly), WAVEDEMO_CAPTION_CHARS);
    for (char32_t code : QString::fromUtf8(list.readAll()).remove(QLatin1Char('\n')).toUcs4())
        held_.insert(code);
    // A list cut short would let most captions fail; an empty one would prove nothing.
    QVERIFY(held_.contains(U'A') && held_.contains(U'~'));
}

void TestCaptionGlyphs::theFontHoldsEveryCaption_data()
{
    QTest::addColumn<QString>("caption");
    // Every text the window and the page show, and, in case one is written elsewhere, what
    // the layout, the tools and the runs show.
    for (const wave::TextEntry &entry : wave::kTexts) {
        if (entry.id == wave::kFirstCommandLineText)
            break;
        QTest::addRow("text %d", int(entry.id)) << fromView(entry.text);
    }
    for (const wave::ControlLayout &entry : wave::kControls)
        QTest::addRow("%s", entry.name) << QString::fromUtf8(entry.text);
    for (const wave::ToolItem &item : wave::kToolItems)
        QTest::addRow("menu: %s", qPrintable(fromView(item.caption))) << fromView(item.caption);
    for (const QString &caption : captionsWrittenByRuns())
        QTest::addRow("written by a run: %s", qPrintable(caption)) << caption;
}

void TestCaptionGlyphs::theFontHoldsEveryCaption()
{
    QFETCH(QString, caption);
    for (char32_t code : caption.toUcs4()) {
        QVERIFY2(held_.contains(code),
                 qPrintable(QStringLiteral("the captions' font lacks \"%1\" (U+%2)")
                                .arg(QString::fromUcs4(&code, 1))
                                .arg(uint(code), 4, 16, QLatin1Char('0'))));
    }
}

QTEST_GUILESS_MAIN(TestCaptionGlyphs)
#include "tst_captionglyphs.moc"
