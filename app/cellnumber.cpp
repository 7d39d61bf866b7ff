#include "cellnumber.h"

#include <cmath>
#include <limits>

namespace cellnumber
{

namespace
{

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The span of `text` without its surrounding blanks, or an empty view if what is left is not
// [sign] digits [point [digits]] or [sign] point digits.
QStringView plainDecimal(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    const QStringView number = text.mid(begin, end - begin);

    qsizetype pos = 0;
    if (pos < number.size() && (number[pos] == u'+' || number[pos] == u'-'))
        ++pos;
    qsizetype digits = 0;
    for (; pos < number.size() && isDigit(number[pos]); ++pos)
        ++digits;
    if (pos < number.size() && number[pos] == u'.') {
        for (++pos; pos < number.size() && isDigit(number[pos]); ++pos)
            ++digits;
    }
    if (digits == 0 || pos != number.size())
        return {};
    return number;
}

} // namespace

double valueOf(const QString &text)
{
    const QStringView number = plainDecimal(text);
    if (number.isEmpty())
        return 0.0;
    // QString::toDouble uses the C locale whatever the system's, so the point is always ".".
    const double value = number.toString().toDouble();
    if (std::isinf(value))
        return std::copysign(std::numeric_limits<double>::max(), value);
    return value;
}

QString textOf(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Round to 15 significant digits first; the exponent then says where the point goes.
    const QString scientific = QString::number(value, 'e', 14);
    const qsizetype ePos = scientific.indexOf(u'e');
    const bool negative = scientific.startsWith(u'-');
    QString digits = scientific.left(ePos).remove(u'-').remove(u'.');
    const int exponent = scientific.mid(ePos + 1).toInt();

    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    if (digits == u"0")
        return QStringLiteral("0");

    QString text;
    if (exponent < 0) {
        text = QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    } else if (exponent + 1 >= digits.size()) {
        text = digits + QString(exponent + 1 - digits.size(), u'0');
    } else {
        text = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
    }
    return negative ? u'-' + text : text;
}

QString wholeNumberText(long long value)
{
    return QString::number(value);
}

} // namespace cellnumber
