// Plays a script of clicks, typing and keys (tests/parity/script.json) on the desktop window as a
// user would: real mouse clicks and key presses, runs through the real nested event loop. Prints
// what the window shows after each run, while each key is held, at each look at a paused run and
// at the end, as JSON, for tests/web/parity.test.mjs to hold against the web page played the same
// script.
//   parityplayer SCRIPT      (on Qt's offscreen platform)

#include "app/drawingsurface.h"
#include "app/form1.h"
#include "app/graphwindow.h"
#include "app/handlers.h"
#include "app/taggedlabel.h"
#include "core/tools.h"
#include "core/wavedemo.h"
#include "core/windowlayout.h"
#include "rundriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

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

    // A paused run waits for input: whatever is to be played then is played inside that wait.
    bool waitForInput() override
    {
        if (whilePaused)
            QTimer::singleShot(0, this, whilePaused);
        return Form1::waitForInput();
    }

    std::vector<wave::Stroke> strokes;
    std::vector<wave::ColourBand> bands;
    std::function<void()> whilePaused;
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
    // A letter with its modifiers, as "Alt+KeyG".
    QStringList parts = name.split(QLatin1Char('+'));
    const QString letter = parts.takeLast();
    Qt::KeyboardModifiers modifiers;
    for (const QString &modifier : parts) {
        modifiers.setFlag(Qt::ControlModifier, modifiers.testFlag(Qt::ControlModifier) ||
                                                   modifier == QLatin1String("Control"));
        modifiers.setFlag(Qt::ShiftModifier, modifiers.testFlag(Qt::ShiftModifier) ||
                                                 modifier == QLatin1String("Shift"));
        modifiers.setFlag(Qt::AltModifier,
                          modifiers.testFlag(Qt::AltModifier) || modifier == QLatin1String("Alt"));
    }
    if (letter.size() == 4 && letter.startsWith(QLatin1String("Key")) &&
        letter[3] >= QLatin1Char('A') && letter[3] <= QLatin1Char('Z'))
        return {Qt::Key(Qt::Key_A + (letter[3].unicode() - 'A')), modifiers};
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

// The surface's pixels across each band, every seventh column at its middle row, as [r, g, b]:
// what was drawn, not the colour values handed over for drawing.
QJsonArray bandPixelsJson(const RecordingForm &form)
{
    const QImage &picture = form.surface->picture();
    const qreal ratio = picture.devicePixelRatio();
    QJsonArray result;
    for (const wave::ColourBand &band : form.bands) {
        const double y = std::floor((band.top + band.bottom) / 2);
        for (std::size_t k = 0; k < band.columns.size(); k += 7) {
            const double x = band.left + (double(k) + 0.5) * band.columnWidth;
            const QColor pixel = picture.pixelColor(int(x * ratio), int(y * ratio));
            result.append(QJsonArray{pixel.red(), pixel.green(), pixel.blue()});
        }
    }
    return result;
}

// The vibration graph as its window shows it: whether it is shown, and then the picture.
QJsonObject graphJson(const GraphWindow &graph)
{
    if (!graph.isVisible())
        return {{"shown", false}};
    const wave::GraphPicture &picture = graph.picture();
    QJsonArray curves, marks;
    for (const wave::GraphPolyline &curve : picture.curves) {
        QJsonArray points;
        for (const wave::GraphPoint &point : curve.points)
            points.append(QJsonArray{point.x, point.y});
        curves.append(QJsonObject{{"colour", double(curve.colour)}, {"points", points}});
    }
    for (const wave::GraphScaleMark &mark : picture.marks) {
        const wave::Rect &place = mark.place;
        marks.append(
            QJsonObject{{"y", mark.y},
                        {"text", QString::fromStdString(mark.text)},
                        {"place", QJsonArray{place.left, place.top, place.width, place.height}}});
    }
    return {{"shown", true}, {"hint", picture.hint}, {"curves", curves}, {"marks", marks}};
}

// What the window shows, in the terms of tests/web/parity.test.mjs.
QJsonObject state(const RecordingForm &form)
{
    const auto shown = [&form](const char *name) {
        return form.findChild<QWidget *>(QLatin1String(name));
    };
    QJsonObject boxes, checks, captions, particleControls;
    for (const char *name : wave::kBoxNames)
        boxes[QLatin1String(name)] = static_cast<QLineEdit *>(shown(name))->text();
    for (const char *name : wave::kCheckNames)
        checks[QLatin1String(name)] = static_cast<QCheckBox *>(shown(name))->isChecked();
    for (const char *name : wave::kCaptionNames) {
        QWidget *caption = shown(name);
        auto *button = qobject_cast<QAbstractButton *>(caption);
        captions[QLatin1String(name)] =
            button ? button->text() : static_cast<QLabel *>(caption)->text();
    }
    for (const wave::ControlLayout &entry : wave::kControls) {
        if (entry.shown == wave::Shown::ParticleView)
            particleControls[QLatin1String(entry.name)] = shown(entry.name)->isVisible();
    }
    return {{"boxes", boxes},
            {"checks", checks},
            {"captions", captions},
            {"directionTag", form.Label7->tag()},
            {"particleControls", particleControls},
            {"strokes", strokesJson(form.strokes)},
            {"bands", bandsJson(form.bands)},
            {"bandPixels", bandPixelsJson(form)},
            {"graph", graphJson(*form.graph)}};
}

void play(RecordingForm &form, const QJsonArray &steps, QJsonArray &states);

// Pauses the run with its tool's key, then plays `steps` while it is paused, each in a wait for
// input as it comes: the looks at once, then one input, which wakes the run; it redraws if that
// changed what it draws from, and waits again for the next. With no step left, "停止" is clicked.
void pauseAndPlay(RecordingForm &form, const QJsonArray &steps, QJsonArray &states)
{
    const std::string key =
        wave::keyText(wave::kToolItems[std::size_t(wave::Tool::PauseContinue)].key);
    const QKeyCombination pauseKey = QKeySequence(QString::fromStdString(key))[0];
    QTest::keyClick(&form, pauseKey.key(), pauseKey.keyboardModifiers());
    auto next = std::make_shared<qsizetype>(0);
    form.whilePaused = [&form, steps, &states, next] {
        while (*next < steps.size()) {
            const QJsonValue step = steps[(*next)++];
            play(form, QJsonArray{step}, states);
            if (!step.toObject().contains(QLatin1String("look")))
                return;
        }
        form.whilePaused = nullptr;
        QTest::mouseClick(form.Command1, Qt::LeftButton);
    };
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
        } else if (step.contains(QLatin1String("press"))) {
            const NamedKey named = keyNamed(step[QLatin1String("press")].toString());
            QTest::keyClick(&form, named.key, named.modifiers);
        } else if (step.contains(QLatin1String("clickSurface"))) {
            const QJsonArray at = step[QLatin1String("clickSurface")].toArray();
            QTest::mouseClick(form.surface, Qt::LeftButton, {},
                              QPoint(at[0].toInt(), at[1].toInt()));
        } else if (step.contains(QLatin1String("look"))) {
            states.append(state(form));
        } else if (step.contains(QLatin1String("run"))) {
            const int frames = step[QLatin1String("run")].toInt();
            const QJsonArray during = step[QLatin1String("during")].toArray();
            const bool pauses = step.contains(QLatin1String("paused"));
            const QJsonArray paused = step[QLatin1String("paused")].toArray();
            // Queued before driveRun's stop click, so handled first within the same yield. A run
            // that pauses is stopped once paused, not by driveRun (whose frames never count 0).
            driveRun(form, pauses ? 0 : frames, [&](int frame) {
                if (frame == frames) {
                    QTimer::singleShot(0, &form, [&form, during, paused, pauses, &states] {
                        play(form, during, states);
                        if (pauses)
                            pauseAndPlay(form, paused, states);
                    });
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
