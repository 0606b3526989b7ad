/*
 * Builds a new sleep record under a fresh key from the data center, with both its day and start
 * set to start and the given duration, feeling text and sportType.
 */
#include "SleepRecord.h"

#include "store/datacenter/QZVDataCenter.h"
#include "store/model/QZVRecordEnumerations.h"

namespace SleepRecord {

QZVMainPageRecordedInfo night(qint64 start, qint64 minutes, const QString &feeling, qint64 sportType)
{
    QZVMainPageRecordedInfo record;
    record.infoKey = QZVDataCenter::defaultCenter()->infoKeyCreate();
    record.infoType = QZVRecordTypeSleep;
    record.timeDate = start;
    record.timeStart = start;
    record.timeDuration = minutes;
    record.feeling = feeling;
    record.sportType = sportType;
    return record;
}

} // namespace SleepRecord
