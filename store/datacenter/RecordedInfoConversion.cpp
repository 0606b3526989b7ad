/*
 * Converts between the in-memory record and the stored entity. The writer turns time stamps into a
 * day text and start and end clock texts, and keeps the duration as a decimal text. The readers
 * turn those texts back into time stamps through one shared builder: they place the start on
 * today's clock, take the day beginning as given, and read distance and calories in single
 * precision. The one-argument reader works out today's 00:00 and the day beginning on each call.
 * The three-argument reader takes both from the caller, so a list can read them once.
 */
#include "RecordedInfoConversion.h"

#include "platform/CheckedNumber.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalDayClock.h"

#include <cmath>

namespace RecordedInfoConversion {

void writeRecordToEntity(const QZVMainPageRecordedInfo &record, RecordedInfoEntity &entity)
{
    entity.setInfoKey(record.infoKey);
    entity.setInfoType(record.infoType);
    entity.setBmi(record.BMI);
    entity.setCalorie(record.calorie);
    entity.setComplete(record.complete);
    entity.setDataSource(record.dataSource);
    entity.setDistance(record.distance);
    entity.setFeeling(record.feeling);
    entity.setImageCloud(record.imgCloud);
    entity.setImageUrl(record.imgUrl);
    entity.setSportType(record.sportType);
    entity.setStatistics(record.statistics);
    entity.setStepCount(record.stepCount);
    entity.setWeight(record.weight);
    entity.setTimeStart(BOTimeStampAssistor::getHourStringWithTimeStamp(double(record.timeStart)));
    entity.setTimeDuration(QString::number(record.timeDuration));
    entity.setTimeDate(BOTimeStampAssistor::getDateStringWithTimeStamp(double(record.timeDate)));
    // The end is the start plus 60 × duration, so the duration counts minutes here: a start at
    // 08:00 with duration 30 gives an end text for 08:30.
    entity.setTimeEnd(BOTimeStampAssistor::getHourStringWithTimeStamp(double(record.timeStart)
                                                                      + 60.0 * double(record.timeDuration)));
    entity.setInfoStatusFlag(record.infoStatusFlag);
}

namespace {

QZVMainPageRecordedInfo recordWithTimes(const RecordedInfoEntity &entity, double timeStart, double dayBeginning)
{
    QZVMainPageRecordedInfo record;
    record.infoKey = entity.infoKey();
    record.infoType = entity.infoType();
    record.timeStart = qint64(timeStart);
    record.timeDuration = entity.timeDuration().toLongLong();
    // The day beginning is truncated to whole seconds, like the start above.
    record.timeDate = qint64(dayBeginning);
    record.stepCount = entity.stepCount();
    record.distance = singlePrecision(entity.distance());
    record.calorie = singlePrecision(entity.calorie());
    record.BMI = entity.bmi();
    // Read in single precision, as the phone reads it; near the top of the range the float
    // rounds beyond it.
    record.complete = CheckedNumber::toInteger(double(float(entity.complete())), "complete").value_or(0);
    record.feeling = entity.feeling();
    record.imgCloud = entity.imageCloud();
    record.imgUrl = entity.imageUrl();
    record.sportType = entity.sportType();
    record.weight = entity.weight();
    record.statistics = entity.statistics();
    record.dataSource = entity.dataSource();
    record.infoStatusFlag = entity.infoStatusFlag();
    return record;
}

} // namespace

// Each call reads today's 00:00 and converts the day text on its own, which costs two conversions
// per record in a list.
QZVMainPageRecordedInfo recordFromEntity(const RecordedInfoEntity &entity)
{
    return recordWithTimes(entity,
                           BOTimeStampAssistor::getTimeStampWithHourString(
                               entity.timeStart(), BOTimeStampAssistor::timeStampOfDayBeginningForToday()),
                           BOTimeStampAssistor::getTimeStampWithDateString(entity.timeDate()));
}

// The start text is placed on the caller's clock for today, and the day beginning is used as
// given, so a caller reading many records of one day converts the day text once.
QZVMainPageRecordedInfo recordFromEntity(const RecordedInfoEntity &entity, const LocalDayClock &today, double dayBeginning)
{
    return recordWithTimes(entity, BOTimeStampAssistor::getTimeStampWithHourString(entity.timeStart(), today), dayBeginning);
}

} // namespace RecordedInfoConversion
