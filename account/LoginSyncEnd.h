#pragma once

#include "server/cloudsync/LoginCloudSynchronizeEventDelegate.h"

#include <QObject>
#include <QPointer>

// Ends a login sync whatever became of the screen that started it: it hears the sync's end,
// keeps the profile (logs it out on failure), clears the cloud-sync lock, and then tells the
// screen, when it is still there, so it can show the outcome.
class LoginSyncEnd : public QObject, public LoginCloudSynchronizeEventDelegate
{
    Q_OBJECT
public:
    static LoginSyncEnd *shared();

    // Sets the lock and starts the login sync; `screen` hears the end while it lives. For an
    // account the sign-in has just created the phone's records stay and go to the service;
    // otherwise the account's records replace them.
    void start(QObject *screen, LoginCloudSynchronizeEventDelegate *screenDelegate, bool accountCreated);
    bool running() const { return m_running; }

    void loginCloudSynchronizeEventComplete(bool success) override;

private:
    QPointer<QObject> m_screen;
    LoginCloudSynchronizeEventDelegate *m_screenDelegate = nullptr;
    bool m_running = false;
};
