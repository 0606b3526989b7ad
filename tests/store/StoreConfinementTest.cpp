/*
 * Checks the store when it is used from more than one thread. Each thread gets its own context
 * from the default manager, and the main context refuses calls made from other threads. Saves made
 * elsewhere reach the main thread's objects at its next fetch, and a transaction's saves stay
 * hidden from other connections until the commit. Background work runs on std::thread and is
 * joined before the main thread checks the file. QCoreApplication::sendPostedEvents lets the main
 * thread handle the events posted to it meanwhile.
 */
#include "StoreTestSupport.h"

#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QSet>

#include <atomic>
#include <thread>

class StoreConfinementTest : public StoreTest
{
};

TEST_F(StoreConfinementTest, ABackgroundWriterAndTheMainThreadWriteTogetherWithoutLossOrDuplicateKeys)
{
    LogCapture log;
    const double day = localTime(2016, 5, 10);
    manager()->fetchObjectsWithRequest(FetchRequest()); // the store is open before the race
    // Starting at 0 lets the end compare the sequence number with the number of keys made.
    center()->setMarkedIndex(0);

    constexpr int backgroundRecords = 300;
    std::atomic<int> backgroundSeen{0};
    std::thread cloudSync([&] {
        // What a cloud download does: keys, new records, a save each, reads in between.
        for (int i = 0; i < backgroundRecords; ++i) {
            // Called on this thread, defaultManager gives a context separate from the main one, as
            // the refusal case shows.
            CoreDataManager *store = CoreDataManager::defaultManager();
            RecordedInfoEntityPtr downloaded = store->createObjectWithEntityName("RecordedInfoEntity");
            downloaded->setInfoKey(QZVDataCenter::defaultCenter()->infoKeyCreate());
            downloaded->setInfoType(QZVRecordTypeWeight);
            downloaded->setTimeDate("2016-05-09");
            downloaded->setInfoStatusFlag(QZVRecordStatusFlagSynced);
            store->saveContext();
            // backgroundSeen is atomic because the main thread reads it after the join.
            if (i % 50 == 0)
                backgroundSeen = int(store->fetchObjectsWithRequest(FetchRequest()).size());
        }
    });

    // Meanwhile a band sync merges on the main thread.
    constexpr int mainRecords = 300;
    for (int i = 0; i < mainRecords; ++i) {
        QZVMainPageRecordedInfo segment = record(QZVRecordTypeSport, day, i / 60, i % 60);
        segment.dataSource = "band";
        segment.stepCount = 100;
        center()->stepSegmentInfoSaveToDataBase(&segment);
        // Every twentieth segment also saves a day total: i = 0, 20, up to 280, which makes 15
        // saves. The totals replace one another, so two total rows remain.
        if (i % 20 == 0) {
            const QZVMainPageRecordedInfo total = dayTotal(day, 1000 + i, "band");
            center()->stepStatisticsInfoSaveToDataBase(&total);
            QCoreApplication::sendPostedEvents();
        }
    }
    cloudSync.join();
    QCoreApplication::sendPostedEvents();

    EXPECT_FALSE(log.contains("CoreData Save Error"));
    EXPECT_FALSE(log.contains("refused"));
    EXPECT_GT(backgroundSeen.load(), 0);
    // Weight records come only from the background thread and sport segments only from the main
    // loop, so each count must match its loop exactly.
    EXPECT_EQ(rowCount("infoType = 1"), backgroundRecords);
    EXPECT_EQ(rowCount("infoType = 2"), mainRecords);
    EXPECT_EQ(rowCount("infoType = 0"), 2); // one band total, one all-sources total
    QSet<QString> keys;
    for (const QVariantMap &row : rows())
        keys.insert(row.value("infoKey").toString());
    EXPECT_EQ(keys.size(), rowCount());
    // The main context reads what the background saved.
    EXPECT_EQ(manager()->fetchObjectsWithRequest(FetchRequest()).size(), rowCount());
    EXPECT_EQ(center()->markedIndex(), keys.size()); // one number per record, none lost
}

TEST_F(StoreConfinementTest, TheMainContextRefusesOtherThreads)
{
    RecordedInfoEntityPtr record = manager()->createObjectWithEntityName("RecordedInfoEntity");
    record->setInfoKey("main");
    manager()->saveContext();

    ManagedObjectContext *mainContext = manager()->managedObjectContext();
    LogCapture log;
    bool saved = true;
    qsizetype fetched = -1;
    ManagedObjectContext *backgroundContext = nullptr;
    // This thread calls the main context directly: the fetch returns nothing and the save fails
    // with a log line, while asking the manager on this thread yields a different context.
    std::thread intruder([&] {
        fetched = mainContext->executeFetchRequest(FetchRequest()).size();
        saved = mainContext->save();
        backgroundContext = CoreDataManager::defaultManager()->managedObjectContext();
    });
    intruder.join();
    EXPECT_EQ(fetched, 0);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.contains("refused, the context belongs to another thread"));
    EXPECT_NE(backgroundContext, mainContext); // the thread got a context of its own
}

TEST_F(StoreConfinementTest, WhatABackgroundContextSavesRefreshesTheMainThreadsRecords)
{
    RecordedInfoEntityPtr held = manager()->createObjectWithEntityName("RecordedInfoEntity");
    held->setInfoKey("shared");
    held->setStepCount(1);
    manager()->saveContext();

    std::thread cloudSync([] {
        CoreDataManager *store = CoreDataManager::defaultManager();
        const auto records = store->fetchObjectsWithRequest(FetchRequest());
        ASSERT_EQ(records.size(), 1);
        records.first()->setStepCount(2);
        records.first()->setInfoStatusFlag(QZVRecordStatusFlagSynced);
        store->saveContext();
    });
    cloudSync.join();

    EXPECT_EQ(held->stepCount(), 1); // nothing changes under the main thread's feet
    // The main thread's fetch merges the background save into the held object, which stays the
    // same pointer.
    const auto records = manager()->fetchObjectsWithRequest(FetchRequest());
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first(), held);
    EXPECT_EQ(held->stepCount(), 2);
    EXPECT_EQ(held->infoStatusFlag(), 1);
}

TEST_F(StoreConfinementTest, ATransactionShowsItsSavesOnlyAtTheCommitAndRollsBackWhole)
{
    for (int i = 0; i < 3; ++i) {
        RecordedInfoEntityPtr old = manager()->createObjectWithEntityName("RecordedInfoEntity");
        old->setInfoKey(QStringLiteral("old%1").arg(i));
        old->setInfoType(QZVRecordTypeWeight);
    }
    manager()->saveContext();

    // The rollback round runs first, so the commit round starts from the same three old records.
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        int seenInside = -1;
        std::thread rewrite([&] {
            CoreDataManager *store = CoreDataManager::defaultManager();
            // The transaction belongs to this thread's context, so each saveContext inside it
            // writes without committing.
            ASSERT_TRUE(store->beginTransaction());
            store->deleteAllObjectsWithEntityName("RecordedInfoEntity");
            for (int i = 0; i < 4; ++i) {
                RecordedInfoEntityPtr fresh = store->createObjectWithEntityName("RecordedInfoEntity");
                fresh->setInfoKey(QStringLiteral("new%1").arg(i));
                fresh->setInfoType(QZVRecordTypeWeight);
                store->saveContext(); // one save per record, all inside the transaction
            }
            seenInside = int(store->fetchObjectsWithRequest(FetchRequest()).size());
            // Other connections still read the old records.
            EXPECT_EQ(rowCount("infoKey LIKE 'old%'"), 3);
            EXPECT_EQ(rowCount("infoKey LIKE 'new%'"), 0);
            if (commit)
                EXPECT_TRUE(store->commitTransaction());
            else
                store->rollbackTransaction();
        });
        rewrite.join();
        EXPECT_EQ(seenInside, 4);
        EXPECT_EQ(rowCount("infoKey LIKE 'old%'"), commit ? 0 : 3);
        EXPECT_EQ(rowCount("infoKey LIKE 'new%'"), commit ? 4 : 0);
        // After the commit the main context's fetch sees the 4 new records; after the rollback it
        // still sees the 3 old ones.
        EXPECT_EQ(int(manager()->fetchObjectsWithRequest(FetchRequest()).size()), commit ? 4 : 3);
    }
}
