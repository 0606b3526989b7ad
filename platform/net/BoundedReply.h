#pragma once

#include "platform/Scheduler.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QNetworkReply;
class QNetworkRequest;

// What one network read may take: so many bytes of body, so long a silence, so long in all.
struct ReplyLimits {
    qint64 maximumBytes = 4 * 1024 * 1024;
    double idleTimeoutSeconds = 30;
    double deadlineSeconds = 120;
};

// Reads one network reply for its owner and holds it to its limits, so that no server can
// hold a request open or fill the memory. The reply is cut short as soon as its announced
// length or the bytes received pass the byte limit (a chunked body announces nothing, and
// may never end), after a silence of the idle time-out, and at the deadline however busy the
// server keeps it. The network layer may hold only a small read buffer ahead of what was
// read, so the process holds little more than the limit. The owner hears the head, the
// body's pieces and the finish through the signals; `stopReason()` then tells whether the
// reply was cut short. A compressed body counts by its inflated bytes, read a piece at a
// time, so a small body that inflates far past the limit is cut short like a long one. The
// timers run on the scheduler, so tests drive them in virtual time; the reply belongs to the
// main thread.
class BoundedReply : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *tooLargeDescription = "The reply is too large.";
    static constexpr const char *timedOutDescription = "The request timed out.";

    // Readies a request whose reply this class will read: the inflated size of a compressed
    // body is bounded here. The network layer's own bound on it would fail the reply with an
    // error but leave it running until a time-out ends it, so it is left off.
    static void prepareRequest(QNetworkRequest &request);

    // Takes `reply` (it goes with this object) and starts the timers.
    BoundedReply(QNetworkReply *reply, const ReplyLimits &limits, QObject *parent = nullptr);
    ~BoundedReply() override;

    QNetworkReply *reply() const;
    qint64 receivedBytes() const { return m_received; }
    // Why the reply was cut short, or null.
    const char *stopReason() const { return m_stopReason; }

    // Cuts the reply short for the owner's reason (kept unless another came first); the
    // reply then finishes.
    void stop(const char *reason);
    // Aborts the reply and says nothing more.
    void cancel();

signals:
    // The reply's head arrived (or changed, as after a redirection).
    void headReceived();
    void dataReceived(const QByteArray &data);
    // The reply ended: answered, failed or cut short.
    void finished();

private:
    void limitReadAhead();
    void checkAnnouncedLength();
    void readAvailable();
    void finish();
    void restartIdleTimer();
    void cancelTimers();

    QPointer<QNetworkReply> m_reply;
    ReplyLimits m_limits;
    qint64 m_received = 0;
    const char *m_stopReason = nullptr;
    bool m_finished = false;
    Scheduler::TaskId m_idleTimer = 0;
    Scheduler::TaskId m_deadlineTimer = 0;
};
