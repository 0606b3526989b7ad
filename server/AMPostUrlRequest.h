#pragma once

#include "NetworkRequestError.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

// The account server's channel: one form-encoded HTTP POST per request, to the account
// server's address followed by a path such as "lapi/login", and the two values the
// screens put into their forms, the MD5 "sign" and the encoded device information
// "devinfo". No state between calls.
class AMPostUrlRequest
{
public:
    using CompletionBlock = std::function<void(const QVariant &reply)>;
    using FailureBlock = std::function<void(const QString &path, const NetworkRequestError &error)>;

    AMPostUrlRequest() = delete;

    // Posts the parameters (pairs in ascending key order, UTF-8, percent-escaped). Returns
    // at once; later exactly one block runs on the main queue (if given): the completion
    // with the parsed JSON reply, or the failure with the path as given and the error.
    // Only a reply with a status from 200 to 299, the content type "text/html" and a JSON
    // object or array as body is accepted; anything else fails.
    static void amRequestWithUrl(const QString &path, const QVariantMap &params, CompletionBlock completionBlock,
                                 FailureBlock failureBlock);

    // MD5 of the values' texts (numbers as decimal text) in order, followed by the
    // application's signing constant: 32 lower-case hexadecimal digits.
    static QString amSignInfoCreateWithInfos(const QVariantList &infos);

    // The text's UTF-8 bytes as base64, each character then replaced through the
    // substitution alphabets (characters the destination alphabet lacks are dropped).
    // "" for "".
    static QString amDeviceInfoEncode(const QString &text);
    // The inverse substitution (the base64 step is not undone).
    static QString amDeviceInfoDecode(const QString &text);

    // {"charCodeSourceString": ..., "charCodeDestinationString": ...}
    static QVariantMap deviceInfoCheckList();

    // The form body of the parameters, as sent.
    static QByteArray formEncodedBody(const QVariantMap &params);
};
