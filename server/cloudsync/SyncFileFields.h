#pragma once

#include "store/coredata/AttributeValue.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The field conventions of the cloud-sync text files: comma-separated fields without
// quoting, every line ended by "\r\n", a missing value written as an empty field.
namespace SyncFileFields {

// A text value as a field: a missing text is empty; the separators a value cannot carry
// ("," and line breaks) are replaced (a comma by the full-width comma, a line break by a
// blank), so a free text never shifts the fields behind it.
QString text(const QString &value);

// A number as whole-number text: rounded to the nearest whole number, ties to the even
// neighbour, no grouping, a leading minus for negatives; empty for a missing value (or one
// that is not a finite number).
QString wholeNumber(const AttributeValue &value);

// The fields joined by "," and ended by "\r\n".
QString line(const QStringList &fields);

// The leading decimal number of a field (blanks, sign, digits, fraction, exponent) as
// single precision; 0 when the field does not start with a number.
float leadingFloat(QStringView field);

// The leading whole number of a field (blanks, sign, digits); 0 when there is none.
qint64 leadingInteger(QStringView field);

// The leading decimal number of a field read as leadingFloat() reads it, cut to a whole
// number; nothing, with a log line naming `what`, when it lies beyond the integer range.
std::optional<qint64> leadingWholeNumber(QStringView field, const char *what);

// The leading whole number of a field read as leadingInteger() reads it; nothing, with a
// log line naming `what`, when its digits run beyond the integer range.
std::optional<qint64> checkedLeadingInteger(QStringView field, const char *what);

} // namespace SyncFileFields
