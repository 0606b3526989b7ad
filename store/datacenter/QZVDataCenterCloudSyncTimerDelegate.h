#pragma once

// Receives the ticks of the data centre's cloud-synchronisation timer (every 600 s while an
// account is logged in).
class QZVDataCenterCloudSyncTimerDelegate
{
public:
    virtual ~QZVDataCenterCloudSyncTimerDelegate() = default;
    virtual void cloudSyncTimerAction() = 0;
};
