/*
 * Tests the paired bands screen. It checks the current and other-band sections, card styling, what
 * a card tap does in each link state, deletion in edit mode, the add and back buttons, redraws on
 * link and battery events, and which screen receives the device manager's delegate calls. The
 * tests add simulated bands and pair them, with the second pairBand argument set to true for the
 * band each test expects in the current section. They then show a fresh QZVDeviceManagerController
 * and drive it with taps while advancing virtual time.
 */
#include "DevicesScreensWorld.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "devices/add/QZVAddDeviceController.h"
#include "devices/paired/QZVDeviceInfoCell.h"
#include "devices/paired/QZVDeviceManagerController.h"
#include "platform/UserDefaults.h"
#include "platform/ble/simulation/SimulatedBand.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

namespace {

// The border colours expected on the current card and on the other cards.
const QColor accent(0xF4, 0x74, 0x27);
const QColor grey(0xB2, 0xB2, 0xB2);

// Reports true while the manager is connecting or scanning for a connection; used as an
// advanceUntil predicate.
bool isLinking()
{
    const qint64 state = DevicesScreensWorld::linkStateNow();
    return state == BLEDeviceManagerStateConnecting || state == BLEDeviceManagerStateScanningForConnection;
}

class PairedBandsScreenTest : public DevicesScreensWorld
{
protected:
    QZVDeviceManagerController *showScreen() { return show(new QZVDeviceManagerController); }

    // Returns the text of the first Label among the section header's subviews, or an empty string
    // when there is no header or no label.
    QString sectionTitle(qint64 section) const
    {
        ui::View *header = screen->tableView()->headerViewForSection(section);
        if (!header)
            return QString();
        for (ui::View *child : header->subviews())
            if (auto *label = dynamic_cast<ui::Label *>(child))
                return label->text();
        return QString();
    }

    // The current band linked ("K-Loop") and one other paired band ("Velto 1").
    void linkedCurrentAndOther()
    {
        kloop = addBand(QStringLiteral("K-Loop"));
        velto = addBand(QStringLiteral("Velto 1"));
        pairBand(velto, true);
        pairBand(kloop, true);
        ASSERT_TRUE(linkCurrentBand());
    }

    // Taps the card in edit mode or not, as the screen is.
    void tapCard(qint64 section, qint64 row)
    {
        // Taps the card's base view, which acts differently in edit mode and normal mode.
        tapView(card(screen, section, row)->baseView());
        settle();
    }

    QZVDeviceManagerController *screen = nullptr;
    SimulatedBand *kloop = nullptr;
    SimulatedBand *velto = nullptr;
};

// Table-driven test. The current flag and the number of other bands decide which sections appear,
// their titles, and their row counts; each other band gets its own row.
TEST_F(PairedBandsScreenTest, SectionsFollowTheCurrentAndTheOtherBands)
{
    struct Case {
        bool current;
        int others;
        QStringList titles;
        QList<qint64> rows;
    };
    const QList<Case> cases = {
        {false, 0, {}, {}},
        {true, 0, {text("current_device")}, {1}},
        {false, 2, {text("connect_device_records")}, {2}},
        {true, 2, {text("current_device"), text("connect_device_records")}, {1, 2}},
    };
    // The serial keeps band names unique across cases.
    int serial = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("current %1, others %2").arg(c.current).arg(c.others).toStdString());
        QZVBLEDeviceInfoAssistor *assistor = QZVBLEDeviceInfoAssistor::sharedAssistor();
        // Removes every paired band so that each case starts from an empty list.
        for (const QZVBLEDeviceInfoPtr &band : assistor->deviceInfosArray())
            assistor->removeDeviceInfo(band);
        for (int other = 0; other < c.others; ++other)
            pairBand(addBand(QStringLiteral("Velto 3 %1").arg(++serial)), false);
        if (c.current)
            pairBand(addBand(QStringLiteral("K-Loop")), true);
        screen = showScreen();
        ASSERT_EQ(screen->tableView()->numberOfSections(), c.titles.size());
        for (int section = 0; section < c.titles.size(); ++section) {
            EXPECT_EQ(sectionTitle(section), c.titles.at(section));
            EXPECT_EQ(screen->tableView()->numberOfRowsInSection(section), c.rows.at(section));
        }
    }
}

TEST_F(PairedBandsScreenTest, CardsShowLinkStateStyleAndModelPicture)
{
    linkedCurrentAndOther();
    // "Zebra" matches no known model, so its card has no device icon name and no image.
    auto *unknown = addBand(QStringLiteral("Zebra"));
    pairBand(unknown, false);
    screen = showScreen();

    QZVDeviceInfoCell *current = card(screen, 0, 0);
    EXPECT_EQ(current->deviceNameLabel()->text(), QStringLiteral("K-Loop"));
    EXPECT_TRUE(current->isCurrentDevice());
    EXPECT_FALSE(current->batteryIcon()->isHidden());
    EXPECT_TRUE(current->deviceInfoLabel()->isHidden());
    EXPECT_EQ(current->connectIconName(), QStringLiteral("me_connected"));
    EXPECT_EQ(current->deviceIconName(), QStringLiteral("me_device_kelm1H"));
    EXPECT_EQ(current->baseView()->borderColor(), accent);
    EXPECT_EQ(current->operateBar()->backgroundColor(), accent);
    EXPECT_EQ(current->deviceNameLabel()->textColor(), QColor(0x84, 0x7D, 0x7D));

    QZVDeviceInfoCell *other = card(screen, 1, 0);
    EXPECT_EQ(other->deviceNameLabel()->text(), QStringLiteral("Velto 1"));
    EXPECT_FALSE(other->isCurrentDevice());
    EXPECT_TRUE(other->batteryIcon()->isHidden());
    EXPECT_EQ(other->deviceInfoLabel()->text(), text("not_connected"));
    EXPECT_EQ(other->connectIconName(), QStringLiteral("me_unconnect"));
    EXPECT_EQ(other->deviceIconName(), QStringLiteral("me_device_V1"));
    EXPECT_EQ(other->baseView()->borderColor(), grey);
    EXPECT_EQ(other->deviceNameLabel()->textColor(), QColor(0x68, 0x68, 0x68));

    QZVDeviceInfoCell *noModel = card(screen, 1, 1);
    EXPECT_EQ(noModel->deviceNameLabel()->text(), QStringLiteral("Zebra"));
    EXPECT_TRUE(noModel->deviceIconName().isEmpty());
    EXPECT_TRUE(noModel->deviceIcon()->image().isNull());
}

TEST_F(PairedBandsScreenTest, TapsAreRefusedWithoutBluetoothAndWhileLinking)
{
    struct Case {
        const char *name;
        // Each case's arrange step puts the radio or the manager into a state in which taps must
        // be refused.
        std::function<void()> arrange;
        const char *notice;
    };
    const QList<Case> cases = {
        {"Bluetooth off",
         [this] {
             SimulatedRadio::instance().setPhoneState(BleManagerState::PoweredOff);
             advance(1);
         },
         "bluetooth_not_open"},
        {"looking for the current band",
         [this] {
             // With the band out of range, the reconnection started by
             // peripheralManagerPrepareComplete keeps scanning, which keeps isLinking true.
             kloop->setInRange(false);
             QZVBLERetrieveConnectManager::sharedManager()->peripheralManagerPrepareComplete();
             ASSERT_TRUE(advanceUntil(isLinking, 5));
         },
         "connecting_device_notice"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kloop = addBand(QStringLiteral("K-Loop"));
        velto = addBand(QStringLiteral("Velto 1"));
        pairBand(velto, false);
        const QZVBLEDeviceInfoPtr current = pairBand(kloop, true);
        startBluetooth();
        c.arrange();
        screen = showScreen();
        clearNotice();
        tapCard(1, 0);
        EXPECT_EQ(lastNotice(), text(c.notice));
        // A refused tap must leave the current band unchanged.
        EXPECT_TRUE(QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo()->isEqual(current));
        EXPECT_EQ(card(screen, 0, 0)->deviceNameLabel()->text(), QStringLiteral("K-Loop"));
        // TearDown and SetUp reset the world, because each arrange step leaves global radio and
        // manager state behind.
        TearDown();
        SetUp();
    }
}

TEST_F(PairedBandsScreenTest, TapOnTheLinkedCurrentBandDoesNothing)
{
    linkedCurrentAndOther();
    screen = showScreen();
    clearNotice();
    tapCard(0, 0);
    // Five seconds give any stray reconnect or notice time to appear.
    advance(5);
    EXPECT_EQ(linkState(), BLEDeviceManagerStateConnected);
    EXPECT_EQ(QZVBLEDeviceManager::sharedManager()->activeDevice()->deviceName(), QStringLiteral("K-Loop"));
    EXPECT_TRUE(lastNotice().isEmpty());
}

TEST_F(PairedBandsScreenTest, TapOnAnotherBandWhileLinkedSwitchesAtOnce)
{
    linkedCurrentAndOther();
    screen = showScreen();
    tapCard(1, 0);

    // Redrawn at once: the tapped band is current and linking, the old one among the others.
    EXPECT_EQ(screen->currentDeviceInfo()->deviceName(), QStringLiteral("Velto 1"));
    EXPECT_EQ(card(screen, 0, 0)->deviceNameLabel()->text(), QStringLiteral("Velto 1"));
    EXPECT_EQ(card(screen, 0, 0)->deviceInfoLabel()->text(), text("in_connecting"));
    EXPECT_EQ(card(screen, 1, 0)->deviceNameLabel()->text(), QStringLiteral("K-Loop"));
    EXPECT_EQ(card(screen, 1, 0)->deviceInfoLabel()->text(), text("not_connected"));
    // The old band is unlinked at once, before the new link is made.
    EXPECT_FALSE(kloop->isLinked());

    ASSERT_TRUE(advanceUntil([] { return linkState() == BLEDeviceManagerStateConnected; }, 60));
    // The success notice only appears after the manager's confirmation delay, so one extra second
    // is added.
    advance(QZVBLEDeviceManager::confirmationDelay + 1);
    EXPECT_EQ(lastNotice(), text("connect_success"));
    EXPECT_FALSE(card(screen, 0, 0)->batteryIcon()->isHidden());
}

TEST_F(PairedBandsScreenTest, TapWhileIdleMakesTheBandCurrentAndLinksIt)
{
    velto = addBand(QStringLiteral("Velto 1"));
    pairBand(velto, false);
    startBluetooth();
    screen = showScreen();
    ASSERT_EQ(sectionTitle(0), text("connect_device_records"));
    tapCard(0, 0);
    EXPECT_EQ(sectionTitle(0), text("current_device"));
    EXPECT_EQ(card(screen, 0, 0)->deviceInfoLabel()->text(), text("in_connecting"));
    // A card tap counts as a manual connection.
    EXPECT_TRUE(QZVBLEDeviceManager::sharedManager()->isManualConnect());
    ASSERT_TRUE(advanceUntil([] { return linkState() == BLEDeviceManagerStateConnected; }, 60));
}

TEST_F(PairedBandsScreenTest, AFailedLinkLeavesTheTappedBandCurrentAndNotConnected)
{
    velto = addBand(QStringLiteral("Velto 1"));
    // So many connect failures that every attempt within the 120 s window fails.
    velto->setConnectFailures(1000);
    pairBand(velto, false);
    startBluetooth();
    screen = showScreen();
    tapCard(0, 0);
    ASSERT_TRUE(advanceUntil([] { return lastNotice() == text("connect_failed"); }, 120));
    EXPECT_EQ(sectionTitle(0), text("current_device"));
    EXPECT_EQ(card(screen, 0, 0)->deviceInfoLabel()->text(), text("not_connected"));
}

// Deleting a non-current band needs no confirmation. Once the list is empty, the screen leaves
// edit mode and the button title returns to its edit label.
TEST_F(PairedBandsScreenTest, AnOtherBandIsDeletedAtOnceAndAnEmptyListEndsEditMode)
{
    velto = addBand(QStringLiteral("Velto 1"));
    pairBand(velto, false);
    startBluetooth();
    screen = showScreen();
    tapView(screen->naviEditButton());
    settle();
    ASSERT_TRUE(screen->isInEditState());
    EXPECT_EQ(screen->naviEditButton()->currentTitle(), text("it_is_ok"));
    EXPECT_EQ(card(screen, 0, 0)->operateIconName(), QStringLiteral("me_device_delete"));

    tapView(card(screen, 0, 0)->operateBar());
    settle();
    EXPECT_EQ(visibleAlert(), nullptr);
    EXPECT_TRUE(QZVBLEDeviceInfoAssistor::sharedAssistor()->deviceInfosArray().isEmpty());
    EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
    EXPECT_FALSE(screen->isInEditState());
    EXPECT_EQ(screen->naviEditButton()->currentTitle(), text("bt_edit"));
}

TEST_F(PairedBandsScreenTest, DeletingTheCurrentBandAsksFirst)
{
    linkedCurrentAndOther();
    const QString uuid = kloop->identifier();
    // Seeds a remindAlertMarkKey entry under the band's identifier, so the test can check that
    // confirming the deletion removes it.
    UserDefaults::standard().setObject(QVariantMap{{uuid, QVariantList{3600, 0, 0, 1}}},
                                       QStringLiteral("remindAlertMarkKey"));
    screen = showScreen();
    tapView(screen->naviEditButton());
    settle();

    tapCard(0, 0);
    ui::AlertView *alert = visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), text("gps_notify"));
    EXPECT_EQ(alert->message(), text("delete_current_device"));
    EXPECT_EQ(alert->buttonTitleAtIndex(alert->cancelButtonIndex()), text("test_cancel"));
    EXPECT_EQ(alert->buttonTitleAtIndex(alert->firstOtherButtonIndex()), text("ok"));
    // Cancelling keeps both bands and the link, and clears deviceInfoTemple.
    alert->clickButtonAtIndex(alert->cancelButtonIndex());
    letTransitionsEnd();
    EXPECT_EQ(screen->deviceInfoTemple(), nullptr);
    EXPECT_EQ(QZVBLEDeviceInfoAssistor::sharedAssistor()->deviceInfosArray().size(), 2);
    EXPECT_EQ(linkState(), BLEDeviceManagerStateConnected);

    tapCard(0, 0);
    alert = visibleAlert();
    ASSERT_NE(alert, nullptr);
    // Confirming unlinks the band, clears the current device, removes the remind entry, nulls all
    // three retrieve timers, and leaves only the others section.
    alert->clickButtonAtIndex(alert->firstOtherButtonIndex());
    settle();
    EXPECT_EQ(linkState(), BLEDeviceManagerStateIdle);
    EXPECT_EQ(QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo(), nullptr);
    EXPECT_FALSE(UserDefaults::standard().dictionaryForKey(QStringLiteral("remindAlertMarkKey")).contains(uuid));
    QZVBLERetrieveConnectManager *retrieve = QZVBLERetrieveConnectManager::sharedManager();
    EXPECT_EQ(retrieve->retrieveConnectTimer(), nullptr);
    EXPECT_EQ(retrieve->eachRetrieveConnectTimer(), nullptr);
    EXPECT_EQ(retrieve->finalRetrieveConnectTimer(), nullptr);
    EXPECT_EQ(screen->tableView()->numberOfSections(), 1);
    EXPECT_EQ(sectionTitle(0), text("connect_device_records"));
    EXPECT_EQ(screen->deviceInfoTemple(), nullptr);
    // The reconnection does not bring the deleted band back.
    advance(120);
    EXPECT_FALSE(kloop->isLinked());
}

TEST_F(PairedBandsScreenTest, AddButtonEndsEditModeAndOpensTheAddBandScreen)
{
    startBluetooth();
    screen = showScreen();
    tapView(screen->naviEditButton());
    settle();
    tapView(screen->addDeviceButton());
    // 0.6 s covers the push animation.
    advance(0.6);
    settle();
    EXPECT_FALSE(screen->isInEditState());
    EXPECT_EQ(screen->naviEditButton()->currentTitle(), text("bt_edit"));
    EXPECT_NE(dynamic_cast<QZVAddDeviceController *>(topScreen()), nullptr);
}

// While the current band is still being looked for, both the add button and back only show the
// connecting notice and keep the screen on top.
TEST_F(PairedBandsScreenTest, AddAndBackAreRefusedWhileLinking)
{
    kloop = addBand(QStringLiteral("K-Loop"));
    kloop->setInRange(false);
    pairBand(kloop, true);
    startBluetooth();
    QZVBLERetrieveConnectManager::sharedManager()->peripheralManagerPrepareComplete();
    ASSERT_TRUE(advanceUntil(isLinking, 5));
    screen = showScreen();
    EXPECT_EQ(card(screen, 0, 0)->deviceInfoLabel()->text(), text("in_connecting"));

    clearNotice();
    tapView(screen->addDeviceButton());
    advance(0.6);
    EXPECT_EQ(lastNotice(), text("connecting_device_notice"));
    EXPECT_EQ(topScreen(), screen);
    clearNotice();
    tapBack(screen);
    EXPECT_EQ(lastNotice(), text("connecting_device_notice"));
    EXPECT_EQ(topScreen(), screen);
}

TEST_F(PairedBandsScreenTest, LinkEventsShowTheirNoticeAndRedrawFromTheLists)
{
    linkedCurrentAndOther();
    screen = showScreen();

    // A drop of the band: the card reads "not_connected" again.
    kloop->setInRange(false);
    // A dropped link shows up as the info label becoming visible again on the current card.
    ASSERT_TRUE(advanceUntil([this] { return card(screen, 0, 0)->deviceInfoLabel()->isVisible(); }, 10));
    EXPECT_TRUE(card(screen, 0, 0)->batteryIcon()->isHidden());

    clearNotice();
    SimulatedRadio::instance().setPhoneState(BleManagerState::PoweredOff);
    advance(1);
    EXPECT_EQ(lastNotice(), text("bluetooth_can't_use"));

    // A band paired behind the screen's back shows once the application becomes active.
    pairBand(addBand(QStringLiteral("Velto 3")), false);
    ASSERT_EQ(screen->usedDeviceInfos().size(), 1);
    screen->applicationDidBecomeActive();
    EXPECT_EQ(screen->usedDeviceInfos().size(), 2);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(1), 2);
}

TEST_F(PairedBandsScreenTest, ABatteryReportRedrawsWithoutReadingTheListsAgain)
{
    linkedCurrentAndOther();
    screen = showScreen();
    pairBand(addBand(QStringLiteral("Velto 3")), false);
    const QZVBLEDeviceInfoPtr current = QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo();
    // The test expects a battery value of 101 to draw the charging image, which is compared by
    // size.
    current->setDeviceBatteryValue(101);

    QZVBLEDeviceManager::sharedManager()->batteryDelegate()->deviceBatteryInfoUpdated(101);
    settle();
    // A battery report redraws the cards without re-reading the assistor lists, so the band paired
    // just before the report is not yet counted.
    EXPECT_EQ(screen->usedDeviceInfos().size(), 1);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(1), 1);
    EXPECT_EQ(card(screen, 0, 0)->batteryIcon()->image().size(),
              ui::Image::named(QStringLiteral("me_deviceBatteryLevelCharging")).size());
}

// The device manager's connect and battery delegates point at the screen only while it is on top;
// pushing the add screen clears the battery delegate and moves the connect delegate away.
TEST_F(PairedBandsScreenTest, OnlyTheVisibleScreenHearsTheBand)
{
    startBluetooth();
    screen = showScreen();
    QZVBLEDeviceManager *manager = QZVBLEDeviceManager::sharedManager();
    EXPECT_EQ(manager->connectDelegate(), screen);
    EXPECT_EQ(manager->batteryDelegate(), screen);
    tapView(screen->addDeviceButton());
    advance(0.6);
    settle();
    EXPECT_NE(manager->connectDelegate(), screen);
    EXPECT_EQ(manager->batteryDelegate(), nullptr);
}

} // namespace
