// The Me page's band panel on the simulated radio: no band, a band being sought, a linked
// band with its battery; the 1 s refresh while the page is in sight; the taps on the panel
// and its arrow in each link state; link events of the current band and of another one.

#include "MePageWorld.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "peers/SimulatedOrskBand.h"
#include "platform/app/Application.h"
#include "platform/ble/simulation/SimulatedBand.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "profile/me/QZVMeViewController.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"
#include "shell/categories/ViewGeometry.h"
#include "support/LabelFit.h"
#include "store/helpers/BOOnceTimer.h"

#include <thread>

namespace {

// Adds screen recording to the Me page fixture, so a tap's result can be read by the top screen's
// name. Its helpers bundle the checks repeated for each link state: the panel's icons and text,
// the text fit in both languages, and the panel and arrow taps.
class MePageBandPanelTest : public MePageWorld
{
protected:
    void SetUp() override
    {
        MePageWorld::SetUp();
        // Recording starts right after the base SetUp, before any page is shown.
        recordOpenedScreens();
    }

    // What the panel says and shows about the link.
    void expectPanel(const char *connectImage, const QString &electricText, bool batteryShown)
    {
        // The battery icon and the link text exclude each other, and the text is compared only
        // when it is the one shown.
        EXPECT_TRUE(shows(page->connectImageView(), connectImage)) << connectImage;
        EXPECT_EQ(page->leftElectricLabel()->hidden(), batteryShown);
        EXPECT_EQ(page->batteryIcon()->hidden(), !batteryShown);
        if (!batteryShown) {
            EXPECT_EQ(page->leftElectricLabel()->text(), electricText);
        }
    }

    void expectLinkTextFitsInBothLanguages(const char *key)
    {
        for (const char *language : {"en", "zh-Hans"}) {
            SCOPED_TRACE(language);
            TestWorld::useLanguage(QString::fromLatin1(language));
            // The page is shown anew after each language switch, so its texts and layout are built
            // in that language.
            showMePage();
            ASSERT_EQ(ViewGeometry::width(page->view()), 320);
            ASSERT_TRUE(page->deviceAddButtonBaseView()->hidden());
            const ui::Label *label = page->leftElectricLabel();
            ASSERT_FALSE(label->hidden());
            EXPECT_EQ(label->text(), text(key));
            // An empty overflow string means the whole text shows. Its right edge must also stop
            // at the link icon's left edge in window coordinates, and any shrinking to fit must
            // stay at or above 9 points.
            EXPECT_EQ(LabelFit::overflow(*label), QString());
            EXPECT_LE(LabelFit::windowFrame(*label).right(), LabelFit::windowFrame(*page->connectImageView()).left());
            EXPECT_GE(ui::Font::pointSize(label->font()), 9) << "no smaller than the floor";
        }
    }

    // Taps the panel, then the arrow, on a fresh page; what opened and what was said.
    void expectTaps(const QString &panelScreen, const QString &panelNotice, const QString &arrowScreen,
                    const QString &arrowNotice)
    {
        showMePage();
        clearNotice();
        // addDeviceView is the panel. The 0.6 s advance covers a push, and popToMePage restores
        // the page before the arrow is tried.
        tapView(page->addDeviceView());
        advance(0.6);
        EXPECT_EQ(topScreenName(), panelScreen);
        EXPECT_EQ(lastNotice(), panelNotice);
        popToMePage();
        clearNotice();
        page->tapOnArrowView(); // the arrow takes no touches; a layout may wire it
        advance(0.6);
        EXPECT_EQ(topScreenName(), arrowScreen);
        EXPECT_EQ(lastNotice(), arrowNotice);
    }
};

TEST_F(MePageBandPanelTest, NoBandPairedShowsTheAddCoverWhoseButtonAddsABand)
{
    startBluetooth();
    showMePage();
    EXPECT_FALSE(page->deviceAddButtonBaseView()->hidden());
    EXPECT_EQ(page->deviceAddButton()->title(), text("add_device"));
    EXPECT_EQ(page->deviceNameLabel()->text(), QString());
    // With no band paired, the cover shows its add button, the name is empty, and the panel reads
    // not connected with no battery.
    expectPanel("me_unconnect", text("not_connected"), false);
    tapView(page->deviceAddButton());
    advance(0.6);
    EXPECT_EQ(topScreenName(), QStringLiteral("add-band"));
}

// The link text of a paired band shows whole, left of the link icon, at 320 points wide in
// both languages: idle ("The band is not connected") and while the band is sought.
TEST_F(MePageBandPanelTest, TheIdleLinkTextShowsWholeLeftOfTheLinkIcon)
{
    pairBand(addBand(QStringLiteral("K-Loop"))); // no link sought: the link stays idle
    expectLinkTextFitsInBothLanguages("not_connected");
}

TEST_F(MePageBandPanelTest, TheSeekingLinkTextShowsWholeLeftOfTheLinkIcon)
{
    seekUnreachableBand();
    expectLinkTextFitsInBothLanguages("in_connecting");
}

TEST_F(MePageBandPanelTest, ABandBeingSoughtShowsConnecting)
{
    seekUnreachableBand();
    // The manager is scanning for the band, which is the state the in_connecting text belongs to.
    ASSERT_EQ(linkState(), BLEDeviceManagerStateScanningForConnection);
    showMePage();
    EXPECT_TRUE(page->deviceAddButtonBaseView()->hidden());
    EXPECT_EQ(page->deviceNameLabel()->text(), QStringLiteral("K-Loop"));
    EXPECT_TRUE(shows(page->deviceImageView(), "me_device_kelm1H"));
    expectPanel("me_unconnect", text("in_connecting"), false);
}

TEST_F(MePageBandPanelTest, ALinkedBandShowsItsBatteryAcrossTheThresholds)
{
    auto *band = static_cast<SimulatedOrskBand *>(addBand(QStringLiteral("K-Loop")));
    const QZVBLEDeviceInfoPtr record = pairBand(band);
    ASSERT_TRUE(linkCurrentBand());
    showMePage();
    expectPanel("me_connected", QString(), true);

    struct Case {
        quint64 value;
        const char *icon;
        QString hiddenText;
    };
    // The cases sit on both sides of each icon change (5 and 6, 24 and 25, 74 and 75), plus 0, 50
    // and 100. Values 101 and 102 stand for charging and charge complete, whose hidden texts are
    // status words instead of a percent.
    const QList<Case> cases{
        {0, "me_deviceBatteryLevel_0", QStringLiteral("Battery：0%")},
        {5, "me_deviceBatteryLevel_0", QStringLiteral("Battery：5%")},
        {6, "me_deviceBatteryLevel_4_1", QStringLiteral("Battery：6%")},
        {24, "me_deviceBatteryLevel_4_1", QStringLiteral("Battery：24%")},
        {25, "me_deviceBatteryLevel_4_2", QStringLiteral("Battery：25%")},
        {50, "me_deviceBatteryLevel_4_3", QStringLiteral("Battery：50%")},
        {74, "me_deviceBatteryLevel_4_3", QStringLiteral("Battery：74%")},
        {75, "me_deviceBatteryLevel_full", QStringLiteral("Battery：75%")},
        {100, "me_deviceBatteryLevel_full", QStringLiteral("Battery：100%")},
        {101, "me_deviceBatteryLevelCharging", text("charging")},
        {102, "me_deviceBatteryLevelChargeFull", text("charging_complete")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        if (c.value <= 100) {
            band->setBatteryLevel(quint8(c.value)); // the band's report reaches the page at once
            advance(0.1);
        } else {
            record->setDeviceBatteryValue(c.value); // the record alone: the next refresh shows it
            advance(QZVMeViewController::viewRefreshInterval);
        }
        EXPECT_TRUE(shows(page->batteryIcon(), c.icon));
        EXPECT_FALSE(page->batteryIcon()->hidden());
        EXPECT_TRUE(page->leftElectricLabel()->hidden());
        // The label is hidden but still keeps the matching text for every value.
        EXPECT_EQ(page->leftElectricLabel()->text(), c.hiddenText);
    }
}

// The refresh timer runs only while the page is on top and the application is active. Application
// events received while covered must not start it, and returning must redraw from the current band
// record.
TEST_F(MePageBandPanelTest, RefreshRunsOnlyWhileInSightAndActiveAndRereadsTheCurrentBand)
{
    SimulatedBand *first = addBand(QStringLiteral("K-Loop"));
    pairBand(first);
    startBluetooth();
    Application *application = Application::sharedApplication();
    application->becomeActive();
    showMePage();
    EXPECT_TRUE(page->isViewRefreshTimerRunning());
    EXPECT_EQ(page->deviceNameLabel()->text(), QStringLiteral("K-Loop"));

    application->resignActive();
    EXPECT_FALSE(page->isViewRefreshTimerRunning());
    application->becomeActive();
    EXPECT_TRUE(page->isViewRefreshTimerRunning());

    // Another screen on top: no refresh, no application events.
    navigation->pushViewController(new BaseViewController, false);
    settle();
    EXPECT_FALSE(page->isViewRefreshTimerRunning());
    application->resignActive();
    application->becomeActive();
    EXPECT_FALSE(page->isViewRefreshTimerRunning());
    // The records change while away: the band's name text changes only on the return.
    page->deviceNameLabel()->setText(QStringLiteral("stale"));
    // Pairing a second band while covered makes it the current band, as the checks after the
    // return show. The three seconds pass with no redraw because the timer is stopped.
    pairBand(addBand(QStringLiteral("Velto 1")));
    advance(3);
    EXPECT_EQ(page->deviceNameLabel()->text(), QStringLiteral("stale"));

    popToMePage();
    EXPECT_TRUE(page->isViewRefreshTimerRunning());
    EXPECT_EQ(page->currentDeviceInfo()->deviceName(), QStringLiteral("Velto 1"));
    EXPECT_EQ(page->deviceNameLabel()->text(), QStringLiteral("Velto 1"));
    // The refresh draws what the band record holds now.
    page->deviceNameLabel()->setText(QStringLiteral("stale"));
    // One refresh interval is enough for the running timer to overwrite the stale name.
    advance(QZVMeViewController::viewRefreshInterval);
    EXPECT_EQ(page->deviceNameLabel()->text(), QStringLiteral("Velto 1"));
}

TEST_F(MePageBandPanelTest, PanelAndArrowTapsWhileLinked)
{
    pairBand(addBand(QStringLiteral("K-Loop")));
    ASSERT_TRUE(linkCurrentBand());
    // While linked, both the panel and the arrow open the paired bands screen and give no notice.
    expectTaps(QStringLiteral("paired-bands"), QString(), QStringLiteral("paired-bands"), QString());
}

TEST_F(MePageBandPanelTest, PanelAndArrowTapsWhileSeeking)
{
    seekUnreachableBand();
    // While seeking, neither tap opens a screen; both only give the connecting notice.
    expectTaps(QString(), text("connecting_device"), QString(), text("connecting_device"));
}

TEST_F(MePageBandPanelTest, PanelAndArrowTapsWithBluetoothOff)
{
    // The phone radio is off before the band is paired and Bluetooth started, so the page starts
    // in the off state.
    SimulatedRadio::instance().setPhoneState(BleManagerState::PoweredOff);
    pairBand(addBand(QStringLiteral("K-Loop")));
    startBluetooth();
    expectTaps(QString(), text("bluetooth_not_open"), QString(), text("bluetooth_not_open"));
}

TEST_F(MePageBandPanelTest, PanelTapWhileIdleReconnectsByHandAfterCancellingTheReconnection)
{
    SimulatedBand *band = seekUnreachableBand();
    QZVBLERetrieveConnectManager *retrieve = QZVBLERetrieveConnectManager::sharedManager();
    // The first search ends; the reconnection waits for its next try.
    ASSERT_TRUE(advanceUntil([] { return linkState() == BLEDeviceManagerStateIdle; }, 30));
    // True when any of the three reconnection timers exists and has started; a null timer counts
    // as not waiting.
    const auto waiting = [retrieve] {
        for (BOOnceTimer *timer : {retrieve->eachRetrieveConnectTimer(), retrieve->retrieveConnectTimer(),
                                   retrieve->finalRetrieveConnectTimer()})
            if (timer && timer->didTimerStart())
                return true;
        return false;
    };
    ASSERT_TRUE(waiting());
    showMePage();
    expectPanel("me_unconnect", text("not_connected"), false);
    clearNotice();
    // While idle, the arrow only gives the connect-first notice.
    page->tapOnArrowView();
    EXPECT_EQ(lastNotice(), text("connect_device_before"));

    // The band is put in range before the panel tap, so the manual connect can succeed. The tap
    // must stop every reconnection timer, mark the connect as manual and show the connecting text
    // at once.
    band->setInRange(true);
    tapView(page->addDeviceView());
    EXPECT_FALSE(waiting());
    EXPECT_TRUE(QZVBLEDeviceManager::sharedManager()->isManualConnect());
    EXPECT_NE(linkState(), BLEDeviceManagerStateIdle);
    EXPECT_EQ(page->leftElectricLabel()->text(), text("in_connecting"));
    // The link is confirmed and set up a moment after it is made.
    EXPECT_TRUE(advanceUntil([] { return lastNotice() == text("connect_success"); }, 30));
    expectPanel("me_connected", QString(), true);
}

TEST_F(MePageBandPanelTest, APanelRefreshAskedFromAnotherThreadRunsOnTheMainThread)
{
    pairBand(addBand(QStringLiteral("K-Loop")));
    startBluetooth();
    showMePage();
    page->deviceNameLabel()->setText(QStringLiteral("stale"));
    // The refresh is called on a plain std::thread and joined. The name stays stale until settle
    // runs the main thread's events, so the drawing waited for the main thread.
    std::thread worker([this] { page->deviceStatusInfoShow(); });
    worker.join();
    EXPECT_EQ(page->deviceNameLabel()->text(), QStringLiteral("stale")) << "nothing drawn off the main thread";
    settle();
    EXPECT_EQ(page->deviceNameLabel()->text(), QStringLiteral("K-Loop"));
}

TEST_F(MePageBandPanelTest, LinkEventsSpeakOnlyForTheCurrentBand)
{
    pairBand(addBand(QStringLiteral("K-Loop")));
    startBluetooth();
    showMePage();
    // other has another name and UUID. sameBand is a new object carrying the current band's name
    // and UUID, so the match cannot rest on object identity.
    auto other = std::make_shared<QZVBLEDeviceInfo>();
    other->setDeviceName(QStringLiteral("Velto 1"));
    other->setDeviceUUID(QStringLiteral("another-band"));
    auto sameBand = std::make_shared<QZVBLEDeviceInfo>();
    sameBand->setDeviceName(QStringLiteral("K-Loop"));
    sameBand->setDeviceUUID(page->currentDeviceInfo()->deviceUUID());

    struct Case {
        const char *name;
        // Each case names a delegate method by member pointer and the notice it must give for the
        // current band.
        void (QZVMeViewController::*event)(const QZVBLEDeviceInfoPtr &);
        QString notice;
    };
    const QList<Case> cases{
        {"linked", &QZVMeViewController::deviceManagerConnectDeviceSucceed, text("connect_success")},
        {"failed", &QZVMeViewController::deviceManagerConnectDeviceFailed, text("connect_failed")},
        {"dropped", &QZVMeViewController::deviceManagerDidDisconnectDevice, text("device_connect_break")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearNotice();
        page->deviceNameLabel()->setText(QStringLiteral("stale"));
        (page->*c.event)(other);
        EXPECT_EQ(lastNotice(), QString());
        EXPECT_EQ(page->deviceNameLabel()->text(), QStringLiteral("K-Loop")); // the panel is redrawn anyway
        page->deviceNameLabel()->setText(QStringLiteral("stale"));
        (page->*c.event)(sameBand);
        EXPECT_EQ(lastNotice(), c.notice);
        EXPECT_EQ(page->deviceNameLabel()->text(), QStringLiteral("K-Loop"));
    }
}

} // namespace
