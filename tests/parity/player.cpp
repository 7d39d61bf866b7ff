// Plays a script of clicks, typing and keys (tests/parity/script.json) on the desktop window as a
// user would: real mouse clicks and key presses, runs through the real nested event loop. Prints
// what the window shows after each run, while each key is held and at the end, as JSON, for
// tests/web/parity.test.mjs to hold against the web page played the same script.
//   parityplayer SCRIPT      (on Qt's offscreen platform)

#include "app/form1.h"
#include "app/handlers.h"
#include "app/taggedlabel.h"
#include "core/wavedemo.h"
#include "rundriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace
{

// The window with a record of what the behaviour drew on it since the surface was last cleared:
// the strokes and bands actually handed to the surface, as the page keeps them.
class RecordingForm : public Form1
{
public:
    void clearSurface() override
    {
        strokes.clear();
        bands.clear();
        Form1::clearSurface();
    }
    void drawStrokes(const std::vector<wave::Stroke> &drawn) override
    {
        strokes.insert(strokes.end(), drawn.begin(), drawn.end());
        Form1::drawStrokes(drawn);
    }
    void drawBand(const wave::ColourBand &band) override
    {
        bands.push_back(band);
        Form1::drawBand(band);
    }

    std::vector<wave::Stroke> strokes;
    std::vector<wave::ColourBand> bands;
};

[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "parityplayer: %s\n", qPrintable(message));
    std::exit(1);
}

template <typename Control> Control *control(Form1 &form, const QString &name)
{
    auto *const found = form.findChild<Control *>(name);
    if (!found)
        fail(QStringLiteral("no control %1 of that kind").arg(name));
    // A browser does not click or type into what is hidden; neither does a user.
    if (!found->isVisible())
        fail(QStringLiteral("%1 is hidden").arg(name));
    return found;
}

// Replaces the box's text key by key; each character comes as the text of a key press, as an
// input method hands over full-width digits.
void type(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// A key by the name a browser test gives it, as Qt delivers it.
struct NamedKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

NamedKey keyNamed(const QString &name)
{
    if (name == QLatin1String("Space"))
        return {Qt::Key_Space, Qt::NoModifier};
    if (name == QLatin1String("Enter"))
        return {Qt::Key_Return, Qt::NoModifier};
    if (name == QLatin1String("NumpadEnter"))
        return {Qt::Key_Enter, Qt::KeypadModifier};
    fail(QStringLiteral("unknown key %1").arg(name));
}

QJsonArray strokesJson(const std::vector<wave::Stroke> &strokes)
{
    QJsonArray result;
    for (const wave::Stroke &s : strokes)
        result.append(QJsonArray{double(s.x), double(s.y1), double(s.y2), double(s.colour)});
    return result;
}

QJsonArray bandsJson(const std::vector<wave::ColourBand> &bands)
{
    QJsonArray result;
    for (const wave::ColourBand &band : bands) {
        QJsonArray columns;
        for (const wave::ColourValue colour : band.columns)
            columns.append(double(colour));
        result.append(QJsonObject{{"left", double(band.left)},
                                  {"columnWidth", double(band.columnWidth)},
                                  {"top", double(band.top)},
                                  {"bottom", double(band.bottom)},
                                  {"columns", columns}});
    }
    return result;
}

// What the window shows, in the terms of tests/web/parity.test.mjs.
QJsonObject state(const RecordingForm &form)
{
    QJsonObject boxes, checks, particleControls;
    for (const QLineEdit *box : {form.Text1, form.Text2, form.Text3, form.Text4, form.Text5})
        boxes[box->objectName()] = box->text();
    for (const QCheckBox *check : {form.Check1, form.Check2, form.Check4})
        checks[check->objectName()] = check->isChecked();
    for (const QWidget *shown : std::initializer_list<const QWidget *>{
             form.Label9, form.Text5, form.Command9, form.Command10})
        particleControls[shown->objectName()] = shown->isVisible();
    return {{"boxes", boxes},
            {"checks", checks},
            {"captions", QJsonObject{{"Command1", form.Command1->text()},
                                     {"Label4", form.Label4->text()},
                                     {"Label8", form.Label8->text()}}},
            {"directionTag", form.Label7->tag()},
            {"particleControls", particleControls},
            {"strokes", strokesJson(form.strokes)},
            {"bands", bandsJson(form.bands)}};
}

void play(RecordingForm &form, const QJsonArray &steps, QJsonArray &states)
{
    for (const QJsonValue &value : steps) {
        const QJsonObject step = value.toObject();
        if (step.contains(QLatin1String("type"))) {
            type(control<QLineEdit>(form, step[QLatin1String("type")].toString()),
                 step[QLatin1String("text")].toString());
        } else if (step.contains(QLatin1String("click"))) {
            QTest::mouseClick(control<QWidget>(form, step[QLatin1String("click")].toString()),
                              Qt::LeftButton);
        } else if (step.contains(QLatin1String("key"))) {
            auto *const target = control<QWidget>(form, step[QLatin1String("on")].toString());
            const NamedKey named = keyNamed(step[QLatin1String("key")].toString());
            target->setFocus();
            // Held, the key repeats as a browser repeats it: presses marked as repeats.
            for (int press = 0; press <= step[QLatin1String("held")].toInt(); ++press)
                QTest::simulateEvent(target, true, named.key, named.modifiers, QString(),
                                     press > 0);
            states.append(state(form));
            QTest::simulateEvent(target, false, named.key, named.modifiers, QString(), false);
        } else if (step.contains(QLatin1String("run"))) {
            const int frames = step[QLatin1String("run")].toInt();
            const QJsonArray during = step[QLatin1String("during")].toArray();
            // Queued before driveRun's stop click, so handled first within the same yield.
            driveRun(form, frames, [&](int frame) {
                if (frame == frames) {
                    QTimer::singleShot(0, &form,
                                       [&form, during, &states] { play(form, during, states); });
                }
            });
            states.append(state(form));
        } else {
            fail(QStringLiteral("unknown step %1")
                     .arg(QString::fromUtf8(QJsonDocument(step).toJson(QJsonDocument::Compact))));
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2)
        fail(QStringLiteral("usage: parityplayer SCRIPT"));
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(file.fileName()));
    const QJsonArray steps =
        QJsonDocument::fromJson(file.readAll())[QLatin1String("steps")].toArray();

    RecordingForm form;
    wave::WaveDemo demo(form);
    connectHandlers(form, demo);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        fail(QStringLiteral("the window was never shown"));

    QJsonArray states;
    play(form, steps, states);
    states.append(state(form));
    const QByteArray json = QJsonDocument(states).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
    return 0;
}
