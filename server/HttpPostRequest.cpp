/*
 * Performs one POST through its own QNetworkAccessManager, wrapped in a BoundedReply that enforces
 * the byte limit, the idle time-out and the deadline. send moves to the main thread, then start
 * opens the optional reply file and issues the post. Each chunk from dataReceived goes into memory
 * or the file through store, and finished leads to finish, which builds a Response for any HTTP
 * status or calls fail. Both endings call the handler directly and then deleteLater, which also
 * frees the manager, a child of the request.
 */
#include "HttpPostRequest.h"

#include "platform/MainQueue.h"
#include "platform/net/NetworkErrorKind.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>

namespace {

// Used both for a write that falls short during the transfer and for a failed final flush, so both
// report the same text.
const char *const storeFailedDescription = "The reply could not be stored.";

} // namespace

void HttpPostRequest::send(const QUrl &url, const QByteArray &contentType, const QByteArray &body,
                           const Bounds &bounds, ResponseHandler onResponse, FailureHandler onFailure)
{
    // The manager and its reply must live on the main thread's event loop; other threads re-post
    // the whole call there.
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        MainQueue::async([=] { send(url, contentType, body, bounds, onResponse, onFailure); });
        return;
    }
    // The request has no parent; it frees itself through deleteLater in finish or fail.
    auto *request = new HttpPostRequest(url, bounds, std::move(onResponse), std::move(onFailure));
    request->start(contentType, body);
}

HttpPostRequest::HttpPostRequest(const QUrl &url, const Bounds &bounds, ResponseHandler onResponse,
                                 FailureHandler onFailure)
    : m_url(url)
    , m_bounds(bounds)
    , m_onResponse(std::move(onResponse))
    , m_onFailure(std::move(onFailure))
    , m_manager(new QNetworkAccessManager(this))
{
}

void HttpPostRequest::start(const QByteArray &contentType, const QByteArray &body)
{
    if (!m_bounds.replyFilePath.isEmpty()) {
        m_replyFile.setFileName(m_bounds.replyFilePath);
        // Truncate empties an existing file, so a previous download is replaced rather than
        // appended to.
        if (!m_replyFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            qWarning("HttpPostRequest: cannot write %s: %s", qPrintable(m_bounds.replyFilePath),
                     qPrintable(m_replyFile.errorString()));
            // Reported like any failure: later, on the main queue.
            QMetaObject::invokeMethod(this, [this] { fail(m_replyFile.errorString()); }, Qt::QueuedConnection);
            return;
        }
    }
    QNetworkRequest request(m_url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    BoundedReply::prepareRequest(request);
    const ReplyLimits limits{m_bounds.maximumReplyBytes, m_bounds.idleTimeoutSeconds, m_bounds.deadlineSeconds};
    // ReplyLimits takes the bounds in the order bytes, idle time-out, deadline.
    m_reply = new BoundedReply(m_manager->post(request, body), limits, this);
    connect(m_reply, &BoundedReply::dataReceived, this, &HttpPostRequest::store);
    connect(m_reply, &BoundedReply::finished, this, &HttpPostRequest::finish);
}

void HttpPostRequest::store(const QByteArray &data)
{
    if (!m_replyFile.isOpen()) {
        m_body += data;
    } else if (m_replyFile.write(data) != data.size()) {
        qWarning("HttpPostRequest: cannot write %s: %s", qPrintable(m_replyFile.fileName()),
                 qPrintable(m_replyFile.errorString()));
        m_reply->stop(storeFailedDescription);
    }
}

void HttpPostRequest::finish()
{
    QNetworkReply *reply = m_reply->reply();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const char *stopReason = m_reply->stopReason();
    // The flush is tried only when nothing stopped the reply, so an earlier reason is kept; a
    // failed flush turns a complete transfer into a failure.
    if (!stopReason && m_replyFile.isOpen() && !m_replyFile.flush())
        stopReason = storeFailedDescription;
    // A status with a body cut short by the transport is no answer.
    if (stopReason || !status.isValid() || NetworkErrorKind::isTransportFailure(reply->error())) {
        // A stop reason wins over the network's own error text.
        fail(stopReason ? QString::fromLatin1(stopReason) : reply->errorString());
        return;
    }
    // An answer arrived; its status is the caller's business.
    Response response;
    response.statusCode = status.toInt();
    response.contentType = reply->rawHeader("Content-Type");
    // exchange moves the body out and leaves m_body empty; with a reply file it was never filled,
    // so the size comes from the received byte count.
    response.body = std::exchange(m_body, QByteArray());
    response.bodySize = m_reply->receivedBytes();
    // Closed before the handler runs, so the file is complete on disk when the caller reads it.
    m_replyFile.close();
    if (m_onResponse)
        m_onResponse(response);
    deleteLater();
}

void HttpPostRequest::fail(const QString &description)
{
    if (m_replyFile.isOpen()) {
        m_replyFile.close();
        // A failed download leaves no partial file behind.
        m_replyFile.remove();
    }
    m_body.clear();
    NetworkRequestError error;
    error.localizedDescription = description;
    error.failingURLString = m_url.toString();
    if (m_onFailure)
        m_onFailure(error);
    deleteLater();
}
