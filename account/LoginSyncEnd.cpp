/*
 * Drives the end of a login cloud sync through one process-wide instance. start locks cloud sync,
 * makes this object the file manager's login delegate and starts the new-account or
 * existing-account sync. When the manager reports completion, the profile is saved or logged out,
 * the lock is released, and the starting screen is told only if it still exists.
 */
#include "LoginSyncEnd.h"

#include "server/cloudsync/QZVFileResourceManager.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/profile/QZVUserInfo.h"

#include <QCoreApplication>

LoginSyncEnd *LoginSyncEnd::shared()
{
    // The QPointer lets a destroyed instance be rebuilt on the next call instead of returning a
    // dangling pointer.
    static QPointer<LoginSyncEnd> instance;
    if (!instance)
        instance = new LoginSyncEnd;
    // The parent is attached on a later call if the instance was created before the application
    // object existed.
    if (!instance->parent() && QCoreApplication::instance())
        instance->setParent(QCoreApplication::instance());
    return instance;
}

void LoginSyncEnd::start(QObject *screen, LoginCloudSynchronizeEventDelegate *screenDelegate, bool accountCreated)
{
    m_screen = screen;
    m_screenDelegate = screenDelegate;
    m_running = true;
    // The lock is set before the sync starts, and loginCloudSynchronizeEventComplete always clears
    // it, whatever the outcome.
    QZVDataCenter::defaultCenter()->setCloudSynchronizeLocked(true);
    QZVFileResourceManager *manager = QZVFileResourceManager::defaultManager();
    manager->setLoginDelegate(this);
    if (accountCreated)
        manager->cloudSynchronizeWhenNewAccountLogin();
    else
        manager->cloudSynchronizeWhenUserLogin();
}

void LoginSyncEnd::loginCloudSynchronizeEventComplete(bool success)
{
    // running becomes false before the profile work, so anything the screen checks during its
    // callback sees the sync as over.
    m_running = false;
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    if (success) {
        // Nothing changes; the profile's own value fixes run before it is kept.
        profile->setAttributes({});
        profile->saveUserInfo();
    } else {
        profile->logout();
    }
    // The lock is released before the screen is told, so the screen's own follow-up runs unlocked.
    QZVDataCenter::defaultCenter()->setCloudSynchronizeLocked(false);
    // m_screen guards the raw delegate pointer: when the screen object has gone, the QPointer is
    // null and the delegate is not called.
    if (m_screen && m_screenDelegate)
        m_screenDelegate->loginCloudSynchronizeEventComplete(success);
    // Both are cleared, so a later completion without a new start reaches no screen.
    m_screen = nullptr;
    m_screenDelegate = nullptr;
}
