#pragma once

#include "platform/notifications/LocalNotification.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The fixed daily drink plan and everything a drink notification carries: the eight clock
// times with their texts in the running language, the action, launch image, sound, daily
// repeat and the userInfo that marks a drink notification, and the next fire date of each
// time. One shared instance, filled anew at every shareDrinkRemindInfo.
class QZVDrinkRemindInfo
{
public:
    // The plan's clock times ("HHmm") and the keys of their texts, in plan order.
    static const QStringList &planTimes();
    static const QStringList &planTextKeys();

    static QZVDrinkRemindInfo *shareDrinkRemindInfo();

    const QStringList &drinkNotifyTimeArray() const { return m_drinkNotifyTimeArray; }
    const QList<double> &fireDates() const { return m_fireDates; }
    RepeatInterval repeatInterval() const { return m_repeatInterval; }
    const QStringList &alertBodies() const { return m_alertBodies; }
    const QString &alertAction() const { return m_alertAction; }
    const QString &alertLaunchImage() const { return m_alertLaunchImage; }
    const QString &soundName() const { return m_soundName; }
    // A QZVDrinkReminderUserInfo: the drink kind and the language the texts were made in.
    const QVariantMap &userInfo() const { return m_userInfo; }

    void localDataLoad();
    void loadFireDates();
    // A local "yyyyMMddHHmm" text as a time stamp; none when it does not parse.
    static std::optional<double> dateFromeDateString(const QString &text);
    // The date moved forward by the local time zone's offset from GMT at that date.
    static double getDateByPlus8HourForChinaLocalDate(double date);

private:
    QZVDrinkRemindInfo() = default;

    QStringList m_drinkNotifyTimeArray;
    QList<double> m_fireDates;
    RepeatInterval m_repeatInterval = RepeatInterval::Day;
    QStringList m_alertBodies;
    QString m_alertAction;
    QString m_alertLaunchImage;
    QString m_soundName;
    QVariantMap m_userInfo;
};
