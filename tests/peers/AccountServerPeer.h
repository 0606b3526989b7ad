#pragma once

#include "LoopbackHttpServer.h"
#include "PeerAccountBook.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The account server on loopback. It reads each form POST under "/lapi/...", checks its
// "sign" over the values that path signs (in their order, then the signing constant), and
// answers JSON served as "text/html": the scripted reply of the path when one is set, else
// the account book's answer (codes, sign-ups, password resets, e-mail sign-ups and
// recoveries, logins); "lapi/auth" answers {"result": 0, "desc": "ok"}. A wrong sign gets
// {"result": 1, "desc": "sign error"}. Codes and mails go to the book's outboxes and are
// announced by the two signals.
class AccountServerPeer : public QObject
{
    Q_OBJECT
public:
    struct Request {
        QString path;      // without the leading slash, e.g. "lapi/login"
        QMap<QString, QString> form;
        bool signValid = false;
    };

    explicit AccountServerPeer(QObject *parent = nullptr);

    bool start(quint16 port = 0);
    // "http://127.0.0.1:<port>/"
    QString baseUrl() const;
    LoopbackHttpServer &server() { return m_server; }

    void setReply(const QString &path, const QVariantMap &reply);
    void setContentType(const QByteArray &contentType) { m_contentType = contentType; }
    void setHttpStatus(int status) { m_status = status; }
    // Overrides every answer (raw bytes, silence, hang-up) until cleared.
    void setScriptedReply(std::optional<LoopbackHttpServer::Reply> reply) { m_scripted = std::move(reply); }

    QList<Request> requests() const { return m_requests; }

    PeerAccountBook &accounts() { return m_accounts; }
    const PeerAccountBook &accounts() const { return m_accounts; }

    // The form fields whose values a path signs, in order.
    static QStringList signedFields(const QString &path);
    // The form body read back into fields.
    static QMap<QString, QString> parseForm(const QByteArray &body);

signals:
    void shortMessageSent(const PeerAccountBook::ShortMessage &message);
    void mailSent(const PeerAccountBook::Mail &mail);

private:
    QVariantMap answer(const Request &request);
    void announceNewOutboxEntries(qsizetype shortMessagesBefore, qsizetype mailsBefore);
    LoopbackHttpServer::Reply handle(const LoopbackHttpServer::Request &request);

    LoopbackHttpServer m_server;
    QMap<QString, QVariantMap> m_replies;
    QByteArray m_contentType = "text/html; charset=utf-8";
    int m_status = 200;
    std::optional<LoopbackHttpServer::Reply> m_scripted;
    QList<Request> m_requests;
    PeerAccountBook m_accounts;
};
