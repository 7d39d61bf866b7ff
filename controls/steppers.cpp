/*
 * Adds a rule's step to the number in a parameter box on each click, and puts the rule's bound
 * there if the result crosses it. The box is the only store of the value, so typed numbers are
 * stepped from too.
 */
#include "steppers.h"

#include "app/form1.h"
#include "app/parametercell.h"
#include "core/stepperrules.h"

#include <QPushButton>

namespace
{

void applyStep(QLineEdit *cell, const StepperRule &rule)
{
    writeNumber(cell, cellValue(cell) + rule.step);
    // The test reads the box back, so it sees the value as written.
    if (!rule.crossed(cellValue(cell)))
        return;
    if (rule.boundHasFraction)
        writeNumber(cell, rule.bound);
    else
        writeWholeNumber(cell, static_cast<long long>(rule.bound));
}

} // namespace

Steppers::Steppers(Form1 *form) : QObject(form)
{
    using namespace stepperrules;
    const std::tuple<QPushButton *, QLineEdit *, StepperRule> bindings[] = {
        {form->Command3, form->Text1, kAmplitudeUp}, {form->Command4, form->Text1, kAmplitudeDown},
        {form->Command6, form->Text2, kFrequencyUp}, {form->Command5, form->Text2, kFrequencyDown},
        {form->Command8, form->Text3, kDampingUp},   {form->Command7, form->Text3, kDampingDown},
        {form->Command9, form->Text5, kParticlesUp}, {form->Command10, form->Text5, kParticlesDown},
    };
    // The captures copy cell and rule, since the bindings array is gone by the time a button is
    // clicked.
    for (const auto &[button, cell, rule] : bindings)
        connect(button, &QPushButton::clicked, this,
                [cell = cell, rule = rule] { applyStep(cell, rule); });
}
