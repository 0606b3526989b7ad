#pragma once

#include "platform/notifications/LocalNotification.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

// Schedules and cancels the drink reminders as local notifications, and makes them anew
// when the language they were made in is no longer the user's. Holds no state.
class QZVLocalNotification
{
public:
    // One notification per fire date, with badge 1; earlier ones stay (callers cancel first).
    void scheduleLocalNotificationsWithFireDates(const QList<double> &fireDates, RepeatInterval repeatInterval,
                                                 const QStringList &alertBodies, const QString &alertAction,
                                                 const QString &alertLaunchImage, const QString &soundName,
                                                 const QVariantMap &userInfo);
    // Cancels every scheduled drink notification, picked by the drink kind alone; other
    // kinds stay.
    void cancelLocalNotifications(const QVariantMap &userInfo);
    // The launch-time language check: the first drink notification decides; when its
    // language differs from the user's, all eight are made anew from now.
    void modifyNotificationsWhenLanguageChange();
    // The eight drink notifications of the plan, made anew from now.
    void scheduleDrinkPlan();
};
