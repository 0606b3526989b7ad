#pragma once

#include "account/RegistrationTestWorld.h"

#include "peers/DataServerPeer.h"
#include "peers/FileServicePeer.h"

#include "account/QZVLoginViewController.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/profile/QZVUserInfo.h"

// The login screen over a plain root, with the account server, the data server and the
// file service on loopback.
class LoginTestWorld : public RegistrationTestWorld
{
protected:
    void SetUp() override
    {
        RegistrationTestWorld::SetUp();
        ASSERT_TRUE(dataServer.start());
        ASSERT_TRUE(fileService.start());
        qputenv("QZV_DATA_SERVER_URL", dataServer.baseUrl().toUtf8());
        qputenv("QZV_FILE_SERVICE_URL", fileService.baseUrl().toUtf8());
    }

    void TearDown() override
    {
        qunsetenv("QZV_DATA_SERVER_URL");
        qunsetenv("QZV_FILE_SERVICE_URL");
        RegistrationTestWorld::TearDown();
    }

    QZVLoginViewController *openLogin() { return open<QZVLoginViewController>(QStringLiteral("login")); }

    // Types both fields and taps the login button.
    void logIn(QZVLoginViewController *screen, const QString &account, const QString &password)
    {
        fill(screen, {account, password});
        tapView(screen->loginButton());
    }

    // Runs the event loop until the whole road ended: no HUD wait, no request, no sync.
    bool waitForEnd()
    {
        return QTest::qWaitFor([&] { return !waiting() && !QZVDataCenter::defaultCenter()->cloudSynchronizeLocked(); },
                               10000);
    }

    QList<DataServerPeer::Message> messages(quint64 code) const
    {
        QList<DataServerPeer::Message> found;
        for (const DataServerPeer::Message &message : dataServer.messages())
            if (message.head.value(QStringLiteral("mcd")).toULongLong() == code)
                found << message;
        return found;
    }

    static QZVUserInfo *profile() { return QZVUserInfo::sharedUserInfo(); }

    DataServerPeer dataServer;
    FileServicePeer fileService;
};
