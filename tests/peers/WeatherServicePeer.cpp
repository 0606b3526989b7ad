#include "WeatherServicePeer.h"

#include "platform/Clock.h"
#include "platform/Resources.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

WeatherServicePeer::WeatherServicePeer()
    : m_server([this](const LoopbackHttpServer::Request &request) { return answer(request); })
{
    // The values of the JSON object, not its keys, become the known codes. If the file cannot be
    // opened, only codes given a value with setValue are answered.
    QFile table(Resources::path(QStringLiteral("cityCode.txt")));
    if (table.open(QIODevice::ReadOnly)) {
        const QJsonObject codes = QJsonDocument::fromJson(table.readAll()).object();
        for (const QJsonValue &code : codes)
            m_knownCodes.insert(code.toString());
    }
}

int WeatherServicePeer::defaultValue(const QString &cityCode)
{
    // Seconds become milliseconds and then a local calendar day, so the value changes once per
    // local day.
    const QDate day = QDateTime::fromMSecsSinceEpoch(qint64(Clock::now() * 1000)).toLocalTime().date();
    // The remainder lies in 0..299, so results run from 10 to 309.
    return int((qHash(cityCode) + quint64(day.toJulianDay()) * 37) % 300) + 10;
}

LoopbackHttpServer::Reply WeatherServicePeer::answer(const LoopbackHttpServer::Request &request)
{
    // The path is recorded before anything else, so scripted replies and 404s appear in requests()
    // too.
    m_requests.append(request.path);
    // Scripted replies are used first in, first out and skip the route check entirely.
    if (!m_script.isEmpty())
        return m_script.takeFirst();
    const QUrl url(QString::fromUtf8(request.path));
    // The path is compared without its query, so extra parameters such as mode and format are
    // ignored.
    if (request.method != "GET" || url.path() != QStringLiteral("/=/pm2_5"))
        return LoopbackHttpServer::Reply::answer(404, "text/html", "not found");
    const QString code = QUrlQuery(url).queryItemValue(QStringLiteral("cityid"));
    QJsonObject reply;
    // A set value makes a code answerable even when the table lacks it.
    if (m_knownCodes.contains(code) || m_values.contains(code)) {
        // The QVariant goes through as it stands, so a text value is sent as a JSON string.
        const QVariant aqi = m_values.value(code, defaultValue(code));
        reply.insert(QStringLiteral("pm25"),
                     QJsonObject{{QStringLiteral("aqi"), QJsonValue::fromVariant(aqi)},
                                 {QStringLiteral("cityid"), code}});
    } else {
        // An unknown code still gets status 200, with an object that has no "pm25" key.
        reply.insert(QStringLiteral("error"), QStringLiteral("unknown city"));
    }
    return LoopbackHttpServer::Reply::answer(200, "text/html; charset=utf-8",
                                             QJsonDocument(reply).toJson(QJsonDocument::Compact));
}
