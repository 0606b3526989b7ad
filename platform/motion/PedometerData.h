#pragma once

#include <QtGlobal>

// One pedometer report: the steps taken from `startDate` (the date the updates were
// started from) until `endDate`, in seconds since 1970.
struct PedometerData {
    double startDate = 0;
    double endDate = 0;
    qint64 numberOfSteps = 0;
};
