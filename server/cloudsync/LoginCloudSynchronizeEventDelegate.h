#pragma once

// The login screen hears the end of the login synchronisation (on the main queue).
class LoginCloudSynchronizeEventDelegate
{
public:
    virtual ~LoginCloudSynchronizeEventDelegate() = default;
    virtual void loginCloudSynchronizeEventComplete(bool success) { (void)success; }
};
