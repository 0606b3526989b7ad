#pragma once

// Stops the periodic sync timer once a logout synchronisation has ended (on the main
// queue, after the person centre has heard of it).
class LogoutCloudSynchronizeCloudTimerDelegate
{
public:
    virtual ~LogoutCloudSynchronizeCloudTimerDelegate() = default;
    virtual void logoutCloudSynchronizeCloudTimerInvalidate(bool success) { (void)success; }
};
