/*
 * Drives the ranking screens against a local data server peer. SetUp starts the peer, points the
 * app at it through environment variables and then installs the data server channel. Tests open a
 * screen over a plain root and wait in real time until the peer has counted requests by their
 * message code. They also build board accounts and entry maps to feed the peer.
 */
#include "RankingWorld.h"

#include "datacentre/ranking/QZVRankingNewController.h"
#include "datacentre/ranking/QZVRankingViewController.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"
#include "shell/base/DataServerChannel.h"

void RankingWorld::SetUp()
{
    ShareCardWorld::SetUp();
    // ASSERT_TRUE in SetUp returns at once when the peer cannot start, so the variables and the
    // channel below are then never set.
    ASSERT_TRUE(dataServer.start());
    // Both variables are set before the channel is installed and before any screen is shown.
    // TearDown removes them again.
    qputenv("QZV_DATA_SERVER_URL", dataServer.baseUrl().toUtf8());
    qputenv("QZV_NETWORK_REACHABLE", "1");
    DataServerChannel::install();
}

void RankingWorld::TearDown()
{
    qunsetenv("QZV_DATA_SERVER_URL");
    qunsetenv("QZV_NETWORK_REACHABLE");
    ShareCardWorld::TearDown();
}

QZVRankingViewController *RankingWorld::showRanking()
{
    auto *screen = new QZVRankingViewController;
    showOverRoot(screen);
    return screen;
}

QZVRankingNewController *RankingWorld::showToday()
{
    auto *screen = new QZVRankingNewController;
    showOverRoot(screen);
    return screen;
}

void RankingWorld::appearAgain()
{
    navigation->pushViewController(new BaseViewController, false);
    settle();
    navigation->popViewController(false);
    settle();
}

int RankingWorld::messagesOf(quint64 code) const
{
    int count = 0;
    for (const DataServerPeer::Message &message : dataServer.messages())
        count += message.head.value(QStringLiteral("mcd")).toULongLong() == code ? 1 : 0;
    return count;
}

bool RankingWorld::waitForMessages(quint64 code, int count)
{
    // Polls while processing events for up to 5000 ms and returns false on timeout. The test is
    // "at least count", so extra messages still pass.
    return QTest::qWaitFor([&] { return messagesOf(code) >= count; }, 5000);
}

void RankingWorld::settleReplies()
{
    // Waits 100 ms of real time first, so a reply from the peer can arrive before settle runs what
    // it causes on screen.
    QTest::qWait(100);
    settle();
}

RankingBoard::Account RankingWorld::account(const QString &id, qint64 steps, const QString &name)
{
    RankingBoard::Account a;
    a.account = id;
    a.name = name.isEmpty() ? QStringLiteral("user ") + id : name;
    a.daySteps = steps;
    // All totals come from one figure. With steps 1000, seven days is 7000, the month is 30000 and
    // today is 500. Integer division makes 1001 give 500 for today as well.
    a.sevenDaySteps = steps * 7;
    a.monthSteps = steps * 30;
    a.todaySteps = steps / 2;
    return a;
}

QVariantMap RankingWorld::entryObject(const QString &id, const QVariant &steps, const QVariant &count)
{
    return {{QStringLiteral("accountId"), id}, {QStringLiteral("name"), QStringLiteral("user ") + id},
            {QStringLiteral("headimgId"), 6},   {QStringLiteral("headImgUrl"), QString()},
            {QStringLiteral("count"), count},   {QStringLiteral("steps"), steps}};
}
