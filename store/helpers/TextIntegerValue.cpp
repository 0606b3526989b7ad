/*
 * Scans leading white space, an optional sign and the digits by index, then hands only the sign
 * and the digits to CheckedNumber::toInteger.
 */
#include "TextIntegerValue.h"

#include "platform/CheckedNumber.h"

namespace TextIntegerValue {

std::optional<qint64> integerValue(const QString &text, const char *what)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    const qsizetype signAt = at;
    if (at < text.size() && (text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-')))
        ++at;
    const qsizetype digitsAt = at;
    while (at < text.size() && text.at(at) >= QLatin1Char('0') && text.at(at) <= QLatin1Char('9'))
        ++at;
    // Without a digit the answer is 0, not nothing: "+", "-" and "abc" all give 0.
    if (at == digitsAt)
        return 0;
    // "  -42kg" passes "-42".
    return CheckedNumber::toInteger(text.mid(signAt, at - signAt), what);
}

} // namespace TextIntegerValue
