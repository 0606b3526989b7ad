#pragma once

#include "peers/AccountServerPeer.h"
#include "peers/DataServerPeer.h"
#include "support/TestWorld.h"

#include <QTcpServer>
#include <QTest>

// A test world with both server peers on loopback and the application pointed at them.
class ServerTestWorld : public TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        ASSERT_TRUE(dataServer.start());
        ASSERT_TRUE(accountServer.start());
        qputenv("QZV_DATA_SERVER_URL", dataServer.baseUrl().toUtf8());
        qputenv("QZV_ACCOUNT_SERVER_URL", accountServer.baseUrl().toUtf8());
    }

    void TearDown() override
    {
        qunsetenv("QZV_DATA_SERVER_URL");
        qunsetenv("QZV_ACCOUNT_SERVER_URL");
        TestWorld::TearDown();
    }

    // Runs the event loop until the condition holds (real time, at most five seconds).
    template <typename Condition>
    static bool waitFor(Condition condition)
    {
        return QTest::qWaitFor(condition, 5000);
    }

    // An address on which nothing listens.
    static QString closedPortUrl()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1").arg(port);
    }

    DataServerPeer dataServer;
    AccountServerPeer accountServer;
};
