#pragma once

#include "core/keyrules.h"

#include <QObject>

class Form1;

// What the window offers to those who work it without a mouse: Space, Return and the keypad's
// Enter press a focused push button, a held key presses it only once, and screen readers hear
// from "传播方向" which way the wave travels.
class WindowAccess : public QObject
{
    Q_OBJECT
public:
    explicit WindowAccess(Form1 *form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    wave::ButtonKeyRule keys_;
};
