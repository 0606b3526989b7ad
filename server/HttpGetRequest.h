#pragma once

#include "NetworkRequestError.h"
#include "platform/net/URLConnectionDelegate.h"

#include <QObject>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class URLConnection;

// One HTTP GET whose reply is taken by the JSON reply rule (JsonReplyRule). It reports
// exactly once, on the main queue, then deletes itself (or goes with the process-wide
// objects, unanswered, when they are reset): the parsed reply, or the failure
// (transport, time-out, a reply past its size limit, a refused reply). The time-out counts
// from the last sign of progress, the deadline from the start, both on the scheduler, so
// tests drive them in virtual time. A failure's address leaves out the query.
class HttpGetRequest : public QObject, private URLConnectionDelegate
{
    Q_OBJECT
public:
    using CompletionBlock = std::function<void(const QVariant &reply)>;
    using FailureBlock = std::function<void(const NetworkRequestError &error)>;

    // Replies larger than this fail: a JSON reply of these services is a few hundred bytes.
    static constexpr qint64 maximumReplyBytes = 1024 * 1024;

    // May be called from any thread; the request runs on the main thread.
    static void send(const QUrl &url, double timeoutSeconds, CompletionBlock completion, FailureBlock failure);
    // With the servers' time-out of 30 s.
    static void send(const QUrl &url, CompletionBlock completion, FailureBlock failure);

    ~HttpGetRequest() override;

private:
    HttpGetRequest(const QUrl &url, double timeoutSeconds, CompletionBlock completion, FailureBlock failure);
    void connectionDidReceiveResponse(URLConnection *connection, const URLResponse &response) override;
    void connectionDidReceiveData(URLConnection *connection, const QByteArray &data) override;
    void connectionDidFinishLoading(URLConnection *connection) override;
    void connectionDidFailWithError(URLConnection *connection, const URLConnectionError &error) override;
    void fail(const QString &description);
    void end();

    QUrl m_url;
    CompletionBlock m_completion;
    FailureBlock m_failure;
    std::unique_ptr<URLConnection> m_connection;
    URLResponse m_response;
    QByteArray m_body;
};
