#pragma once

#include <QtGlobal>

#include <limits>
#include <optional>

class QString;
class QVariant;

// The one road by which a number from outside (band bytes, server replies, record files,
// stored settings) becomes an integer. Casting a double that is not finite or lies beyond
// the target's range is undefined behaviour, so such a value is refused: nothing comes
// back and a log line names `what` and the value. A fraction is cut towards zero, as a
// cast does.
namespace CheckedNumber {

constexpr qint64 minimumInteger = std::numeric_limits<qint64>::min();
constexpr qint64 maximumInteger = std::numeric_limits<qint64>::max();

std::optional<qint64> toInteger(double value, const char *what,
                                qint64 minimum = minimumInteger,
                                qint64 maximum = maximumInteger);

// A number or a numeric text (leading and trailing blanks allowed, "1e3" read as 1000).
// Anything else (an empty or null value, a list, a text that is no number) is refused.
std::optional<qint64> toInteger(const QVariant &value, const char *what,
                                qint64 minimum = minimumInteger,
                                qint64 maximum = maximumInteger);

std::optional<qint64> toInteger(const QString &text, const char *what,
                                qint64 minimum = minimumInteger,
                                qint64 maximum = maximumInteger);

} // namespace CheckedNumber
