#include "StoreTestSupport.h"

#include "platform/Clock.h"
#include "platform/Singletons.h"
#include "platform/UserDefaults.h"
#include "store/coredata/SqliteConnection.h"
#include "store/coredata/StoreCounters.h"

#include <QCoreApplication>
#include <QSet>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

class RecordKeyTest : public StoreTest
{
protected:
    // The sequence number the store file holds, as another program reads it; -1 for none.
    static qint64 storedMarkedIndex()
    {
        const auto connection = SqliteConnection::open(storePath(), false, nullptr);
        if (!connection)
            return -1;
        const QString where = QStringLiteral(" FROM StoreCounter WHERE name = 'markedIndexNumber'");
        if (connection->queryInteger(QStringLiteral("SELECT count(*)") + where, nullptr) != 1)
            return -1;
        return connection->queryInteger(QStringLiteral("SELECT value") + where, nullptr).value_or(-1);
    }

    static void saveWeightWithKey(const QString &key)
    {
        QZVMainPageRecordedInfo weight = record(QZVRecordTypeWeight, localTime(2016, 5, 10), 8);
        weight.infoKey = key;
        ASSERT_TRUE(center()->recordedInfoSave(&weight));
    }
};

TEST_F(RecordKeyTest, KeyIsTheCreationSecondAndTheSequenceNumberBeforeTheIncrement)
{
    struct Case {
        double now;
        qint64 markedIndex;
        QString expectedKey;
        qint64 expectedNext;
    };
    const std::vector<Case> cases = {
        {1462852800.7, 42, "1462852800000042", 43},
        {1462852800.0, 999999, "1462852800999999", 0},
        {1462852801.2, 0, "1462852801000000", 1},
        {0.4, 5, "1000005", 6},                    // before 1 s the second counts as 1
        {99999999999.0, 7, "9999999999000007", 8}, // more than ten digits are cut to ten
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expectedKey.toStdString());
        Clock::setFixed(c.now);
        center()->setMarkedIndex(c.markedIndex);
        EXPECT_EQ(center()->infoKeyCreate(), c.expectedKey);
        EXPECT_EQ(center()->markedIndex(), c.expectedNext);
        // With the save of the record that holds the key, the store file gets a number past
        // it (at most a block past), from which a launch after a crash would continue.
        saveWeightWithKey(c.expectedKey);
        const qint64 ahead = (storedMarkedIndex() - c.markedIndex + 1000000) % 1000000;
        EXPECT_GE(ahead, 1);
        EXPECT_LE(ahead, StoreCounters::sequenceBlock);
    }
    // A clean exit keeps the number itself.
    Singletons::resetAll();
    EXPECT_EQ(storedMarkedIndex(), cases.back().expectedNext);
}

// The application's quit keeps the exact number too; a key made after it starts a new
// block, which its save stores.
TEST_F(RecordKeyTest, QuittingKeepsTheExactNumberAndLaterKeysAreStillCovered)
{
    center()->setMarkedIndex(500);
    center()->infoKeyCreate();
    saveWeightWithKey(center()->infoKeyCreate());
    EXPECT_EQ(storedMarkedIndex(), 500 + StoreCounters::sequenceBlock);

    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    EXPECT_EQ(storedMarkedIndex(), 502);

    QZVMainPageRecordedInfo weight = record(QZVRecordTypeWeight, localTime(2016, 5, 11), 8);
    weight.infoKey = center()->infoKeyCreate();
    ASSERT_TRUE(center()->recordedInfoSave(&weight));
    EXPECT_EQ(storedMarkedIndex(), 502 + StoreCounters::sequenceBlock);
}

TEST_F(RecordKeyTest, KeysOfOneSecondDiffer)
{
    const QString first = center()->infoKeyCreate();
    const QString second = center()->infoKeyCreate();
    EXPECT_EQ(first.left(10), second.left(10));
    EXPECT_NE(first, second);
    EXPECT_EQ(first.size(), 16);
}

TEST_F(RecordKeyTest, AFreshInstallationStartsAnywhereAndALaterLaunchContinues)
{
    ASSERT_FALSE(UserDefaults::standard().hasKey("markedIndexNumber"));
    const qint64 start = center()->markedIndex();
    EXPECT_GE(start, 0);
    EXPECT_LE(start, 999999);
    // Stored on disk before the first key is made.
    UserDefaults reread;
    EXPECT_EQ(reread.integerForKey("markedIndexNumber"), start);

    // A key made without a save since: a clean exit still keeps its successor.
    center()->infoKeyCreate();
    Singletons::resetAll();
    EXPECT_EQ(storedMarkedIndex(), (start + 1) % 1000000);
    EXPECT_EQ(center()->markedIndex(), (start + 1) % 1000000);

    // Setting the same value again changes nothing.
    UserDefaults::standard().removeObjectForKey("markedIndexNumber");
    center()->setMarkedIndex(center()->markedIndex());
    EXPECT_FALSE(UserDefaults::standard().hasKey("markedIndexNumber"));
}

TEST_F(RecordKeyTest, KeysMadeOnSeveralThreadsAtOnceAreAllDifferent)
{
    center()->setMarkedIndex(0);
    constexpr int perThread = 2000;
    QList<QStringList> made(4);
    std::vector<std::thread> threads;
    for (int t = 1; t < 4; ++t)
        threads.emplace_back([&made, t] {
            for (int i = 0; i < perThread; ++i)
                made[t] << QZVDataCenter::defaultCenter()->infoKeyCreate();
        });
    for (int i = 0; i < perThread; ++i)
        made[0] << center()->infoKeyCreate();
    for (auto &thread : threads)
        thread.join();

    QSet<QString> distinct;
    for (const QStringList &keys : made)
        for (const QString &key : keys)
            distinct.insert(key);
    EXPECT_EQ(distinct.size(), 4 * perThread);
    EXPECT_EQ(center()->markedIndex(), 4 * perThread);
    // The store keeps the last number, whichever thread made it.
    saveWeightWithKey(made[0].first());
    EXPECT_EQ(storedMarkedIndex(), 4 * perThread);
}

// A process that dies after saving records keyed 0 to 4 (and making two keys it never
// saved) leaves a store from which the next launch continues: no stored key is made again.
TEST_F(RecordKeyTest, AfterACrashTheNextLaunchMakesNoKeyThatIsStored)
{
    center()->setMarkedIndex(0);
    Singletons::resetAll(); // nothing of the store is open in this process when the child starts
    const pid_t child = fork();
    if (child == 0) {
        for (int i = 0; i < 5; ++i) {
            QZVMainPageRecordedInfo weight = record(QZVRecordTypeWeight, localTime(2016, 5, 10 + i), 8);
            weight.infoKey = center()->infoKeyCreate();
            center()->recordedInfoSave(&weight);
        }
        center()->infoKeyCreate();
        center()->infoKeyCreate();
        std::_Exit(0); // no destructor and no event loop turn runs: as if the process crashed
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    QSet<QString> stored;
    for (const QVariantMap &row : rows())
        stored.insert(row.value("infoKey").toString());
    ASSERT_EQ(stored.size(), 5);
    for (int i = 0; i < 10; ++i) {
        const QString key = center()->infoKeyCreate();
        EXPECT_FALSE(stored.contains(key)) << key.toStdString();
    }
}
