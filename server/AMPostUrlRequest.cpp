/*
 * Sends form-encoded POSTs to the account server and builds the two values its forms carry.
 * amRequestWithUrl joins the account server address and the path, encodes the parameters with
 * formEncodedBody and hands the body to HttpPostRequest. The answer then passes through
 * JsonReplyRule, and either the parsed reply or the failure is posted to the main queue.
 * amSignInfoCreateWithInfos hashes the values' texts followed by the signing constant.
 * amDeviceInfoEncode and amDeviceInfoDecode map characters between the two alphabets that
 * deviceInfoCheckList returns; no function keeps state between calls.
 */
#include "AMPostUrlRequest.h"

#include "HttpPostRequest.h"
#include "JsonReplyRule.h"
#include "ServerEndpoints.h"

#include "platform/MainQueue.h"
#include "store/helpers/BOBase64.h"
#include "store/helpers/MD5Encode.h"

#include <QUrl>

namespace {

// Keys of the map deviceInfoCheckList returns; the encode and decode functions look the alphabets
// up by these same constants, so the names stay consistent on both sides.
const QString sourceKey = QStringLiteral("charCodeSourceString");
const QString destinationKey = QStringLiteral("charCodeDestinationString");

// Replaces each character found in `from` by the one at the same position in `to`;
// characters not in `from` are dropped.
QString substitute(const QString &text, const QString &from, const QString &to)
{
    QString result;
    result.reserve(text.size());
    for (const QChar character : text) {
        // A linear search, so when `from` holds a character twice its first position decides; a
        // `to` shorter than `from` drops the characters whose position has no counterpart.
        const qsizetype position = from.indexOf(character);
        if (position >= 0 && position < to.size())
            result += to.at(position);
    }
    return result;
}

// The "%@" text of a value: texts as they are, numbers in decimal, booleans as 1 or 0.
QString describe(const QVariant &value)
{
    // Checked before toString because a boolean QVariant converts to "true" or "false", which
    // would change both the signed text and the form value.
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

// Form encoding escapes everything but letters, digits and - . _ ~ / ?
QByteArray formEscaped(const QString &text)
{
    // The second argument adds / and ? to the characters left unescaped; for example "a b/c"
    // becomes "a%20b/c".
    return QUrl::toPercentEncoding(text, QByteArrayLiteral("/?"));
}

} // namespace

void AMPostUrlRequest::amRequestWithUrl(const QString &path, const QVariantMap &params,
                                        CompletionBlock completionBlock, FailureBlock failureBlock)
{
    // Plain concatenation: the default base address ends with a slash, so the path is expected
    // without a leading one.
    const QString wholeUrl = ServerEndpoints::accountServerUrl() + path;
    qDebug("wholeURL:%s", qPrintable(wholeUrl));

    // Shared by the transport failure and a refused reply, so both reach the caller the same way:
    // on the main queue, with the path as given next to the error.
    const auto fail = [path, failureBlock](const NetworkRequestError &error) {
        if (failureBlock)
            MainQueue::async([path, failureBlock, error] { failureBlock(path, error); });
    };
    HttpPostRequest::send(
        QUrl(wholeUrl), QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"), formEncodedBody(params),
        HttpPostRequest::Bounds{ServerEndpoints::requestTimeoutSeconds, ServerEndpoints::requestDeadlineSeconds,
                                ServerEndpoints::jsonReplyByteLimit, QString()},
        [wholeUrl, completionBlock, fail](const HttpPostRequest::Response &response) {
            QString problem;
            // HttpPostRequest passes on any status as a response, so this rule is what turns a
            // non-2xx status, a content type other than text/html or a non-JSON body into a
            // failure.
            const QVariant reply =
                JsonReplyRule::acceptedJson(response.statusCode, response.contentType, response.body, &problem);
            if (!problem.isEmpty()) {
                qWarning("AMPostUrlRequest: reply from %s refused: %s", qPrintable(wholeUrl), qPrintable(problem));
                fail(NetworkRequestError{problem, wholeUrl});
                return;
            }
            if (completionBlock)
                MainQueue::async([completionBlock, reply] { completionBlock(reply); });
        },
        fail);
}

QString AMPostUrlRequest::amSignInfoCreateWithInfos(const QVariantList &infos)
{
    // The texts are joined in list order with no separator, so order matters; for example ("abc",
    // 12, true) gives "abc121", then the constant is appended before hashing.
    QString signed_;
    for (const QVariant &info : infos)
        signed_ += describe(info);
    signed_ += QString::fromLatin1(ServerEndpoints::accountSignConstant);
    return MD5Encode::MD5String(signed_);
}

QString AMPostUrlRequest::amDeviceInfoEncode(const QString &text)
{
    // Empty input returns at once, without building the alphabets.
    if (text.isEmpty())
        return QStringLiteral("");
    const QVariantMap alphabets = deviceInfoCheckList();
    // The argument order sets the direction: each base64 character is looked up in the destination
    // alphabet and replaced by the source character at the same position, and characters the
    // destination lacks are dropped.
    return substitute(BOBase64::BOBase64EncodedString(text), alphabets.value(destinationKey).toString(),
                      alphabets.value(sourceKey).toString());
}

QString AMPostUrlRequest::amDeviceInfoDecode(const QString &text)
{
    const QVariantMap alphabets = deviceInfoCheckList();
    // Only the substitution is reversed, so the result is still base64 text, and characters
    // dropped while encoding cannot come back.
    return substitute(text, alphabets.value(sourceKey).toString(), alphabets.value(destinationKey).toString());
}

QVariantMap AMPostUrlRequest::deviceInfoCheckList()
{
    return QVariantMap{
        {sourceKey, QString::fromLatin1(ServerEndpoints::accountCharCodeSourceString)},
        {destinationKey, QString::fromLatin1(ServerEndpoints::accountCharCodeDestinationString)},
    };
}

QByteArray AMPostUrlRequest::formEncodedBody(const QVariantMap &params)
{
    // A QVariantMap iterates in ascending key order.
    QByteArray body;
    // '&' goes only between pairs, so an empty map yields an empty body; for example {b: 2, a: "x
    // y"} gives "a=x%20y&b=2".
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        if (!body.isEmpty())
            body += '&';
        // Keys and values are both escaped, so an '=' or '&' inside a value becomes %3D or %26 and
        // cannot split a pair.
        body += formEscaped(it.key()) + '=' + formEscaped(describe(it.value()));
    }
    return body;
}
