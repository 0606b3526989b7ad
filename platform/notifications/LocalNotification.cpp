#include "LocalNotification.h"

#include <QDateTime>

QVariantMap LocalNotification::toMap() const
{
    return {
        {QStringLiteral("fireDate"), fireDate},
        {QStringLiteral("repeatInterval"), static_cast<qint64>(repeatInterval)},
        {QStringLiteral("alertBody"), alertBody},
        {QStringLiteral("alertAction"), alertAction},
        {QStringLiteral("alertLaunchImage"), alertLaunchImage},
        {QStringLiteral("soundName"), soundName},
        {QStringLiteral("userInfo"), userInfo},
        {QStringLiteral("applicationIconBadgeNumber"), applicationIconBadgeNumber},
        {QStringLiteral("identifier"), identifier},
    };
}

LocalNotification LocalNotification::fromMap(const QVariantMap &map)
{
    LocalNotification n;
    n.fireDate = map.value(QStringLiteral("fireDate")).toDouble();
    n.repeatInterval = static_cast<RepeatInterval>(map.value(QStringLiteral("repeatInterval")).toLongLong());
    n.alertBody = map.value(QStringLiteral("alertBody")).toString();
    n.alertAction = map.value(QStringLiteral("alertAction")).toString();
    n.alertLaunchImage = map.value(QStringLiteral("alertLaunchImage")).toString();
    n.soundName = map.value(QStringLiteral("soundName")).toString();
    n.userInfo = map.value(QStringLiteral("userInfo")).toMap();
    n.applicationIconBadgeNumber = map.value(QStringLiteral("applicationIconBadgeNumber")).toLongLong();
    n.identifier = map.value(QStringLiteral("identifier")).toULongLong();
    return n;
}

double LocalNotification::nextFireDate(double fireDate, RepeatInterval interval)
{
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(qint64(fireDate * 1000.0));
    QDateTime next;
    switch (interval) {
    case RepeatInterval::Year: next = date.addYears(1); break;
    case RepeatInterval::Month: next = date.addMonths(1); break;
    case RepeatInterval::Week: next = date.addDays(7); break;
    case RepeatInterval::Day: next = date.addDays(1); break;
    case RepeatInterval::Hour: next = date.addSecs(3600); break;
    case RepeatInterval::Minute: next = date.addSecs(60); break;
    case RepeatInterval::None: return fireDate;
    }
    return next.toMSecsSinceEpoch() / 1000.0;
}
