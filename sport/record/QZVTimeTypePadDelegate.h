#pragma once

#include <QtGlobal>

// Receives the duration the user confirmed on the duration pad.
class QZVTimeTypePadDelegate
{
public:
    virtual ~QZVTimeTypePadDelegate() = default;
    virtual void selectedDurationHours(qint64 hours, qint64 minutes)
    {
        (void)hours;
        (void)minutes;
    }
};
