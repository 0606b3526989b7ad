/*
 * Maps a placemark to a weather city code through a JSON table of names to codes, read lazily from
 * the package resources. cityCodeString tries the placemark's three names in turn. cityCode tries
 * each name whole and then without one trailing suffix. cityDic loads the table when first needed.
 */
#include "WeatherCityCodes.h"

#include "platform/Resources.h"
#include "platform/location/Placemark.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

QString WeatherCityCodes::cityCodeString(const Placemark &placemark)
{
    for (const QString &name : {placemark.administrativeArea, placemark.locality, placemark.subLocality}) {
        const QString code = cityCode(name);
        if (!code.isEmpty())
            return code;
    }
    qDebug("定位未获取到城市码");
    return {};
}

QString WeatherCityCodes::cityCode(const QString &name)
{
    if (name.isEmpty())
        return {};
    const QString code = codeOf(name);
    if (!code.isEmpty())
        return code;
    // Only one suffix is stripped, and only after the full name failed; a name ending in 区 is
    // looked up once more without that final character, and a name ending in none of the three
    // gives empty.
    for (const QString &ending : {QStringLiteral("市"), QStringLiteral("区"), QStringLiteral("县")}) {
        if (name.endsWith(ending))
            return codeOf(name.chopped(ending.size()));
    }
    return {};
}

QString WeatherCityCodes::codeOf(const QString &name)
{
    return cityDic().value(name).toString();
}

const QVariantMap &WeatherCityCodes::cityDic()
{
    // An empty table is reread on every call, so a missing or broken file costs one read and one
    // warning per lookup.
    if (!m_table.isEmpty())
        return m_table;
    QFile file(Resources::path(QStringLiteral("cityCode.txt")));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("cityCode.txt cannot be opened: %s", qPrintable(file.errorString()));
        return m_table;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject())
        qWarning("cityCode.txt unreadable: %s", qPrintable(error.errorString()));
    else
        m_table = document.object().toVariantMap();
    return m_table;
}
