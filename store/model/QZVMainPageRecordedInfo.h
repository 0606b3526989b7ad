#pragma once

#include <QString>
#include <QtGlobal>

// One record in memory, as producers and screens pass it around. A new one has every number
// 0 and every text absent (null). Time stamps are seconds since 1970; only the day of
// `timeDate` and the time of day of `timeStart` survive a trip through the store.
struct QZVMainPageRecordedInfo {
    QString infoKey;
    qint64 infoType = 0;     // QZVRecordType
    qint64 timeStart = 0;    // time stamp of the start
    qint64 timeDate = 0;     // time stamp of any instant of the record's day
    qint64 timeDuration = 0; // minutes (seconds in the sleep list, see the data centre)
    qint64 stepCount = 0;
    double distance = 0;     // metres
    double calorie = 0;      // kilocalories
    QString weight;
    QString BMI;
    QString feeling;
    QString imgUrl;
    QString imgCloud;
    qint64 sportType = 0;
    qint64 complete = 0;
    qint64 statistics = 0;   // QZVRecordStatistics
    QString dataSource;
    qint64 infoStatusFlag = 0; // QZVRecordStatusFlag

    // Field by field, so a screen can tell a record it already shows from a changed one.
    bool operator==(const QZVMainPageRecordedInfo &other) const = default;
};
