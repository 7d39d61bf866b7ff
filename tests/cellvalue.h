#pragma once

#include "core/numbertext.h"

#include <QLineEdit>

// A box's number, read as the program reads it.
inline double cellValue(const QLineEdit *cell)
{
    return numbertext::valueOf(cell->text().toStdString());
}
