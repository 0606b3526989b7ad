#pragma once

#include "NetworkRequestError.h"
#include "platform/net/BoundedReply.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

// One HTTP POST with a network access manager of its own. It reports exactly once, on the
// main thread, then deletes itself: either the server's answer (whatever its status) or
// the failure. Every request is bounded: it fails as timed out after a silence of the idle
// time-out and, however busy the server keeps it, at its deadline; and it fails as too
// large once the reply's body passes its byte limit (announced or received, whatever the
// transfer encoding), so a server can neither hold a request open nor fill the memory
// (BoundedReply). The body is kept in memory or, for large downloads, streamed into a
// file. The timers run on the scheduler, so tests can drive them in virtual time.
class HttpPostRequest : public QObject
{
    Q_OBJECT
public:
    struct Bounds {
        double idleTimeoutSeconds = 30;
        double deadlineSeconds = 120;
        qint64 maximumReplyBytes = 4 * 1024 * 1024;
        // When set, the body is written into this file (replaced) instead of memory; a
        // failed request removes it.
        QString replyFilePath;
    };
    struct Response {
        int statusCode = 0;
        QByteArray contentType; // as sent, parameters included
        QByteArray body;        // empty when the body went into the reply file
        qint64 bodySize = 0;
    };
    using ResponseHandler = std::function<void(const Response &response)>;
    using FailureHandler = std::function<void(const NetworkRequestError &error)>;

    // The description of a failure for a reply beyond the limit.
    static constexpr const char *tooLargeDescription = BoundedReply::tooLargeDescription;

    // May be called from any thread; the request itself runs on the main thread.
    static void send(const QUrl &url, const QByteArray &contentType, const QByteArray &body, const Bounds &bounds,
                     ResponseHandler onResponse, FailureHandler onFailure);

private:
    HttpPostRequest(const QUrl &url, const Bounds &bounds, ResponseHandler onResponse, FailureHandler onFailure);
    void start(const QByteArray &contentType, const QByteArray &body);
    void store(const QByteArray &data);
    void finish();
    void fail(const QString &description);

    QUrl m_url;
    Bounds m_bounds;
    ResponseHandler m_onResponse;
    FailureHandler m_onFailure;
    QNetworkAccessManager *m_manager = nullptr;
    QPointer<BoundedReply> m_reply;
    QByteArray m_body;
    QFile m_replyFile;
};
