#pragma once

#include "LoopbackHttpServer.h"
#include "RankingBoard.h"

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
// PNG is refused with "result" 1. The ranking messages 103001 and 301013 are answered from
// its ranking board, and GET "/pictures/<n>.png" serves the board's sample pictures.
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
    // Any body, an object or not (a list, a text, null), answered to a message code.
    void setRawReplyBody(quint64 messageCode, const QVariant &body);
    void clearReplyBody(quint64 messageCode) { m_replyBodies.remove(messageCode); }
    void setPadding(Padding padding) { m_padding = padding; }
    void setHttpStatus(int status) { m_status = status; }
    // Overrides every answer (raw bytes, silence, hang-up) until cleared.
    void setScriptedReply(std::optional<LoopbackHttpServer::Reply> reply) { m_scripted = std::move(reply); }

    // The firmware offered per firmware name: "packageName", "versionCode", "fileUrl",
    // "batFileURL".
    void setFirmwareCatalogue(const QMap<QString, QVariantMap> &catalogue) { m_firmwareCatalogue = catalogue; }

    QList<Message> messages() const { return m_messages; }
    // The profile kept for an account (its 101001 keys); empty when none.
    QVariantMap profile(const QString &account) const { return m_profiles.value(account); }
    void setProfile(const QString &account, const QVariantMap &profile) { m_profiles.insert(account, profile); }
    bool hasProfile(const QString &account) const { return m_profiles.contains(account); }
    int undecipherableRequests() const { return m_undecipherable; }
    RankingBoard &rankingBoard() { return m_rankingBoard; }
    // An account that asks for a ranking and is not on the board joins it, named by its
    // latest 101001 profile when there is one.
    void setRankingBoardAdmitsAskers(bool admits) { m_admitsAskers = admits; }
    // The PNG bytes of each photo received, by the address it is served at.
    QMap<QString, QByteArray> photos() const;

    // The enciphered reply carrying `body`, as the data server sends it.
    static QByteArray encipheredReply(const QVariantMap &head, const QVariant &body, Padding padding);
    // The plain envelope text of a request body, or nothing when it cannot be deciphered.
    static std::optional<QString> decipheredRequest(const QByteArray &cipher);

private:
    static constexpr quint64 profileUploadCode = 101001;
    static constexpr quint64 profileDownloadCode = 102001;
    static constexpr quint64 firmwareStateCode = 200101;

    LoopbackHttpServer::Reply handle(const LoopbackHttpServer::Request &request);
    QVariantMap profileAnswer(quint64 code, const QVariantMap &body);
    QVariantMap firmwareAnswer(const QVariantMap &body) const;

    LoopbackHttpServer m_server;
    QMap<quint64, QVariant> m_replyBodies;
    RankingBoard m_rankingBoard;
    bool m_admitsAskers = false;
    QMap<QString, QVariantMap> m_profiles;
    QMap<QString, QVariantMap> m_firmwareCatalogue;
    QMap<QString, QByteArray> m_photos; // by path
    int m_photoCount = 0;
    Padding m_padding = Padding::ZeroBytes;
    int m_status = 200;
    std::optional<LoopbackHttpServer::Reply> m_scripted;
    QList<Message> m_messages;
    int m_undecipherable = 0;
};
