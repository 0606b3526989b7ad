#pragma once

#include "store/model/QZVMainPageRecordedInfo.h"

#include <QList>
#include <QStringList>
#include <QtGlobal>

// The night shown on one day's page: the day's own sleep records, then those carried over
// from the day before, with one entry array per record and the day's figures. A record
// shows on the day it ends, except that one starting after 21:00 shows on the next day.
class SleepDay
{
public:
    // Loads the day starting at the local midnight `dateTimeStamp` from the store.
    static SleepDay load(qint64 dateTimeStamp);
    // Computes the figures of records already chosen.
    static SleepDay withRecords(qint64 dateTimeStamp, const QList<QZVMainPageRecordedInfo> &records);

    // Removes the later records that repeat an earlier one's start, text and duration (a
    // missing text never matches); the first of each group stays, the order is kept.
    static void deleteDuplicateRecordInfoInArray(QList<QZVMainPageRecordedInfo> &records);

    qint64 dateTimeStamp = 0;
    QList<QZVMainPageRecordedInfo> recordedInfos;
    QList<QStringList> barChartViewArr;
    qint64 timeDeepSecond = 0;
    qint64 timeTotalSecond = 0;
    double sleepEfficiency = 0;
};
