#include "HttpPostRequest.h"

#include "platform/MainQueue.h"
#include "platform/net/NetworkErrorKind.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>

namespace {

// What the network layer may hold for a reply before this request has read it.
constexpr qint64 readBufferBytes = 256 * 1024;

const char *const storeFailedDescription = "The reply could not be stored.";

} // namespace

void HttpPostRequest::send(const QUrl &url, const QByteArray &contentType, const QByteArray &body,
                           const Bounds &bounds, ResponseHandler onResponse, FailureHandler onFailure)
{
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        MainQueue::async([=] { send(url, contentType, body, bounds, onResponse, onFailure); });
        return;
    }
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
    , m_idleTimer(std::make_unique<BOOnceTimer>(
          QStringLiteral("httpRequestTimeout"), [this](const QVariant &) { stop(NetworkRequestError::timedOutDescription); },
          QVariant(), bounds.idleTimeoutSeconds))
    , m_deadlineTimer(std::make_unique<BOOnceTimer>(
          QStringLiteral("httpRequestDeadline"), [this](const QVariant &) { stop(NetworkRequestError::timedOutDescription); },
          QVariant(), bounds.deadlineSeconds))
{
}

void HttpPostRequest::start(const QByteArray &contentType, const QByteArray &body)
{
    if (!m_bounds.replyFilePath.isEmpty()) {
        m_replyFile.setFileName(m_bounds.replyFilePath);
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
    m_reply = m_manager->post(request, body);
    m_reply->setReadBufferSize(readBufferBytes);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpPostRequest::checkAnnouncedSize);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpPostRequest::readAvailable);
    connect(m_reply, &QNetworkReply::finished, this, &HttpPostRequest::finish);
    // Any progress restarts the idle time-out; the deadline stands.
    connect(m_reply, &QNetworkReply::uploadProgress, this, [this] { m_idleTimer->onceTimerRestart(); });
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this] { m_idleTimer->onceTimerRestart(); });
    m_idleTimer->onceTimerStart();
    m_deadlineTimer->onceTimerStart();
}

void HttpPostRequest::checkAnnouncedSize()
{
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_bounds.maximumReplyBytes) {
        qWarning("HttpPostRequest: %s announces %lld bytes, more than %lld", qPrintable(m_url.toString()),
                 length.toLongLong(), m_bounds.maximumReplyBytes);
        stop(tooLargeDescription);
    }
}

void HttpPostRequest::readAvailable()
{
    if (!m_reply || m_stopReason)
        return;
    const QByteArray chunk = m_reply->readAll();
    m_received += chunk.size();
    if (m_received > m_bounds.maximumReplyBytes) {
        qWarning("HttpPostRequest: the reply of %s passed %lld bytes", qPrintable(m_url.toString()),
                 m_bounds.maximumReplyBytes);
        stop(tooLargeDescription);
        return;
    }
    if (!m_replyFile.isOpen()) {
        m_body += chunk;
    } else if (m_replyFile.write(chunk) != chunk.size()) {
        qWarning("HttpPostRequest: cannot write %s: %s", qPrintable(m_replyFile.fileName()),
                 qPrintable(m_replyFile.errorString()));
        stop(storeFailedDescription);
    }
}

void HttpPostRequest::stop(const char *description)
{
    if (m_stopReason)
        return;
    m_stopReason = description;
    if (m_reply)
        m_reply->abort(); // finishes the reply, which reports the failure
}

void HttpPostRequest::finish()
{
    m_idleTimer->onceTimerCancel();
    m_deadlineTimer->onceTimerCancel();
    readAvailable();
    QNetworkReply *reply = m_reply;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!m_stopReason && m_replyFile.isOpen() && !m_replyFile.flush())
        m_stopReason = storeFailedDescription;
    // A status with a body cut short by the transport is no answer.
    if (m_stopReason || !status.isValid() || NetworkErrorKind::isTransportFailure(reply->error())) {
        fail(m_stopReason ? QString::fromLatin1(m_stopReason) : reply->errorString());
        return;
    }
    // An answer arrived; its status is the caller's business.
    Response response;
    response.statusCode = status.toInt();
    response.contentType = reply->rawHeader("Content-Type");
    response.body = std::exchange(m_body, QByteArray());
    response.bodySize = m_received;
    m_replyFile.close();
    if (m_onResponse)
        m_onResponse(response);
    deleteLater();
}

void HttpPostRequest::fail(const QString &description)
{
    m_idleTimer->onceTimerCancel();
    m_deadlineTimer->onceTimerCancel();
    if (m_replyFile.isOpen()) {
        m_replyFile.close();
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
