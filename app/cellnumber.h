#pragma once

#include <QString>

// The parameter boxes hold their numbers as text: every use reads the text afresh and every
// result is written back as text. These are the two directions of that conversion.
namespace cellnumber
{

// A plain decimal number (optional sign, digits, optional point and fraction, blanks around)
// read as the nearest double. Anything else, the empty text included, reads as 0, so a box a
// student is still typing into never stops the animation. Overflow gives the largest double.
double valueOf(const QString &text);

// General decimal notation with at most 15 significant digits, so 1 + 0.1 reads "1.1" and
// never shows a residue of double arithmetic. Never uses an exponent: whatever is written
// must read back as the same number.
QString textOf(double value);

// Plain digits with a leading "-" when negative.
QString wholeNumberText(long long value);

} // namespace cellnumber
