// The main page's synchronisation: the band fetch of a pull on a page (end to end on the
// simulated radio), the cloud sync's refusals and its end, and the health store's import.

#include "MainPageWorld.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/velto/QZVDeviceControlVelto.h"
#include "peers/SimulatedVeltoBand.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "platform/health/HealthStore.h"
#include "platform/health/SimulatedHealthStore.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/health/HealthKitAssistor.h"
#include "store/profile/QZVUserInfo.h"
#include "support/LogCapture.h"

// Runs the sync paths against the simulated radio, band and health store, and reads the notices,
// alerts, HUDs and locks they leave.
class MainPageSyncTest : public MainPageWorld
{
protected:
    void TearDown() override
    {
        // The data center is a shared instance, so the locks, the cloud timer and the retrieve
        // manager are reset here, before the base teardown, so they do not carry over into the
        // next test.
        QZVDataCenter::defaultCenter()->setCloudSynchronizeLocked(false);
        QZVDataCenter::defaultCenter()->setDeviceSynchronizeLocked(false);
        QZVDataCenter::defaultCenter()->cloudSyncTimerInvalidate();
        QZVDeviceControlVelto::setSharedRetrieveConnectManager({});
        MainPageWorld::TearDown();
    }

    // A Velto band with the week before today, linked as the paired band.
    SimulatedVeltoBand *linkBand()
    {
        auto *band = SimulatedVeltoBand::add(SimulatedRadio::instance(), QStringLiteral("Orsk 3"));
        band->fillSampleHistory(QDate(2016, 5, 9), 7);
        auto record = std::make_shared<QZVBLEDeviceInfo>();
        record->setDeviceName(band->name());
        record->setDeviceUUID(band->identifier());
        QZVBLEDeviceInfoAssistor::sharedAssistor()->setCurrentDeviceInfo(record);
        // The first call creates the manager; connecting comes only after its central powers on.
        QZVBLEDeviceManager::sharedManager();
        advance(0.5); // the central powers on
        QZVBLEDeviceManager::sharedManager()->connectDevice(record);
        // Gives the connection 20 s of simulated time to finish before the page opens.
        advance(20);
        return band;
    }
    void pull()
    {
        // Cleared first, so lastNotice reports only what this pull produced.
        clearNotice();
        ui::RefreshControl *refresh = screen->tableViews()[1]->tableView()->refreshControl();
        refresh->beginRefreshing();
        EXPECT_FALSE(refresh->isRefreshing()) << "the header springs back at once";
    }
    bool hudShown() const
    {
        // True if any HUD in the window is showing.
        const auto huds = window->findChildren<ui::ProgressHUD *>();
        return std::any_of(huds.begin(), huds.end(), [](ui::ProgressHUD *hud) { return hud->isShown(); });
    }
    // Sets only a user ID, which these tests use as signed in.
    static void signIn() { QZVUserInfo::sharedUserInfo()->setUserID(QStringLiteral("10086")); }
};

TEST_F(MainPageSyncTest, APullShowsTheBandsDaysOnThePages)
{
    linkBand();
    openMainPage();
    ASSERT_EQ(QZVBLEDeviceManager::sharedManager()->deviceManagerState(), BLEDeviceManagerStateConnected);
    // The pull is made on 5-9, which has no records yet, so records that appear afterwards come
    // from the band.
    settleOnPage(0);
    ASSERT_TRUE(screen->tableViews()[1]->recordedInfos().isEmpty());
    LogCapture log;
    pull();
    EXPECT_TRUE(log.contains(QStringLiteral("requirePeripheralStepCount")));
    EXPECT_TRUE(hudShown());
    // Polls in 0.1 s steps for at most 300 × 0.1 = 30 s of simulated time, stopping early once the
    // completion notice shows.
    for (int step = 0; step < 300 && lastNotice() != text("get_complete"); ++step)
        advance(0.1);
    EXPECT_EQ(lastNotice(), text("get_complete"));
    EXPECT_FALSE(hudShown());
    EXPECT_FALSE(screen->tableViews()[1]->recordedInfos().isEmpty()) << "yesterday's band segments on the shown page";
    EXPECT_EQ(title(), QStringLiteral("5-9"));
    clearNotice();
    // 40 s is past the 30 s time-out, so any notice from a time-out still pending would show up
    // here.
    advance(40);
    EXPECT_EQ(lastNotice(), QString()) << "no time-out after completion";
}

TEST_F(MainPageSyncTest, ABandSilentAfterTheRequestGetsOneNotice)
{
    SimulatedVeltoBand *band = linkBand();
    openMainPage();
    band->setAnswering(false);
    pull();
    // The HUD is still up at 2.9 s and gone by 3.1 s, with a single failure notice.
    advance(2.9);
    EXPECT_TRUE(hudShown());
    advance(0.2);
    EXPECT_FALSE(hudShown());
    EXPECT_EQ(lastNotice(), text("failed_to_get"));
    clearNotice();
    advance(40);
    EXPECT_EQ(lastNotice(), QString()) << "the 30 s time-out went with the first";
}

TEST_F(MainPageSyncTest, APullThatCannotReachABandSendsNothing)
{
    openMainPage();
    // Without a linked band, the pull reports not_connected and shows no HUD.
    pull();
    EXPECT_EQ(lastNotice(), text("not_connected"));
    EXPECT_FALSE(hudShown());

    // While a cloud sync holds its lock, a pull is refused with a wait notice before any
    // step-count request is sent to the band.
    QZVDataCenter::defaultCenter()->setCloudSynchronizeLocked(true);
    LogCapture log;
    pull();
    EXPECT_EQ(lastNotice(), text("ps_cloud_sync_wait"));
    EXPECT_FALSE(log.contains(QStringLiteral("requirePeripheralStepCount")));
}

TEST_F(MainPageSyncTest, TheCloudButtonRefusesWithoutAccountNetworkOrWhileRunning)
{
    openMainPage();
    QZVDataCenter *center = QZVDataCenter::defaultCenter();

    // Without a user ID the tap asks for a login and never takes the cloud lock.
    screen->cloudSyncButtonTap();
    EXPECT_EQ(lastAlertMessage(), text("login_before_sync"));
    EXPECT_FALSE(center->cloudSynchronizeLocked());

    signIn();
    // The timer is created before the offline tap, so the test can check that the timer is still
    // there after the refusal.
    center->cloudSyncTimerCreate();
    clearNotice();
    screen->cloudSyncButtonTap(); // no data-server channel here: offline
    EXPECT_EQ(lastNotice(), text("firmwear_net_error"));
    EXPECT_FALSE(center->cloudSynchronizeLocked());
    EXPECT_NE(center->cloudSyncTimer(), nullptr) << "the periodic sync comes back after an offline tap";
    EXPECT_FALSE(screen->cloudSyncImagView()->isAnimatingImages());
}

TEST_F(MainPageSyncTest, ATickDuringABandSyncIsSilent)
{
    openMainPage();
    signIn();
    // While the device lock is held, a timer tick does nothing and shows no notice; once the lock
    // is released, the same tick goes on to the offline refusal.
    QZVDataCenter::defaultCenter()->setDeviceSynchronizeLocked(true);
    clearNotice();
    screen->cloudSyncTimerAction();
    EXPECT_EQ(lastNotice(), QString());
    QZVDataCenter::defaultCenter()->setDeviceSynchronizeLocked(false);
    screen->cloudSyncTimerAction();
    EXPECT_EQ(lastNotice(), text("firmwear_net_error")) << "the tick tried and met the offline refusal";
}

TEST_F(MainPageSyncTest, TheSyncsEndReloadsAtOnceAndReleasesTheLockTwoSecondsLater)
{
    openMainPage();
    signIn();
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    center->setCloudSynchronizeLocked(true);
    settleOnPage(0);
    const QList<QZVMainPageTableView *> before = screen->tableViews();
    // Both outcomes run through the same steps, and the lock is taken again at the start of each
    // round.
    for (const bool success : {true, false}) {
        center->setCloudSynchronizeLocked(true);
        clearNotice();
        screen->normalCloudSynchronizeEventComplete(success);
        settle();
        EXPECT_EQ(screen->dateBeginningTimeStamp(), dayOf(2016, 5, 9)) << "a login sync re-dates to the shown day";
        // The lock is still held at 1.9 s and released by 2.1 s, and the outcome notice appears
        // only when it is released.
        advance(1.9);
        EXPECT_TRUE(center->cloudSynchronizeLocked());
        EXPECT_EQ(lastNotice(), QString());
        advance(0.2);
        EXPECT_FALSE(center->cloudSynchronizeLocked());
        EXPECT_EQ(lastNotice(), text(success ? "complete_sync" : "update_failed"));
        EXPECT_NE(center->cloudSyncTimer(), nullptr);
        EXPECT_FALSE(screen->staticCloudSyncImageView()->hidden());
    }
}

TEST_F(MainPageSyncTest, HealthImportSavesDayTotalsUnlessACloudSyncRuns)
{
    const HealthQuantityType stepType =
        HealthQuantityType::quantityTypeForIdentifier(QLatin1String(HealthQuantityType::stepCountIdentifier));
    SimulatedHealthStore::shared().setHealthDataAvailable(true);
    SimulatedHealthStore::shared().setAuthorizationStatus(stepType, HealthAuthorizationStatus::SharingAuthorized);
    // 09:00 on 5-1 lies outside the three pages around today, so only the 30-day import can store
    // it.
    const double start = localTime(2016, 5, 1, 9); // on no page: only the 30-day import stores it
    SimulatedHealthStore::shared().setSamples({{stepType, start, start + 1800, 4321}});
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    // Two rounds of waiting for the store's deliveries and settling, so that deliveries queued
    // during the first settle also arrive.
    auto deliver = [this] {
        for (int i = 0; i < 2; ++i) {
            HealthKitAssistor::sharedAssistor()->healthStore()->waitForDeliveries();
            settle();
        }
    };
    // An earlier run answered the permission: the first appearance asks and imports.
    center->setCloudSynchronizeLocked(true);
    clearNotice();
    openMainPage();
    deliver();
    EXPECT_EQ(lastNotice(), text("ps_cloud_sync_wait"));
    EXPECT_EQ(center->dailyHealthStepCountWithTimeStamp(double(dayOf(2016, 5, 1))), 0);
    clearNotice();
    // A later observer update, while still locked, is refused without a notice.
    screen->healthKitAssistorObserverUpdate();
    deliver();
    EXPECT_EQ(lastNotice(), QString()) << "today's import waits silently";

    center->setCloudSynchronizeLocked(false);
    // With the lock released, the completed authorisation imports the sample, and 5-1 gets the
    // 4321 steps.
    screen->healthKitAssistorAuthorizationComplete(true);
    deliver();
    EXPECT_EQ(center->dailyHealthStepCountWithTimeStamp(double(dayOf(2016, 5, 1))), 4321);
}
