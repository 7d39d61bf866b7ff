#include "core/numbertext.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace wave
{

namespace
{

// The characters of `text` that can be part of a number, mapped to their plain ASCII forms;
// any other character maps to 'x', which no number contains.
std::string plainCharacters(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            plain += char(byte);
            ++pos;
            continue;
        }
        // Every character mapped here is three bytes long in UTF-8.
        char mapped = 'x';
        if (pos + 2 < text.size()) {
            const auto b1 = static_cast<unsigned char>(text[pos + 1]);
            const auto b2 = static_cast<unsigned char>(text[pos + 2]);
            const unsigned code = (byte & 0x0Fu) << 12 | (b1 & 0x3Fu) << 6 | (b2 & 0x3Fu);
            const bool threeBytes =
                (byte & 0xF0) == 0xE0 && (b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80;
            if (threeBytes) {
                if (code >= 0xFF10 && code <= 0xFF19) // full-width digits
                    mapped = char('0' + (code - 0xFF10));
                else if (code == 0xFF0E || code == 0x3002) // "．" and "。"
                    mapped = '.';
                else if (code == 0xFF0D)
                    mapped = '-';
                else if (code == 0xFF0B)
                    mapped = '+';
                else if (code == 0x3000) // the ideographic space
                    mapped = ' ';
                if (mapped != 'x') {
                    plain += mapped;
                    pos += 3;
                    continue;
                }
            }
        }
        plain += mapped;
        ++pos;
    }
    return plain;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// [sign] digits [point [digits]] or [sign] point digits; `digits` counts the digits seen.
bool isPlainDecimal(std::string_view number, std::size_t &digits)
{
    std::size_t pos = 0;
    digits = 0;
    if (pos < number.size() && (number[pos] == '+' || number[pos] == '-'))
        ++pos;
    for (; pos < number.size() && isDigit(number[pos]); ++pos)
        ++digits;
    if (pos < number.size() && number[pos] == '.') {
        for (++pos; pos < number.size() && isDigit(number[pos]); ++pos)
            ++digits;
    }
    return pos == number.size();
}

// The number as the C library reads it in every locale: its digits as one whole number with a
// decimal exponent, "-1.25" as "-125e-2". Of a plain decimal only the point depends on the
// locale (a desktop sets the process's locale from the environment, where it may be ","), and
// the same decimal value without a point still reads as its nearest double.
std::string withoutPoint(std::string_view number)
{
    const std::size_t point = number.find('.');
    if (point == std::string_view::npos)
        return std::string(number);
    const std::size_t fractionDigits = number.size() - point - 1;
    return std::string(number.substr(0, point)) + std::string(number.substr(point + 1)) + "e-" +
           std::to_string(fractionDigits);
}

} // namespace

double numberOf(std::string_view text)
{
    const std::string plain = plainCharacters(text);
    const std::string_view number = trimmed(plain);
    std::size_t digits = 0;
    if (!isPlainDecimal(number, digits) || digits == 0)
        return 0.0;
    const double value = std::strtod(withoutPoint(number).c_str(), nullptr);
    if (std::isinf(value))
        return std::copysign(std::numeric_limits<double>::max(), value);
    return value;
}

bool isUnreadable(std::string_view text)
{
    const std::string plain = plainCharacters(text);
    std::size_t digits = 0;
    // Without a digit a plain decimal is empty, a lone sign or point: typing goes on.
    return !isPlainDecimal(trimmed(plain), digits);
}

std::string textOf(double value)
{
    if (!std::isfinite(value))
        return "0";
    // Round to 15 significant digits first; the exponent then says where the point goes. Only
    // the sign, the digits and the exponent are taken, so the locale's decimal point never counts.
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.14e", value);
    const std::string_view text(scientific);
    const std::size_t ePos = text.find('e');
    const bool negative = text.front() == '-';
    std::string digits;
    for (const char c : text.substr(0, ePos)) {
        if (isDigit(c))
            digits += c;
    }
    const int exponent = std::atoi(scientific + ePos + 1);

    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (digits == "0")
        return "0";

    std::string written = negative ? "-" : "";
    const auto size = static_cast<int>(digits.size());
    if (exponent < 0) {
        written += "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= size) {
        written += digits + std::string(std::size_t(exponent + 1 - size), '0');
    } else {
        written += digits.substr(0, std::size_t(exponent + 1)) + '.' +
                   digits.substr(std::size_t(exponent + 1));
    }
    return written;
}

} // namespace wave
