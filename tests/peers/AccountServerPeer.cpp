/*
 * Serves the account API on a loopback HTTP server for tests. handle turns each request into a
 * Request with a parsed form and a checked sign, records it, and then picks the reply. The reply
 * is a scripted one, an error for an unknown path or a bad sign, a reply set for the path, or the
 * account book's answer through answer. answer notes the book's outbox sizes before and after, and
 * announceNewOutboxEntries emits a signal for each entry added in between.
 */
#include "AccountServerPeer.h"

#include "server/ServerEndpoints.h"
#include "store/helpers/JsonParse.h"
#include "store/helpers/MD5Encode.h"

// Every request the server reads goes to handle, and its return value is sent back.
AccountServerPeer::AccountServerPeer(QObject *parent)
    : QObject(parent)
    , m_server([this](const LoopbackHttpServer::Request &request) { return handle(request); }, this)
{
}

bool AccountServerPeer::start(quint16 port)
{
    return m_server.listen(port);
}

QString AccountServerPeer::baseUrl() const
{
    // The trailing slash lets callers append paths such as "lapi/login" directly.
    return m_server.baseUrl() + QLatin1Char('/');
}

void AccountServerPeer::setReply(const QString &path, const QVariantMap &reply)
{
    m_replies.insert(path, reply);
}

// A path missing from the table gives an empty list, which handle treats as an unknown path.
QStringList AccountServerPeer::signedFields(const QString &path)
{
    static const QMap<QString, QStringList> fields{
        {QStringLiteral("lapi/login"), {"uid", "passwd", "utype", "devinfo"}},
        {QStringLiteral("lapi/auth"), {"uid", "passwd", "utype", "data"}},
        {QStringLiteral("lapi/getrandcode"), {"uid", "codetype"}},
        {QStringLiteral("lapi/signup"), {"token", "passwd", "regtype", "devinfo", "randcode"}},
        {QStringLiteral("lapi/resetpass"), {"token", "passwd", "randcode"}},
        {QStringLiteral("lapi/getmail"), {"mail", "codetype", "devinfo"}},
    };
    return fields.value(path);
}

QMap<QString, QString> AccountServerPeer::parseForm(const QByteArray &body)
{
    QMap<QString, QString> form;
    // Empty pairs, such as those from "a=1&&b=2" or a trailing '&', are skipped.
    for (const QByteArray &pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        QByteArray name = equals < 0 ? pair : pair.left(equals);
        // A pair without '=' gives the name with an empty value. A later duplicate name replaces
        // the earlier one in the map.
        QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        // '+' becomes a space before percent decoding, so an encoded "%2B" still ends up as '+'.
        name.replace('+', ' ');
        value.replace('+', ' ');
        form.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(name)),
                    QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    return form;
}

QVariantMap AccountServerPeer::answer(const Request &request)
{
    const qsizetype shortMessagesBefore = m_accounts.shortMessages().size();
    const qsizetype mailsBefore = m_accounts.mails().size();
    QVariantMap reply;
    if (request.path == QStringLiteral("lapi/getrandcode"))
        reply = m_accounts.getRandCode(request.form);
    else if (request.path == QStringLiteral("lapi/signup"))
        reply = m_accounts.signUp(request.form);
    else if (request.path == QStringLiteral("lapi/resetpass"))
        reply = m_accounts.resetPassword(request.form);
    else if (request.path == QStringLiteral("lapi/getmail"))
        reply = m_accounts.getMail(request.form);
    else if (request.path == QStringLiteral("lapi/login"))
        reply = m_accounts.login(request.form);
    else
        reply = {{QStringLiteral("result"), 0}, {QStringLiteral("desc"), QStringLiteral("ok")}};
    // The outboxes are read by index from the counts taken earlier, so only entries this call
    // appended are announced.
    announceNewOutboxEntries(shortMessagesBefore, mailsBefore);
    return reply;
}

void AccountServerPeer::announceNewOutboxEntries(qsizetype shortMessagesBefore, qsizetype mailsBefore)
{
    const QList<PeerAccountBook::ShortMessage> shortMessages = m_accounts.shortMessages();
    for (qsizetype i = shortMessagesBefore; i < shortMessages.size(); ++i)
        emit shortMessageSent(shortMessages.at(i));
    const QList<PeerAccountBook::Mail> mails = m_accounts.mails();
    for (qsizetype i = mailsBefore; i < mails.size(); ++i)
        emit mailSent(mails.at(i));
}

LoopbackHttpServer::Reply AccountServerPeer::handle(const LoopbackHttpServer::Request &request)
{
    Request received;
    // Drops the leading '/', so "/lapi/login" becomes "lapi/login".
    received.path = QString::fromUtf8(request.path).mid(1);
    received.form = parseForm(request.body);
    const QStringList fields = signedFields(received.path);
    QString signedText;
    // Values are joined in table order with nothing between them, and a missing field adds
    // nothing. For uid "a" and codetype "1" the text is "a1" followed by the constant.
    for (const QString &field : fields)
        signedText += received.form.value(field);
    signedText += QString::fromLatin1(ServerEndpoints::accountSignConstant);
    received.signValid = !fields.isEmpty() && received.form.value(QStringLiteral("sign")) == MD5Encode::MD5String(signedText);
    // Requests are recorded before any reply is chosen, so those answered by a scripted reply or
    // an error are still seen.
    m_requests << received;
    if (m_scripted)
        return *m_scripted;

    QVariantMap reply;
    // Order of replies: unknown path (result 2), then wrong sign (result 1), then a reply set with
    // setReply, then the book.
    if (fields.isEmpty())
        reply = {{QStringLiteral("result"), 2}, {QStringLiteral("desc"), QStringLiteral("unknown path")}};
    else if (!received.signValid)
        reply = {{QStringLiteral("result"), 1}, {QStringLiteral("desc"), QStringLiteral("sign error")}};
    else if (m_replies.contains(received.path))
        reply = m_replies.value(received.path);
    else
        reply = answer(received);
    return LoopbackHttpServer::Reply::answer(m_status, m_contentType, JsonParse::jsonStringFromObject(reply).toUtf8());
}
