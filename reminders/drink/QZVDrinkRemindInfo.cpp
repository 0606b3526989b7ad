/*
 * Fills the one shared drink notification record: each shareDrinkRemindInfo reloads the plan
 * times, the texts in the running language, the fixed action, image, sound and userInfo, and then
 * the fire dates. loadFireDates puts each time on today when it is still ahead of the current
 * clock, and on the next calendar day otherwise. The two static helpers turn a local text into a
 * time stamp and shift a date by the zone's offset.
 */
#include "QZVDrinkRemindInfo.h"

#include "platform/Localization.h"
#include "shell/app/QZVLocalNotificationRemindType.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/DatePattern.h"
#include "store/helpers/LocalCalendar.h"

#include <cmath>

namespace {

constexpr qsizetype dayTextLength = 8; // "yyyyMMdd"
constexpr qsizetype clockTextStart = 8; // "HHmm" after the day

} // namespace

const QStringList &QZVDrinkRemindInfo::planTimes()
{
    static const QStringList times{QStringLiteral("0700"), QStringLiteral("0840"), QStringLiteral("1000"),
                                   QStringLiteral("1130"), QStringLiteral("1430"), QStringLiteral("1600"),
                                   QStringLiteral("1800"), QStringLiteral("2200")};
    return times;
}

const QStringList &QZVDrinkRemindInfo::planTextKeys()
{
    static const QStringList keys = [] {
        QStringList list;
        // Eight keys, body1 to body8, one for each entry of planTimes.
        for (int index = 1; index <= 8; ++index)
            list.append(QStringLiteral("drink_notify_body%1").arg(index));
        return list;
    }();
    return keys;
}

QZVDrinkRemindInfo *QZVDrinkRemindInfo::shareDrinkRemindInfo()
{
    // Main thread only, as all its users; a function-local static is created once.
    static QZVDrinkRemindInfo shared;
    // Reloaded on every call, so the texts follow a language change and the fire dates follow the
    // current time.
    shared.localDataLoad();
    return &shared;
}

void QZVDrinkRemindInfo::localDataLoad()
{
    m_drinkNotifyTimeArray = planTimes();
    m_alertBodies.clear();
    for (const QString &key : planTextKeys())
        m_alertBodies.append(LocalizedString(key));
    m_repeatInterval = RepeatInterval::Day;
    m_alertAction = LocalizedString(QStringLiteral("drink_remind_alert_open"));
    m_alertLaunchImage = QStringLiteral("Default");
    m_soundName = QStringLiteral("waterSound.wav");
    m_userInfo = {
        {QZVLocalNotificationRemindType::key, QZVLocalNotificationRemindType::drinkRemindLocalNotification},
        {QZVLocalNotificationRemindType::localeKey, LocalizedString(QStringLiteral("app_language_locale"))},
    };
    // Last, because it reads the times set above.
    loadFireDates();
}

void QZVDrinkRemindInfo::loadFireDates()
{
    const double now = BOTimeStampAssistor::getCurrentTime();
    const QString nowText = BOTimeStampAssistor::timeStampToTimeHHString(now);
    const int clockNow = nowText.mid(clockTextStart, 4).toInt();
    // Tomorrow is the next calendar day, not 86400 s on: the day before a 23-hour day
    // would otherwise skip to the day after tomorrow in its last hour.
    const QString tomorrow = BOTimeStampAssistor::localStringWithTimeStamp(
        double(LocalCalendar::dayStartAddingDays(qint64(std::floor(now)), 1)));
    m_fireDates.clear();
    for (const QString &time : std::as_const(m_drinkNotifyTimeArray)) {
        // With the clock at 1015, 1130 stays today while 1000 moves to tomorrow; a time equal to
        // the clock also moves to tomorrow.
        const QString day = clockNow < time.toInt() ? nowText.left(dayTextLength) : tomorrow;
        // A text that does not parse is dropped, so fireDates can then be shorter than the times
        // and no longer line up with them by index.
        if (const std::optional<double> date = dateFromeDateString(day + time))
            m_fireDates.append(*date);
    }
}

std::optional<double> QZVDrinkRemindInfo::dateFromeDateString(const QString &text)
{
    const std::optional<LocalDateTime> local = DatePattern(QStringLiteral("yyyyMMddHHmm")).parse(text);
    if (!local)
        return std::nullopt;
    return double(LocalCalendar::timeStamp(*local));
}

double QZVDrinkRemindInfo::getDateByPlus8HourForChinaLocalDate(double date)
{
    // The zone's offset is looked up for the date floored to a whole number and added to the
    // unfloored date.
    return date + double(LocalCalendar::offsetFromUtc(qint64(std::floor(date))));
}
