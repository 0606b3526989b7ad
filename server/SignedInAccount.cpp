#include "SignedInAccount.h"

#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace {

QString savedUserID()
{
    const QVariantMap profile = UserDefaults::standard().dictionaryForKey(QStringLiteral("userInfoDicKey"));
    return profile.value(QStringLiteral("userIDKey")).toString();
}

} // namespace

namespace SignedInAccount {

QString userID()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        return savedUserID();
    QString id;
    QMetaObject::invokeMethod(application, [&id] { id = savedUserID(); }, Qt::BlockingQueuedConnection);
    return id;
}

} // namespace SignedInAccount
