/*
 * Reads the cached weather file in the documents directory as a JSON object. When that object has
 * an entry under the asked day key, it calls the listener with the key.
 */
#include "WeatherFileAirQuality.h"

#include "platform/Environment.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

WeatherFileAirQuality::WeatherFileAirQuality(Listener listener)
    : m_listener(std::move(listener))
{
}

void WeatherFileAirQuality::weatherDescription(const QString &dayKey)
{
    // The file is read again on every call. A failed read leaves an empty map, so the listener is
    // not called.
    m_weatherFileInfosDic = readCacheFile();
    if (m_weatherFileInfosDic.contains(dayKey) && m_listener)
        m_listener(dayKey);
}

QVariantMap WeatherFileAirQuality::readCacheFile()
{
    QFile file(QDir(Environment::documentsDirectory()).filePath(QStringLiteral("weatherFile.txt")));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        // An empty file fails the parse without a warning; only a non-empty unreadable file is
        // reported.
        if (file.size() > 0)
            qWarning().noquote() << QStringLiteral("weatherFile.txt unreadable: %1").arg(error.errorString());
        return {};
    }
    return document.object().toVariantMap();
}
