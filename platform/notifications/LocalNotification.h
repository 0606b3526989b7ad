#pragma once

#include <QString>
#include <QVariantMap>

// How often a local notification repeats (the phone's calendar unit numbers).
enum class RepeatInterval : qint64 {
    None = 0,
    Year = 4,
    Month = 8,
    Day = 16,
    Hour = 32,
    Minute = 64,
    Week = 8192,
};

// One local notification, as scheduled by the application: when it fires, how it repeats,
// what it shows and what it carries back to the application.
struct LocalNotification
{
    double fireDate = 0; // seconds since 1970
    RepeatInterval repeatInterval = RepeatInterval::None;
    QString alertBody;
    QString alertAction;
    QString alertLaunchImage;
    QString soundName;
    QVariantMap userInfo;
    qint64 applicationIconBadgeNumber = 0;
    // Given by the scheduler; identifies the notification among those scheduled.
    quint64 identifier = 0;

    QVariantMap toMap() const;
    static LocalNotification fromMap(const QVariantMap &map);
    // The next fire date after `fireDate` for a repeating notification (local wall clock).
    static double nextFireDate(double fireDate, RepeatInterval interval);
};
