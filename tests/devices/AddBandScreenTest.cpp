/*
 * Tests the screen that lists bands found by a Bluetooth scan and links the one chosen, with the
 * bands and the phone's radio simulated. Each test adds bands, starts Bluetooth, opens the screen
 * and advances simulated time so the scan can find them. It then checks the list, the count line,
 * notices, alerts and the HUD, or taps a row to link. Tests that loop over cases call TearDown and
 * SetUp by hand between rounds, so every round starts from a fresh world.
 */
#include "DevicesScreensWorld.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "devices/add/QZVAddDeviceCell.h"
#include "devices/add/QZVAddDeviceController.h"
#include "devices/add/QZVMoreDeviceController.h"
#include "platform/ui/ScrollView.h"
#include "devices/paired/QZVDeviceManagerController.h"
#include "platform/ble/simulation/SimulatedBand.h"
#include "shell/base/BaseNavigationController.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

namespace {

class AddBandScreenTest : public DevicesScreensWorld
{
protected:
    QZVAddDeviceController *showScreen()
    {
        // The pointer is kept for countLine and tapRow, so both need showScreen or an assignment
        // to screen first.
        screen = show(new QZVAddDeviceController);
        return screen;
    }
    QString countLine() const { return screen->deviceCountLabel()->text(); }
    // Plural text only. One band reads "Found 1 band", as the discovery-order test checks, so this
    // helper serves the other counts.
    static QString countText(int count) { return QStringLiteral("Found %1 bands").arg(count); }
    void tapRow(qint64 row)
    {
        // Taps a row of section 0, then settles so the work the tap starts can run.
        tapView(cellAt(screen, 0, row));
        settle();
    }

    QZVAddDeviceController *screen = nullptr;
};

TEST_F(AddBandScreenTest, ListsFreeBandsOfKnownModelsOnly)
{
    // Lower-case model name, second name, unknown name, empty name, and a linked band.
    for (const char *name : {"k-loop", "HALDO V1", "Zebra", ""})
        addBand(QString::fromUtf8(name));
    SimulatedBand *linked = addBand(QStringLiteral("Velto 3"));
    // Pairing and linking make "Velto 3" the active band before the screen opens.
    pairBand(linked, true);
    ASSERT_TRUE(linkCurrentBand());
    showScreen();
    advance(5);

    QStringList names = listedNames(screen);
    // Sorted because this test checks which bands are listed, not their order.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("HALDO V1"), QStringLiteral("k-loop")}));
    // The linked band reported as found is still not listed.
    screen->deviceManagerDidDiscoverDevice(QZVBLEDeviceManager::sharedManager()->activeDevice());
    // Feeding the active band back through discovery leaves the list at two.
    EXPECT_EQ(screen->deviceInfos().size(), 2);
    EXPECT_EQ(countLine(), countText(2));
}

TEST_F(AddBandScreenTest, ABandFoundTwiceIsListedOnceAndTheListKeepsDiscoveryOrder)
{
    SimulatedBand *system = addBand(QStringLiteral("Velto 1"));
    // A band already linked to the phone's system is found in the first scan as well.
    system->setLinkedToSystem(true);
    startBluetooth();
    showScreen();
    advance(3);
    EXPECT_EQ(listedNames(screen), QStringList{QStringLiteral("Velto 1")});
    EXPECT_EQ(countLine(), QStringLiteral("Found 1 band"));

    addBand(QStringLiteral("K-Loop"));
    advance(3);
    addBand(QStringLiteral("Orsk 2"));
    advance(3);
    // The rows keep the order of discovery, not of name.
    EXPECT_EQ(listedNames(screen), (QStringList{QStringLiteral("Velto 1"), QStringLiteral("K-Loop"),
                                                QStringLiteral("Orsk 2")}));
    EXPECT_EQ(countLine(), countText(3));
    auto *row = static_cast<QZVAddDeviceCell *>(cellAt(screen, 0, 1));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->deviceNameLabel()->text(), QStringLiteral("K-Loop"));
    // The brief line shows the UUID of the same entry.
    EXPECT_EQ(row->deviceBriefLabel()->text(), screen->deviceInfos().at(1)->deviceUUID());
    EXPECT_EQ(row->deviceIconName(), QStringLiteral("me_device_kelm1H"));
}

TEST_F(AddBandScreenTest, TheEndOfAScanSaysWhetherBandsWereFound)
{
    for (bool withBand : {true, false}) {
        SCOPED_TRACE(withBand ? "a band in the air" : "nothing in the air");
        if (withBand)
            addBand(QStringLiteral("K-Loop"));
        startBluetooth();
        showScreen();
        clearNotice();
        // One second before the scan window ends, nothing is shown yet. Two more seconds pass its
        // end.
        advance(QZVBLEDeviceManager::userScanWindow - 1);
        EXPECT_TRUE(lastNotice().isEmpty());
        EXPECT_EQ(visibleAlert(), nullptr);
        advance(2);
        if (withBand) {
            EXPECT_EQ(lastNotice(), text("complete_scan"));
            EXPECT_EQ(visibleAlert(), nullptr);
        } else {
            ui::AlertView *alert = visibleAlert();
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->title(), text("scan_zero_device"));
            EXPECT_EQ(alert->message(), text("scan_device_notice"));
            EXPECT_EQ(alert->numberOfButtons(), 1);
            EXPECT_EQ(alert->buttonTitleAtIndex(0), text("ok"));
        }
        // Rebuilding the world means the next round starts with no band left over from this one.
        TearDown();
        SetUp();
    }
}

TEST_F(AddBandScreenTest, ATapLinksTheBandAndGoesBackToTheRoot)
{
    addBand(QStringLiteral("Velto 1"));
    startBluetooth();
    auto *paired = show(new QZVDeviceManagerController);
    tapView(paired->addDeviceButton());
    // The 0.6 seconds let the push animation finish before the top screen is read.
    advance(0.6);
    settle();
    screen = dynamic_cast<QZVAddDeviceController *>(topScreen());
    ASSERT_NE(screen, nullptr);
    advance(3);
    ASSERT_EQ(screen->deviceInfos().size(), 1);

    tapRow(0);
    EXPECT_EQ(hudText(), text("connect_device"));
    EXPECT_TRUE(QZVBLEDeviceManager::sharedManager()->isManualConnect());
    // Polls every 0.1 s for up to 60 s of simulated time.
    ASSERT_TRUE(advanceUntil([this] { return hudText() == text("connect_success"); }, 60, 0.1));
    EXPECT_EQ(QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo()->deviceName(), QStringLiteral("Velto 1"));
    advance(1);
    settle();
    // The paired bands screen under it is closed as well.
    EXPECT_EQ(topScreen(), root);
    // Only the root is left on the stack.
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

TEST_F(AddBandScreenTest, AFailedLinkKeepsTheList)
{
    SimulatedBand *band = addBand(QStringLiteral("Velto 1"));
    // The failure count is set so that each connect attempt the test makes fails.
    band->setConnectFailures(1000);
    startBluetooth();
    showScreen();
    advance(3);
    tapRow(0);
    // Waits up to 180 s of simulated time for the failure notice.
    ASSERT_TRUE(advanceUntil([] { return lastNotice() == text("connect_failed"); }, 180));
    EXPECT_TRUE(hudText().isEmpty());
    EXPECT_EQ(screen->currentSelectedDeviceInfo(), nullptr);
    EXPECT_EQ(listedNames(screen), QStringList{QStringLiteral("Velto 1")});
    EXPECT_EQ(topScreen(), screen);
}

TEST_F(AddBandScreenTest, ABandNoLongerFreeIsRefusedWithANotice)
{
    addBand(QStringLiteral("Velto 1"));
    startBluetooth();
    showScreen();
    advance(3);
    // Something else links the listed band meanwhile.
    QZVBLEDeviceManager::sharedManager()->connectDevice(screen->deviceInfos().at(0));
    ASSERT_TRUE(advanceUntil([] { return linkState() == BLEDeviceManagerStateConnected; }, 60));
    clearNotice();
    tapRow(0);
    // The tap is refused with a notice instead of starting a link: no HUD appears and nothing is
    // selected.
    EXPECT_EQ(lastNotice(), text("bluetooth_device_not_availabel"));
    EXPECT_TRUE(hudText().isEmpty());
    EXPECT_EQ(screen->currentSelectedDeviceInfo(), nullptr);
}

TEST_F(AddBandScreenTest, AScanRefusedByTheCentralStateSaysWhy)
{
    struct Case {
        BleManagerState state;
        const char *text;
    };
    const QList<Case> cases = {
        {BleManagerState::PoweredOff, "bluetooth_deivce_close"},
        {BleManagerState::Unsupported, "nonsupport_bluetooth_ble"},
        {BleManagerState::Unauthorized, "bluetooth_device_not_availabel"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(text(c.text).toStdString());
        addBand(QStringLiteral("K-Loop"));
        // The state is set before startBluetooth, so the scan is refused from the start.
        SimulatedRadio::instance().setPhoneState(c.state);
        startBluetooth();
        showScreen();
        // The count line and the notice both carry the same reason.
        EXPECT_EQ(countLine(), text(c.text));
        EXPECT_EQ(lastNotice(), text(c.text));
        EXPECT_TRUE(screen->deviceInfos().isEmpty());
        TearDown();
        SetUp();
    }
}

TEST_F(AddBandScreenTest, LosingBluetoothEmptiesTheListAndItsReturnScansAgain)
{
    struct Case {
        BleManagerState state;
        const char *text;
    };
    const QList<Case> cases = {
        {BleManagerState::PoweredOff, "bluetooth_deivce_close"},
        {BleManagerState::Unsupported, "nonsupport_bluetooth_device"},
        {BleManagerState::Resetting, "bluetooth_device_not_availabel"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(text(c.text).toStdString());
        addBand(QStringLiteral("K-Loop"));
        addBand(QStringLiteral("Velto 1"));
        startBluetooth();
        showScreen();
        advance(3);
        ASSERT_EQ(screen->deviceInfos().size(), 2);
        tapRow(0);
        ASSERT_EQ(hudText(), text("connect_device"));

        clearNotice();
        // The state changes while the link started by the tap is under way, with the HUD shown.
        SimulatedRadio::instance().setPhoneState(c.state);
        advance(0.5);
        // Within half a second the list, rows, HUD and selection are cleared and the link is idle.
        // No notice is shown.
        EXPECT_TRUE(screen->deviceInfos().isEmpty());
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
        EXPECT_EQ(countLine(), text(c.text));
        EXPECT_TRUE(lastNotice().isEmpty());
        EXPECT_TRUE(hudText().isEmpty());
        EXPECT_EQ(screen->currentSelectedDeviceInfo(), nullptr);
        EXPECT_EQ(linkState(), BLEDeviceManagerStateIdle);

        // With the radio back on, both bands are found again within 3 s.
        SimulatedRadio::instance().setPhoneState(BleManagerState::PoweredOn);
        advance(3);
        EXPECT_EQ(screen->deviceInfos().size(), 2);
        TearDown();
        SetUp();
    }
}

TEST_F(AddBandScreenTest, ThePullDownStartsAFreshScanAndClosesAtOnce)
{
    addBand(QStringLiteral("K-Loop"));
    startBluetooth();
    showScreen();
    advance(3);
    ASSERT_EQ(screen->deviceInfos().size(), 1);
    const QZVBLEDeviceInfoPtr first = screen->deviceInfos().at(0);

    // The drag starts 150 points above the table's centre and moves 160 down in 8 steps of 0.05 s.
    const QPointF top = centreOf(screen->tableView()) - QPointF(0, 150);
    drag(top, top + QPointF(0, 160), 8, 0.05);
    settle();
    // The header closes at once rather than staying open during the scan.
    EXPECT_FALSE(screen->refreshHeader()->isRefreshing());
    advance(3);
    ASSERT_EQ(screen->deviceInfos().size(), 1);
    // A fresh scan: the list was emptied and the band found again.
    EXPECT_NE(screen->deviceInfos().at(0), first);
    clearNotice();
    // The scan window counts from the pull. 3 + (window - 5) = window - 2 seconds shows no notice
    // yet, and 5 more reaches window + 3, past the end.
    advance(QZVBLEDeviceManager::userScanWindow - 5);
    EXPECT_TRUE(lastNotice().isEmpty());
    advance(5);
    EXPECT_EQ(lastNotice(), text("complete_scan"));
}

TEST_F(AddBandScreenTest, TheMoreBandsPageComesAndGoesWithoutANewScan)
{
    addBand(QStringLiteral("K-Loop"));
    startBluetooth();
    showScreen();
    advance(3);
    tapView(screen->moreDeviceView());
    advance(0.6);
    settle();
    auto *more = dynamic_cast<QZVMoreDeviceController *>(topScreen());
    ASSERT_NE(more, nullptr);
    // The first advice label of the page.
    EXPECT_EQ(more->adviceLabels().at(0)->text(), text("set bluetooth"));

    // Found while the page is on top: heard by nobody and not found again.
    addBand(QStringLiteral("Velto 1"));
    advance(3);
    // The button lies at the foot of the page: scrolled into sight first.
    more->scrollView()->scrollRectToVisible(
        more->knowButton()->convertRectToView(more->knowButton()->bounds(), more->baseView()), false);
    settle();
    tapView(more->knowButton());
    advance(0.6);
    settle();
    // Leaving the page returns to the list screen.
    EXPECT_EQ(topScreen(), screen);
    advance(3);
    // Only "K-Loop" is listed: the band added while the page was on top was not heard and not
    // scanned for again.
    EXPECT_EQ(listedNames(screen), QStringList{QStringLiteral("K-Loop")});
}

} // namespace
