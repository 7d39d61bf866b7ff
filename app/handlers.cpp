#include "handlers.h"

#include "core/wavedemo.h"
#include "core/windowlayout.h"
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
        if (item.key.letter)
            text += QLatin1Char('\t') + QString::fromStdString(wave::keyText(item.key));
        QAction *action = menu->addAction(text);
        action->setEnabled(demo.isAvailable(item.tool));
        if (item.switchesOn) {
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
        if (!item.key.letter)
            continue;
        auto *shortcut =
            new QShortcut(QKeySequence(QString::fromStdString(wave::keyText(item.key))), &form);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(item.repeats);
        QObject::connect(shortcut, &QShortcut::activated, &form,
                         [&demo, tool = item.tool] { demo.use(tool); });
    }
    QObject::connect(form.surface, &DrawingSurface::clicked, &form,
                     [&demo](QPointF position) { demo.clickSurface(position.x(), position.y()); });
    QObject::connect(
        form.surface, &DrawingSurface::menuRequested, &form,
        [&form, &demo](QPoint globalPosition) { popUpToolMenu(form, demo, globalPosition); });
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
