// The sleep screen's own band sync, end to end on the simulated radio: a pull on a page
// sends the record fetch through the device manager to a simulated band, whose nights reach
// the store and the pages.

#include "SleepPagerWorld.h"
#include "SleepTestSupport.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/velto/QZVDeviceControlVelto.h"
#include "peers/SimulatedOrskBand.h"
#include "peers/SimulatedVeltoBand.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "store/datacenter/QZVDataCenter.h"
#include "support/LogCapture.h"

#include <memory>

class SleepPatternBandSyncTest : public SleepPagerWorld
{
protected:
    void TearDown() override
    {
        // Clears the shared retrieve connect manager before the base teardown runs.
        QZVDeviceControlVelto::setSharedRetrieveConnectManager({});
        SleepPagerWorld::TearDown();
    }

    // A band with the nights of the week before today, linked as the paired band.
    SimulatedBand *linkBand(const QString &name)
    {
        SimulatedBand *band = nullptr;
        // Only names starting with Orsk 2 make an Orsk band. Any other name, Orsk 3 included,
        // makes a Velto band.
        if (name.startsWith(QLatin1String("Orsk 2"))) {
            auto *orsk = SimulatedRadio::instance().addBand<SimulatedOrskBand>(name);
            orsk->setHistory(SimulatedOrskBand::makeHistory(7, qint64(localTime(2016, 5, 10, 12))));
            band = orsk;
        } else {
            auto *velto = SimulatedVeltoBand::add(SimulatedRadio::instance(), name);
            velto->fillSampleHistory(QDate(2016, 5, 9), 7);
            band = velto;
        }
        auto record = std::make_shared<QZVBLEDeviceInfo>();
        record->setDeviceName(band->name());
        record->setDeviceUUID(band->identifier());
        QZVBLEDeviceInfoAssistor::sharedAssistor()->setCurrentDeviceInfo(record);
        // The shared manager is touched before any time passes, and its result is not used.
        manager();
        advance(0.5); // the central powers on
        manager()->connectDevice(record);
        // Gives the link 20 simulated seconds to come up; syncEndToEnd then asserts that it is
        // connected.
        advance(20);
        return band;
    }

    // The user's pull on the shown page, as far as the refresh control's action.
    void pull()
    {
        // The notice is cleared first, so later checks see only notices that this pull raises.
        clearNotice();
        // Page 1 is the middle one of the three, the page on show.
        ui::RefreshControl *refresh = screen->tableViews()[1]->tableView()->refreshControl();
        refresh->beginRefreshing();
        EXPECT_NE(refresh->refreshState(), ui::RefreshControl::Refreshing) << "the pull animation ends at once";
    }

    bool hudShown() const
    {
        // Any shown ProgressHUD among the window's children counts.
        const auto huds = window->findChildren<ui::ProgressHUD *>();
        return std::any_of(huds.begin(), huds.end(), [](ui::ProgressHUD *hud) { return hud->isShown(); });
    }
    qint64 rowsOn(int page) const { return screen->tableViews()[page]->tableView()->numberOfRowsInSection(0); }
    qint64 nightsStored() const
    {
        qint64 nights = 0;
        // Sums the nights stored for days 2 to 10, which cover both simulated bands' seven-night
        // histories.
        for (int day = 2; day <= 10; ++day)
            nights += QZVDataCenter::defaultCenter()->sleepPatternRecordInfosWithTimeStamp(localTime(2016, 5, day)).size();
        return nights;
    }
    // Links the band, opens yesterday's page and pulls it: the nights arrive and show.
    void syncEndToEnd(const QString &name)
    {
        linkBand(name);
        ASSERT_EQ(manager()->deviceManagerState(), BLEDeviceManagerStateConnected);
        open(qint64(localTime(2016, 5, 9)));
        // The page must start empty, so that rows after the sync prove it reloaded.
        ASSERT_EQ(rowsOn(1), 0);
        LogCapture log;
        pull();
        // The request name in the log shows that the fetch reached the device manager.
        EXPECT_TRUE(log.contains(QStringLiteral("requirePeripheralStepCount")));
        EXPECT_TRUE(hudShown());
        // Polls in steps of 0.1 s, at most 300 of them (30 simulated seconds), and stops at the
        // first reported sync.
        for (int step = 0; step < 300 && listener.syncs == 0; ++step)
            advance(0.1);
        EXPECT_EQ(listener.syncs, 1);
        EXPECT_EQ(lastNotice(), text("get_complete"));
        EXPECT_FALSE(hudShown());
        EXPECT_GE(nightsStored(), 6);
        EXPECT_GE(rowsOn(1), 1) << "the shown page reloaded from the store";
        EXPECT_GE(rowsOn(0), 1);
        EXPECT_GT(screen->tableViews()[1]->day().timeTotalSecond, 0);
        clearNotice();
        // Forty seconds outlast every time-out tested here, so a notice now would mean one was
        // still armed.
        advance(40);
        EXPECT_EQ(lastNotice(), QString()) << "no time-out after completion";
    }
    static QZVBLEDeviceManager *manager() { return QZVBLEDeviceManager::sharedManager(); }
};

TEST_F(SleepPatternBandSyncTest, APullStoresAnOrskBandsNightsAndShowsThem)
{
    syncEndToEnd(QStringLiteral("Orsk 2"));
}

TEST_F(SleepPatternBandSyncTest, APullStoresAVeltoBandsNightsAndShowsThem)
{
    // Orsk 3 does not start with Orsk 2, so linkBand makes a Velto band.
    syncEndToEnd(QStringLiteral("Orsk 3"));
}

TEST_F(SleepPatternBandSyncTest, AVeltoBandSilentAfterTheRequestGetsOneNotice)
{
    auto *band = static_cast<SimulatedVeltoBand *>(linkBand(QStringLiteral("Orsk 3")));
    open(qint64(localTime(2016, 5, 9)));
    band->setAnswering(false);
    pull();
    // The silent band is still waited on at 2.9 s and has failed by 3.1 s, so the first limit lies
    // between the two.
    advance(2.9);
    EXPECT_TRUE(hudShown());
    EXPECT_EQ(lastNotice(), QString());
    advance(0.2);
    EXPECT_FALSE(hudShown());
    EXPECT_EQ(lastNotice(), text("failed_to_get"));
    clearNotice();
    advance(40);
    EXPECT_EQ(lastNotice(), QString()) << "the 30 s time-out went with the first";
    EXPECT_EQ(listener.syncs, 0);
}

TEST_F(SleepPatternBandSyncTest, AnIntermediateReportKeepsTheWaitUntilThirtySeconds)
{
    auto *band = static_cast<SimulatedVeltoBand *>(linkBand(QStringLiteral("Orsk 3")));
    open(qint64(localTime(2016, 5, 9)));
    band->setAnswering(false);
    pull();
    advance(1);
    // This report is delivered by hand while the band stays silent.
    manager()->pedometerDelegate()->deviceManagerRequireStepInfoComplete(false); // the band's first stage
    advance(5);
    EXPECT_TRUE(hudShown());
    EXPECT_EQ(lastNotice(), QString());
    // The wait still holds at 1 + 5 + 23.9 = 29.9 s after the pull and has failed by 30.1 s. So
    // the report moved the limit to 30 s counted from the pull, not from the report.
    advance(23.9);
    EXPECT_TRUE(hudShown());
    advance(0.2);
    EXPECT_FALSE(hudShown());
    EXPECT_EQ(lastNotice(), text("failed_to_get"));
}

TEST_F(SleepPatternBandSyncTest, AStallingOrskBandWaitsForTheLinksOwnReport)
{
    auto *band = static_cast<SimulatedOrskBand *>(linkBand(QStringLiteral("Orsk 2")));
    open(qint64(localTime(2016, 5, 9)));
    band->setStallAfter(1);
    pull();
    // This is past the 3 s limit that ended the silent Velto wait.
    advance(3.5);
    EXPECT_TRUE(hudShown()) << "no time-out for the Orsk family";
    EXPECT_EQ(lastNotice(), QString());
    // The link ends each silent phase itself and reports the end of the fetch.
    for (int step = 0; step < 300 && listener.syncs == 0; ++step)
        advance(0.1);
    EXPECT_EQ(listener.syncs, 1);
    EXPECT_FALSE(hudShown());
    EXPECT_EQ(lastNotice(), text("get_complete"));
}

TEST_F(SleepPatternBandSyncTest, ADropEndsTheWait)
{
    auto *band = static_cast<SimulatedOrskBand *>(linkBand(QStringLiteral("Orsk 2")));
    open(qint64(localTime(2016, 5, 9)));
    band->setStallAfter(0);
    pull();
    advance(1);
    EXPECT_TRUE(hudShown());
    band->dropLink();
    // Half a second after the drop the wait is over, with no time-out involved.
    advance(0.5);
    EXPECT_FALSE(hudShown());
    EXPECT_EQ(lastNotice(), text("disconnect_the_equipment"));
    EXPECT_EQ(listener.syncs, 0);
}

TEST_F(SleepPatternBandSyncTest, APullWithoutAReadyBandStartsNothing)
{
    const struct {
        const char *name;
        std::function<void()> arrange;
        const char *notice;
    } cases[] = {
        {"not linked", [] {}, "not_connected"},
        {"linking",
         [] {
             auto *band = SimulatedVeltoBand::add(SimulatedRadio::instance(), QStringLiteral("Orsk 3"));
             auto record = std::make_shared<QZVBLEDeviceInfo>();
             record->setDeviceName(band->name());
             record->setDeviceUUID(band->identifier());
             manager()->connectDevice(record);
         },
         "connecting_device_notice"},
        {"a cloud sync running", [] { QZVDataCenter::defaultCenter()->setCloudSynchronizeLocked(true); }, "ps_cloud_sync_wait"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens a new screen and sets up the band state after opening. It then pops the
        // screen at the end, so the next case starts on a new one.
        open(qint64(localTime(2016, 5, 9)));
        c.arrange();
        LogCapture log;
        pull();
        EXPECT_EQ(lastNotice(), text(c.notice));
        EXPECT_FALSE(hudShown());
        // No request appears in the log, because the pull stopped before any fetch was sent.
        EXPECT_FALSE(log.contains(QStringLiteral("requirePeripheralStepCount")));
        screen->popBackEventWillHappen();
        settle();
    }
}

TEST_F(SleepPatternBandSyncTest, BandEventsShowTheirNotices)
{
    auto *band = linkBand(QStringLiteral("Orsk 3"));
    open(qint64(localTime(2016, 5, 9)));
    static_cast<SimulatedVeltoBand *>(band)->setAnswering(false);

    pull();
    // The phone's radio turns off mid-wait; its notice takes the place of the time-out and the HUD
    // goes away.
    SimulatedRadio::instance().setPhoneState(BleManagerState::PoweredOff);
    advance(0.5);
    EXPECT_EQ(lastNotice(), text("tip_bt_not_open"));
    EXPECT_FALSE(hudShown());

    SimulatedRadio::instance().setPhoneState(BleManagerState::PoweredOn);
    // Thirty seconds outlast the longest wait before the band answers again and is relinked.
    advance(30);
    clearNotice();
    static_cast<SimulatedVeltoBand *>(band)->setAnswering(true);
    manager()->connectDevice(QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo());
    advance(20);
    ASSERT_EQ(manager()->deviceManagerState(), BLEDeviceManagerStateConnected);
    EXPECT_EQ(lastNotice(), text("connected"));

    screen->deviceManagerConnectDeviceFailed(nullptr); // as the link reports a failed attempt
    EXPECT_EQ(lastNotice(), text("xlistview_header_hint_connect_fail"));
}

TEST_F(SleepPatternBandSyncTest, LeavingTheScreenEndsItsWait)
{
    auto *band = static_cast<SimulatedVeltoBand *>(linkBand(QStringLiteral("Orsk 3")));
    open(qint64(localTime(2016, 5, 9)));
    band->setAnswering(false);
    pull();
    advance(1);
    // A night opened over the pager: the pager's time-outs must not fire over it.
    screen->tableViewCellDidSelectRowAtIndexPath({0, 0}, SleepTestSupport::night(qint64(localTime(2016, 5, 9, 1)), 60, "10|"), {});
    advance(1);
    clearNotice();
    // Forty seconds outlast both limits, yet no notice or HUD may appear.
    advance(40);
    EXPECT_EQ(lastNotice(), QString());
    EXPECT_FALSE(hudShown());
}

TEST_F(SleepPatternBandSyncTest, ARelinkRebuildsTheTimeOutsAndTheOldPairStaysQuiet)
{
    auto *band = static_cast<SimulatedVeltoBand *>(linkBand(QStringLiteral("Orsk 3")));
    open(qint64(localTime(2016, 5, 9)));
    band->setAnswering(false);
    pull();
    advance(0.5);
    band->dropLink();
    advance(0.5);
    EXPECT_EQ(lastNotice(), text("disconnect_the_equipment"));
    EXPECT_FALSE(hudShown());
    // The band links again within the first time-out: the wait of the old link is over.
    screen->deviceManagerConnectDeviceSucceed(manager()->activeDevice());
    EXPECT_EQ(lastNotice(), text("connected"));
    clearNotice();
    advance(40);
    EXPECT_EQ(lastNotice(), QString()) << "no time-out of the dropped link's wait";
}
