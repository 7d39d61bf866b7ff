#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The parameter boxes hold their numbers as text: every use reads the text afresh and every
// result is written back as text. These are the two directions of that conversion, on UTF-8.
namespace wave
{

// No box holds more: reading stays cheap whatever is pasted, and the longest text the program
// writes (341 characters, for -4.9e-324 in plain decimal) still fits.
constexpr std::size_t kBoxMaxLength = 512;

// A plain decimal number (optional sign, digits, optional point and fraction, blanks around)
// read as the nearest double, whatever the C locale says the decimal point is. Full-width digits,
// "．", "－", "＋" and the ideographic full stop "。" read as their plain forms, and the
// ideographic space as a blank, as a Chinese input method types them. Anything else, the empty text
// included, reads as 0, so a box a student is still typing into never stops the animation. Overflow
// gives the largest double.
double numberOf(std::string_view text);

// Whether the text neither reads as a number nor is a state on the way to one while typing
// (nothing but blanks, a lone sign or point): it counts as 0, and the box says so.
bool isUnreadable(std::string_view text);

// General decimal notation with at most 15 significant digits, so 1 + 0.1 reads "1.1" and never
// shows a residue of double arithmetic. Never uses an exponent: whatever is written reads back
// as the same number. Whole numbers come out as plain digits.
std::string textOf(double value);

} // namespace wave
