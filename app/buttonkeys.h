/*
 * Reduces a Qt key event to the few keys a button rule tells apart and forwards it with its
 * timestamp.
 */
#pragma once

#include "core/keyrules.h"

#include <QKeyEvent>

// Tells `rule` of a key press or release and returns its response.
inline wave::KeyResponse buttonResponse(wave::ButtonKeyRule &rule, const QKeyEvent &event)
{
    using wave::ButtonKey;
    ButtonKey key = ButtonKey::Other;
    switch (event.key()) {
    case Qt::Key_Space:
        key = ButtonKey::Space;
        break;
    case Qt::Key_Return:
        key = ButtonKey::Return;
        break;
    case Qt::Key_Enter:
        key = ButtonKey::Enter;
        break;
    default:
        break;
    }
    // Any type other than KeyPress counts as a release, and a release's auto-repeat flag is not
    // passed on.
    if (event.type() == QEvent::KeyPress)
        return rule.press(key, event.isAutoRepeat(), event.timestamp());
    return rule.release(key, event.timestamp());
}
