// A login cloud sync in a process of its own, for the tests that kill it. It signs the
// account in, starts the login sync against the file service that QZV_FILE_SERVICE_URL
// names, and when the store's rewrite reaches the step named on the command line it prints
// "paused <step>" and waits to be killed. Otherwise it prints "ended yes" or "ended no"
// at the sync's end and exits. With --new-account it runs the login sync of an account the
// sign-in has just created, which keeps the phone's records and sends them.
//
//   CloudSyncKillChild --data-dir PATH [--new-account] ACCOUNT [STEP]

#include "platform/Environment.h"
#include "platform/UserDefaults.h"
#include "server/cloudsync/QZVFileResourceManager.h"
#include "server/cloudsync/RecordStoreRewrite.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

namespace {

class LoginEnd : public LoginCloudSynchronizeEventDelegate
{
public:
    void loginCloudSynchronizeEventComplete(bool success) override
    {
        std::printf("ended %s\n", success ? "yes" : "no");
        std::fflush(stdout);
        QCoreApplication::quit();
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = Environment::configureFromArguments(QCoreApplication::arguments());
    const bool newAccount = arguments.removeAll(QStringLiteral("--new-account")) > 0;
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: CloudSyncKillChild --data-dir PATH [--new-account] ACCOUNT [STEP]\n");
        return 2;
    }
    const QByteArray pauseAt = arguments.value(2).toLatin1();
    RecordStoreRewrite::setStepObserver([pauseAt](RecordStoreRewrite::Step step) {
        if (pauseAt != RecordStoreRewrite::stepName(step))
            return;
        std::printf("paused %s\n", pauseAt.constData());
        std::fflush(stdout);
        for (;;)
            pause();
    });

    UserDefaults::standard().setObject(QVariantMap{{QStringLiteral("userIDKey"), arguments.at(1)}},
                                       QStringLiteral("userInfoDicKey"));
    LoginEnd end;
    QZVFileResourceManager::defaultManager()->setLoginDelegate(&end);
    if (newAccount)
        QZVFileResourceManager::defaultManager()->cloudSynchronizeWhenNewAccountLogin();
    else
        QZVFileResourceManager::defaultManager()->cloudSynchronizeWhenUserLogin();
    return application.exec();
}
