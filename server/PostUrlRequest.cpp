/*
 * Sends messages to the data server and reads its enciphered replies.
 * postUrlRequestWithMessageCode builds the envelope text from the head map and the merged body
 * map, enciphers its UTF-8 bytes with DES under the data server key and posts them. The answer,
 * whatever its HTTP status, is deciphered and parsed on a worker thread by bodyFromReplyData and
 * the result is posted to the main queue; transport failures reach the failure block together with
 * the message code. networkConnectionIsAvailable answers from an environment override, then the
 * platform's reachability backend, then a scan of the network interfaces.
 */
#include "PostUrlRequest.h"

#include "HttpPostRequest.h"
#include "ServerEndpoints.h"
#include "SignedInAccount.h"

#include "platform/MainQueue.h"
#include "store/helpers/BOAssistor.h"
#include "store/helpers/DESUtil.h"
#include "store/helpers/JsonParse.h"
#include "store/helpers/Utf8Bytes.h"

#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace {

QString dataServerKey()
{
    return QString::fromLatin1(ServerEndpoints::dataServerKey);
}

bool platformSaysReachable()
{
    // The backend is loaded on first use and reused afterwards; an Unknown answer falls through to
    // the interface scan instead of counting as offline.
    if (QNetworkInformation::instance() || QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        const auto reachability = QNetworkInformation::instance()->reachability();
        if (reachability != QNetworkInformation::Reachability::Unknown)
            return reachability == QNetworkInformation::Reachability::Online;
    }
    // No reachability backend: a running interface other than loopback will do.
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        // An interface counts only when it is up, running, not loopback and has at least one
        // address.
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack) && !interface.addressEntries().isEmpty())
            return true;
    }
    return false;
}

} // namespace

void PostUrlRequest::postUrlRequestWithMessageCode(quint64 messageCode, const QVariantMap &params,
                                                   CompletionBlock completionBlock, FailureBlock failureBlock)
{
    const QString envelope = envelopeJsonString(messageCode, params);
    qDebug("infoJsonString:%s", qPrintable(envelope));
    // The cipher bytes are posted unchanged as the body, under the form content type.
    const QByteArray cipher = DESUtil::DESEncryptWithKey(envelope.toUtf8(), dataServerKey());

    // Every HTTP status arrives here as a response, so for example a 500 with an unreadable body
    // reaches the completion with an invalid value, not the failure block.
    HttpPostRequest::send(
        QUrl(ServerEndpoints::dataServerUrl()), QByteArrayLiteral("application/x-www-form-urlencoded"), cipher,
        HttpPostRequest::Bounds{ServerEndpoints::requestTimeoutSeconds, ServerEndpoints::requestDeadlineSeconds,
                                ServerEndpoints::jsonReplyByteLimit, QString()},
        [messageCode, completionBlock](const HttpPostRequest::Response &response) {
            // Deciphering and parsing run off the main thread; the block runs on the main queue.
            (void)QtConcurrent::run([messageCode, completionBlock, data = response.body] {
                // Runs on a pool thread; an invalid result is logged and still handed to the
                // completion.
                const QVariant body = bodyFromReplyData(data);
                if (!body.isValid())
                    qWarning("PostUrlRequest: unreadable reply to msgCode:%llu", static_cast<unsigned long long>(messageCode));
                if (completionBlock)
                    MainQueue::async([completionBlock, body] { completionBlock(body); });
            });
        },
        [messageCode, failureBlock](const NetworkRequestError &error) {
            if (failureBlock)
                MainQueue::async([messageCode, failureBlock, error] { failureBlock(messageCode, error); });
        });
}

QVariantMap PostUrlRequest::urlRequestHeadDictionaryCreateWithMessageCode(quint64 messageCode)
{
    // "mcd" holds the code as a 64-bit unsigned variant, so it is written as a JSON number, not a
    // text.
    return QVariantMap{
        {QStringLiteral("ver"), QStringLiteral("1")},
        {QStringLiteral("lsb"), QString::fromLatin1(ServerEndpoints::dataServerLsb)},
        {QStringLiteral("msb"), QString::fromLatin1(ServerEndpoints::dataServerMsb)},
        {QStringLiteral("type"), QStringLiteral("1")},
        {QStringLiteral("mcd"), QVariant::fromValue(messageCode)},
    };
}

QVariantMap PostUrlRequest::urlPostRequestAdditionalParams()
{
    // Built at each call, so a change of signed-in account shows in the next message.
    return QVariantMap{
        {QStringLiteral("imsi"), QStringLiteral("")},
        {QStringLiteral("udid"), BOAssistor::deviceUDID()},
        {QStringLiteral("account"), SignedInAccount::userID()},
    };
}

QString PostUrlRequest::envelopeJsonString(quint64 messageCode, const QVariantMap &params)
{
    QVariantMap body = urlPostRequestAdditionalParams();
    // Inserted after the common parameters, so a caller's key such as "account" replaces the
    // signed-in one.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        body.insert(it.key(), it.value());
    // Head and body are JSON texts nested as strings inside the outer object, so the server
    // receives them encoded twice, e.g. {"body":"{\"udid\":...}","head":"{...}"}.
    const QVariantMap envelope{
        {QStringLiteral("head"), JsonParse::jsonStringFromObject(urlRequestHeadDictionaryCreateWithMessageCode(messageCode))},
        {QStringLiteral("body"), JsonParse::jsonStringFromObject(body)},
    };
    return JsonParse::jsonStringFromObject(envelope);
}

QVariant PostUrlRequest::bodyFromReplyData(const QByteArray &replyData)
{
    // Fails unless the data is whole cipher blocks; the padding is left in place and handled
    // below.
    const std::optional<QByteArray> plain = DESUtil::DESDecryptWithKey(replyData, dataServerKey());
    if (!plain) {
        qWarning("PostUrlRequest: reply of %lld bytes is not whole cipher blocks", static_cast<long long>(replyData.size()));
        return {};
    }
    // The strict decode rejects malformed UTF-8 instead of replacing it, so a wrong key or damaged
    // reply yields an invalid result.
    std::optional<QString> text = Utf8Bytes::decodeStrict(*plain);
    if (!text) {
        qWarning("PostUrlRequest: deciphered reply is not UTF-8");
        return {};
    }
    // The server pads its plain text with zero bytes to whole blocks.
    text->remove(QChar(0));
    const QVariant outer = JsonParse::objectFromJsonString(*text);
    const QVariant bodyText = outer.toMap().value(QStringLiteral("body"));
    // toMap on a non-map gives an empty map, so a non-object reply also leaves bodyText invalid;
    // both type checks must hold.
    if (outer.metaType().id() != QMetaType::QVariantMap || bodyText.metaType().id() != QMetaType::QString) {
        qWarning("PostUrlRequest: reply has no \"body\" text");
        return {};
    }
    // The second parse can also fail; its invalid result is passed up unchanged.
    return JsonParse::objectFromJsonString(bodyText.toString());
}

bool PostUrlRequest::networkConnectionIsAvailable()
{
    // Any non-empty value other than "0" forces a reachable answer (e.g. "yes"); an unset or empty
    // variable leaves the answer to the platform.
    const QByteArray forced = qgetenv("QZV_NETWORK_REACHABLE");
    if (!forced.isEmpty())
        return forced != "0";
    return platformSaysReachable();
}
