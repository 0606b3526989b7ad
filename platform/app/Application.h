#pragma once

#include "platform/notifications/LocalNotification.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

class ApplicationDelegate;
class QWidget;
class ScreenSaverInhibitor;
class TimeChangeWatcher;
class SoundPlayer;

// The phone's application object on a desktop: its state follows the main window (active
// while the window is active, inactive when another window has the focus, in the background
// while minimised), it hands life-cycle events, arriving local notifications and URLs opened
// by other applications to its delegate, and it keeps the badge number. It also reports
// significant time changes (a new local day, another time zone) and keeps the screen on
// while its idle timer is disabled. A notification that arrives while the application is not
// active is also presented as the phone's system would: it sets the badge to its number and
// plays its sound, as far as the user permits badges and sounds.
class Application : public QObject
{
    Q_OBJECT
public:
    enum class State { Active = 0, Inactive = 1, Background = 2 };
    static constexpr const char *launchOptionsLocalNotificationKey = "localNotification";

    static Application *sharedApplication();

    Application();
    ~Application() override;

    ApplicationDelegate *delegate() const { return m_delegate; }
    // Non-owning; notifications that fall due go to the delegate from now on.
    void setDelegate(ApplicationDelegate *delegate);

    State applicationState() const { return m_state; }
    qint64 applicationIconBadgeNumber() const { return m_badgeNumber; }
    void setApplicationIconBadgeNumber(qint64 number) { m_badgeNumber = number; }

    // Runs the delegate's launch callback; the application starts inactive and becomes
    // active with its window.
    bool launch(const QVariantMap &launchOptions = {});
    // Follows the window's activation, minimising and the end of the event loop.
    void watchWindow(QWidget *window);

    // State changes, as the platform reports them (the window watcher and tests call these).
    void becomeActive();
    void resignActive();
    void enterBackground();
    void terminate();

    // A URL opened by another application (a social app returning): to the delegate.
    bool openURLFromApplication(const QUrl &url, const QString &sourceApplication);

    // Opening a URL in its application (the web browser for https).
    bool canOpenURL(const QUrl &url) const;
    bool openURL(const QUrl &url);
    // Replaces the system's URL opener (tests record the URLs instead).
    void setURLOpener(std::function<bool(const QUrl &)> opener) { m_urlOpener = std::move(opener); }

    // Off: the screen neither dims nor locks (the desktop's screen saver is inhibited where
    // the desktop offers it). On by default.
    bool isIdleTimerDisabled() const { return m_idleTimerDisabled; }
    void setIdleTimerDisabled(bool disabled);

    // Shortcuts to the local notification scheduler.
    void scheduleLocalNotification(const LocalNotification &notification);
    void cancelLocalNotification(const LocalNotification &notification);
    void cancelAllLocalNotifications();
    QList<LocalNotification> scheduledLocalNotifications() const;

signals:
    // The platform's application-state notifications, sent after the delegate's callback,
    // for the few objects that follow the state themselves.
    void didBecomeActive();
    void willResignActive();
    void didEnterBackground();
    void willTerminate();
    // At each local midnight and after a change of the time zone; watched only while
    // something is connected.
    void significantTimeChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void connectNotify(const QMetaMethod &signal) override;

private:
    void deliver(const LocalNotification &notification);
    void presentOutside(const LocalNotification &notification);

    ApplicationDelegate *m_delegate = nullptr;
    State m_state = State::Inactive;
    qint64 m_badgeNumber = 0;
    bool m_terminated = false;
    QPointer<QWidget> m_window;
    std::function<bool(const QUrl &)> m_urlOpener;
    bool m_idleTimerDisabled = false;
    ScreenSaverInhibitor *m_screenSaverInhibitor = nullptr;
    TimeChangeWatcher *m_timeChangeWatcher = nullptr;
    std::unique_ptr<SoundPlayer> m_notificationSound;
};
