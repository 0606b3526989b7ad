#include "HttpPostRequest.h"

#include "platform/MainQueue.h"
#include "platform/net/NetworkErrorKind.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>

void HttpPostRequest::send(const QUrl &url, const QByteArray &contentType, const QByteArray &body,
                           double timeoutSeconds, ResponseHandler onResponse, FailureHandler onFailure)
{
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        MainQueue::async([=] { send(url, contentType, body, timeoutSeconds, onResponse, onFailure); });
        return;
    }
    auto *request = new HttpPostRequest(url, std::move(onResponse), std::move(onFailure), timeoutSeconds);
    request->start(contentType, body);
}

HttpPostRequest::HttpPostRequest(const QUrl &url, ResponseHandler onResponse, FailureHandler onFailure,
                                 double timeoutSeconds)
    : m_url(url)
    , m_onResponse(std::move(onResponse))
    , m_onFailure(std::move(onFailure))
    , m_manager(new QNetworkAccessManager(this))
    , m_timeoutTimer(std::make_unique<BOOnceTimer>(
          QStringLiteral("httpRequestTimeout"), [this](const QVariant &) { timeOut(); }, QVariant(), timeoutSeconds))
{
}

void HttpPostRequest::start(const QByteArray &contentType, const QByteArray &body)
{
    QNetworkRequest request(m_url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    m_reply = m_manager->post(request, body);
    connect(m_reply, &QNetworkReply::finished, this, &HttpPostRequest::finish);
    // Any progress restarts the time-out, so only a silent server times out.
    connect(m_reply, &QNetworkReply::uploadProgress, this, [this] { m_timeoutTimer->onceTimerRestart(); });
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this] { m_timeoutTimer->onceTimerRestart(); });
    m_timeoutTimer->onceTimerStart();
}

void HttpPostRequest::timeOut()
{
    m_timedOut = true;
    if (m_reply)
        m_reply->abort(); // finishes the reply, which reports the time-out
}

void HttpPostRequest::finish()
{
    m_timeoutTimer->onceTimerCancel();
    QNetworkReply *reply = m_reply;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A status with a body cut short by the transport is no answer.
    if (!m_timedOut && status.isValid() && !NetworkErrorKind::isTransportFailure(reply->error())) {
        // An answer arrived; its status is the caller's business.
        Response response;
        response.statusCode = status.toInt();
        response.contentType = reply->rawHeader("Content-Type");
        response.body = reply->readAll();
        if (m_onResponse)
            m_onResponse(response);
    } else {
        NetworkRequestError error;
        error.localizedDescription = m_timedOut ? QString::fromLatin1(NetworkRequestError::timedOutDescription)
                                                : reply->errorString();
        error.failingURLString = m_url.toString();
        if (m_onFailure)
            m_onFailure(error);
    }
    deleteLater();
}
