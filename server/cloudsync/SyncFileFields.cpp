/*
 * Formats values as fields of the comma-separated sync files and reads numbers back from the start
 * of a field. The writers clean texts of separators, round stored numbers to whole-number text and
 * join fields into one "\r\n"-ended line. The readers scan a leading number by hand and then parse
 * only the scanned characters, so trailing text never makes a read fail. The checked readers wrap
 * the plain ones and hand extreme results to CheckedNumber::toInteger.
 */
#include "SyncFileFields.h"

#include "platform/CheckedNumber.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Drops leading whitespace only, by QChar::isSpace, so tabs and line breaks count too; trailing
// text is left for the scanners to stop at.
QStringView skipBlanks(QStringView field)
{
    qsizetype i = 0;
    while (i < field.size() && field.at(i).isSpace())
        ++i;
    return field.mid(i);
}

// The bounds check is folded in, so the scanning loops may probe one past the end; only ASCII
// digits count.
bool isDigit(QStringView text, qsizetype i)
{
    return i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9';
}

} // namespace

namespace SyncFileFields {

QString text(const QString &value)
{
    if (value.isEmpty())
        return QString();
    QString cleaned = value;
    // The full-width comma keeps the text readable while removing the field separator.
    cleaned.replace(u',', QChar(0xFF0C));
    // "\r\n" is replaced before the single breaks, so a two-character break becomes one blank, not
    // two.
    cleaned.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    cleaned.replace(u'\r', u' ');
    cleaned.replace(u'\n', u' ');
    return cleaned;
}

QString wholeNumber(const AttributeValue &value)
{
    if (const qint64 *whole = std::get_if<qint64>(&value))
        return QString::number(*whole);
    if (const double *real = std::get_if<double>(&value)) {
        // The default rounding mode rounds ties to the even neighbour.
        const double rounded = std::nearbyint(*real);
        // The 9.0e18 bound stays below the qint64 maximum of about 9.22e18, so the cast cannot
        // overflow; NaN and infinities give an empty field.
        if (!std::isfinite(rounded) || std::fabs(rounded) > 9.0e18)
            return QString();
        return QString::number(qint64(rounded));
    }
    if (const QString *stored = std::get_if<QString>(&value))
        return stored->isEmpty() ? QString() : wholeNumber(double(leadingFloat(*stored)));
    return QString();
}

QString line(const QStringList &fields)
{
    return fields.join(u',') + QStringLiteral("\r\n");
}

float leadingFloat(QStringView field)
{
    const QStringView text = skipBlanks(field);
    qsizetype end = 0;
    if (end < text.size() && (text.at(end) == u'-' || text.at(end) == u'+'))
        ++end;
    const qsizetype digitsStart = end;
    while (isDigit(text, end))
        ++end;
    if (end < text.size() && text.at(end) == u'.') {
        ++end;
        while (isDigit(text, end))
            ++end;
    }
    // No digits at all, or a lone ".", is no number: "-", "." and "-." give 0, while ".5" and "5."
    // are read.
    if (end == digitsStart || (end == digitsStart + 1 && text.at(digitsStart) == u'.'))
        return 0.0f;
    // An exponent is taken only when a digit follows its optional sign, so "3e" and "3e+" read as
    // 3.
    if (end < text.size() && (text.at(end) == u'e' || text.at(end) == u'E')) {
        qsizetype exponent = end + 1;
        if (exponent < text.size() && (text.at(exponent) == u'-' || text.at(exponent) == u'+'))
            ++exponent;
        if (isDigit(text, exponent)) {
            while (isDigit(text, exponent))
                ++exponent;
            end = exponent;
        }
    }
    // The number's characters are ASCII; a download reads millions of them, so they are
    // copied without a string on the heap.
    const QStringView digits = text.left(end).startsWith(u'+') ? text.sliced(1, end - 1) : text.left(end);
    QVarLengthArray<char, 64> number(digits.size());
    std::transform(digits.begin(), digits.end(), number.begin(), [](QChar c) { return char(c.unicode()); });
    float value = 0.0f;
    // The end was fixed by the scan, so the rest pointer is not needed.
    const auto [rest, error] = std::from_chars(number.constData(), number.constData() + number.size(), value);
    (void)rest;
    // Overflow clamps to the largest float with the text's sign: "1e50" gives the float maximum,
    // "-1e50" its negative.
    if (error == std::errc::result_out_of_range)
        return digits.startsWith(u'-') ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    return error == std::errc() ? value : 0.0f;
}

std::optional<qint64> leadingWholeNumber(QStringView field, const char *what)
{
    // The value passes through single precision first, so digits beyond about seven significant
    // ones are already lost.
    return CheckedNumber::toInteger(double(leadingFloat(field)), what);
}

std::optional<qint64> checkedLeadingInteger(QStringView field, const char *what)
{
    const qint64 value = leadingInteger(field);
    // An extreme value means leadingInteger clamped, or the field holds exactly that extreme; the
    // trimmed text is then given to CheckedNumber::toInteger to decide.
    if (value == std::numeric_limits<qint64>::max() || value == std::numeric_limits<qint64>::min())
        return CheckedNumber::toInteger(skipBlanks(field).toString(), what);
    return value;
}

// Reads an optional sign and then digits up to the first non-digit: "-7kg" gives -7, "12.9" gives
// 12, "abc" gives 0.
qint64 leadingInteger(QStringView field)
{
    const QStringView text = skipBlanks(field);
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    qint64 value = 0;
    for (; isDigit(text, i); ++i) {
        // The check comes before each step, so value * 10 + 9 always stays within range.
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
        value = value * 10 + (text.at(i).unicode() - u'0');
    }
    // Negating cannot overflow, because value never exceeds the qint64 maximum.
    return negative ? -value : value;
}

} // namespace SyncFileFields
