/*
 * Keeps the wanted inhibition in m_wanted and brings the session bus in line with it
 * asynchronously. Inhibit is sent once and the cookie in its reply is stored; UnInhibit hands that
 * cookie back. The reply may arrive after the wish has flipped, so the reply handler releases at
 * once when inhibition is no longer wanted.
 */
#include "ScreenSaverInhibitor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>

namespace {

QDBusMessage screenSaverCall(const QString &method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"), method);
}

bool busOffered()
{
    // The offscreen platform counts as having no bus, so no calls are sent there.
    return QGuiApplication::platformName() != QLatin1String("offscreen") && QDBusConnection::sessionBus().isConnected();
}

} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QObject *parent)
    : QObject(parent)
{
}

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    // Hands any cookie still held back to the bus before the object goes.
    m_wanted = false;
    release();
}

void ScreenSaverInhibitor::setInhibited(bool inhibited)
{
    if (inhibited == m_wanted)
        return;
    m_wanted = inhibited;
    if (inhibited)
        inhibit();
    else
        release();
}

void ScreenSaverInhibitor::inhibit()
{
    // One inhibition at a time: a call in flight or a cookie already held makes a second Inhibit
    // unnecessary.
    if (m_pending || m_cookie != 0)
        return;
    if (!busOffered()) {
        qInfo("Screen saver: no session bus, the screen may still dim");
        return;
    }
    QDBusMessage message = screenSaverCall(QStringLiteral("Inhibit"));
    message << QCoreApplication::applicationName() << QStringLiteral("The application keeps the screen on");
    m_pending = true;
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        m_pending = false;
        const QDBusPendingReply<quint32> reply = *call;
        if (reply.isError()) {
            qInfo("Screen saver: inhibition not offered (%s)", qPrintable(reply.error().message()));
            return;
        }
        m_cookie = reply.value();
        // Released while the call was on its way.
        if (!m_wanted)
            release();
    });
}

void ScreenSaverInhibitor::release()
{
    if (m_cookie == 0 || !busOffered())
        return;
    QDBusMessage message = screenSaverCall(QStringLiteral("UnInhibit"));
    message << m_cookie;
    // The cookie is cleared without waiting for the reply, so a later inhibit can ask afresh at
    // once.
    m_cookie = 0;
    QDBusConnection::sessionBus().asyncCall(message);
}
