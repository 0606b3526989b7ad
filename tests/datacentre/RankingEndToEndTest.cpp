/*
 * Drives the ranking screens against the loopback data server. A board of accounts is set on the
 * server, the tab bar or showToday opens a screen, and the tests wait for the reply before reading
 * what was built from it. The first test reads all three pages of the ranking tab and checks that
 * the tab asks again when shown 601 s later. The second uses the sample board, which takes in the
 * asking account under its profile name.
 */
#include "RankingWorld.h"

#include "datacentre/ranking/QZVRankingTableViewCell.h"
#include "datacentre/ranking/QZVRankingNewController.h"
#include "datacentre/ranking/QZVRankingViewController.h"
#include "store/profile/QZVUserInfo.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "shell/tabbar/BaseTabBarController.h"

namespace {

class RankingEndToEndTest : public RankingWorld
{
};

TEST_F(RankingEndToEndTest, TheRankingTabShowsThePeersBoardAndAsksAgainLater)
{
    // The walker has different day, week and month totals, so each page shows another figure for
    // it.
    RankingBoard::Account walker = account(QStringLiteral("20001"), 1200000);
    walker.sevenDaySteps = 3000;
    walker.monthSteps = 2500000;
    dataServer.rankingBoard().setAccounts({account(QStringLiteral("10086"), 8000, QStringLiteral("Lin")), walker,
                                           account(QStringLiteral("20002"), 0)});
    UserDefaults::standard().setBool(true, QStringLiteral("firstTimeLaunchedMark"));
    auto *tabs = new BaseTabBarController;
    window->setRootViewController(tabs);
    settle();
    // Index 1 is the ranking tab, and its stack's top must be the ranking screen.
    tabs->setSelectedIndex(1);
    settle();
    auto *navigation = dynamic_cast<ui::NavigationController *>(tabs->selectedViewController());
    ASSERT_NE(navigation, nullptr);
    auto *ranking = dynamic_cast<QZVRankingViewController *>(navigation->topViewController());
    ASSERT_NE(ranking, nullptr);
    // Waits up to 5 s of real time for the reply, then advance(1) lets the tables reload.
    ASSERT_TRUE(QTest::qWaitFor([ranking] { return ranking->didInfoObtain(); }, 5000));
    advance(1);

    struct Page {
        QStringList steps;  // the list's rows
        QString ownSteps;
    };
    const Page pages[] = {
        {{QStringLiteral("700000"), QStringLiteral("8000")}, QStringLiteral("8000")},                       // 0 steps left out
        {{QStringLiteral("56000"), QStringLiteral("3000")}, QStringLiteral("56000")},                        // 7 x 8000
        {{QStringLiteral("500000"), QStringLiteral("240000")}, QStringLiteral("240000")},                    // 2500000 folds
    };
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        // Section 1 holds the board's rows in order, and section 0 holds the user's own row.
        ui::TableView *table = ranking->rankingTableViews().at(page);
        table->layoutIfNeeded();
        ASSERT_EQ(table->numberOfRowsInSection(1), pages[page].steps.size());
        for (int row = 0; row < pages[page].steps.size(); ++row) {
            auto *cell = dynamic_cast<QZVRankingTableViewCell *>(table->cellForRowAtIndexPath({1, row}));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->rankingStepCountLabel()->text(), pages[page].steps.at(row));
        }
        auto *own = dynamic_cast<QZVRankingTableViewCell *>(table->cellForRowAtIndexPath({0, 0}));
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->rankingStepCountLabel()->text(), pages[page].ownSteps);
    }

    // Another tab and back, 601 s later: asked again.
    tabs->setSelectedIndex(0);
    settle();
    advance(601);
    tabs->setSelectedIndex(1);
    settle();
    // Expects the first request plus one more, since 601 s is past the ten-minute window.
    EXPECT_TRUE(waitForMessages(103001, 2));
}

} // namespace

namespace {

TEST_F(RankingEndToEndTest, ThePeersSampleBoardTakesInAnAskerByItsProfileName)
{
    dataServer.rankingBoard().setAccounts(RankingBoard::sampleAccounts(dataServer.baseUrl()));
    // The server also puts the asking account on the board, named by the profile stored for it.
    dataServer.setRankingBoardAdmitsAskers(true);
    dataServer.setProfile(QStringLiteral("30001"), {{QStringLiteral("name"), QStringLiteral("Qing")}});
    QZVUserInfo::sharedUserInfo()->setUserID(QStringLiteral("30001"));
    QZVRankingNewController *today = showToday();
    ASSERT_TRUE(QTest::qWaitFor([today] { return today->didRequestInfo(); }, 5000));
    ASSERT_TRUE(today->userRankingInfo());
    EXPECT_EQ(today->userRankingInfo()->username().toString(), QStringLiteral("Qing"));
    // The board now holds the asker as well.
    EXPECT_EQ(dataServer.rankingBoard().accounts().size(), 13);
    // Highest first, places in order, the zero-step users left out by the screen.
    qint64 previous = std::numeric_limits<qint64>::max();
    qint64 place = 0;
    for (const QZVUserRankingInfoPtr &entry : today->rankingInfos()) {
        EXPECT_LE(entry->stepCount().toLongLong(), previous);
        EXPECT_GT(entry->rankingNumber().toLongLong(), place);
        previous = entry->stepCount().toLongLong();
        place = entry->rankingNumber().toLongLong();
    }
    // Of the entries received, 11 remain once the zero-step users are dropped.
    EXPECT_EQ(today->rankingInfos().size(), 11);
    // A sample picture is served.
    EXPECT_FALSE(RankingBoard::picture(QStringLiteral("1.png")).isEmpty());
    // A path that leaves the picture folder gets nothing back.
    EXPECT_TRUE(RankingBoard::picture(QStringLiteral("../x.png")).isEmpty());
}

} // namespace
