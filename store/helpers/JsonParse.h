#pragma once

#include <QString>
#include <QVariant>

// JSON text to values and back. Objects are QVariantMap, arrays QVariantList, JSON null a
// QVariant holding nullptr; "no object" is an invalid QVariant.
namespace JsonParse {

// Parses any JSON value at the top level (also a bare number, text, true/false or null).
// An empty text gives no object silently; a parse error logs
// "objectFromJsonString error:<error>" and gives no object.
QVariant objectFromJsonString(const QString &text);

// Writes maps, lists, texts, numbers, booleans and null as compact JSON (no blanks
// between tokens). A value that JSON cannot hold (an invalid value, bytes, a date, a
// number that is not finite) logs "jsonStringFromObject error:<error>" and gives "".
QString jsonStringFromObject(const QVariant &object);

} // namespace JsonParse
