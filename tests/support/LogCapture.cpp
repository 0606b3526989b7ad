/*
 * Copies Qt log messages into every live LogCapture at once. The constructor links the new capture
 * in front of the current one and installs handler; the destructor restores the replaced handler
 * and the outer capture, so captures must end in reverse order of creation. handler appends under
 * the mutex to each capture on the chain, then forwards to the handler the innermost capture
 * replaced.
 */
#include "LogCapture.h"

#include <QMutex>

namespace {
QMutex captureMutex;
LogCapture *current = nullptr;
} // namespace

LogCapture::LogCapture()
{
    QMutexLocker locker(&captureMutex);
    m_outer = current;
    current = this;
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    QMutexLocker locker(&captureMutex);
    qInstallMessageHandler(m_previous);
    current = m_outer;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QtMessageHandler previous = nullptr;
    {
        QMutexLocker locker(&captureMutex);
        for (LogCapture *capture = current; capture; capture = capture->m_outer)
            capture->m_lines << message;
        if (current)
            previous = current->m_previous;
    }
    // Forwarding happens after the lock is released, so the mutex covers only the chain and the
    // lists.
    if (previous)
        previous(type, context, message);
}

QStringList LogCapture::lines() const
{
    QMutexLocker locker(&captureMutex);
    return m_lines;
}

bool LogCapture::contains(const QString &text) const
{
    return count(text) > 0;
}

int LogCapture::count(const QString &text) const
{
    int n = 0;
    // lines() returns a copy taken under the lock, so the scan runs without holding it.
    for (const QString &line : lines())
        n += line.contains(text) ? 1 : 0;
    return n;
}

void LogCapture::clear()
{
    QMutexLocker locker(&captureMutex);
    m_lines.clear();
}
