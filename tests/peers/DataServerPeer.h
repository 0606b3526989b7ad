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
// Without a scripted body it keeps a profile per account: 101001 merges its body into the
// profile of its "account"; 102001 answers the stored profile as "accountForm" ("account"
// given as "accountId"), or "result" 1 when it holds none. A 101001 "headImg" (a PNG in
// base64) is not kept as text: the peer serves the picture itself (GET at its own address),
// answers that address as "headImgUrl" and keeps it in the profile; a "headImg" that is no
// PNG is refused with "result" 1.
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
    void clearReplyBody(quint64 messageCode) { m_replyBodies.remove(messageCode); }
    void setPadding(Padding padding) { m_padding = padding; }
    void setHttpStatus(int status) { m_status = status; }
    // Overrides every answer (raw bytes, silence, hang-up) until cleared.
    void setScriptedReply(std::optional<LoopbackHttpServer::Reply> reply) { m_scripted = std::move(reply); }

    QList<Message> messages() const { return m_messages; }
    // The profile kept for an account (its 101001 keys); empty when none.
    QVariantMap profile(const QString &account) const { return m_profiles.value(account); }
    void setProfile(const QString &account, const QVariantMap &profile) { m_profiles.insert(account, profile); }
    bool hasProfile(const QString &account) const { return m_profiles.contains(account); }
    int undecipherableRequests() const { return m_undecipherable; }
    // The PNG bytes of each photo received, by the address it is served at.
    QMap<QString, QByteArray> photos() const;

    // The enciphered reply carrying `body`, as the data server sends it.
    static QByteArray encipheredReply(const QVariantMap &head, const QVariant &body, Padding padding);
    // The plain envelope text of a request body, or nothing when it cannot be deciphered.
    static std::optional<QString> decipheredRequest(const QByteArray &cipher);

private:
    static constexpr quint64 profileUploadCode = 101001;
    static constexpr quint64 profileDownloadCode = 102001;

    LoopbackHttpServer::Reply handle(const LoopbackHttpServer::Request &request);
    QVariantMap profileAnswer(quint64 code, const QVariantMap &body);

    LoopbackHttpServer m_server;
    QMap<quint64, QVariantMap> m_replyBodies;
    QMap<QString, QVariantMap> m_profiles;
    QMap<QString, QByteArray> m_photos; // by path
    int m_photoCount = 0;
    Padding m_padding = Padding::ZeroBytes;
    int m_status = 200;
    std::optional<LoopbackHttpServer::Reply> m_scripted;
    QList<Message> m_messages;
    int m_undecipherable = 0;
};
