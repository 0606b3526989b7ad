#pragma once

#include "store/datacenter/QZVDataCenter.h"
#include "store/model/QZVMainPageRecordedInfo.h"
#include "store/model/QZVRecordEnumerations.h"
#include "support/TestWorld.h"

#include <QString>

// Sleep records as the band protocols store them: a start on a local day, a length in
// minutes and the night's text.
namespace SleepTestSupport {

inline QZVMainPageRecordedInfo night(qint64 start, qint64 minutes, const QString &feeling, qint64 sportType = 0)
{
    static int sequence = 0;
    QZVMainPageRecordedInfo record;
    record.infoKey = QStringLiteral("sleep%1").arg(++sequence, 6, 10, QLatin1Char('0'));
    record.infoType = QZVRecordTypeSleep;
    record.timeDate = start;
    record.timeStart = start;
    record.timeDuration = minutes;
    record.feeling = feeling;
    record.sportType = sportType;
    return record;
}

// Stores the night; returns the record as written.
inline QZVMainPageRecordedInfo storeNight(qint64 start, qint64 minutes, const QString &feeling, qint64 sportType = 0)
{
    const QZVMainPageRecordedInfo record = night(start, minutes, feeling, sportType);
    QZVDataCenter::defaultCenter()->recordedInfoSave(&record);
    return record;
}

// A record as the day query delivers it: the duration in seconds.
inline QZVMainPageRecordedInfo queried(qint64 start, qint64 seconds, const QString &feeling, qint64 sportType = 0)
{
    QZVMainPageRecordedInfo record = night(start, seconds, feeling, sportType);
    return record;
}

} // namespace SleepTestSupport
