/*
 * Screen tests for the find-phone and anti-loss settings. Each test shows a fresh controller after
 * setting or clearing a stored value under the keys below, then checks the switch, labels, row
 * texts and notices that result. Toggles go through flip, which taps the switch and then settles.
 * A linked simulated band shows that these settings stay on the phone and are not written to the
 * band. The anti-loss tests also drop the link to check that a toggle is refused and undone while
 * no band is connected.
 */
#include "DevicesScreensWorld.h"

#include "band/device/BLEDeviceManagerState.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "devices/alarms/QZVAntiLostEditViewController.h"
#include "devices/alarms/QZVFindPhoneController.h"
#include "platform/UserDefaults.h"
#include "platform/ble/simulation/SimulatedBand.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/categories/ViewGeometry.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Storage keys read and written by the screens under test; a test sets or removes them before
// showing a screen so that the screen's first reading is known.
const QString findPhoneKey = QStringLiteral("isAllowConnectBackStatekey");
const QString bellStateKey = QStringLiteral("bellState");
const QString bellIndexKey = QStringLiteral("bellIndex");

class AlarmSettingsScreensTest : public DevicesScreensWorld
{
protected:
    // A linked Velto band; its received writes cleared.
    SimulatedBand *linkBand()
    {
        // Puts the band in the simulated air, pairs it as the current band and waits for the link;
        // EXPECT rather than ASSERT lets a failed link be reported while the test goes on.
        SimulatedBand *band = addBand(QStringLiteral("Velto 1"));
        pairBand(band, true);
        EXPECT_TRUE(linkCurrentBand());
        // Writes made while linking are cleared, so a later isEmpty check sees only writes caused
        // by the screen.
        band->clearReceivedWrites();
        return band;
    }
    void flip(ui::Switch *control)
    {
        tapView(control);
        settle();
    }
};

// ---- find phone

// The stored value (none when absent) is in place before the reconnection manager of the
// test's world is made.
class FindPhoneFirstPositionTest : public AlarmSettingsScreensTest, public testing::WithParamInterface<std::optional<bool>>
{
};

TEST_P(FindPhoneFirstPositionTest, SwitchStartsFromTheStoredValue)
{
    // Only a present optional is stored, so the empty case leaves the key unset while false is
    // stored explicitly.
    if (GetParam())
        UserDefaults::standard().setBool(*GetParam(), findPhoneKey);
    auto *screen = show(new QZVFindPhoneController);
    // An absent value is expected to read as off, so the empty case checks for false just like a
    // stored false.
    const bool on = GetParam().value_or(false);
    EXPECT_EQ(screen->connectSwitchButton()->on(), on);
    EXPECT_EQ(screen->isAllowConnectBackState(), on);
}

INSTANTIATE_TEST_SUITE_P(StoredValues, FindPhoneFirstPositionTest,
                         testing::Values(std::optional<bool>(), std::optional<bool>(false), std::optional<bool>(true)));

TEST_F(AlarmSettingsScreensTest, FindPhoneToggleIsStoredAtOnceAndNotSentToTheBand)
{
    SimulatedBand *band = linkBand();
    auto *screen = show(new QZVFindPhoneController);
    ASSERT_FALSE(screen->connectSwitchButton()->on());

    flip(screen->connectSwitchButton());
    EXPECT_TRUE(screen->connectSwitchButton()->on());
    // The toggle reaches the shared reconnection manager and the stored key without any time being
    // advanced.
    EXPECT_TRUE(QZVBLERetrieveConnectManager::sharedManager()->isAllowConnectBackState());
    EXPECT_TRUE(UserDefaults::standard().boolForKey(findPhoneKey));
    // A fresh manager on the same data folder (a restart) reads it back.
    EXPECT_TRUE(QZVBLERetrieveConnectManager().isAllowConnectBackState());

    flip(screen->connectSwitchButton());
    EXPECT_FALSE(QZVBLERetrieveConnectManager().isAllowConnectBackState());
    // Two seconds of simulated time give any delayed write a chance to arrive before the band's
    // received writes are checked.
    advance(2);
    EXPECT_TRUE(band->receivedWrites().isEmpty());
}

TEST_F(AlarmSettingsScreensTest, FindPhoneRowStacksNameAndExplanationWithEqualGaps)
{
    auto *screen = show(new QZVFindPhoneController);
    // The row sits 30 down and is 50 high. The checks below require equal gaps above the name,
    // between the labels and below the explanation, so 3 × gap plus both label heights is 50; two
    // 10-high labels, for example, give gaps of 10.
    EXPECT_EQ(screen->rowView()->frame(), QRectF(0, 30, ViewGeometry::width(screen->view()), 50));
    EXPECT_EQ(screen->nameLabel()->text(), text("me_findPhone"));
    EXPECT_EQ(screen->explainLabel()->text(), text("me_findPhonePageDetailExplain"));
    const double gap = ViewGeometry::top(screen->nameLabel());
    EXPECT_GT(gap, 0);
    EXPECT_DOUBLE_EQ(ViewGeometry::top(screen->explainLabel()) - ViewGeometry::bottom(screen->nameLabel()), gap);
    EXPECT_DOUBLE_EQ(50 - ViewGeometry::bottom(screen->explainLabel()), gap);
    // Side insets: the name sits 17 from the left and the switch 25 from the right, and the switch
    // is centred in the 50-high row.
    EXPECT_EQ(ViewGeometry::left(screen->nameLabel()), 17);
    EXPECT_DOUBLE_EQ(ViewGeometry::right(screen->connectSwitchButton()), ViewGeometry::width(screen->view()) - 25);
    EXPECT_DOUBLE_EQ(ViewGeometry::yCenter(screen->connectSwitchButton()), 25);
}

// ---- anti-loss

TEST_F(AlarmSettingsScreensTest, BellRowDetailFollowsTheStoredIndex)
{
    struct Case {
        QVariant stored;
        QString detail;
    };
    // An absent index or 0 shows the edit_head text; any index from 1 up shows the bell text with
    // the number appended, so 17 gives the bell text followed by 17.
    const QList<Case> cases{
        {QVariant(), text("edit_head")},
        {QVariant(0), text("edit_head")},
        {QVariant(1), text("BT_anti_lost_bell") + QStringLiteral("1")},
        {QVariant(3), text("BT_anti_lost_bell") + QStringLiteral("3")},
        {QVariant(17), text("BT_anti_lost_bell") + QStringLiteral("17")},
    };
    for (const Case &c : cases) {
        if (c.stored.isValid())
            UserDefaults::standard().setObject(c.stored, bellIndexKey);
        else
            UserDefaults::standard().removeObjectForKey(bellIndexKey);
        // A new screen per case, so the index is read afresh when the screen is made.
        auto *screen = show(new QZVAntiLostEditViewController);
        EXPECT_EQ(cellAt(screen, 0, 0)->textLabel()->text(), text("BT_anti_lost"));
        EXPECT_EQ(cellAt(screen, 0, 1)->textLabel()->text(), text("BT_anti_lost_bell"));
        EXPECT_EQ(cellAt(screen, 0, 1)->detailTextLabel()->text(), c.detail) << c.stored.toString().toStdString();
    }
}

TEST_F(AlarmSettingsScreensTest, BellRowPushesTheChooserAndRefreshesOnReturn)
{
    auto *screen = show(new QZVAntiLostEditViewController);
    // Tapping the switch row pushes nothing, which the unchanged top screen confirms.
    tapView(cellAt(screen, 0, 0));
    settle();
    EXPECT_EQ(topScreen(), screen);

    tapView(cellAt(screen, 0, 1));
    advance(1.0); // the chooser slides in
    ui::ViewController *chooser = topScreen();
    ASSERT_NE(chooser, screen);
    // Storing 4 while the chooser is on top stands for a choice made there; the edit screen must
    // reread it on return, because it read the old value when it was first shown.
    UserDefaults::standard().setInteger(4, bellIndexKey);
    tapBack(chooser);
    settle();
    ASSERT_EQ(topScreen(), screen);
    EXPECT_EQ(screen->bellIndex(), 4);
    EXPECT_EQ(cellAt(screen, 0, 1)->detailTextLabel()->text(), text("BT_anti_lost_bell") + QStringLiteral("4"));
}

TEST_F(AlarmSettingsScreensTest, AntiLossSwitchStartsFromBellState)
{
    for (const QVariant &stored : {QVariant(), QVariant(0), QVariant(1)}) {
        if (stored.isValid())
            UserDefaults::standard().setObject(stored, bellStateKey);
        else
            UserDefaults::standard().removeObjectForKey(bellStateKey);
        auto *screen = show(new QZVAntiLostEditViewController);
        // An absent QVariant converts to 0, so only a stored 1 turns the switch on.
        EXPECT_EQ(screen->antiLostSwitch()->on(), stored.toInt() == 1);
    }
}

TEST_F(AlarmSettingsScreensTest, AntiLossSwitchIsStoredOnlyWhileLinked)
{
    SimulatedBand *band = linkBand();
    auto *screen = show(new QZVAntiLostEditViewController);
    ASSERT_FALSE(screen->antiLostSwitch()->on());

    // While linked, each flip stores 1 or 0 under bellState and posts the open or close notice.
    flip(screen->antiLostSwitch());
    EXPECT_EQ(lastNotice(), text("BT_anti_lost_open"));
    EXPECT_EQ(UserDefaults::standard().objectForKey(bellStateKey).toInt(), 1);
    flip(screen->antiLostSwitch());
    EXPECT_EQ(lastNotice(), text("BT_anti_lost_close"));
    EXPECT_EQ(UserDefaults::standard().objectForKey(bellStateKey).toInt(), 0);
    EXPECT_TRUE(band->receivedWrites().isEmpty());

    // The link lost: nothing stored, the switch back at the stored position.
    band->setInRange(false);
    // Waits up to 60 simulated seconds for the link to leave the connected state once the band is
    // out of range.
    ASSERT_TRUE(advanceUntil([] { return linkStateNow() != BLEDeviceManagerStateConnected; }, 60));
    // The earlier close notice is cleared so that the next check sees a notice raised by this
    // flip.
    clearNotice();
    flip(screen->antiLostSwitch());
    EXPECT_EQ(lastNotice(), text("disconnect_the_equipment"));
    // The flip is refused while unlinked: the stored 0 is kept and the switch goes back off.
    EXPECT_EQ(UserDefaults::standard().objectForKey(bellStateKey).toInt(), 0);
    EXPECT_FALSE(screen->antiLostSwitch()->on());
}

TEST_F(AlarmSettingsScreensTest, AntiLossSwitchWithoutABandStoresNothing)
{
    auto *screen = show(new QZVAntiLostEditViewController);
    flip(screen->antiLostSwitch());
    EXPECT_EQ(lastNotice(), text("disconnect_the_equipment"));
    // With no band ever linked, the key is never written, unlike the linked case, which leaves a
    // stored 0.
    EXPECT_FALSE(UserDefaults::standard().hasKey(bellStateKey));
    EXPECT_FALSE(screen->antiLostSwitch()->on());
}

} // namespace
