#pragma once

#include <QObject>

class Form1;

// The eight "∧" and "∨" buttons beside the parameter boxes. They work idle and during a run,
// whose yield handles their clicks, so the next frame reads the new value.
class Steppers : public QObject
{
    Q_OBJECT
public:
    explicit Steppers(Form1 *form);
};
