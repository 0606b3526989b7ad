/*
 * Checks when the ranking screens ask the server again. Requests are counted as server messages
 * carrying the ranking code. The fixture's clock is advanced by hand while the loopback replies
 * take real time, so the helpers wait with real-time timeouts. SetUp gives every test a two-entry
 * board, and showAnswered waits for the first reply before a test changes anything.
 */
#include "RankingWorld.h"

#include "support/LogCapture.h"

#include "datacentre/ranking/QZVRankingNewController.h"
#include "datacentre/ranking/QZVRankingViewController.h"
#include "platform/Clock.h"
#include "platform/Localization.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"
#include "store/profile/QZVUserInfo.h"

namespace {

// Message codes the data server records: one for the ranking screen's request and one for the
// today list's.
constexpr quint64 rankingCode = 103001;
constexpr quint64 todayCode = 301013;

class RankingRefreshTest : public RankingWorld
{
protected:
    void SetUp() override
    {
        RankingWorld::SetUp();
        // The user's own account and one other, so a full reply has two entries.
        dataServer.rankingBoard().setAccounts({account(QStringLiteral("10086"), 8000, QStringLiteral("Lin")),
                                               account(QStringLiteral("20001"), 12000)});
    }
    // The screen's first appearance and its answered request.
    QZVRankingViewController *showAnswered()
    {
        QZVRankingViewController *screen = showRanking();
        EXPECT_TRUE(QTest::qWaitFor([screen] { return screen->didInfoObtain(); }, 5000));
        return screen;
    }
    // Another appearance `seconds` later asks the server: its request arrives (real time on
    // loopback, seconds on a busy machine).
    bool appearsAndAsks(double seconds)
    {
        const int before = messagesOf(rankingCode);
        advance(seconds);
        appearAgain();
        return QTest::qWaitFor([&] { return messagesOf(rankingCode) > before; }, 10000);
    }
    // Another appearance `seconds` later leaves the server alone: no request arrives in the
    // time one takes on an idle machine.
    bool appearsWithoutAsking(double seconds)
    {
        const int before = messagesOf(rankingCode);
        advance(seconds);
        appearAgain();
        QTest::qWait(200);
        return messagesOf(rankingCode) == before;
    }
};

TEST_F(RankingRefreshTest, AskedAgainOnlyMoreThanTenMinutesAfterTheLastReply)
{
    QZVRankingViewController *screen = showAnswered();
    EXPECT_EQ(messagesOf(rankingCode), 1);
    // The reply stamps the screen with the current clock time, and the ten minutes count from that
    // mark.
    EXPECT_EQ(screen->timeMarkForInfoObtain(), Clock::now());
    EXPECT_TRUE(appearsWithoutAsking(599));
    EXPECT_TRUE(appearsWithoutAsking(1)); // exactly 600
    EXPECT_TRUE(appearsAndAsks(1)); // 601
    // The new reply moves the mark to the present before the clock is set back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->timeMarkForInfoObtain() == Clock::now(); }, 5000));
    // A clock set back more than ten minutes asks as well.
    Clock::setFixed(Clock::now() - 601);
    EXPECT_TRUE(appearsAndAsks(0));
}

TEST_F(RankingRefreshTest, TheRefreshFlagAsksAtOnceAndASuccessClearsIt)
{
    QZVRankingViewController *screen = showAnswered();
    QZVUserInfo::sharedUserInfo()->setNeedRefreashRanking(true); // as a synchronisation or the person centre sets it
    EXPECT_TRUE(appearsAndAsks(5));
    // The successful reply clears the flag, so the next appearance within ten minutes stays quiet.
    ASSERT_TRUE(QTest::qWaitFor([] { return !QZVUserInfo::sharedUserInfo()->needRefreashRanking(); }, 5000));
    EXPECT_TRUE(appearsWithoutAsking(5));
    EXPECT_TRUE(screen->didInfoObtain());
}

TEST_F(RankingRefreshTest, LoggedOutEveryAppearanceClearsAndSaysSoWithoutAsking)
{
    QZVRankingViewController *screen = showAnswered();
    ASSERT_FALSE(screen->dailyRankingInfos().isEmpty());
    QZVUserInfo::sharedUserInfo()->setUserID(QString());
    // Two appearances 700 s apart: the time window alone would ask, yet each appearance only
    // clears the screen and shows the login notice.
    for (int appearance = 0; appearance < 2; ++appearance) {
        clearNotice();
        EXPECT_TRUE(appearsWithoutAsking(700));
        EXPECT_TRUE(screen->dailyRankingInfos().isEmpty());
        EXPECT_FALSE(screen->accountRankingInfoDaily());
        EXPECT_FALSE(screen->didInfoObtain());
        EXPECT_EQ(notice(), LocalizedString(QStringLiteral("login_to_get_ranking_info")));
    }
}

TEST_F(RankingRefreshTest, AnotherAccountClearsOnWillAppearAndAsksOnDidAppear)
{
    QZVRankingViewController *screen = showAnswered();
    ASSERT_TRUE(screen->accountRankingInfoDaily());
    QZVUserInfo::sharedUserInfo()->setUserID(QStringLiteral("20001"));
    navigation->pushViewController(new BaseViewController, false);
    settle();
    // Runs only the will-appear step, so the clearing can be seen before the pop's did-appear
    // asks.
    screen->viewWillAppear(false); // what the pop does first
    EXPECT_FALSE(screen->accountRankingInfoDaily());
    EXPECT_TRUE(screen->dailyRankingInfos().isEmpty());
    EXPECT_EQ(screen->currentAccountID().toString(), QStringLiteral("20001"));
    navigation->popViewController(false);
    settle();
    ASSERT_TRUE(waitForMessages(rankingCode, 2));
    // The new request names the new account.
    EXPECT_EQ(dataServer.messages().last().body.value(QStringLiteral("account")).toString(), QStringLiteral("20001"));
    ASSERT_TRUE(QTest::qWaitFor([screen] { return screen->accountRankingInfoDaily() != nullptr; }, 5000));
    EXPECT_EQ(screen->accountRankingInfoDaily()->userID().toString(), QStringLiteral("20001"));
}

TEST_F(RankingRefreshTest, AFailedReplyKeepsWhatWasShownAndIsRetriedOnlyWhenNeeded)
{
    QZVRankingViewController *screen = showAnswered();
    const qsizetype shown = screen->dailyRankingInfos().size();
    const double mark = screen->timeMarkForInfoObtain();
    // A reply with a non-zero result and a body that is not an object both count as failures.
    for (const QVariant &body : {QVariant(QVariantMap{{QStringLiteral("result"), 1}}),
                                 QVariant(QVariantList{QStringLiteral("not an object")})}) {
        dataServer.setRawReplyBody(rankingCode, body);
        QZVUserInfo::sharedUserInfo()->setNeedRefreashRanking(true);
        clearNotice();
        EXPECT_TRUE(appearsAndAsks(1));
        ASSERT_TRUE(QTest::qWaitFor([] { return !notice().isEmpty(); }, 5000));
        EXPECT_EQ(notice(), LocalizedString(QStringLiteral("failed_to_get")));
        // A failure changes neither the shown rows nor the time mark, and it leaves the refresh
        // flag set.
        EXPECT_EQ(screen->dailyRankingInfos().size(), shown);
        EXPECT_EQ(screen->timeMarkForInfoObtain(), mark);
        EXPECT_TRUE(QZVUserInfo::sharedUserInfo()->needRefreashRanking());
    }
    // Obtained before and not asked to: a failure is not retried.
    QZVUserInfo::sharedUserInfo()->setNeedRefreashRanking(false);
    EXPECT_TRUE(appearsWithoutAsking(1));
}

TEST_F(RankingRefreshTest, NothingObtainedYetRetriesAfterAFailure)
{
    // The first reply fails with result "2", so nothing is obtained.
    dataServer.setRawReplyBody(todayCode, QVariantMap{{QStringLiteral("result"), QStringLiteral("2")}});
    QZVRankingNewController *screen = showToday();
    ASSERT_TRUE(waitForMessages(todayCode, 1));
    // Gives the failed reply 50 ms of real time to be handled.
    QTest::qWait(50);
    EXPECT_FALSE(screen->didRequestInfo());
    dataServer.clearReplyBody(todayCode);
    // With nothing obtained yet, the next appearance asks again, and the restored reply fills the
    // list with both entries.
    appearAgain();
    ASSERT_TRUE(waitForMessages(todayCode, 2));
    ASSERT_TRUE(QTest::qWaitFor([screen] { return screen->didRequestInfo(); }, 5000));
    EXPECT_EQ(screen->rankingInfos().size(), 2);
}

TEST_F(RankingRefreshTest, TheRequestCarriesOnlyTheStandardFields)
{
    LogCapture log;
    showAnswered();
    const QVariantMap body = dataServer.messages().first().body;
    // A QVariantMap's keys come back sorted, so the list is compared in that order.
    EXPECT_EQ(QStringList(body.keys()), QStringList({QStringLiteral("account"), QStringLiteral("imsi"), QStringLiteral("udid")}));
    EXPECT_EQ(body.value(QStringLiteral("account")).toString(), QStringLiteral("10086"));
    EXPECT_TRUE(log.contains(QStringLiteral("obtainUserRankingInfosComplete:")));
}

TEST_F(RankingRefreshTest, NoNetworkOrABrokenTransportLeavesTheStateAsItWas)
{
    QZVRankingViewController *screen = showAnswered();
    QZVUserInfo::sharedUserInfo()->setNeedRefreashRanking(true);
    // With this variable at 0, no request goes out and the disconnected notice is shown.
    qputenv("QZV_NETWORK_REACHABLE", "0");
    clearNotice();
    EXPECT_TRUE(appearsWithoutAsking(1));
    EXPECT_EQ(notice(), LocalizedString(QStringLiteral("netword_disconnect_notice")));
    qputenv("QZV_NETWORK_REACHABLE", "1");
    // The server then drops the connection without replying.
    dataServer.setScriptedReply(LoopbackHttpServer::Reply::hangup());
    clearNotice();
    EXPECT_TRUE(appearsAndAsks(1));
    ASSERT_TRUE(QTest::qWaitFor([] { return !notice().isEmpty(); }, 5000));
    EXPECT_EQ(notice(), LocalizedString(QStringLiteral("network_error")));
    // The transport error keeps the earlier rows and leaves the refresh flag set.
    EXPECT_TRUE(screen->didInfoObtain());
    EXPECT_EQ(screen->dailyRankingInfos().size(), 2);
    EXPECT_TRUE(QZVUserInfo::sharedUserInfo()->needRefreashRanking());
}

} // namespace
