#include "URLConnection.h"

#include "platform/Singletons.h"
#include "platform/net/NetworkErrorKind.h"
#include "platform/net/URLConnectionDelegate.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// One access manager for every connection of the main thread.
struct SharedNetwork {
    QNetworkAccessManager manager;
};

} // namespace

URLConnection::URLConnection(const QUrl &url, URLConnectionDelegate *delegate, bool startImmediately)
    : m_url(url)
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
    if (m_reply)
        return;
    QNetworkRequest request(m_url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = SingletonHolder<SharedNetwork>::instance()->manager.get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &URLConnection::receiveResponse);
    connect(m_reply, &QNetworkReply::readyRead, this, &URLConnection::receiveData);
    connect(m_reply, &QNetworkReply::finished, this, &URLConnection::finish);
}

void URLConnection::cancel()
{
    m_delegate = nullptr;
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void URLConnection::receiveResponse()
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (m_responded || !status.isValid())
        return;
    // A redirection's own head is not the response.
    if (m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid())
        return;
    m_responded = true;
    URLResponse response;
    response.URL = m_reply->url();
    response.statusCode = status.toInt();
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    response.expectedContentLength = length.isValid() ? length.toLongLong() : -1;
    response.contentType = m_reply->rawHeader("Content-Type");
    response.MIMEType = QString::fromLatin1(response.contentType.split(';').first().trimmed().toLower());
    if (m_delegate)
        m_delegate->connectionDidReceiveResponse(this, response);
}

void URLConnection::receiveData()
{
    if (!m_reply)
        return;
    receiveResponse();
    if (!m_reply)
        return; // cancelled by the delegate
    const QByteArray data = m_reply->readAll();
    if (!data.isEmpty() && m_delegate)
        m_delegate->connectionDidReceiveData(this, data);
}

void URLConnection::finish()
{
    if (!m_reply)
        return;
    receiveData();
    if (!m_reply)
        return; // cancelled by the delegate
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    URLConnectionDelegate *delegate = std::exchange(m_delegate, nullptr);
    // An HTTP error status is an answer; only a broken transport is a failure.
    const QNetworkReply::NetworkError error = reply->error();
    const bool answered = m_responded && !NetworkErrorKind::isTransportFailure(error);
    if (!delegate)
        return;
    if (answered) {
        delegate->connectionDidFinishLoading(this);
        return;
    }
    URLConnectionError failure{qint64(error), reply->errorString(), loggableAddress(m_url)};
    // The network layer's text names the whole address, query included.
    failure.localizedDescription.replace(m_url.toString(), failure.failingURLString);
    qWarning("URLConnection: %s failed: %s", qPrintable(failure.failingURLString),
             qPrintable(failure.localizedDescription));
    delegate->connectionDidFailWithError(this, failure);
}
