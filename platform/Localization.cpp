/*
 * Loads each language's strings table from the compiled resources on its first lookup and caches
 * it in one mutex-guarded map, so threads share a single parse per language. The language is read
 * again on every lookup, so switching between the two languages needs no reload. reload makes the
 * next lookup parse the files again.
 */
#include "Localization.h"

#include "Resources.h"
#include "StringsFileParser.h"
#include "UserDefaults.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QMutex>

namespace {

struct Tables {
    QMutex mutex;
    QHash<QString, QHash<QString, QString>> byLanguage;
};

Tables &tables()
{
    static Tables instance;
    return instance;
}

QHash<QString, QString> loadTable(const QString &language)
{
    QFile file(Resources::path(QStringLiteral("localization/%1.strings").arg(language)));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Localization: no table for language %s", qPrintable(language));
        // A missing file caches an empty table, so that language's keys show as themselves and the
        // file is not tried again until reload.
        return {};
    }
    return StringsFileParser::parse(QString::fromUtf8(file.readAll()));
}

} // namespace

namespace Localization {

QString currentLanguage()
{
    QString preferred;
    const QVariantList languages = UserDefaults::standard().arrayForKey(QStringLiteral("AppleLanguages"));
    if (!languages.isEmpty())
        preferred = languages.first().toString();
    if (preferred.isEmpty())
        preferred = QLocale::system().name();
    // Any "zh" variant, such as "zh-Hant" or "zh_CN", maps to "zh-Hans", and every other language
    // maps to "en".
    return preferred.startsWith(QLatin1String("zh"), Qt::CaseInsensitive) ? QStringLiteral("zh-Hans")
                                                                          : QStringLiteral("en");
}

QString localizedString(const QString &key)
{
    const QString language = currentLanguage();
    Tables &all = tables();
    QMutexLocker locker(&all.mutex);
    auto it = all.byLanguage.find(language);
    if (it == all.byLanguage.end())
        it = all.byLanguage.insert(language, loadTable(language));
    return it->value(key, key);
}

QString localizedCountString(const QString &key, qint64 count)
{
    if (count == 1) {
        const QString singularKey = key + QLatin1String("#one");
        const QString singular = localizedString(singularKey);
        // An absent key comes back as itself, so equality means the "#one" form is missing. For
        // example, with no "days#one" in the table, a count of 1 falls back to "days".
        if (singular != singularKey)
            return singular;
    }
    return localizedString(key);
}

void reload()
{
    Tables &all = tables();
    QMutexLocker locker(&all.mutex);
    all.byLanguage.clear();
}

} // namespace Localization
