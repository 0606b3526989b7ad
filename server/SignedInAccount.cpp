/*
 * Reads the signed-in account's id from the shared profile on the application's thread. When
 * called from another thread, it blocks until the main thread has done the read.
 */
#include "SignedInAccount.h"

#include "store/profile/QZVUserInfo.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace {

QString savedUserID()
{
    return QZVUserInfo::sharedUserInfo()->userID().toString();
}

} // namespace

namespace SignedInAccount {

QString userID()
{
    QCoreApplication *application = QCoreApplication::instance();
    // With no application object there is nothing to hop to, so the profile is read on the calling
    // thread.
    if (!application || QThread::currentThread() == application->thread())
        return savedUserID();
    QString id;
    QMetaObject::invokeMethod(application, [&id] { id = savedUserID(); }, Qt::BlockingQueuedConnection);
    return id;
}

} // namespace SignedInAccount
