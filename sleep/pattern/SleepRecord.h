#pragma once

#include "store/model/QZVMainPageRecordedInfo.h"

#include <QString>
#include <QtGlobal>

// A sleep record as the band protocols write it: a night of `minutes` from `start` on the
// start's day, with its slot text (sportType 0) or segment text (sportType 1) and a new key.
namespace SleepRecord {

QZVMainPageRecordedInfo night(qint64 start, qint64 minutes, const QString &feeling, qint64 sportType);

} // namespace SleepRecord
