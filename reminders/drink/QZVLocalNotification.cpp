/*
 * Schedules, cancels and refreshes the drink reminders through the application's local
 * notifications. Scheduling makes one notification per pair of fire date and body, all sharing
 * repeat, action, launch image, sound and user info. The plan's values come from the shared
 * QZVDrinkRemindInfo, and scheduleDrinkPlan cancels the scheduled drink notifications before
 * adding new ones, so repeated calls don't pile up copies.
 */
#include "QZVLocalNotification.h"

#include "QZVDrinkRemindInfo.h"

#include "platform/app/Application.h"
#include "shell/app/QZVLocalNotificationRemindType.h"
#include "store/helpers/BOAssistor.h"

namespace {

bool isDrinkNotification(const LocalNotification &notification)
{
    // A notification counts as a drink one only when its user info's type entry equals the drink
    // type; one without that entry is left alone.
    return notification.userInfo.value(QZVLocalNotificationRemindType::key).toString() ==
           QZVLocalNotificationRemindType::drinkRemindLocalNotification;
}

} // namespace

void QZVLocalNotification::scheduleLocalNotificationsWithFireDates(const QList<double> &fireDates,
                                                                   RepeatInterval repeatInterval,
                                                                   const QStringList &alertBodies,
                                                                   const QString &alertAction,
                                                                   const QString &alertLaunchImage,
                                                                   const QString &soundName, const QVariantMap &userInfo)
{
    // Stops at the shorter list, so extra dates or bodies are dropped: 8 dates with 7 bodies give
    // 7 notifications.
    for (qsizetype index = 0; index < fireDates.size() && index < alertBodies.size(); ++index) {
        LocalNotification notification;
        notification.fireDate = fireDates.at(index);
        notification.repeatInterval = repeatInterval;
        notification.alertBody = alertBodies.at(index);
        notification.alertAction = alertAction;
        notification.alertLaunchImage = alertLaunchImage;
        notification.soundName = soundName;
        notification.userInfo = userInfo;
        notification.applicationIconBadgeNumber = 1;
        Application::sharedApplication()->scheduleLocalNotification(notification);
    }
}

void QZVLocalNotification::cancelLocalNotifications(const QVariantMap &)
{
    Application *application = Application::sharedApplication();
    // Walks the scheduled list and cancels each drink notification; notifications of other kinds
    // are kept.
    for (const LocalNotification &notification : application->scheduledLocalNotifications())
        if (isDrinkNotification(notification))
            application->cancelLocalNotification(notification);
}

void QZVLocalNotification::modifyNotificationsWhenLanguageChange()
{
    const QString language = BOAssistor::languageEnvironment();
    // Only the first drink notification found is checked, and the loop returns either way. With no
    // drink notification scheduled nothing is made, so reminders that were switched off stay off.
    for (const LocalNotification &notification : Application::sharedApplication()->scheduledLocalNotifications()) {
        if (!isDrinkNotification(notification))
            continue;
        if (notification.userInfo.value(QZVLocalNotificationRemindType::localeKey).toString() != language)
            scheduleDrinkPlan();
        return;
    }
}

void QZVLocalNotification::scheduleDrinkPlan()
{
    const QZVDrinkRemindInfo *info = QZVDrinkRemindInfo::shareDrinkRemindInfo();
    cancelLocalNotifications(info->userInfo());
    scheduleLocalNotificationsWithFireDates(info->fireDates(), info->repeatInterval(), info->alertBodies(),
                                            info->alertAction(), info->alertLaunchImage(), info->soundName(),
                                            info->userInfo());
}
