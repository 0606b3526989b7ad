/*
 * Gives stored values a reading as integer, real or text, and one total order over all of them:
 * absent values rank first, numbers second and texts last. Equality and comparison both check that
 * rank before the contents, so a number never meets a text or an absent value.
 */
#include "AttributeValue.h"

#include "platform/CheckedNumber.h"

namespace {

bool isNumber(const AttributeValue &value)
{
    return std::holds_alternative<qint64>(value) || std::holds_alternative<double>(value);
}

// Rank 0 is absent, 1 is either numeric type and 2 is text; compare orders by rank before it looks
// at contents.
int rank(const AttributeValue &value)
{
    if (AttributeValues::isAbsent(value))
        return 0;
    return isNumber(value) ? 1 : 2;
}

// Two integers compare exactly; any other pair of numbers compares as doubles, so 3 and 3.0 are
// equal.
int compareNumbers(const AttributeValue &a, const AttributeValue &b)
{
    if (std::holds_alternative<qint64>(a) && std::holds_alternative<qint64>(b)) {
        const qint64 x = std::get<qint64>(a);
        const qint64 y = std::get<qint64>(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const auto asDouble = [](const AttributeValue &v) {
        return std::holds_alternative<qint64>(v) ? double(std::get<qint64>(v)) : std::get<double>(v);
    };
    const double x = asDouble(a);
    const double y = asDouble(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace

namespace AttributeValues {

// An absent value or a text reads as 0, the same as an out-of-range real.
qint64 toInteger(const AttributeValue &value)
{
    if (const qint64 *whole = std::get_if<qint64>(&value))
        return *whole;
    // A real beyond the integer range (a store file is outside data too) reads as 0.
    if (const double *real = std::get_if<double>(&value))
        return CheckedNumber::toInteger(*real, "stored number").value_or(0);
    return 0;
}

double toDouble(const AttributeValue &value)
{
    if (const double *real = std::get_if<double>(&value))
        return *real;
    if (const qint64 *whole = std::get_if<qint64>(&value))
        return double(*whole);
    return 0.0;
}

QString toText(const AttributeValue &value)
{
    const QString *text = std::get_if<QString>(&value);
    return text ? *text : QString();
}

// An absent value and 0 are unequal because their ranks are 0 and 1.
bool equal(const AttributeValue &a, const AttributeValue &b)
{
    if (rank(a) != rank(b))
        return false;
    return compare(a, b) == 0;
}

int compare(const AttributeValue &a, const AttributeValue &b)
{
    const int rankA = rank(a);
    const int rankB = rank(b);
    if (rankA != rankB)
        return rankA < rankB ? -1 : 1;
    // Two absent values are equal to each other.
    if (rankA == 0)
        return 0;
    if (rankA == 1)
        return compareNumbers(a, b);
    // QString::compare here is case-sensitive; its result is clamped to -1, 0 or 1.
    const int order = std::get<QString>(a).compare(std::get<QString>(b));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace AttributeValues
