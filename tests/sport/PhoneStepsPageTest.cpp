/*
 * Tests the phone step-count settings page against the shared step counter and the stored
 * "stepCount" flag. Opening the page reads the flag into its switch; toggling the switch starts or
 * stops the counter singleton, and only leaving the page writes "1" or "0" back. With a band
 * linked the page shows a bar at the bottom, disables the switch and refuses changes. Helpers from
 * SportPagesWorld push, tap and settle the pages, and SimulatedMotion supplies the steps.
 */
#include "SportPagesWorld.h"

#include "platform/UserDefaults.h"
#include "platform/motion/SimulatedMotion.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "sport/phonesteps/QZVStepCountRecordViewController.h"
#include "store/steps/QZVStepCountRecord.h"
#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QPointer>

class PhoneStepsPageTest : public SportPagesWorld
{
protected:
    QZVStepCountRecordViewController *openPage()
    {
        // A fresh page for each visit; page is a QPointer, so it becomes null once a popped page
        // is deleted.
        page = new QZVStepCountRecordViewController;
        push(page);
        return page;
    }
    void tapSwitch()
    {
        tapView(page->stepCountSwitch());
        settle();
    }
    // The counter is a singleton, so its state and step total carry over from one page visit to
    // the next.
    static QZVStepCountRecord *counter() { return QZVStepCountRecord::sharedStepCountRecord(); }
    // Lets the counter's queue, the sensors and their hops to the main queue finish.
    void letCounterSettle()
    {
        // Two rounds, so work that one stage hands on to another during the first round also
        // finishes before the test checks.
        for (int round = 0; round < 2; ++round) {
            // The counter has no queue until it has been started.
            if (counter()->queue())
                counter()->queue()->waitUntilAllOperationsAreFinished();
            SimulatedMotion::shared().waitForDeliveries();
            QCoreApplication::sendPostedEvents();
        }
    }
    // The raw stored value, so comparisons also check its type: the string "1", not the number.
    static QVariant storedFlag() { return UserDefaults::standard().objectForKey(QStringLiteral("stepCount")); }

    QPointer<QZVStepCountRecordViewController> page;
};

TEST_F(PhoneStepsPageTest, TheStoredFlagSetsTheSwitch)
{
    struct Case {
        const char *name;
        QVariant stored;
        bool on;
    };
    // Only the text "1" or the number 1 turn the switch on; "2" and unreadable text read as off.
    const QList<Case> cases = {
        {"missing", QVariant(), false},
        {"\"1\"", QStringLiteral("1"), true},
        {"the number 1", 1, true},
        {"\"0\"", QStringLiteral("0"), false},
        {"\"2\"", QStringLiteral("2"), false},
        {"not a number", QStringLiteral("yes"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An invalid QVariant stands for no stored value, so the key is removed rather than set.
        if (c.stored.isValid())
            UserDefaults::standard().setObject(c.stored, QStringLiteral("stepCount"));
        else
            UserDefaults::standard().removeObjectForKey(QStringLiteral("stepCount"));
        openPage();
        EXPECT_EQ(page->stepCountSwitch()->on(), c.on);
        EXPECT_TRUE(page->stepCountSwitch()->userInteractionEnabled());
        EXPECT_EQ(page->connectedBandBar(), nullptr);
        tapBack();
        // Opening and leaving without a tap must keep even a missing or odd value exactly as it
        // was.
        EXPECT_EQ(storedFlag(), c.stored) << "leaving untouched writes nothing";
    }
}

TEST_F(PhoneStepsPageTest, ShowsOneRowUnderItsHeaderAndLogsTheCount)
{
    LogCapture log;
    openPage();
    EXPECT_TRUE(log.contains(QStringLiteral("stepCount = 0")));
    EXPECT_EQ(page->titleText(), text("me_stepCount"));
    ui::TableView *table = page->tableView();
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    // Header 26 tall, row 68 tall, and the switch 15 from the row's right edge, centred within
    // half a point.
    EXPECT_DOUBLE_EQ(table->tableHeaderView()->frame().height(), 26);
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(ui::IndexPath{0, 0}).height(), 68);
    const QRectF row = table->rectForRowAtIndexPath(ui::IndexPath{0, 0});
    // The switch frame is brought into table coordinates so it can be compared with the row
    // rectangle.
    const QRectF switchFrame = page->stepCountSwitch()->convertRectToView(page->stepCountSwitch()->bounds(), table);
    EXPECT_DOUBLE_EQ(switchFrame.right(), row.right() - 15);
    EXPECT_NEAR(switchFrame.center().y(), row.center().y(), 0.5);
}

TEST_F(PhoneStepsPageTest, SwitchingOnCountsOnceAndIsRememberedAndOffStopsAndIsRemembered)
{
    openPage();
    ASSERT_FALSE(page->stepCountSwitch()->on());
    tapSwitch();
    EXPECT_TRUE(page->stepCountSwitch()->on());
    // Turning on hands the page the shared counter itself.
    EXPECT_EQ(page->stepCountRecord(), counter());
    letCounterSettle();
    EXPECT_TRUE(counter()->isCounting());
    SimulatedMotion::shared().walk(150);
    letCounterSettle();
    EXPECT_EQ(counter()->stepCount(), 150);
    // A second start in the same visit would restart the source; the page asks once.
    page->mySwitchChange();
    // The 50 new steps add to the earlier 150, giving 200, so the repeated change did not restart
    // the count.
    SimulatedMotion::shared().walk(50);
    letCounterSettle();
    EXPECT_EQ(counter()->stepCount(), 200);
    tapBack();
    // The flag is written as text only when the page is left.
    EXPECT_EQ(storedFlag(), QVariant(QStringLiteral("1")));
    EXPECT_TRUE(counter()->isCounting()) << "the counter outlives the page";

    openPage();
    EXPECT_TRUE(page->stepCountSwitch()->on());
    tapSwitch();
    EXPECT_FALSE(page->stepCountSwitch()->on());
    letCounterSettle();
    EXPECT_FALSE(counter()->isCounting());
    SimulatedMotion::shared().walk(500);
    letCounterSettle();
    // Walking while off adds nothing: the total stays at 200.
    EXPECT_EQ(counter()->stepCount(), 200) << "no steps counted once off";
    tapBack();
    EXPECT_EQ(storedFlag(), QVariant(QStringLiteral("0")));
    openPage();
    EXPECT_FALSE(page->stepCountSwitch()->on());

    // On and off again within a visit: off wins.
    tapSwitch();
    // The second tap of the same visit turns the switch off, and the stored flag follows the last
    // state.
    tapSwitch();
    tapBack();
    EXPECT_EQ(storedFlag(), QVariant(QStringLiteral("0")));
    EXPECT_FALSE(counter()->isCounting());
}

TEST_F(PhoneStepsPageTest, WithABandConnectedTheBarShowsAndTheSwitchStays)
{
    ASSERT_TRUE(linkBand());
    UserDefaults::standard().setObject(QStringLiteral("1"), QStringLiteral("stepCount"));
    openPage();
    ui::View *bar = page->connectedBandBar();
    ASSERT_NE(bar, nullptr);
    // The bar spans the full 320 width and sits on the bottom edge: its top is the view height
    // minus its 40 height.
    EXPECT_EQ(bar->frame(), QRectF(0, page->view()->bounds().height() - 40, 320, 40));
    const auto labels = bar->findChildren<ui::Label *>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.constFirst()->text(), text("connect_device_then_set_the_clock"));
    EXPECT_FALSE(page->stepCountSwitch()->userInteractionEnabled());
    // The disabled switch ignores the tap and stays on.
    tapSwitch();
    EXPECT_TRUE(page->stepCountSwitch()->on());

    // A value change that gets through all the same (the band linked after the row was made)
    // is turned back.
    page->stepCountSwitch()->setOn(false);
    // The forced change is undone: the switch returns to on and the page holds no counter.
    page->mySwitchChange();
    EXPECT_TRUE(page->stepCountSwitch()->on());
    EXPECT_EQ(page->stepCountRecord(), nullptr);
    tapBack();
    EXPECT_EQ(storedFlag(), QVariant(QStringLiteral("1")));
    // Even with the flag at "1", a linked band means the phone counter is not started.
    EXPECT_FALSE(counter()->isCounting());
}
