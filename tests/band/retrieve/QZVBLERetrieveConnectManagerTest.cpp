#include "RetrieveConnectWorld.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "peers/SimulatedOrskBand.h"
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
        LogCapture log;
        const double start = Clock::now();
        for (double t = 0; t < seconds; t += 1) {
            const int before = log.count(QStringLiteral("connectDevice:"));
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
