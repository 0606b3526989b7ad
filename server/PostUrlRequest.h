#pragma once

#include "NetworkRequestError.h"
#include "QZVMessageCode.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

// The data server's channel. Every message is one HTTP POST of a JSON envelope,
// {"head": <head JSON text>, "body": <body JSON text>}, enciphered with DES (ECB,
// PKCS#7); the reply comes back enciphered with the same key and carries the reply's body
// as a JSON text under "body". No state between calls; any number of requests may run.
class PostUrlRequest
{
public:
    using CompletionBlock = std::function<void(const QVariant &body)>;
    using FailureBlock = std::function<void(quint64 messageCode, const NetworkRequestError &error)>;

    PostUrlRequest() = delete;

    // Sends one message: the common parameters overlaid by `params` (the caller wins on
    // equal keys). Returns at once; later exactly one of the blocks runs on the main queue
    // (if given): the completion with the reply's body object (an invalid QVariant when
    // the reply cannot be read, whatever its HTTP status), or the failure with the code
    // and the transport error (no connection, time-out).
    static void postUrlRequestWithMessageCode(quint64 messageCode, const QVariantMap &params,
                                              CompletionBlock completionBlock, FailureBlock failureBlock);

    // {"ver": "1", "lsb": ..., "msb": ..., "type": "1", "mcd": messageCode}
    static QVariantMap urlRequestHeadDictionaryCreateWithMessageCode(quint64 messageCode);

    // {"imsi": "", "udid": device identifier, "account": the signed-in account or ""},
    // read fresh at each call.
    static QVariantMap urlPostRequestAdditionalParams();

    // The plain envelope text of a message.
    static QString envelopeJsonString(quint64 messageCode, const QVariantMap &params);

    // The reply's body object from the reply's bytes: deciphered without removing padding,
    // read as UTF-8, every zero character removed, parsed, and its "body" text parsed
    // again. Invalid when any step fails (logged).
    static QVariant bodyFromReplyData(const QByteArray &replyData);

    // True when the network is usable; synchronous. The environment variable
    // QZV_NETWORK_REACHABLE ("1" or "0") overrides the platform's answer.
    static bool networkConnectionIsAvailable();
};
