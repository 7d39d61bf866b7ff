#include "windowaccess.h"

#include "buttonkeys.h"
#include "core/controls.h"
#include "form1.h"
#include "taggedlabel.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

WindowAccess::WindowAccess(Form1 *form) : QObject(form)
{
    for (QPushButton *button : form->findChildren<QPushButton *>())
        button->installEventFilter(this);

    TaggedLabel *const direction = form->Label7;
    // It answers the keyboard as a button, after the last of the other controls.
    QWidget::setTabOrder(form->Text5, direction);

    const auto describe = [form] {
        const bool left = wave::Controls(*form).travelsLeft();
        form->Label7->setAccessibleDescription(left ? QStringLiteral("向左")
                                                    : QStringLiteral("向右"));
    };
    describe();
    connect(direction, &TaggedLabel::tagChanged, this, describe);
}

bool WindowAccess::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto &key = static_cast<const QKeyEvent &>(*event);
    switch (buttonResponse(key)) {
    case keyrules::Response::PassOn:
        return false;
    case keyrules::Response::Ignore:
        return true;
    case keyrules::Response::Press:
        break;
    }
    if (key.key() == Qt::Key_Space)
        return false;
    // The button's own answer to Space: down as the key goes down, clicked as it comes up.
    QKeyEvent space(key.type(), Qt::Key_Space, key.modifiers() & ~Qt::KeypadModifier,
                    QStringLiteral(" "));
    QCoreApplication::sendEvent(watched, &space);
    return true;
}
