#pragma once

#include <QtGlobal>

// A listener slot on the phone step counter. The counter never calls it: the GPS workout
// screen adopts it and calls it itself with the shared counter's count on its tick.
class QZVStepCountRecordDelegate
{
public:
    virtual ~QZVStepCountRecordDelegate() = default;
    virtual void stepCountRecordUpdated(quint64 stepCount) { (void)stepCount; }
};
