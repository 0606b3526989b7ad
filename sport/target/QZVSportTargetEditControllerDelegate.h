#pragma once

#include <QtGlobal>

// Told the custom step target the user accepted, before the editor leaves.
class QZVSportTargetEditControllerDelegate
{
public:
    virtual ~QZVSportTargetEditControllerDelegate() = default;
    virtual void sportTargetEditComplete(qint64 sportTarget) { Q_UNUSED(sportTarget); }
};
