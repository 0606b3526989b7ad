#pragma once

#include <QString>

// Told by the phone sign-up screen when an account has been made: the phone number it was
// made for and the password as typed, so the login screen can log in with them.
class QZVEnrollViewControllerDelegate
{
public:
    virtual ~QZVEnrollViewControllerDelegate() = default;
    virtual void enrollSucceed(const QString &account, const QString &password)
    {
        (void)account;
        (void)password;
    }
};
