#pragma once

#include <QString>
#include <QtGlobal>

#include <variant>

// One stored value of a record: absent, a whole number, a double or a text. Every
// attribute of the store is optional, so absence is a value of its own.
using AttributeValue = std::variant<std::monostate, qint64, double, QString>;

namespace AttributeValues {

inline bool isAbsent(const AttributeValue &value)
{
    return std::holds_alternative<std::monostate>(value);
}

// A value read as the attribute types read it: absent numbers are 0, absent texts null; a
// real is cut towards zero, and one beyond the integer range is 0 (with a log line).
qint64 toInteger(const AttributeValue &value);
double toDouble(const AttributeValue &value);
QString toText(const AttributeValue &value);

// Equality as the store's conditions see it: two absent values are equal, an absent
// value equals nothing else, numbers compare by value whatever their type.
bool equal(const AttributeValue &a, const AttributeValue &b);

// Order as the store sorts: absent first, then numbers by value, then texts by code point.
int compare(const AttributeValue &a, const AttributeValue &b);

} // namespace AttributeValues
