/*
 * End-to-end run of the paired-bands screen over simulated bands. The add screen lists free bands,
 * and a tapped band is linked and becomes current. A tap on another card switches the link, and
 * edit mode deletes the cards. Adding returns the navigation to the root, so the paired list is
 * opened afresh after each addition. Simulated time is advanced past the device manager's
 * confirmation delay and Orsk confirmation wait so that the cards show the linked state, such as
 * the battery icon, before they are checked.
 */
#include "DevicesScreensWorld.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "devices/add/QZVAddDeviceController.h"
#include "devices/paired/QZVDeviceInfoCell.h"
#include "devices/paired/QZVDeviceManagerController.h"
#include "platform/ble/simulation/SimulatedBand.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"

#include <gtest/gtest.h>

namespace {

class BandsEndToEndTest : public DevicesScreensWorld
{
protected:
    QZVDeviceManagerController *openPairedBands()
    {
        auto *screen = new QZVDeviceManagerController;
        navigation->pushViewController(screen, false);
        settle();
        return screen;
    }

    // From the paired bands: the add-band screen, a tap on the named band, and the way
    // back to the root once it is linked.
    void addBandNamed(QZVDeviceManagerController *paired, const QString &name, const QStringList &expectedListed)
    {
        // The tap pushes the add-band screen; 0.6 s covers the push animation before the top
        // screen is read.
        tapView(paired->addDeviceButton());
        advance(0.6);
        settle();
        auto *add = dynamic_cast<QZVAddDeviceController *>(topScreen());
        ASSERT_NE(add, nullptr);
        // Three seconds let the scan fill the list before it is compared.
        advance(3);
        QStringList listed = listedNames(add);
        // The list is sorted for the comparison only; the tap below looks the row up in the
        // unsorted list order.
        listed.sort();
        ASSERT_EQ(listed, expectedListed);
        tapView(cellAt(add, 0, listedNames(add).indexOf(name)));
        // Linking a band returns the navigation to the root; this waits up to 60 s in 0.1 s steps.
        ASSERT_TRUE(advanceUntil([this] { return topScreen() == root; }, 60, 0.1));
        advance(QZVBLEDeviceManager::confirmationDelay + QZVBLEDeviceManager::orskConfirmationWait + 5);
        settle();
    }

    QString name(QZVDeviceManagerController *screen, qint64 section) const
    {
        return card(screen, section, 0)->deviceNameLabel()->text();
    }
};

TEST_F(BandsEndToEndTest, BandsAreFoundAddedSwitchedAndDeleted)
{
    SimulatedBand *kloop = addBand(QStringLiteral("K-Loop"));
    SimulatedBand *velto = addBand(QStringLiteral("Velto 1"));
    addBand(QStringLiteral("Zebra"));
    startBluetooth();
    root = new BaseViewController;
    navigation = new BaseNavigationController(root);
    window->setRootViewController(navigation);
    settle();

    QZVDeviceManagerController *paired = openPairedBands();
    // Nothing is paired yet, so the list has no sections.
    EXPECT_EQ(paired->tableView()->numberOfSections(), 0);
    // Zebra is in the air but is not expected among the listed bands.
    addBandNamed(paired, QStringLiteral("K-Loop"), {QStringLiteral("K-Loop"), QStringLiteral("Velto 1")});
    EXPECT_TRUE(kloop->isLinked());

    paired = openPairedBands();
    ASSERT_EQ(paired->tableView()->numberOfSections(), 1);
    EXPECT_EQ(name(paired, 0), QStringLiteral("K-Loop"));
    EXPECT_FALSE(card(paired, 0, 0)->batteryIcon()->isHidden());

    // The linked K-Loop is no longer free, so only Velto 1 is offered.
    addBandNamed(paired, QStringLiteral("Velto 1"), {QStringLiteral("Velto 1")});
    EXPECT_TRUE(velto->isLinked());
    EXPECT_FALSE(kloop->isLinked());
    paired = openPairedBands();
    ASSERT_EQ(paired->tableView()->numberOfSections(), 2);
    // The band just added is listed first, ahead of the earlier one.
    EXPECT_EQ(name(paired, 0), QStringLiteral("Velto 1"));
    EXPECT_EQ(name(paired, 1), QStringLiteral("K-Loop"));

    tapView(card(paired, 1, 0)->baseView());
    settle();
    // The tapped card is expected in section 0 right after the tap settles; the wait for its link
    // comes after.
    EXPECT_EQ(name(paired, 0), QStringLiteral("K-Loop"));
    ASSERT_TRUE(advanceUntil([&] { return kloop->isLinked() && linkState() == BLEDeviceManagerStateConnected; }, 60));
    advance(QZVBLEDeviceManager::confirmationDelay + QZVBLEDeviceManager::orskConfirmationWait + 5);
    settle();
    EXPECT_FALSE(card(paired, 0, 0)->batteryIcon()->isHidden());
    EXPECT_EQ(name(paired, 1), QStringLiteral("Velto 1"));

    tapView(paired->naviEditButton());
    settle();
    tapView(card(paired, 1, 0)->operateBar());
    settle();
    tapView(card(paired, 0, 0)->operateBar());
    settle();
    ui::AlertView *alert = visibleAlert();
    ASSERT_NE(alert, nullptr);
    // The alert follows the tap on the card in section 0 and is answered with its first other
    // button; by the end both cards are gone.
    alert->clickButtonAtIndex(alert->firstOtherButtonIndex());
    settle();
    EXPECT_EQ(paired->tableView()->numberOfSections(), 0);
    EXPECT_TRUE(QZVBLEDeviceInfoAssistor::sharedAssistor()->deviceInfosArray().isEmpty());
    EXPECT_FALSE(paired->isInEditState());
    advance(5);
    EXPECT_FALSE(kloop->isLinked());
}

} // namespace
