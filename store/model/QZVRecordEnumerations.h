#pragma once

#include <QtGlobal>

// The kind of a record (its `infoType`).
enum QZVRecordType : qint64 {
    QZVRecordTypeStepStatistics = 0, // a day's step total, of one source or of all sources
    QZVRecordTypeWeight = 1,
    QZVRecordTypeSport = 2,          // a band step segment (sportType 0) or a user-entered sport
    QZVRecordTypeFeeling = 3,        // a mood note
    QZVRecordTypeGPSSport = 5,       // a GPS workout or a phone-pedometer period
    QZVRecordTypeSleep = 6,          // a sleep segment from a band
};

// The day-total role of a record (its `statistics`).
enum QZVRecordStatistics : qint64 {
    QZVRecordStatisticsNone = 0,
    QZVRecordStatisticsAllSources = 1, // the day's total over all sources, no dataSource
    QZVRecordStatisticsSource = 2,     // one source's day total, named by its dataSource
};

// The cloud-synchronisation state of a record (its `infoStatusFlag`).
enum QZVRecordStatusFlag : qint64 {
    QZVRecordStatusFlagAdded = 0,   // created since the last synchronisation
    QZVRecordStatusFlagSynced = 1,  // as on the server
    QZVRecordStatusFlagUpdated = 2, // changed after it was synchronised
    QZVRecordStatusFlagDeleted = 3, // deleted after it was synchronised; kept until the next one
};
