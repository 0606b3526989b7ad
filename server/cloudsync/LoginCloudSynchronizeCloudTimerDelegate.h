#pragma once

// Starts the periodic sync timer once a login synchronisation has ended (on the main
// queue, after the login screen has heard of it).
class LoginCloudSynchronizeCloudTimerDelegate
{
public:
    virtual ~LoginCloudSynchronizeCloudTimerDelegate() = default;
    virtual void loginCloudSynchronizeCloudTimerCreate(bool success) { (void)success; }
};
