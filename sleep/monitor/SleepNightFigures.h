#pragma once

#include <QString>
#include <QtGlobal>

// What the night monitor works out of one night and its share card shows: the total in
// seconds, the duration texts, the times of falling asleep and waking up, and the date.
struct SleepNightFigures
{
    qint64 timeSleepTotalSecond = 0;
    QString timeSleepTotalText;
    QString timeSleepDeepText;
    QString timeSleepShallowText;
    QString timeSleepStart;
    QString timeSleepEnd;
    QString dateString;
};
