/*
 * Serves the data API on a loopback HTTP server for tests. POST bodies are DES-deciphered with the
 * data server key, their JSON envelope is split into head and body, and each readable message is
 * recorded. The reply body comes from a body the test set for the code, the ranking board, the
 * firmware catalogue or the stored profiles. It goes back enciphered with the request's code in
 * the head. GET requests serve ranking pictures and the profile photos uploaded earlier through
 * profileAnswer.
 */
#include "DataServerPeer.h"

#include "server/ServerEndpoints.h"
#include "store/helpers/DESUtil.h"
#include "store/helpers/JsonParse.h"

#include <QImage>

namespace {

QString key()
{
    return QString::fromLatin1(ServerEndpoints::dataServerKey);
}

} // namespace

DataServerPeer::DataServerPeer(QObject *parent)
    : QObject(parent)
    , m_server([this](const LoopbackHttpServer::Request &request) { return handle(request); }, this)
{
}

bool DataServerPeer::start(quint16 port)
{
    return m_server.listen(port);
}

QString DataServerPeer::baseUrl() const
{
    return m_server.baseUrl();
}

// The body replaces any answer the peer would otherwise build for that code.
void DataServerPeer::setReplyBody(quint64 messageCode, const QVariantMap &body)
{
    m_replyBodies.insert(messageCode, body);
}

void DataServerPeer::setRawReplyBody(quint64 messageCode, const QVariant &body)
{
    // An invalid QVariant is stored as null, so the code still counts as set and serializes as
    // JSON null.
    m_replyBodies.insert(messageCode, body.isValid() ? body : QVariant::fromValue(nullptr));
}

QByteArray DataServerPeer::encipheredReply(const QVariantMap &head, const QVariant &body, Padding padding)
{
    // The head and body are JSON texts placed as string values in the outer object, not as nested
    // objects.
    const QVariantMap reply{
        {QStringLiteral("head"), JsonParse::jsonStringFromObject(head)},
        {QStringLiteral("body"), JsonParse::jsonStringFromObject(body)},
    };
    QByteArray plain = JsonParse::jsonStringFromObject(reply).toUtf8();
    if (padding == Padding::Pkcs7)
        return DESUtil::DESEncryptWithKey(plain, key());
    // Zero bytes up to whole blocks. The cipher always adds a PKCS#7 block to whole
    // blocks; in ECB every block stands alone, so dropping that last block leaves the
    // cipher text of the zero-padded text.
    if (plain.size() % 8 != 0)
        plain.append(8 - plain.size() % 8, '\0');
    // For a 21 byte text, three zeros give 24 bytes. The cipher returns 32 bytes with its PKCS#7
    // block, and chopping 8 leaves 24. A text already a multiple of 8 gets no zeros.
    return DESUtil::DESEncryptWithKey(plain, key()).chopped(8);
}

std::optional<QString> DataServerPeer::decipheredRequest(const QByteArray &cipher)
{
    std::optional<QByteArray> plain = DESUtil::DESDecryptWithKey(cipher, key());
    // A failed decipher or an empty result cannot carry padding, so it is refused.
    if (!plain || plain->isEmpty())
        return std::nullopt;
    // Strip the PKCS#7 padding.
    const int padding = static_cast<unsigned char>(plain->back());
    // The last byte gives the pad length, 1 to 8; a final "\x03\x03\x03" is three bytes of
    // padding. Every one of those bytes must hold that value, or the request is refused.
    if (padding < 1 || padding > 8 || padding > plain->size())
        return std::nullopt;
    for (int i = 1; i <= padding; ++i) {
        if (static_cast<unsigned char>(plain->at(plain->size() - i)) != padding)
            return std::nullopt;
    }
    plain->chop(padding);
    return QString::fromUtf8(*plain);
}

LoopbackHttpServer::Reply DataServerPeer::handle(const LoopbackHttpServer::Request &request)
{
    if (request.method == "GET" && request.path.startsWith("/pictures/")) {
        // The name after "/pictures/" is looked up on the ranking board, and an unknown name gets
        // 404.
        const QByteArray png = RankingBoard::picture(QString::fromUtf8(request.path.mid(int(qstrlen("/pictures/")))));
        return png.isEmpty() ? LoopbackHttpServer::Reply::answer(404, "text/plain", "no such picture")
                             : LoopbackHttpServer::Reply::answer(200, "image/png", png);
    }
    if (request.method == "GET") {
        // Any other GET is looked up by its full path, such as "/headimg/1.png", so photos exist
        // only after an upload.
        const QByteArray photo = m_photos.value(QString::fromUtf8(request.path));
        return photo.isEmpty() ? LoopbackHttpServer::Reply::answer(404, "text/plain", "no such photo")
                               : LoopbackHttpServer::Reply::answer(200, "image/png", photo);
    }
    const std::optional<QString> envelope = decipheredRequest(request.body);
    const QVariantMap outer = envelope ? JsonParse::objectFromJsonString(*envelope).toMap() : QVariantMap();
    Message message;
    message.envelopeText = envelope.value_or(QString());
    message.head = JsonParse::objectFromJsonString(outer.value(QStringLiteral("head")).toString()).toMap();
    message.body = JsonParse::objectFromJsonString(outer.value(QStringLiteral("body")).toString()).toMap();
    // An unreadable request is counted and logged but not recorded. It still gets a reply built
    // from an empty head, so its code reads as 0.
    if (!envelope || message.head.isEmpty()) {
        ++m_undecipherable;
        qWarning("DataServerPeer: request of %lld bytes could not be read", static_cast<long long>(request.body.size()));
    } else {
        m_messages << message;
    }
    // A scripted reply overrides everything, and is returned only after the message is recorded.
    if (m_scripted)
        return *m_scripted;

    const quint64 code = message.head.value(QStringLiteral("mcd")).toULongLong();
    const QString account = message.body.value(QStringLiteral("account")).toString();
    // When the board admits askers, a ranking request from an account not yet on it adds that
    // account. The account is named from its stored profile, or left empty when none was uploaded.
    if (RankingBoard::answers(code) && m_admitsAskers && !account.isEmpty() && !m_rankingBoard.contains(account))
        m_rankingBoard.addAccount(RankingBoard::askingAccount(account, m_profiles.value(account).value(QStringLiteral("name")).toString()));
    // Order of bodies: one set for the code, then the ranking board, then the firmware answer,
    // then profiles.
    const QVariant body = m_replyBodies.contains(code)      ? m_replyBodies.value(code)
                          : RankingBoard::answers(code)     ? QVariant(m_rankingBoard.replyBody(code, account))
                          : code == firmwareStateCode       ? QVariant(firmwareAnswer(message.body))
                                                            : QVariant(profileAnswer(code, message.body));
    // The reply head echoes the request's code, with version "1".
    const QVariantMap head{{QStringLiteral("ver"), QStringLiteral("1")}, {QStringLiteral("mcd"), code}};
    return LoopbackHttpServer::Reply::answer(m_status, "application/octet-stream", encipheredReply(head, body, m_padding));
}

QVariantMap DataServerPeer::firmwareAnswer(const QVariantMap &body) const
{
    const QString firmwareName = body.value(QStringLiteral("dev")).toString();
    // An unknown firmware name still gets result 0, only without a "bluetooth" entry.
    if (!m_firmwareCatalogue.contains(firmwareName))
        return {{QStringLiteral("result"), 0}};
    return {{QStringLiteral("result"), 0}, {QStringLiteral("bluetooth"), m_firmwareCatalogue.value(firmwareName)}};
}

QVariantMap DataServerPeer::profileAnswer(quint64 code, const QVariantMap &body)
{
    const QString account = body.value(QStringLiteral("account")).toString();
    // An upload without an account falls through to the plain result 0 at the end.
    if (code == profileUploadCode && !account.isEmpty()) {
        // A photo is kept as a picture served by the peer; the profile holds its address.
        QString photoAddress;
        if (body.contains(QStringLiteral("headImg"))) {
            // headImg carries a base64 PNG. Bytes that do not load as a PNG fail the upload before
            // anything is stored.
            const QByteArray png = QByteArray::fromBase64(body.value(QStringLiteral("headImg")).toString().toLatin1());
            if (QImage::fromData(png, "PNG").isNull())
                return {{QStringLiteral("errorCode"), 1}, {QStringLiteral("result"), 1}};
            // The counter is incremented first, so the first photo is "/headimg/1.png".
            const QString path = QStringLiteral("/headimg/%1.png").arg(++m_photoCount);
            m_photos.insert(path, png);
            photoAddress = baseUrl() + path;
        }
        // A server keeps a profile: the keys sent replace those it held, the others stay.
        QVariantMap &stored = m_profiles[account];
        for (auto it = body.cbegin(); it != body.cend(); ++it)
            if (it.key() != QLatin1String("headImg"))
                stored.insert(it.key(), it.value());
        QVariantMap answer{{QStringLiteral("errorCode"), 0}, {QStringLiteral("result"), 0}};
        if (!photoAddress.isEmpty()) {
            stored.insert(QStringLiteral("headImgUrl"), photoAddress);
            answer.insert(QStringLiteral("headImgUrl"), photoAddress);
        }
        return answer;
    }
    if (code == profileDownloadCode) {
        // An account that never uploaded gets result 1 with errorCode 0.
        if (!m_profiles.contains(account))
            return {{QStringLiteral("errorCode"), 0}, {QStringLiteral("result"), 1}};
        QVariantMap form = m_profiles.value(account);
        // The stored profile is returned with "account" renamed to "accountId".
        form.remove(QStringLiteral("account"));
        form.insert(QStringLiteral("accountId"), account);
        return {{QStringLiteral("errorCode"), 0}, {QStringLiteral("result"), 0}, {QStringLiteral("accountForm"), form}};
    }
    return {{QStringLiteral("result"), 0}};
}

QMap<QString, QByteArray> DataServerPeer::photos() const
{
    // Photos are keyed by full address, the base URL plus the path, which is the form handed out
    // in "headImgUrl".
    QMap<QString, QByteArray> byAddress;
    for (auto it = m_photos.cbegin(); it != m_photos.cend(); ++it)
        byAddress.insert(baseUrl() + it.key(), it.value());
    return byAddress;
}
