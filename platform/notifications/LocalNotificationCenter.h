#pragma once

#include "platform/Scheduler.h"
#include "platform/notifications/LocalNotification.h"

#include <QList>
#include <QObject>

#include <functional>
#include <map>

// The phone's local notifications: the scheduled notifications are kept in the user
// defaults, so they are listed again after a restart, and each is armed on the scheduler
// while the application runs. When one falls due it is handed to the receiver (the
// application, which passes it to its delegate) and, where a desktop session bus exists,
// shown as a desktop notification. A repeating notification is re-armed for its first date
// after the present (one that fired late does not fire again for the dates it missed);
// a one-time notification leaves the list as it fires. A one-time notification that fell due
// while the application was not running is dropped at the next start, as the phone would
// have delivered it outside the application.
class LocalNotificationCenter : public QObject
{
    Q_OBJECT
public:
    // Permission types (the phone's numbers; combinable).
    enum Type : qint64 { TypeNone = 0, TypeBadge = 1, TypeSound = 2, TypeAlert = 4 };

    static LocalNotificationCenter *instance();

    LocalNotificationCenter();
    ~LocalNotificationCenter() override;

    // Scheduled notifications in scheduling order.
    QList<LocalNotification> scheduledLocalNotifications() const;
    // Returns the notification with its identifier.
    LocalNotification scheduleLocalNotification(LocalNotification notification);
    // Cancels the scheduled notification with the same identifier; others stay.
    void cancelLocalNotification(const LocalNotification &notification);
    void cancelAllLocalNotifications();

    // The types asked for and permitted by the user.
    qint64 currentUserNotificationTypes() const;
    void registerUserNotificationTypes(qint64 types);
    // What the user permits in the phone's settings: every type unless the environment
    // says otherwise (QZV_NOTIFICATION_TYPES, 0 to 7); tests set it.
    qint64 permittedNotificationTypes() const { return m_permittedTypes; }
    void setPermittedNotificationTypes(qint64 types) { m_permittedTypes = types; }

    // Who receives a notification as it falls due.
    void setReceiver(std::function<void(const LocalNotification &)> receiver) { m_receiver = std::move(receiver); }

private:
    void load();
    void save();
    void arm(const LocalNotification &notification);
    void rearmAll();
    void fire(quint64 identifier);
    void showOnDesktop(const LocalNotification &notification);
    int indexOf(quint64 identifier) const;

    QList<LocalNotification> m_scheduled;
    std::map<quint64, Scheduler::TaskId> m_tasks;
    quint64 m_nextIdentifier = 1;
    qint64 m_permittedTypes = TypeBadge | TypeSound | TypeAlert;
    std::function<void(const LocalNotification &)> m_receiver;
};
