#pragma once

#include <QHash>
#include <QString>

// Reads a localisation table in the phone's ".strings" form:
//   /* comment */  "key" = "value";   // comment
// Escapes \" \\ \n \t inside quotes are understood. A malformed entry is skipped with a
// log line; the entries before and after it are kept.
namespace StringsFileParser {

QHash<QString, QString> parse(const QString &text);

} // namespace StringsFileParser
