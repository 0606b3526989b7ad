#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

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
    // A stored notification read back. The stored form comes from older versions, hand
    // edits and interrupted writes: one without a readable fire date or with a repeat
    // interval this version does not know is refused with a log line. A missing or
    // unreadable identifier is 0.
    static std::optional<LocalNotification> fromMap(const QVariantMap &map);

    // Fire dates are kept between the years 1 and 9999, where calendar arithmetic holds.
    static bool isReadableFireDate(double fireDate);

    // The next fire date after `fireDate` for a repeating notification (local wall clock).
    static double nextFireDate(double fireDate, RepeatInterval interval);
    // The first fire date of the series that starts at `fireDate` lying later than
    // `moment`, computed in one step however many dates lie between; `fireDate` itself
    // when it is already later, or when the notification does not repeat.
    static double firstFireDateAfter(double fireDate, RepeatInterval interval, double moment);
};
