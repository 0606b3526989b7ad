#pragma once

#include <QString>

// Looks up user-visible texts by key in the application's default table for the user's
// language (Simplified Chinese or English). A key missing from the table shows as itself.
namespace Localization {

// "zh-Hans" or "en": the first entry of the user-defaults list "AppleLanguages" when set,
// else the system locale.
QString currentLanguage();

QString localizedString(const QString &key);

// The text of key for a count of things: where the language writes one thing differently (an
// English "1 day" beside "2 days"), its table holds that form under "<key>#one", taken for a
// count of exactly one; else, and for every other count, key's own text.
QString localizedCountString(const QString &key, qint64 count);

// Drops the loaded tables (after the language changed).
void reload();

} // namespace Localization

// The phone's NSLocalizedString.
inline QString LocalizedString(const QString &key)
{
    return Localization::localizedString(key);
}

inline QString LocalizedCountString(const QString &key, qint64 count)
{
    return Localization::localizedCountString(key, count);
}
