// The main page after a logout on the Me tab: the day pages lose their records while the
// user looks elsewhere, and today's page shows its head again without a drag.

#include "MainPageWorld.h"

#include "mainpage/cells/QZVMainPageDateInfoHeaderView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "profile/person/QZVPersonCenterViewController.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/model/QZVMainPageRecordedInfo.h"
#include "store/model/QZVRecordEnumerations.h"
#include "store/profile/QZVUserInfo.h"

class MainPageLogoutTest : public MainPageWorld
{
protected:
    // An account with a dozen sports entered today, more than a page shows at once.
    static void signInWithABusyDay()
    {
        QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
        profile->setUserID(QStringLiteral("u1"));
        profile->setUserLogStyle(QZVUserLogStyleAccount);
        QZVDataCenter *center = QZVDataCenter::defaultCenter();
        const qint64 today = dayOf(2016, 5, 10);
        for (int hour = 7; hour < 19; ++hour) {
            QZVMainPageRecordedInfo sport;
            sport.infoKey = center->infoKeyCreate();
            sport.infoType = QZVRecordTypeSport;
            sport.sportType = 3;
            sport.timeDate = today;
            sport.timeStart = LocalCalendar::clockTimeOnDay(today, hour * 3600);
            sport.timeDuration = 30;
            sport.calorie = 165;
            center->saveRecordInfoToDataBaseDirectly(&sport);
        }
    }

    ui::TableView *todaysTable() const { return screen->tableViews().at(1)->tableView(); }
    // Whether the day's head (ring, steps and kilocalories) lies wholly in the page's sight.
    bool headInSight() const
    {
        ui::View *holder = todaysTable()->headerViewForSection(0);
        ui::View *head = screen->tableViews().at(1)->dateInfoHeaderView();
        if (!holder || head->superview() != holder || holder->hidden() || head->hidden())
            return false;
        return todaysTable()->bounds().contains(head->convertRectToView(head->bounds(), todaysTable()));
    }
};

TEST_F(MainPageLogoutTest, AfterALogoutTodaysPageShowsItsHeadAtOnce)
{
    signInWithABusyDay();
    openMainPage();
    ui::TableView *table = todaysTable();
    ASSERT_EQ(table->numberOfRowsInSection(0), 2 + 12);
    EXPECT_TRUE(headInSight());

    // A flick up the page scrolls it to its last records.
    const QPointF middle = centreOf(table);
    drag(middle + QPointF(0, 150), middle - QPointF(0, 150), 5, 0.01);
    advance(2.0);
    settle();
    ASSERT_EQ(table->contentOffset().y(), table->maximumContentOffset().y());
    ASSERT_GT(table->contentOffset().y(), 600);
    EXPECT_TRUE(headInSight()) << "the head stays pinned over the rows";
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), nullptr) << "the summary scrolled away";

    // The Me tab, its person centre's logout, and back.
    tabs->setSelectedIndex(3);
    settle();
    QZVPersonCenterViewController::logoutClearAccount();
    tabs->setSelectedIndex(0);
    settle();

    EXPECT_EQ(table->numberOfRowsInSection(0), 2) << "the records are gone";
    EXPECT_EQ(table->contentOffset(), QPointF(0, 0));
    EXPECT_TRUE(headInSight());
    ui::TableViewCell *summary = table->cellForRowAtIndexPath({0, 0});
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(table->bounds().contains(summary->frame())) << "the summary under the head shows too";
}
