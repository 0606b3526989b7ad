#pragma once

#include "LoopbackHttpServer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>

// The weather service on loopback. GET "/=/pm2_5?cityid=<code>&mode=new&format=json" is
// answered as "text/html" with {"pm25": {"aqi": value, ...}}. The known codes are those of
// the package's city-code table; a value set for a code is sent as it stands (number or
// text), otherwise one made from the code and the day, so runs show changing values. An
// unknown code gets an object without "pm25". Scripted replies go first, one per request.
class WeatherServicePeer
{
public:
    WeatherServicePeer();

    bool start(quint16 port = 0) { return m_server.listen(port); }
    LoopbackHttpServer &server() { return m_server; }
    QString baseUrl() const { return m_server.baseUrl(); }
    quint16 port() const { return m_server.port(); }

    void setValue(const QString &cityCode, const QVariant &aqi) { m_values.insert(cityCode, aqi); }
    // The next request gets this reply instead (status, content type, body, silence).
    void scriptReply(const LoopbackHttpServer::Reply &reply) { m_script.append(reply); }

    // The path and query of every request received, oldest first.
    const QList<QByteArray> &requests() const { return m_requests; }

    // The value sent for a known code with nothing set.
    static int defaultValue(const QString &cityCode);

private:
    LoopbackHttpServer::Reply answer(const LoopbackHttpServer::Request &request);

    LoopbackHttpServer m_server;
    QSet<QString> m_knownCodes;
    QHash<QString, QVariant> m_values;
    QList<LoopbackHttpServer::Reply> m_script;
    QList<QByteArray> m_requests;
};
