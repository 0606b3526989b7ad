#include "StoreTestSupport.h"

#include "platform/Clock.h"
#include "platform/Singletons.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QSet>

#include <thread>

class RecordKeyTest : public StoreTest
{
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
        EXPECT_EQ(UserDefaults::standard().integerForKey("markedIndexNumber"), c.expectedNext);
        // On disk as soon as the main thread's event loop turns.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(UserDefaults().integerForKey("markedIndexNumber"), c.expectedNext);
    }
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

    center()->infoKeyCreate();
    Singletons::resetAll();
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
    // The numbers made off the main thread reach the user defaults through the main thread.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(UserDefaults::standard().integerForKey("markedIndexNumber"), 4 * perThread);
}
