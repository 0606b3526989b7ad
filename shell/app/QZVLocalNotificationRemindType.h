/*
 * Shared userInfo key names and values that tell the reminder notifications apart, so the code
 * that schedules them and the code that receives them match on identical strings.
 */
#pragma once

#include <QString>

// The kinds of reminder notification, by their userInfo "localNotificationRemindType".
namespace QZVLocalNotificationRemindType {
// The userInfo key whose value is one of the three kinds below; localeKey is a second key stored
// beside it.
inline const QString key = QStringLiteral("localNotificationRemindType");
inline const QString localeKey = QStringLiteral("localNotificationLocale");
inline const QString drinkRemindLocalNotification = QStringLiteral("drinkRemindLocalNotification");
inline const QString sedentaryRemindLocalNotification = QStringLiteral("sedentaryRemindLocalNotification");
inline const QString smartClock = QStringLiteral("smartClock");
} // namespace QZVLocalNotificationRemindType
