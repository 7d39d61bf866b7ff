#pragma once

#include <QObject>

class Form1;

// A click on "传播方向" reverses the direction of travel, turns the arrow and clears the surface.
class DirectionToggle : public QObject
{
    Q_OBJECT
public:
    explicit DirectionToggle(Form1 *form);

private:
    void onClicked();

    Form1 *form_;
};
