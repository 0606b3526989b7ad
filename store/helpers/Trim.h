#pragma once

#include <QString>

// Trimming and emptiness of texts.
namespace Trim {

// The text without white space and line breaks at both ends.
QString trimmedString(const QString &text);

// True when nothing but white space and line breaks is left after trimming.
bool isBlankString(const QString &text);

// True when the text has no characters at all.
bool isEmptyString(const QString &text);

} // namespace Trim
