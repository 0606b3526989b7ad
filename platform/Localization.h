#pragma once

#include <QString>

// Looks up user-visible texts by key in the application's default table for the user's
// language (Simplified Chinese or English). A key missing from the table shows as itself.
namespace Localization {

// "zh-Hans" or "en": the first entry of the user-defaults list "AppleLanguages" when set,
// else the system locale.
QString currentLanguage();

QString localizedString(const QString &key);

// Drops the loaded tables (after the language changed).
void reload();

} // namespace Localization

// The phone's NSLocalizedString.
inline QString LocalizedString(const QString &key)
{
    return Localization::localizedString(key);
}
