#pragma once

#include "LoopbackHttpServer.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QVariantMap>

#include <optional>

// The data server on loopback. It deciphers each request's envelope (DES-ECB, the
// application's key), records the head and body, and answers with the scripted body of
// the message code, enciphered the way the data server does: the plain reply
// {"head": <JSON text>, "body": <JSON text>} padded with zero bytes to whole blocks.
class DataServerPeer : public QObject
{
    Q_OBJECT
public:
    struct Message {
        QString envelopeText;
        QVariantMap head;
        QVariantMap body;
    };

    // How the plain reply is filled up to whole cipher blocks.
    enum class Padding { ZeroBytes, Pkcs7 };

    explicit DataServerPeer(QObject *parent = nullptr);

    bool start(quint16 port = 0);
    QString baseUrl() const;
    LoopbackHttpServer &server() { return m_server; }

    // The body object answered to a message code ({"result": 0} when none is set).
    void setReplyBody(quint64 messageCode, const QVariantMap &body);
    void setPadding(Padding padding) { m_padding = padding; }
    void setHttpStatus(int status) { m_status = status; }
    // Overrides every answer (raw bytes, silence, hang-up) until cleared.
    void setScriptedReply(std::optional<LoopbackHttpServer::Reply> reply) { m_scripted = std::move(reply); }

    QList<Message> messages() const { return m_messages; }
    int undecipherableRequests() const { return m_undecipherable; }

    // The enciphered reply carrying `body`, as the data server sends it.
    static QByteArray encipheredReply(const QVariantMap &head, const QVariant &body, Padding padding);
    // The plain envelope text of a request body, or nothing when it cannot be deciphered.
    static std::optional<QString> decipheredRequest(const QByteArray &cipher);

private:
    LoopbackHttpServer::Reply handle(const LoopbackHttpServer::Request &request);

    LoopbackHttpServer m_server;
    QMap<quint64, QVariantMap> m_replyBodies;
    Padding m_padding = Padding::ZeroBytes;
    int m_status = 200;
    std::optional<LoopbackHttpServer::Reply> m_scripted;
    QList<Message> m_messages;
    int m_undecipherable = 0;
};
