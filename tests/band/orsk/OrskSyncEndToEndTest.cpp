// The whole road of a band sync, as the main page drives it: the device manager links a
// simulated Orsk band with seven days of history, then the clock (command 0) and the record
// fetch (command 4) go through the manager, the family dispatch and the Orsk control over
// the simulated radio into the record store.

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/device/BLECommand.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "peers/SimulatedOrskBand.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "store/coredata/CoreDataManager.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/model/QZVRecordEnumerations.h"
#include "support/QtPrinters.h"
#include "support/TestWorld.h"

namespace {

// The main page as the device manager's observer.
class MainPageObserver : public QZVBLEDeviceManagerConnectDelegate, public QZVBLEDeviceManagerPedometerDelegate
{
public:
    QStringList log;
    void deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &) override { log << "linked"; }
    void deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &) override { log << "disconnected"; }
    void deviceManagerRequireStepInfoComplete(bool complete) override
    {
        if (complete)
            log << "synced";
    }
};

// One stored record as a line, to compare whole stores.
QString describe(const RecordedInfoEntityPtr &row)
{
    return QStringList{row->infoKey(), QString::number(row->infoType()), row->timeDate(), row->timeStart(),
                       row->timeDuration(), QString::number(row->stepCount()), row->feeling(), row->dataSource(),
                       QString::number(row->statistics()), QString::number(row->infoStatusFlag())}
        .join(QLatin1Char(' '));
}

} // namespace

class OrskSyncEndToEndTest : public TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        band = SimulatedRadio::instance().addBand<SimulatedOrskBand>(QStringLiteral("Orsk 2"));
        band->setHistory(SimulatedOrskBand::makeHistory(7, qint64(BOTimeStampAssistor::getCurrentTime())));
        manager = QZVBLEDeviceManager::sharedManager();
        manager->setConnectDelegate(&page);
        manager->setPedometerDelegate(&page);
        advance(0.5);
    }

    bool link()
    {
        auto record = std::make_shared<QZVBLEDeviceInfo>();
        record->setDeviceName(band->name());
        record->setDeviceUUID(band->identifier());
        QZVBLEDeviceInfoAssistor::sharedAssistor()->setCurrentDeviceInfo(record);
        manager->connectDevice(QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo());
        advance(5);
        return page.log.contains(QStringLiteral("linked"));
    }

    // The main page's pull-down: clock, then records; waits for the end (at most 30 s).
    void startSync()
    {
        page.log.clear();
        manager->sendDeviceCommand(BLECommandSyncTime);
        manager->sendDeviceCommand(BLECommandFetchSteps);
    }
    bool waitForSync()
    {
        for (int step = 0; step < 300 && !page.log.contains(QStringLiteral("synced")); ++step)
            advance(0.1);
        return page.log.contains(QStringLiteral("synced"));
    }

    static QStringList store()
    {
        QStringList rows;
        for (const RecordedInfoEntityPtr &row : CoreDataManager::defaultManager()->fetchObjectsWithRequest(FetchRequest()))
            rows << describe(row);
        return rows;
    }
    static int count(qint64 infoType)
    {
        FetchRequest request;
        request.predicate = Predicate::equal(RecordAttribute::infoType, infoType);
        return int(CoreDataManager::defaultManager()->fetchObjectsWithRequest(request).size());
    }
    static bool locked() { return QZVDataCenter::defaultCenter()->deviceSynchronizeLocked(); }

    SimulatedOrskBand *band = nullptr;
    QZVBLEDeviceManager *manager = nullptr;
    MainPageObserver page;
};

TEST_F(OrskSyncEndToEndTest, SevenDaysOfHistoryAreStoredOnceAndASecondSyncAddsNothing)
{
    ASSERT_TRUE(link());
    EXPECT_TRUE(band->bandClock().has_value()); // the post-connect setup
    startSync();
    EXPECT_TRUE(locked());
    ASSERT_TRUE(waitForSync());
    EXPECT_FALSE(locked());
    EXPECT_TRUE(QZVDataCenter::defaultCenter()->isMainViewNeedRefresh());

    // 3 walks, the band's total, the total over all sources and one night per day.
    EXPECT_EQ(count(QZVRecordTypeSport), 21);
    EXPECT_EQ(count(QZVRecordTypeStepStatistics), 14);
    EXPECT_EQ(count(QZVRecordTypeSleep), 7);
    qint64 bandSteps = 0;
    for (const SimulatedOrskBand::DayTotal &total : band->history().dayTotals)
        bandSteps += total.steps;
    EXPECT_EQ(QZVDataCenter::defaultCenter()->getAllStepCount(), bandSteps);

    const QStringList first = store();
    startSync();
    ASSERT_TRUE(waitForSync());
    EXPECT_EQ(store(), first);
    EXPECT_FALSE(locked());
}

TEST_F(OrskSyncEndToEndTest, ALinkDroppedMidSyncLeavesAConsistentStoreAndNoLock)
{
    ASSERT_TRUE(link());
    startSync();
    // The sleep stream (14 notifications) is through; the step segments are coming in.
    advance(1.2);
    ASSERT_GT(count(QZVRecordTypeSleep), 0);
    band->dropLink();
    advance(0.1);
    EXPECT_TRUE(page.log.contains(QStringLiteral("disconnected")));
    EXPECT_FALSE(locked());
    advance(10);

    // Nights are whole; segments never stand without their day's total.
    EXPECT_EQ(count(QZVRecordTypeSleep), 7);
    EXPECT_EQ(count(QZVRecordTypeSport), 0);
    EXPECT_EQ(count(QZVRecordTypeStepStatistics), 0);
    EXPECT_FALSE(locked());

    // The next link and sync bring the rest.
    ASSERT_TRUE(link());
    startSync();
    ASSERT_TRUE(waitForSync());
    EXPECT_EQ(count(QZVRecordTypeSport), 21);
    EXPECT_EQ(count(QZVRecordTypeStepStatistics), 14);
    EXPECT_EQ(count(QZVRecordTypeSleep), 7);
    EXPECT_FALSE(locked());
}
