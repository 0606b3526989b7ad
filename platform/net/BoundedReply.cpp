#include "BoundedReply.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// What the network layer may read ahead of this reader. Without it, the layer reads a
// chunked body as fast as the server sends it, out of reach of any check here.
constexpr qint64 readAheadBytes = 256 * 1024;

} // namespace

void BoundedReply::prepareRequest(QNetworkRequest &request)
{
    request.setDecompressedSafetyCheckThreshold(-1);
}

BoundedReply::BoundedReply(QNetworkReply *reply, const ReplyLimits &limits, QObject *parent)
    : QObject(parent)
    , m_reply(reply)
    , m_limits(limits)
{
    limitReadAhead();
    // The network layer takes the size over to its own thread, where a request that starts
    // from the event loop (a POST) is not set up yet, so it would miss a size set now: set it
    // again once the request has started, before any reply can arrive.
    QMetaObject::invokeMethod(this, &BoundedReply::limitReadAhead, Qt::QueuedConnection);
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReply::checkAnnouncedLength);
    connect(reply, &QNetworkReply::readyRead, this, &BoundedReply::readAvailable);
    connect(reply, &QNetworkReply::finished, this, &BoundedReply::finish);
    connect(reply, &QNetworkReply::uploadProgress, this, &BoundedReply::restartIdleTimer);
    connect(reply, &QNetworkReply::downloadProgress, this, &BoundedReply::restartIdleTimer);
    restartIdleTimer();
    m_deadlineTimer = Scheduler::instance().scheduleOnce(
        limits.deadlineSeconds, [this] { stop(timedOutDescription); }, this);
}

BoundedReply::~BoundedReply()
{
    cancel();
}

QNetworkReply *BoundedReply::reply() const
{
    return m_reply;
}

void BoundedReply::cancel()
{
    cancelTimers();
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void BoundedReply::stop(const char *reason)
{
    if (m_stopReason || m_finished || !m_reply)
        return;
    m_stopReason = reason;
    cancelTimers();
    if (!m_reply->isFinished())
        m_reply->abort(); // finishes the reply at once
}

void BoundedReply::checkAnnouncedLength()
{
    if (!m_reply)
        return;
    restartIdleTimer();
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_limits.maximumBytes) {
        qWarning("BoundedReply: %s announces %lld bytes, more than %lld",
                 qPrintable(m_reply->url().toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)), length.toLongLong(),
                 m_limits.maximumBytes);
        stop(tooLargeDescription);
        return;
    }
    emit headReceived();
}

void BoundedReply::readAvailable()
{
    if (!m_reply || m_stopReason || !m_reply->isOpen())
        return;
    restartIdleTimer();
    // A piece at a time, none longer than the limit leaves room for plus one byte: the body
    // of a compressed reply inflates as it is read, a few kilobytes into gigabytes.
    const QPointer<BoundedReply> self(this);
    while (true) {
        const qint64 room = m_limits.maximumBytes - m_received + 1;
        const QByteArray data = m_reply->read(qBound<qint64>(1, room, readAheadBytes));
        if (data.isEmpty())
            return;
        m_received += data.size();
        if (m_received > m_limits.maximumBytes) {
            qWarning("BoundedReply: the reply of %s passed %lld bytes",
                     qPrintable(m_reply->url().toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)),
                     m_limits.maximumBytes);
            stop(tooLargeDescription);
            return;
        }
        emit dataReceived(data);
        // The owner may have stopped, cancelled or deleted this reader meanwhile.
        if (!self || !m_reply || m_stopReason || m_finished)
            return;
    }
}

void BoundedReply::finish()
{
    if (m_finished || !m_reply)
        return;
    readAvailable();
    if (m_finished || !m_reply)
        return; // the owner stopped or cancelled it meanwhile
    m_finished = true;
    cancelTimers();
    m_reply->disconnect(this);
    emit finished();
}

void BoundedReply::limitReadAhead()
{
    if (m_reply && !m_reply->isFinished())
        m_reply->setReadBufferSize(qMin(readAheadBytes, qMax<qint64>(1, m_limits.maximumBytes)));
}

void BoundedReply::restartIdleTimer()
{
    Scheduler &scheduler = Scheduler::instance();
    scheduler.cancel(m_idleTimer);
    m_idleTimer = scheduler.scheduleOnce(m_limits.idleTimeoutSeconds, [this] { stop(timedOutDescription); }, this);
}

void BoundedReply::cancelTimers()
{
    Scheduler &scheduler = Scheduler::instance();
    scheduler.cancel(m_idleTimer);
    scheduler.cancel(m_deadlineTimer);
    m_idleTimer = 0;
    m_deadlineTimer = 0;
}
