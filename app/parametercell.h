#pragma once

#include "cellnumber.h"

#include <QLineEdit>

// A parameter box's number is its text, read afresh at every use and written back as text.
inline double cellValue(const QLineEdit *cell)
{
    return cellnumber::valueOf(cell->text());
}

inline void writeNumber(QLineEdit *cell, double value)
{
    cell->setText(cellnumber::textOf(value));
}

inline void writeWholeNumber(QLineEdit *cell, long long value)
{
    cell->setText(cellnumber::wholeNumberText(value));
}
