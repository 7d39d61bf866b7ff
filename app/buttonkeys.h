#pragma once

#include "core/keyrules.h"

#include <QKeyEvent>

// How a focused button answers a key event.
inline keyrules::Response buttonResponse(const QKeyEvent &event)
{
    using keyrules::Key;
    Key key = Key::Other;
    switch (event.key()) {
    case Qt::Key_Space:
        key = Key::Space;
        break;
    case Qt::Key_Return:
        key = Key::Return;
        break;
    case Qt::Key_Enter:
        key = Key::Enter;
        break;
    default:
        break;
    }
    return keyrules::buttonResponse(key, event.isAutoRepeat());
}
