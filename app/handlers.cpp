#include "handlers.h"

#include "core/wavedemo.h"
#include "core/windowlayout.h"
#include "drawingsurface.h"
#include "form1.h"
#include "graphwindow.h"
#include "taggedlabel.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>

namespace
{

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QKeySequence keySequence(const wave::KeyChord &key)
{
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ControlModifier, key.ctrl);
    modifiers.setFlag(Qt::AltModifier, key.alt);
    modifiers.setFlag(Qt::ShiftModifier, key.shift);
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(Qt::Key_A + (key.letter - 'A'))));
}

// One action per tool, shared by the window and the context menu: its key works whatever control
// has the focus (a box never takes it as typing), and the menu shows it.
QList<QAction *> makeToolActions(Form1 &form, wave::WaveDemo &demo)
{
    QList<QAction *> actions;
    for (const wave::ToolItem &item : wave::kToolItems) {
        auto *action = new QAction(fromView(item.caption), &form);
        if (item.key.letter) {
            action->setShortcut(keySequence(item.key));
            action->setShortcutContext(Qt::WindowShortcut);
            action->setAutoRepeat(wave::keyPressUses(item, true));
        }
        action->setCheckable(item.switchesOn);
        form.addAction(action);
        // The keys work in the graph's window too.
        form.graph->addAction(action);
        QObject::connect(action, &QAction::triggered, &form, [&demo, action, item] {
            demo.use(item.tool);
            if (item.switchesOn)
                action->setChecked(demo.isSwitchedOn(item.tool));
        });
        if (item.tool == wave::Tool::VibrationGraph)
            QObject::connect(form.graph, &GraphWindow::closedByUser, action, &QAction::trigger);
        actions << action;
    }
    return actions;
}

// The drawing surface's context menu, as things are now: what has no effect is disabled. The
// keys act whatever the menu showed: their actions are enabled again as it closes.
void popUpToolMenu(Form1 &form, wave::WaveDemo &demo, const QList<QAction *> &actions,
                   QPoint globalPosition)
{
    auto *menu = new QMenu(&form);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (qsizetype k = 0; k < actions.size(); ++k)
        actions[k]->setEnabled(demo.isAvailable(wave::kToolItems[k].tool));
    menu->addActions(actions);
    QObject::connect(menu, &QMenu::aboutToHide, &form, [actions] {
        for (QAction *action : actions)
            action->setEnabled(true);
    });
    menu->popup(globalPosition);
}

void connectTools(Form1 &form, wave::WaveDemo &demo)
{
    const QList<QAction *> actions = makeToolActions(form, demo);
    QObject::connect(form.surface, &DrawingSurface::clicked, &form,
                     [&demo](QPointF position) { demo.clickSurface(position.x(), position.y()); });
    QObject::connect(form.surface, &DrawingSurface::menuRequested, &form,
                     [&form, &demo, actions](QPoint globalPosition) {
                         popUpToolMenu(form, demo, actions, globalPosition);
                     });
}

} // namespace

void connectHandlers(Form1 &form, wave::WaveDemo &demo)
{
    for (std::size_t i = 0; i < wave::kClickableNames.size(); ++i) {
        QObject *control = form.findChild<QObject *>(QLatin1String(wave::kClickableNames[i]));
        const auto click = [&demo, clicked = wave::Clickable(i)] { demo.click(clicked); };
        if (auto *button = qobject_cast<QPushButton *>(control))
            QObject::connect(button, &QPushButton::clicked, &form, click);
        else
            QObject::connect(qobject_cast<TaggedLabel *>(control), &TaggedLabel::clicked, &form,
                             click);
    }
    connectTools(form, demo);
}
