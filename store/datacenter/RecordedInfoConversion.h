#pragma once

#include "store/coredata/RecordedInfoEntity.h"
#include "store/model/QZVMainPageRecordedInfo.h"

class LocalDayClock;

// Moves a record between its two forms: the in-memory record that producers and screens
// use and the stored record.
namespace RecordedInfoConversion {

// Writes all 19 attributes of the stored record from the in-memory one: time stamps become
// the day key and time key, the duration a decimal text, and the end time is computed from
// start + duration (never taken from the in-memory record).
void writeRecordToEntity(const QZVMainPageRecordedInfo &record, RecordedInfoEntity &entity);

// Reads a stored record back: the day as 00:00 of the stored day, the start as the stored
// hour and minute on today's date, distance and calories at single precision.
QZVMainPageRecordedInfo recordFromEntity(const RecordedInfoEntity &entity);
// The same with today's clock and 00:00 of the record's day already worked out, for lists
// whose records share them.
QZVMainPageRecordedInfo recordFromEntity(const RecordedInfoEntity &entity, const LocalDayClock &today, double dayBeginning);

// A stored value read at single precision and widened again, as the store's readers do.
inline double singlePrecision(double value)
{
    return double(float(value));
}

} // namespace RecordedInfoConversion
