#pragma once

#include "core/keyrules.h"

#include <QKeyEvent>

// Tells `rule` of a key press or release and returns its response.
inline keyrules::Response buttonResponse(keyrules::ButtonKeyRule &rule, const QKeyEvent &event)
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
    if (event.type() == QEvent::KeyPress)
        return rule.press(key, event.isAutoRepeat(), event.timestamp());
    return rule.release(key, event.timestamp());
}
