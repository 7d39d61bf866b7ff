#include "handlers.h"

#include "core/wavedemo.h"
#include "form1.h"
#include "taggedlabel.h"

#include <QPushButton>

void connectHandlers(Form1 &form, wave::WaveDemo &demo)
{
    using wave::Stepper;
    QObject::connect(form.Command1, &QPushButton::clicked, &form, [&demo] { demo.startStop(); });
    QObject::connect(form.Command2, &QPushButton::clicked, &form, [&demo] { demo.exit(); });
    QObject::connect(form.Label7, &TaggedLabel::clicked, &form,
                     [&demo] { demo.toggleDirection(); });
    const std::pair<QPushButton *, Stepper> steppers[] = {
        {form.Command3, Stepper::Command3}, {form.Command4, Stepper::Command4},
        {form.Command5, Stepper::Command5}, {form.Command6, Stepper::Command6},
        {form.Command7, Stepper::Command7}, {form.Command8, Stepper::Command8},
        {form.Command9, Stepper::Command9}, {form.Command10, Stepper::Command10},
    };
    for (const auto &[button, stepper] : steppers) {
        QObject::connect(button, &QPushButton::clicked, &form,
                         [&demo, stepper = stepper] { demo.step(stepper); });
    }
}
