#include "StoreTestSupport.h"

#include "platform/UserDefaults.h"
#include "store/profile/QZVUserInfo.h"
#include "platform/Singletons.h"

class AllTimeStatisticsTest : public StoreTest
{
protected:
    static void store(double day, qint64 statistics, qint64 steps, double calorie, qint64 sportType = 0, qint64 state = 0,
                      const QString &source = {})
    {
        QZVMainPageRecordedInfo r = record(statistics ? QZVRecordTypeStepStatistics : QZVRecordTypeSport, day, 10);
        r.infoKey = center()->infoKeyCreate();
        r.statistics = statistics;
        r.stepCount = steps;
        r.calorie = calorie;
        r.sportType = sportType;
        r.infoStatusFlag = state;
        r.dataSource = source;
        center()->saveRecordInfoToDataBaseDirectly(&r);
    }
    static void setStepTarget(qint64 target)
    {
        QZVUserInfo::sharedUserInfo()->setSportStepTarget(target);
    }
    double day(int d) const { return localTime(2016, 5, d); }
};

TEST_F(AllTimeStatisticsTest, AnEmptyStore)
{
    EXPECT_EQ(center()->getAllStepCount(), 0);
    EXPECT_EQ(center()->getAllCalories(), 0.0);
    EXPECT_FALSE(center()->getMaxWalkStep());
    EXPECT_FALSE(center()->getMaxCalories());
    EXPECT_EQ(center()->completeTargetDay(), 0);
    EXPECT_FALSE(center()->sportDayCount());
}

TEST_F(AllTimeStatisticsTest, StepsBestDayAndDaysAboveTarget)
{
    store(day(1), 1, 5000, 0);
    store(day(2), 1, 7000, 0);
    store(day(3), 1, 9000, 0);
    store(day(4), 1, 20000, 0, 0, QZVRecordStatusFlagDeleted);
    store(day(3), 2, 9000, 0, 0, 0, "band"); // a source total is no day total
    EXPECT_EQ(center()->getAllStepCount(), 21000);
    EXPECT_EQ(center()->getMaxWalkStep(), 9000);

    struct Case {
        qint64 target;
        qint64 expected;
    };
    for (const Case &c : std::vector<Case>{{9000, 0}, {8999, 1}, {6999, 2}, {4999, 3}}) {
        SCOPED_TRACE(c.target);
        setStepTarget(c.target);
        EXPECT_EQ(center()->completeTargetDay(), c.expected);
    }
    // With no saved profile the default target, 10000, holds.
    UserDefaults::standard().removeObjectForKey("userInfoDicKey");
    Singletons::resetAll();
    EXPECT_EQ(center()->completeTargetDay(), 0);
}

TEST_F(AllTimeStatisticsTest, ATargetEqualToADayIsNotExceeded)
{
    store(day(1), 1, 8000, 0);
    store(day(2), 1, 12000, 0);
    store(day(3), 1, 12000, 0);
    setStepTarget(12000);
    EXPECT_EQ(center()->completeTargetDay(), 0);
    setStepTarget(11999);
    EXPECT_EQ(center()->completeTargetDay(), 2);
}

TEST_F(AllTimeStatisticsTest, KilocaloriesSumAtSinglePrecisionAndBestDayInWholeNumbers)
{
    store(day(1), 1, 6000, 300.7);
    store(day(1), 0, 0, 99.9, 2);                        // a sport of the same day
    store(day(2), 0, 0, 250.9, 3);                       // a day of sports only
    store(day(2), 0, 0, 200.9, 5);
    store(day(3), 0, 900, 80, 0);                        // a band segment carries no sport type
    store(day(4), 1, 8000, 900, 0, QZVRecordStatusFlagDeleted);
    EXPECT_NEAR(center()->getAllCalories(), 300.7 + 99.9 + 250.9 + 200.9, 1e-4);
    EXPECT_DOUBLE_EQ(center()->getAllCalories(),
                     double(float(300.7)) + double(float(99.9)) + double(float(250.9)) + double(float(200.9)));
    EXPECT_EQ(center()->getMaxCalories(), 450); // 250 + 200 beats 300 + 99
}

TEST_F(AllTimeStatisticsTest, DaysWithoutStepsHaveNoBestDay)
{
    store(day(1), 1, 0, 0);
    store(day(2), 1, 0, 0);
    EXPECT_FALSE(center()->getMaxWalkStep());
    EXPECT_FALSE(center()->getMaxCalories());
    EXPECT_EQ(center()->dailyStepStatisticsInfoWithTimeStamp(day(1)).at(3).toBool(), false);
}

TEST_F(AllTimeStatisticsTest, RecordsWithCaloriesAreCountedInEveryState)
{
    store(day(1), 2, 5000, 200.5, 0, 0, "band");
    store(day(1), 1, 5000, 200.5);
    store(day(2), 0, 0, 50, 2, QZVRecordStatusFlagDeleted);
    store(day(2), 0, 0, 0.9, 2); // below one kilocalorie
    EXPECT_EQ(center()->sportDayCount(), 3);
}

// A day synced from a band holds the band's own total beside the all-sources total; only the
// latter counts, for the best day as for the total.
TEST_F(AllTimeStatisticsTest, ABandDayCountsItsAllSourcesTotalOnce)
{
    QZVMainPageRecordedInfo band = dayTotal(day(1), 6000, QStringLiteral("Orsk 2"), 4.2, 300.7);
    center()->stepStatisticsInfoSaveToDataBase(&band);
    store(day(1), 0, 0, 99.9, 2);
    ASSERT_EQ(rowCount(QStringLiteral("statistics = 2")), 1);
    EXPECT_EQ(center()->getMaxCalories(), 399);
    EXPECT_NEAR(center()->getAllCalories(), 300.7 + 99.9, 1e-4);
}
