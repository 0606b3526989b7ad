/*
 * Keeps the scheduled notifications in one list, stores that list in the user defaults and gives
 * each entry a one-shot scheduler task keyed by its identifier. Scheduling, cancelling, firing and
 * a load that had to repair entries each rewrite the whole stored array through save(). A task
 * carries only an identifier, so fire() looks the notification up again; it then drops the entry
 * or gives it a new date, re-arms it, saves, and hands a copy to the desktop and the receiver. A
 * clock jump replaces every task with one computed from the new time.
 */
#include "LocalNotificationCenter.h"

#include "platform/CheckedNumber.h"
#include "platform/Clock.h"
#include "platform/Singletons.h"
#include "platform/UserDefaults.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QGuiApplication>

#include <set>

namespace {
// Keys in the user defaults: the array of notification maps, and the registered permission types.
const QString scheduledKey = QStringLiteral("LocalNotificationsScheduled");
const QString typesKey = QStringLiteral("LocalNotificationTypes");
} // namespace

LocalNotificationCenter *LocalNotificationCenter::instance()
{
    return SingletonHolder<LocalNotificationCenter>::instance();
}

LocalNotificationCenter::LocalNotificationCenter()
{
    // The variable replaces the default of all three types only when CheckedNumber accepts it
    // between TypeNone and all three types (0 to 7); otherwise the default stays.
    if (qEnvironmentVariableIsSet("QZV_NOTIFICATION_TYPES")) {
        const std::optional<qint64> types = CheckedNumber::toInteger(
            qEnvironmentVariable("QZV_NOTIFICATION_TYPES"), "QZV_NOTIFICATION_TYPES", TypeNone,
            TypeBadge | TypeSound | TypeAlert);
        if (types)
            m_permittedTypes = *types;
    }
    load();
    connect(&Scheduler::instance(), &Scheduler::clockJumped, this, &LocalNotificationCenter::rearmAll);
}

LocalNotificationCenter::~LocalNotificationCenter()
{
    for (const auto &[identifier, task] : m_tasks)
        Scheduler::instance().cancel(task);
}

QList<LocalNotification> LocalNotificationCenter::scheduledLocalNotifications() const
{
    return m_scheduled;
}

LocalNotification LocalNotificationCenter::scheduleLocalNotification(LocalNotification notification)
{
    // A refused date comes back with identifier 0, which no scheduled notification has, since
    // identifiers start at 1.
    if (!LocalNotification::isReadableFireDate(notification.fireDate)) {
        qWarning("LocalNotificationCenter: a notification with the fire date %g is not scheduled", notification.fireDate);
        notification.identifier = 0;
        return notification;
    }
    notification.identifier = m_nextIdentifier++;
    // A repeating notification whose first date has passed fires at its next date to come.
    if (notification.fireDate < Clock::now())
        notification.fireDate = LocalNotification::firstFireDateAfter(notification.fireDate, notification.repeatInterval, Clock::now());
    // A one-time notification already past keeps its date, because firstFireDateAfter returns the
    // date unchanged when it does not repeat, so it is armed with a delay of 0.
    m_scheduled.append(notification);
    arm(notification);
    save();
    return notification;
}

void LocalNotificationCenter::cancelLocalNotification(const LocalNotification &notification)
{
    // Matching is by identifier alone; an unknown or 0 identifier changes nothing and saves
    // nothing.
    const int index = indexOf(notification.identifier);
    if (index < 0)
        return;
    m_scheduled.removeAt(index);
    if (auto it = m_tasks.find(notification.identifier); it != m_tasks.end()) {
        Scheduler::instance().cancel(it->second);
        m_tasks.erase(it);
    }
    save();
}

void LocalNotificationCenter::cancelAllLocalNotifications()
{
    for (const auto &[identifier, task] : m_tasks)
        Scheduler::instance().cancel(task);
    m_tasks.clear();
    m_scheduled.clear();
    save();
}

qint64 LocalNotificationCenter::currentUserNotificationTypes() const
{
    // Registered types are masked by the permitted ones: registered 7 with permitted 5 (badge and
    // alert) gives 5.
    return UserDefaults::standard().integerForKey(typesKey) & m_permittedTypes;
}

void LocalNotificationCenter::registerUserNotificationTypes(qint64 types)
{
    // Stored unmasked, so a later change of the permitted types takes effect at the next read.
    UserDefaults::standard().setInteger(types, typesKey);
    UserDefaults::standard().synchronize();
}

void LocalNotificationCenter::load()
{
    const double now = Clock::now();
    bool changed = false;
    // Entries without a usable identifier wait here until every stored identifier has been seen,
    // so the numbers they get cannot clash with a later entry.
    QList<LocalNotification> needIdentifier;
    std::set<quint64> identifiers;
    for (const QVariant &entry : UserDefaults::standard().arrayForKey(scheduledKey)) {
        if (entry.typeId() != QMetaType::QVariantMap) {
            qWarning("LocalNotificationCenter: dropped a scheduled notification that is not a dictionary");
            changed = true;
            continue;
        }
        std::optional<LocalNotification> notification = LocalNotification::fromMap(entry.toMap());
        if (!notification) {
            changed = true;
            continue;
        }
        // A repeating one moves to its first date after now; a one-time one is dropped.
        if (notification->fireDate <= now) {
            // Delivered outside the application while it was not running.
            changed = true;
            if (notification->repeatInterval == RepeatInterval::None)
                continue;
            notification->fireDate = LocalNotification::firstFireDateAfter(notification->fireDate, notification->repeatInterval, now);
        }
        // A duplicate keeps its first occurrence: stored identifiers 3, 0, 3, 5 keep 3 and 5,
        // leave the counter at 6, and the 0 and the second 3 become 6 and 7, listed after the
        // others.
        if (notification->identifier == 0 || !identifiers.insert(notification->identifier).second) {
            needIdentifier << *notification;
            changed = true;
            continue;
        }
        m_nextIdentifier = std::max(m_nextIdentifier, notification->identifier + 1);
        m_scheduled.append(*notification);
    }
    for (LocalNotification &notification : needIdentifier) {
        notification.identifier = m_nextIdentifier++;
        m_scheduled.append(notification);
    }
    for (const LocalNotification &notification : std::as_const(m_scheduled))
        arm(notification);
    // The store is rewritten only when an entry was dropped, given a new date or renumbered.
    if (changed)
        save();
}

void LocalNotificationCenter::save()
{
    QVariantList list;
    for (const LocalNotification &notification : std::as_const(m_scheduled))
        list.append(notification.toMap());
    UserDefaults::standard().setObject(list, scheduledKey);
    UserDefaults::standard().synchronize();
}

void LocalNotificationCenter::rearmAll()
{
    // The old delays were measured against the old clock, so every task is replaced by one
    // computed from the present.
    for (const auto &[identifier, task] : m_tasks)
        Scheduler::instance().cancel(task);
    m_tasks.clear();
    // One that fell due meanwhile fires once now, and a repeating one then goes on from now.
    for (const LocalNotification &notification : std::as_const(m_scheduled))
        arm(notification);
}

void LocalNotificationCenter::arm(const LocalNotification &notification)
{
    const quint64 identifier = notification.identifier;
    // A date already past gives a delay of 0, not a negative one.
    const double delay = std::max(0.0, notification.fireDate - Clock::now());
    // Only the identifier is captured, so the task sees the list as it is when it runs; assigning
    // replaces any entry held for the same identifier.
    m_tasks[identifier] = Scheduler::instance().scheduleOnce(delay, [this, identifier] { fire(identifier); }, this);
}

void LocalNotificationCenter::fire(quint64 identifier)
{
    // The task has run, so its entry goes first; a notification cancelled meanwhile ends here.
    m_tasks.erase(identifier);
    const int index = indexOf(identifier);
    if (index < 0)
        return;
    // A copy, because removeAt or the new date would change the entry in the list.
    const LocalNotification fired = m_scheduled.at(index);
    // Taking the later of the fire date and now means the date just fired is never chosen again:
    // an hourly one due at 10:00 that runs at 12:30 next fires at 13:00.
    if (fired.repeatInterval == RepeatInterval::None) {
        m_scheduled.removeAt(index);
    } else {
        // After a late delivery (the machine slept) the dates missed meanwhile are skipped.
        m_scheduled[index].fireDate = LocalNotification::firstFireDateAfter(fired.fireDate, fired.repeatInterval,
                                                                            std::max(fired.fireDate, Clock::now()));
        arm(m_scheduled.at(index));
    }
    // Saved before anyone is told, so the receiver sees the updated list and may schedule or
    // cancel from inside its call.
    save();
    showOnDesktop(fired);
    if (m_receiver)
        m_receiver(fired);
}

void LocalNotificationCenter::showOnDesktop(const LocalNotification &notification)
{
    // Nothing is shown on the offscreen platform or for an empty body; the receiver is still
    // called.
    if (QGuiApplication::platformName() == QLatin1String("offscreen") || notification.alertBody.isEmpty())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Notify arguments: application name, 0 to replace no earlier notification, no icon, the
    // display name as summary, the body, no actions, no hints, and -1 for the server's default
    // timeout.
    message << QGuiApplication::applicationDisplayName() << quint32(0) << QString() << QGuiApplication::applicationDisplayName()
            << notification.alertBody << QStringList() << QVariantMap() << qint32(-1);
    // The reply is not awaited.
    bus.asyncCall(message);
}

int LocalNotificationCenter::indexOf(quint64 identifier) const
{
    for (int i = 0; i < m_scheduled.size(); ++i)
        if (m_scheduled.at(i).identifier == identifier)
            return i;
    return -1;
}
