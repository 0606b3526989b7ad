#pragma once

class QZVSportTypeInfo;

// Receives the kind tapped on the sport type pad.
class QZVSportTypePadDelegate
{
public:
    virtual ~QZVSportTypePadDelegate() = default;
    virtual void sportTypePadSelectedSportTypeInfo(const QZVSportTypeInfo &sport) { (void)sport; }
};
