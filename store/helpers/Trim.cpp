/*
 * Thin wrappers on QString, where blankness is judged on the trimmed text.
 */
#include "Trim.h"

namespace Trim {

QString trimmedString(const QString &text)
{
    return text.trimmed();
}

bool isBlankString(const QString &text)
{
    return trimmedString(text).isEmpty();
}

bool isEmptyString(const QString &text)
{
    return text.isEmpty();
}

} // namespace Trim
