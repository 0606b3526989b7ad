#pragma once

#include "NetworkRequestError.h"
#include "store/helpers/BOOnceTimer.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// One HTTP POST with a network access manager of its own. It reports exactly once, on the
// main thread, then deletes itself: either the server's answer (whatever its status) or
// the transport failure. The time-out counts from the last sign of progress; it runs on
// the scheduler, so tests can drive it in virtual time.
class HttpPostRequest : public QObject
{
    Q_OBJECT
public:
    struct Response {
        int statusCode = 0;
        QByteArray contentType; // as sent, parameters included
        QByteArray body;
    };
    using ResponseHandler = std::function<void(const Response &response)>;
    using FailureHandler = std::function<void(const NetworkRequestError &error)>;

    // May be called from any thread; the request itself runs on the main thread.
    static void send(const QUrl &url, const QByteArray &contentType, const QByteArray &body, double timeoutSeconds,
                     ResponseHandler onResponse, FailureHandler onFailure);

private:
    HttpPostRequest(const QUrl &url, ResponseHandler onResponse, FailureHandler onFailure, double timeoutSeconds);
    void start(const QByteArray &contentType, const QByteArray &body);
    void finish();
    void timeOut();

    QUrl m_url;
    ResponseHandler m_onResponse;
    FailureHandler m_onFailure;
    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<BOOnceTimer> m_timeoutTimer;
    bool m_timedOut = false;
};
