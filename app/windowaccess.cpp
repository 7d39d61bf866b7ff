#include "windowaccess.h"

#include "buttonkeys.h"
#include "core/controls.h"
#include "form1.h"
#include "taggedlabel.h"

#include <QLineEdit>
#include <QPushButton>

WindowAccess::WindowAccess(Form1 *form) : QObject(form)
{
    for (QPushButton *button : form->findChildren<QPushButton *>())
        button->installEventFilter(this);

    TaggedLabel *const direction = form->Label7;
    const auto describe = [form] {
        form->Label7->setAccessibleDescription(
            QString::fromUtf8(wave::Controls(*form).directionDescription()));
    };
    describe();
    connect(direction, &TaggedLabel::tagChanged, this, describe);
}

bool WindowAccess::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const wave::KeyResponse response =
        buttonResponse(keys_, static_cast<const QKeyEvent &>(*event));
    // Taken over from the button's own answer to Space, which clicks as the key comes up, and
    // so again for each repeat that the window system did not mark.
    if (response == wave::KeyResponse::Press)
        static_cast<QPushButton *>(watched)->click();
    return response != wave::KeyResponse::PassOn;
}
