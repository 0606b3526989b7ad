/*
 * Drives the application's state from events of the watched window: activation makes it active,
 * losing activation without being minimised makes it inactive, and minimising sends it to the
 * background. Each change calls the delegate first and emits the matching signal after. Local
 * notifications reach it through the receiver that setDelegate installs on the notification
 * center. When the application is not active, a notification also sets the badge and plays its
 * sound before the delegate hears of it. The screen-saver inhibitor and the time-change watcher
 * are made on first need, as children.
 */
#include "Application.h"

#include "platform/Singletons.h"
#include "platform/app/ApplicationDelegate.h"
#include "platform/app/ScreenSaverInhibitor.h"
#include "platform/app/TimeChangeWatcher.h"
#include "platform/Resources.h"
#include "platform/notifications/LocalNotificationCenter.h"
#include "platform/sound/SoundPlayer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QMetaMethod>
#include <QFileInfo>
#include <QWidget>

Application *Application::sharedApplication()
{
    return SingletonHolder<Application>::instance();
}

Application::Application()
    : m_urlOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    // Without a QCoreApplication there is no aboutToQuit to follow, so terminate then runs only
    // when called directly.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &Application::terminate);
}

Application::~Application()
{
    // Touches the notification center only if one already exists; the empty receiver keeps later
    // deliveries from reaching this object once it is gone.
    if (LocalNotificationCenter *center = SingletonHolder<LocalNotificationCenter>::exists()
                                              ? LocalNotificationCenter::instance()
                                              : nullptr)
        center->setReceiver({});
}

void Application::setDelegate(ApplicationDelegate *delegate)
{
    m_delegate = delegate;
    // The receiver captures this, so it has to be cleared before the application goes away, as the
    // destructor does. It is installed even for a null delegate, so deliveries still set the badge
    // and play sounds.
    LocalNotificationCenter::instance()->setReceiver([this](const LocalNotification &n) { deliver(n); });
}

void Application::setIdleTimerDisabled(bool disabled)
{
    m_idleTimerDisabled = disabled;
    // The inhibitor is made on first use and owned as a child; it ignores a request for the state
    // it already wants.
    if (!m_screenSaverInhibitor)
        m_screenSaverInhibitor = new ScreenSaverInhibitor(this);
    m_screenSaverInhibitor->setInhibited(disabled);
}

void Application::connectNotify(const QMetaMethod &signal)
{
    if (signal != QMetaMethod::fromSignal(&Application::significantTimeChange) || m_timeChangeWatcher)
        return;
    m_timeChangeWatcher = new TimeChangeWatcher(this);
    connect(m_timeChangeWatcher, &TimeChangeWatcher::significantTimeChange, this, &Application::significantTimeChange);
    m_timeChangeWatcher->start();
}

bool Application::launch(const QVariantMap &launchOptions)
{
    m_state = State::Inactive;
    return m_delegate ? m_delegate->didFinishLaunchingWithOptions(launchOptions) : true;
}

void Application::watchWindow(QWidget *window)
{
    // Taking the filter off the previous window keeps its events from changing the state once
    // another window is watched.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
}

bool Application::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::WindowActivate:
            becomeActive();
            break;
        case QEvent::WindowDeactivate:
            // A window being minimised also loses activation; that case is left to
            // WindowStateChange, which goes straight to the background.
            if (!m_window->isMinimized())
                resignActive();
            break;
        case QEvent::WindowStateChange:
            if (m_window->isMinimized())
                enterBackground();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void Application::becomeActive()
{
    // Once terminated, a later activation is ignored. A return from the background tells the
    // delegate of the foreground before it becomes active.
    if (m_state == State::Active || m_terminated)
        return;
    if (m_state == State::Background && m_delegate)
        m_delegate->applicationWillEnterForeground();
    m_state = State::Active;
    if (m_delegate)
        m_delegate->applicationDidBecomeActive();
    emit didBecomeActive();
}

void Application::resignActive()
{
    // Only an active application resigns, so a second call, or a call from the background, does
    // nothing.
    if (m_state != State::Active)
        return;
    m_state = State::Inactive;
    if (m_delegate)
        m_delegate->applicationWillResignActive();
    emit willResignActive();
}

void Application::enterBackground()
{
    if (m_state == State::Background)
        return;
    // From active this passes through inactive first, so the delegate sees
    // applicationWillResignActive before applicationDidEnterBackground; from inactive,
    // resignActive does nothing.
    resignActive();
    m_state = State::Background;
    if (m_delegate)
        m_delegate->applicationDidEnterBackground();
    emit didEnterBackground();
}

void Application::terminate()
{
    // Both aboutToQuit and a direct call may arrive, so the delegate and the signal are told only
    // once.
    if (m_terminated)
        return;
    m_terminated = true;
    if (m_delegate)
        m_delegate->applicationWillTerminate();
    emit willTerminate();
}

bool Application::openURLFromApplication(const QUrl &url, const QString &sourceApplication)
{
    return m_delegate && m_delegate->openURL(url, sourceApplication, QVariant());
}

bool Application::canOpenURL(const QUrl &url) const
{
    // Only valid http and https URLs are accepted; any other scheme is refused before the opener
    // is asked.
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

bool Application::openURL(const QUrl &url)
{
    // With the opener cleared, every URL fails to open.
    return canOpenURL(url) && m_urlOpener && m_urlOpener(url);
}

void Application::scheduleLocalNotification(const LocalNotification &notification)
{
    LocalNotificationCenter::instance()->scheduleLocalNotification(notification);
}

void Application::cancelLocalNotification(const LocalNotification &notification)
{
    LocalNotificationCenter::instance()->cancelLocalNotification(notification);
}

void Application::cancelAllLocalNotifications()
{
    LocalNotificationCenter::instance()->cancelAllLocalNotifications();
}

QList<LocalNotification> Application::scheduledLocalNotifications() const
{
    return LocalNotificationCenter::instance()->scheduledLocalNotifications();
}

void Application::deliver(const LocalNotification &notification)
{
    // Presentation comes first and happens only while not active; the delegate is told in either
    // case.
    if (m_state != State::Active)
        presentOutside(notification);
    if (m_delegate)
        m_delegate->didReceiveLocalNotification(notification);
}

void Application::presentOutside(const LocalNotification &notification)
{
    // Badge and sound are each gated on their own bit of the permitted types, so a notification
    // may set the badge yet stay silent.
    const qint64 permitted = LocalNotificationCenter::instance()->currentUserNotificationTypes();
    // A badge number of 0 leaves the badge as it is, as on the phone.
    if ((permitted & LocalNotificationCenter::TypeBadge) && notification.applicationIconBadgeNumber != 0)
        m_badgeNumber = notification.applicationIconBadgeNumber;
    if (!(permitted & LocalNotificationCenter::TypeSound) || notification.soundName.isEmpty())
        return;
    // The sound file is looked up under sounds/ in the resources by the notification's sound name.
    const QString path = Resources::path(QStringLiteral("sounds/") + notification.soundName);
    if (!QFileInfo::exists(path)) {
        qWarning("Notification sound %s is not in the package", qPrintable(notification.soundName));
        return;
    }
    // A new notification's sound takes the place of one still playing.
    m_notificationSound = std::make_unique<SoundPlayer>(path);
    m_notificationSound->play();
}
