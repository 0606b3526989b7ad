#include "RetrieveConnectWorld.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "peers/SimulatedOrskBand.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "platform/BackgroundTime.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOOnceTimer.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "support/LogCapture.h"

namespace {

bool running(const BOOnceTimer *timer)
{
    return timer && timer->didTimerStart();
}

} // namespace

class QZVBLERetrieveConnectManagerTest : public RetrieveConnectWorld
{
protected:
    // An Orsk band with a week of history, linked and synced by the manager on its own.
    SimulatedOrskBand *linkedOrskBand()
    {
        SimulatedOrskBand *band = addCurrentBand<SimulatedOrskBand>(QStringLiteral("Orsk 2"));
        band->setHistory(SimulatedOrskBand::makeHistory(3, qint64(BOTimeStampAssistor::getCurrentTime())));
        startBandLink();
        EXPECT_TRUE(advanceUntil([this] { return isLinked(); }, 20));
        EXPECT_TRUE(advanceUntil([this] { return !retrieve->clearView(); }, 30));
        return band;
    }

    // Connect attempts seen in the log, each as the virtual second it started at.
    QList<int> attemptTimes(double seconds)
    {
        QList<int> times;
        const double start = Clock::now();
        for (double t = 0; t < seconds; t += 1) {
            LogCapture log;
            const int before = 0;
            advance(1);
            for (int i = before; i < log.count(QStringLiteral("connectDevice:")); ++i)
                times << int(Clock::now() - start);
        }
        return times;
    }
};

TEST_F(QZVBLERetrieveConnectManagerTest, BandOutOfRangeAndBackIsReconnectedAndSyncedWithoutTheUser)
{
    LogCapture log;
    SimulatedOrskBand *band = linkedOrskBand();
    EXPECT_EQ(log.count(QStringLiteral("同步完成deviceManagerAutomaticSyncSuccess")), 1);
    EXPECT_TRUE(QZVDataCenter::defaultCenter()->isMainViewNeedRefresh());

    band->setInRange(false);
    ASSERT_TRUE(advanceUntil([this] { return !isLinked(); }, 10));
    EXPECT_TRUE(running(retrieve->retrieveConnectTimer()));
    advance(200); // past the 90 s window: retries every 600 s now
    EXPECT_TRUE(retrieve->isRetrieveConnectTimerOver());
    EXPECT_TRUE(running(retrieve->finalRetrieveConnectTimer()));
    band->setInRange(true);

    QZVDataCenter::defaultCenter()->setIsMainViewNeedRefresh(false);
    ASSERT_TRUE(advanceUntil([this] { return isLinked(); }, 700, 5));
    ASSERT_TRUE(advanceUntil([this] { return !retrieve->clearView(); }, 30));
    EXPECT_EQ(log.count(QStringLiteral("同步完成deviceManagerAutomaticSyncSuccess")), 2);
    EXPECT_TRUE(QZVDataCenter::defaultCenter()->isMainViewNeedRefresh());
    EXPECT_FALSE(retrieve->retrieveConnectTimer());
    EXPECT_FALSE(retrieve->finalRetrieveConnectTimer());
    EXPECT_FALSE(retrieve->isRetrieveConnectTimerOver());
}

TEST_F(QZVBLERetrieveConnectManagerTest, RetriesEvery30sInsideTheWindowThenEvery600s)
{
    SimulatedOrskBand *band = addCurrentBand<SimulatedOrskBand>(QStringLiteral("Orsk 2"));
    band->setInRange(false);
    startBandLink();
    const QList<int> attempts = attemptTimes(1400);
    // Each attempt searches 15 s for the band, then fails. The first comes at once; inside
    // the 90 s window the next one is 30 s after each failure; the first failure after the
    // window switches to one attempt 600 s after each failure.
    ASSERT_GE(attempts.size(), 5);
    EXPECT_LE(attempts[0], 1);
    const int search = int(QZVBLEDeviceManager::connectionScanWindow);
    EXPECT_EQ(attempts[1] - attempts[0], search + 30);
    EXPECT_EQ(attempts[2] - attempts[1], search + 30);
    EXPECT_EQ(attempts[3] - attempts[2], search + 600);
    EXPECT_EQ(attempts[4] - attempts[3], search + 600);
}

TEST_F(QZVBLERetrieveConnectManagerTest, StartConditionsInEitherOrderOpenTheWindowOnlyWhileActive)
{
    SimulatedOrskBand *band = addCurrentBand<SimulatedOrskBand>(QStringLiteral("Orsk 2"));
    band->setInRange(false);
    startBandLink();
    advance(1);
    ASSERT_EQ(deviceManager->centralState(), 5);
    ASSERT_GE(retrieve->deviceConditionCount(), 2);
    retrieve->timerRetrieveConnectCancel();

    struct Case { bool active; bool serviceFirst; int attempts; };
    for (const Case c : {Case{true, true, 1}, Case{true, false, 1}, Case{false, true, 0}, Case{false, false, 0}}) {
        retrieve->setIsAppBecomeActive(c.active);
        retrieve->setDeviceConditionCount(0);
        LogCapture log;
        if (c.serviceFirst)
            retrieve->peripheralManagerPrepareComplete();
        retrieve->deviceManagerStateDidUpdate(nullptr);
        if (!c.serviceFirst)
            retrieve->peripheralManagerPrepareComplete();
        EXPECT_EQ(log.count(QStringLiteral("connectDevice:")), c.attempts) << c.active << c.serviceFirst;
        EXPECT_EQ(running(retrieve->retrieveConnectTimer()), c.attempts == 1);
        // A third condition applies the rule again: another attempt at once.
        retrieve->peripheralManagerPrepareComplete();
        EXPECT_EQ(log.count(QStringLiteral("connectDevice:")), 2 * c.attempts);
        retrieve->timerRetrieveConnectCancel();
        advance(20);
    }
}

TEST_F(QZVBLERetrieveConnectManagerTest, FirmwareUpdateSuspendsReconnection)
{
    SimulatedOrskBand *band = linkedOrskBand();
    band->setInRange(false);
    ASSERT_TRUE(advanceUntil([this] { return !isLinked(); }, 10));
    ASSERT_TRUE(running(retrieve->retrieveConnectTimer()));
    retrieve->setIsInDFUStatus(true);
    EXPECT_FALSE(retrieve->retrieveConnectTimer());
    EXPECT_FALSE(retrieve->eachRetrieveConnectTimer());
    EXPECT_FALSE(retrieve->finalRetrieveConnectTimer());

    LogCapture log;
    band->setInRange(true);
    retrieve->deviceManagerDidDisconnectDevice(deviceManager->activeDevice());
    retrieve->deviceManagerConnectDeviceFailed(deviceManager->activeDevice());
    retrieve->setIsInDFUStatus(false); // does not reconnect by itself
    advance(1300);
    EXPECT_EQ(log.count(QStringLiteral("connectDevice:")), 0);
}

// The automatic sync's cover and its limits, for a band of no known family (both limits)
// and for the first-reply limit being ended by an intermediate report.
TEST_F(QZVBLERetrieveConnectManagerTest, AutomaticSyncCoverEndsWithTheSyncOrItsLimits)
{
    startBandLink();
    advance(1);
    struct Case
    {
        const char *name;
        std::function<void()> reports; // what the band reports after the sync starts
        double wait;
        bool notice;
    };
    const QList<Case> cases{
        {"no report within 3 s", [] {}, 3.0, true},
        {"one step, no end within 30 s", [this] { retrieve->deviceManagerAutomaticSyncSuccess(false); }, 30.0, true},
        {"complete sync", [this] { retrieve->deviceManagerAutomaticSyncSuccess(true); }, 0.0, false},
    };
    for (const Case &c : cases) {
        QZVDataCenter::defaultCenter()->setIsMainViewNeedRefresh(false);
        retrieve->deviceManagerConnectDeviceSuccessAutomaticSync(nullptr);
        ASSERT_TRUE(retrieve->clearView()) << c.name;
        EXPECT_TRUE(running(retrieve->requestStepCountTimeoutTimer()));
        EXPECT_TRUE(running(retrieve->maxTimeoutTimer()));
        c.reports();
        if (c.wait > 0) {
            advance(c.wait - 0.1);
            EXPECT_TRUE(retrieve->clearView()) << c.name;
        }
        const QString before = lastNotice();
        advance(0.2);
        EXPECT_FALSE(retrieve->clearView()) << c.name;
        EXPECT_EQ(lastNotice() != before, c.notice) << c.name;
        if (c.notice) {
            EXPECT_EQ(lastNotice(), QStringLiteral("Failed to get the band's data")) << c.name;
        }
        EXPECT_EQ(QZVDataCenter::defaultCenter()->isMainViewNeedRefresh(), !c.notice) << c.name;
        advance(40);
        retrieve->automaticSyncCoverViewEvent(); // reset the last notice text
    }
}

TEST_F(QZVBLERetrieveConnectManagerTest, OrskSyncHasOnlyTheWholeSyncLimitAndATapKeepsTheCover)
{
    addCurrentBand<SimulatedOrskBand>(QStringLiteral("Orsk 2"));
    startBandLink();
    ASSERT_TRUE(advanceUntil([this] { return retrieve->clearView() != nullptr; }, 20, 0.1));
    EXPECT_FALSE(retrieve->requestStepCountTimeoutTimer());
    EXPECT_TRUE(running(retrieve->maxTimeoutTimer()));
    retrieve->automaticSyncCoverViewEvent();
    EXPECT_EQ(lastNotice(), QStringLiteral("Syncing step and sleep data with the band, please wait"));
    EXPECT_TRUE(retrieve->clearView());
    // The band's sync ends by itself and takes the cover away; no failure notice follows.
    ASSERT_TRUE(advanceUntil([this] { return !retrieve->clearView(); }, 30));
    advance(40);
    EXPECT_NE(lastNotice(), QStringLiteral("Failed to get the band's data"));
}

struct BackgroundCase
{
    const char *name;
    bool findPhone;
    bool antiLost;
    bool dropped;
};

class RetrieveConnectBackgroundTest : public QZVBLERetrieveConnectManagerTest,
                                      public ::testing::WithParamInterface<BackgroundCase>
{
};

TEST_P(RetrieveConnectBackgroundTest, ExpiryDropsTheLinkUnlessFindPhoneOrAntiLostIsOn)
{
    const BackgroundCase c = GetParam();
    linkedOrskBand();
    retrieve->setIsAllowConnectBackState(c.findPhone);
    retrieve->setIsAntiLostOpen(c.antiLost);
    platform->handlers.willResignActive();
    platform->handlers.didEnterBackground();
    EXPECT_TRUE(retrieve->isActiveDeviceConnected());
    EXPECT_EQ(BackgroundTime::shared()->heldTaskCount(), c.dropped ? 1 : 0);
    advance(60);
    EXPECT_TRUE(isLinked()); // the link lasts while background time remains
    BackgroundTime::shared()->expireAll();
    advance(1);
    EXPECT_EQ(isLinked(), !c.dropped);
    EXPECT_EQ(retrieve->backgroundTask(), BackgroundTime::invalidTask);
    // In the background a lost link is not chased; becoming active reconnects at once.
    advance(300);
    EXPECT_EQ(isLinked(), !c.dropped);
    platform->handlers.didBecomeActive();
    EXPECT_EQ(retrieve->isActiveDeviceConnected(), !c.dropped); // cleared when it reconnects
    EXPECT_TRUE(advanceUntil([this] { return isLinked(); }, 20));
}

INSTANTIATE_TEST_SUITE_P(Switches, RetrieveConnectBackgroundTest,
                         ::testing::Values(BackgroundCase{"bothOff", false, false, true},
                                           BackgroundCase{"findPhoneOn", true, false, false},
                                           BackgroundCase{"antiLostOn", false, true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(QZVBLERetrieveConnectManagerTest, BecomingActiveBeforeTheExpiryEndsTheBackgroundTaskAndKeepsTheLink)
{
    linkedOrskBand();
    platform->handlers.willResignActive();
    platform->handlers.didEnterBackground();
    ASSERT_NE(retrieve->backgroundTask(), BackgroundTime::invalidTask);
    LogCapture log;
    platform->handlers.didBecomeActive();
    EXPECT_EQ(retrieve->backgroundTask(), BackgroundTime::invalidTask);
    EXPECT_EQ(BackgroundTime::shared()->heldTaskCount(), 0);
    EXPECT_TRUE(log.contains(QStringLiteral("backgroundEventCancelled")));
    advance(BackgroundTime::defaultGrantedTime + 10);
    EXPECT_TRUE(isLinked());
    EXPECT_EQ(log.count(QStringLiteral("connectDevice:")), 0);
}

TEST_F(QZVBLERetrieveConnectManagerTest, FindPhoneSwitchPersistsUnderItsKey)
{
    const QString key = QStringLiteral("isAllowConnectBackStatekey");
    startBandLink();
    ASSERT_TRUE(UserDefaults::standard().hasKey(key));
    EXPECT_FALSE(UserDefaults::standard().boolForKey(key));
    retrieve->setIsAllowConnectBackState(true);
    EXPECT_TRUE(UserDefaults::standard().boolForKey(key));
    QZVBLERetrieveConnectManager second;
    EXPECT_TRUE(second.isAllowConnectBackState());
}

TEST_F(QZVBLERetrieveConnectManagerTest, BluetoothOffResetsTheConditionsAndDelaysTheSlowRetry)
{
    SimulatedOrskBand *band = addCurrentBand<SimulatedOrskBand>(QStringLiteral("Orsk 2"));
    band->setInRange(false);
    startBandLink();
    advance(200); // window over, slow retry armed
    ASSERT_TRUE(running(retrieve->finalRetrieveConnectTimer()));
    retrieve->deviceManagerConnectDeviceSuccessAutomaticSync(nullptr); // a cover to take away
    ASSERT_TRUE(retrieve->clearView());

    LogCapture log;
    SimulatedRadio::instance().setPhoneState(BleManagerState::PoweredOff);
    advance(1);
    EXPECT_EQ(retrieve->deviceConditionCount(), 0);
    EXPECT_FALSE(retrieve->clearView());
    advance(600);
    EXPECT_TRUE(log.contains(QStringLiteral("finalRetrieveConnectTimerEvent !CBCentralManagerStatePoweredOn")));
    EXPECT_EQ(log.count(QStringLiteral("connectDevice:")), 0);
    EXPECT_TRUE(running(retrieve->finalRetrieveConnectTimer())); // checks again in 600 s

    // Power back: the start conditions are met again and the band is linked without the user.
    band->setInRange(true);
    SimulatedRadio::instance().setPhoneState(BleManagerState::PoweredOn);
    EXPECT_TRUE(advanceUntil([this] { return isLinked(); }, 30));
    EXPECT_GE(retrieve->deviceConditionCount(), 2);
}

// The band's anti-loss reports are counted per link: a link that drops while the user's own
// connection is still being set up (the manual flag still holds) starts the count again, so
// the next link's first report is not taken for a repeat.
TEST_F(QZVBLERetrieveConnectManagerTest, ADroppedManualLinkResetsTheAntiLossReportCount)
{
    // The user links a band from the band list while the reconnection manager has none.
    SimulatedOrskBand *band = SimulatedRadio::instance().addBand<SimulatedOrskBand>(QStringLiteral("Orsk 2"));
    startBandLink();
    advance(1); // the radio is on
    makeCurrent(band);
    deviceManager->setIsManualConnect(true);
    deviceManager->connectDevice(QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo());
    ASSERT_TRUE(advanceUntil([this] { return isLinked(); }, 20, 0.01));
    retrieve->setIsAntiLostOpen(true);
    retrieve->setIsAntiLostOpen(false);
    ASSERT_EQ(retrieve->antiLostAlertLimit(), 2);

    band->dropLink(); // inside the two seconds an Orsk manual link waits before its setup
    ASSERT_TRUE(advanceUntil([this] { return !isLinked(); }, 1, 0.01));
    ASSERT_TRUE(deviceManager->isManualConnect());
    EXPECT_EQ(retrieve->antiLostAlertLimit(), 0);
}
