#pragma once

// The person centre hears the end of the logout synchronisation (on the main queue).
class LogoutCloudSynchronizeEventDelegate
{
public:
    virtual ~LogoutCloudSynchronizeEventDelegate() = default;
    virtual void logoutCloudSynchronizeEventComplete(bool success) { (void)success; }
};
