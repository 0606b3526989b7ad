/*
 * Runs each connection through one BoundedReply made on a shared access manager and relays its
 * head, body pieces and end to the delegate. The response goes out at most once, on the first of
 * head, data or finish that finds an HTTP status. Once a status exists, the delegate hears the
 * response before any further piece. Finish then chooses between success and failure. Both
 * cancelling and finishing clear the delegate, so nothing is heard twice. The synchronous form
 * drives one connection with a gathering delegate and waits on a semaphore.
 */
#include "URLConnection.h"

#include "platform/MainQueue.h"
#include "platform/Singletons.h"
#include "platform/net/NetworkErrorKind.h"
#include "platform/net/URLConnectionDelegate.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSemaphore>
#include <QThread>

namespace {

// One access manager for every connection of the main thread.
struct SharedNetwork {
    // Made on first use by SingletonHolder and shared by the requests of every connection.
    QNetworkAccessManager manager;
};

// Gathers one connection's outcome for a caller that waits for it.
class OutcomeGatherer : public URLConnectionDelegate
{
public:
    URLResponse response;
    QByteArray body;
    URLConnectionError error;
    bool failed = false;
    // Released once, by the finish or by the failure, which wakes the waiting caller.
    QSemaphore ended;

    void connectionDidReceiveResponse(URLConnection *, const URLResponse &head) override { response = head; }
    void connectionDidReceiveData(URLConnection *, const QByteArray &data) override { body += data; }
    void connectionDidFinishLoading(URLConnection *) override { ended.release(); }
    void connectionDidFailWithError(URLConnection *, const URLConnectionError &failure) override
    {
        error = failure;
        failed = true;
        // A body cut off part-way is dropped, so the synchronous caller never gets a partial one.
        body.clear();
        ended.release();
    }
};

} // namespace

URLConnection::URLConnection(const QUrl &url, URLConnectionDelegate *delegate, bool startImmediately)
    : URLConnection(url, ReplyLimits(), delegate, startImmediately)
{
}

URLConnection::URLConnection(const QUrl &url, const ReplyLimits &limits, URLConnectionDelegate *delegate,
                             bool startImmediately)
    : m_url(url)
    , m_limits(limits)
    , m_delegate(delegate)
{
    if (startImmediately)
        start();
}

URLConnection::~URLConnection()
{
    cancel();
}

QString URLConnection::loggableAddress(const QUrl &url)
{
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

void URLConnection::start()
{
    // While a reply is in flight, a second start does nothing.
    if (m_reply)
        return;
    QNetworkRequest request(m_url);
    // Follows redirections except those that lower security, such as HTTPS to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    BoundedReply::prepareRequest(request);
    // The BoundedReply is a child of this connection, so it goes with the connection if not
    // deleted before.
    m_reply = new BoundedReply(SingletonHolder<SharedNetwork>::instance()->manager.get(request), m_limits, this);
    connect(m_reply, &BoundedReply::headReceived, this, &URLConnection::receiveResponse);
    connect(m_reply, &BoundedReply::dataReceived, this, &URLConnection::receiveData);
    connect(m_reply, &BoundedReply::finished, this, &URLConnection::finish);
}

void URLConnection::cancel()
{
    // Cleared first, so no signal still being handled can reach the delegate.
    m_delegate = nullptr;
    if (BoundedReply *reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->cancel();
        // Deleted later because cancel may run inside one of the reply's own signals.
        reply->deleteLater();
    }
}

void URLConnection::receiveResponse()
{
    QNetworkReply *reply = m_reply ? m_reply->reply() : nullptr;
    if (!reply)
        return;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without a status there is no HTTP head yet, or none at all after a transport failure.
    if (m_responded || !status.isValid())
        return;
    // A redirection's own head is not the response.
    if (reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid())
        return;
    m_responded = true;
    URLResponse response;
    response.URL = reply->url();
    response.statusCode = status.toInt();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    response.expectedContentLength = length.isValid() ? length.toLongLong() : -1;
    response.contentType = reply->rawHeader("Content-Type");
    // Example: a Content-Type of "Text/HTML; charset=UTF-8" gives the MIME type "text/html".
    response.MIMEType = QString::fromLatin1(response.contentType.split(';').first().trimmed().toLower());
    if (m_delegate)
        m_delegate->connectionDidReceiveResponse(this, response);
}

void URLConnection::receiveData(const QByteArray &data)
{
    // Sends the response before this piece when the head signal found no status yet.
    receiveResponse();
    if (!m_reply)
        return; // cancelled by the delegate
    if (!data.isEmpty() && m_delegate)
        m_delegate->connectionDidReceiveData(this, data);
}

void URLConnection::finish()
{
    if (!m_reply)
        return;
    receiveResponse();
    if (!m_reply)
        return; // cancelled by the delegate
    BoundedReply *bounded = m_reply;
    m_reply = nullptr;
    bounded->deleteLater();
    QNetworkReply *reply = bounded->reply();
    // Taken out so the delegate hears exactly one of finish or failure, and nothing after it.
    URLConnectionDelegate *delegate = std::exchange(m_delegate, nullptr);
    // An HTTP error status is an answer; only a broken transport or a reply cut short is a
    // failure.
    const QNetworkReply::NetworkError error = reply->error();
    const char *stopReason = bounded->stopReason();
    // Example: a 404 with its whole body counts as answered and finishes. A 200 whose server hangs
    // up mid-body is a transport failure. Any stop reason, too large or timed out, fails.
    const bool answered = m_responded && !stopReason && !NetworkErrorKind::isTransportFailure(error);
    if (!delegate)
        return;
    if (answered) {
        delegate->connectionDidFinishLoading(this);
        return;
    }
    // The code is the network layer's. A reply that was cut short is described by its stop reason
    // instead of the abort's text.
    URLConnectionError failure{qint64(error), stopReason ? QString::fromLatin1(stopReason) : reply->errorString(),
                               loggableAddress(m_url)};
    // The network layer's text names the whole address, query included.
    failure.localizedDescription.replace(m_url.toString(), failure.failingURLString);
    qWarning("URLConnection: %s failed: %s", qPrintable(failure.failingURLString),
             qPrintable(failure.localizedDescription));
    delegate->connectionDidFailWithError(this, failure);
}

QByteArray URLConnection::sendSynchronousRequest(const QUrl &url, const ReplyLimits &limits, URLResponse *response,
                                                 URLConnectionError *error)
{
    OutcomeGatherer gatherer;
    URLConnection *connection = nullptr;
    const auto begin = [&] { connection = new URLConnection(url, limits, &gatherer); };
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        begin();
        // On the main thread the connection needs this thread's event loop, so events are
        // processed until the gatherer signals the end.
        while (!gatherer.ended.tryAcquire())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } else {
        // On other threads the connection is made on the main thread, and this thread blocks until
        // the connection ends.
        MainQueue::async(begin);
        gatherer.ended.acquire();
    }
    // The connection has told its delegate everything; it ends on its own thread.
    connection->deleteLater();
    if (response)
        *response = gatherer.response;
    if (error)
        *error = gatherer.error;
    // A failed request leaves error filled and the body empty. A successful one leaves error at
    // its defaults.
    return gatherer.failed ? QByteArray() : gatherer.body;
}
