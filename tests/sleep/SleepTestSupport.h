#pragma once

#include "sleep/pattern/SleepRecord.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/model/QZVMainPageRecordedInfo.h"
#include "support/TestWorld.h"

#include <QString>

// Sleep records as the band protocols store them: a start on a local day, a length in
// minutes and the night's text.
namespace SleepTestSupport {

inline QZVMainPageRecordedInfo night(qint64 start, qint64 minutes, const QString &feeling, qint64 sportType = 0)
{
    return SleepRecord::night(start, minutes, feeling, sportType);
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
    return night(start, seconds, feeling, sportType);
}

// The two summer-time change days of 2016 in Europe/Berlin.
struct ChangeDay {
    const char *name;
    int month, day;
};
inline const ChangeDay summerTimeChanges[] = {{"spring", 3, 27}, {"autumn", 10, 30}};

} // namespace SleepTestSupport
