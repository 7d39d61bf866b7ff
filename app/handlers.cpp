#include "handlers.h"

#include "core/wavedemo.h"
#include "drawingsurface.h"
#include "form1.h"
#include "taggedlabel.h"

#include <QMenu>
#include <QPushButton>
#include <QShortcut>

namespace
{

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The drawing surface's context menu, as things are now: what has no effect is disabled.
void popUpToolMenu(Form1 &form, wave::WaveDemo &demo, QPoint globalPosition)
{
    auto *menu = new QMenu(&form);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const wave::ToolItem &item : wave::kToolItems) {
        // After a tab, the key is shown in the menu's key column without being bound twice.
        QString text = fromView(item.caption);
        if (!item.key.empty())
            text += QLatin1Char('\t') + fromView(item.key);
        QAction *action = menu->addAction(text);
        action->setEnabled(demo.isAvailable(item.tool));
        if (item.tool == wave::Tool::SlowMotion) {
            action->setCheckable(true);
            action->setChecked(demo.inSlowMotion());
        }
        QObject::connect(action, &QAction::triggered, &form,
                         [&demo, tool = item.tool] { demo.use(tool); });
    }
    menu->popup(globalPosition);
}

// The tools' keys, whatever control has the focus: a box never takes them as typing.
void connectTools(Form1 &form, wave::WaveDemo &demo)
{
    for (const wave::ToolItem &item : wave::kToolItems) {
        if (item.key.empty())
            continue;
        auto *shortcut = new QShortcut(QKeySequence(fromView(item.key)), &form);
        shortcut->setContext(Qt::WindowShortcut);
        // A held key steps on frame after frame; the switches change once a press.
        shortcut->setAutoRepeat(item.tool == wave::Tool::Step);
        QObject::connect(shortcut, &QShortcut::activated, &form,
                         [&demo, tool = item.tool] { demo.use(tool); });
    }
    QObject::connect(form.surface, &DrawingSurface::clicked, &form,
                     [&demo](QPointF position) { demo.clickSurface(position.x()); });
    QObject::connect(
        form.surface, &DrawingSurface::menuRequested, &form,
        [&form, &demo](QPoint globalPosition) { popUpToolMenu(form, demo, globalPosition); });
}

} // namespace

void connectHandlers(Form1 &form, wave::WaveDemo &demo)
{
    using wave::Stepper;
    QObject::connect(form.Command1, &QPushButton::clicked, &form, [&demo] { demo.startStop(); });
    QObject::connect(form.Command2, &QPushButton::clicked, &form, [&demo] { demo.exit(); });
    QObject::connect(form.Label7, &TaggedLabel::clicked, &form,
                     [&demo] { demo.toggleDirection(); });
    const std::pair<QPushButton *, Stepper> steppers[] = {
        {form.Command3, Stepper::Command3}, {form.Command4, Stepper::Command4},
        {form.Command5, Stepper::Command5}, {form.Command6, Stepper::Command6},
        {form.Command7, Stepper::Command7}, {form.Command8, Stepper::Command8},
        {form.Command9, Stepper::Command9}, {form.Command10, Stepper::Command10},
    };
    for (const auto &[button, stepper] : steppers) {
        QObject::connect(button, &QPushButton::clicked, &form,
                         [&demo, stepper = stepper] { demo.step(stepper); });
    }
    connectTools(form, demo);
}
