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

TEST_F(AllTimeStatisticsTest, TheKeptBestDayFollowsEveryChangeOfTheStore)
{
    // The best day answers the day figures on every page and is kept between calls; after
    // any change it must equal a pass over the whole store.
    const auto fullScan = [] {
        std::map<QString, qint64> days;
        for (const QVariantMap &row : rows("statistics = 1 AND infoStatusFlag IS NOT 3"))
            days[row.value("timeDate").toString()] += row.value("stepCount").toLongLong();
        std::optional<qint64> best;
        for (const auto &[day, steps] : days)
            if (steps > 0 && (!best || steps > *best))
                best = steps;
        return best;
    };
    store(day(1), 1, 5000, 0);
    store(day(2), 1, 7000, 0);
    struct Step {
        const char *change;
        std::function<void()> make;
        std::optional<qint64> expected;
    };
    const std::vector<Step> steps = {
        {"as stored", [] {}, 7000},
        {"a better day saved by a writer", [this] { store(day(3), 1, 9000, 0); }, 9000},
        {"a second total on a day", [this] { store(day(1), 1, 4500, 0); }, 9500},
        {"the best day marked deleted by another program",
         [] { executeOnFile("UPDATE RecordedInfoEntity SET infoStatusFlag = 3 WHERE stepCount = 9000"); }, 9500},
        {"a day changed through the context", [] {
             FetchRequest request;
             request.predicate = Predicate::equal(RecordAttribute::stepCount, qint64(7000));
             const auto found = manager()->fetchObjectsWithRequest(request);
             ASSERT_EQ(found.size(), 1);
             found.first()->setStepCount(12000);
             manager()->saveContext();
         }, 12000},
        {"every total deleted", [] { executeOnFile("DELETE FROM RecordedInfoEntity"); }, std::nullopt},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        EXPECT_EQ(center()->getMaxWalkStep(), step.expected);
        EXPECT_EQ(center()->getMaxWalkStep(), fullScan()); // asked again: the kept answer
    }
}

// A store rewrite that is rolled back leaves the best day as it was: the figure read inside
// the transaction counted a day that never reached the store.
TEST_F(AllTimeStatisticsTest, TheKeptBestDayForgetsARolledBackTransaction)
{
    store(day(1), 1, 5000, 0);
    EXPECT_EQ(center()->getMaxWalkStep(), 5000);
    ASSERT_TRUE(manager()->beginTransaction());
    store(day(2), 1, 8000, 0);
    EXPECT_EQ(center()->getMaxWalkStep(), 8000); // the transaction reads its own saves
    manager()->rollbackTransaction();
    EXPECT_EQ(rowCount(QStringLiteral("statistics = 1")), 1);
    EXPECT_EQ(center()->getMaxWalkStep(), 5000);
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

// A GPS workout and a phone-pedometer period add their figures to their day's all-sources
// total when they are saved. A track download later writes the workout's average speed
// into its sport type, and a record download brings that speed back as a whole number:
// the workout stays counted once, through the day total, and every phone of the account
// shows the same figures, which are the day pages' kilocalories added up.
TEST_F(AllTimeStatisticsTest, AWorkoutsKilocaloriesCountOnceWhateverItsSportTypeHolds)
{
    QZVMainPageRecordedInfo band = dayTotal(day(1), 6000, QStringLiteral("Orsk 2"), 4200, 400.5);
    center()->stepStatisticsInfoSaveToDataBase(&band);
    QZVMainPageRecordedInfo workout = record(QZVRecordTypeGPSSport, day(1), 7);
    workout.infoKey = center()->infoKeyCreate();
    workout.dataSource = QStringLiteral("GPS");
    workout.stepCount = 1200;
    workout.distance = 900;
    workout.calorie = 33.4;
    center()->gpsStepInfoSaveToDataBase(&workout);
    QZVMainPageRecordedInfo pedometer = record(QZVRecordTypeGPSSport, day(1), 12);
    pedometer.infoKey = center()->infoKeyCreate();
    pedometer.dataSource = QStringLiteral("iphone");
    pedometer.stepCount = 300;
    pedometer.calorie = 12.2;
    center()->gpsStepInfoSaveToDataBase(&pedometer);
    store(day(1), 0, 0, 20.6, 4); // a sport the user entered
    QZVMainPageRecordedInfo laterBand = dayTotal(day(2), 5000, QStringLiteral("Orsk 2"), 3500, 300.7);
    center()->stepStatisticsInfoSaveToDataBase(&laterBand);
    store(day(2), 0, 0, 99.9, 2);
    // The day total holds both periods: 400 (the band's 400.5, whole) + 33.4, whole, + 12.2.
    ASSERT_EQ(rowCount(QStringLiteral("statistics = 1 AND calorie > 445.1 AND calorie < 445.3")), 1);

    const double firstDay = double(float(445.2)) + double(float(20.6));
    const double secondDay = double(float(300.7)) + double(float(99.9));
    struct Case {
        const char *workoutSportType;
        AttributeValue sportType;
    };
    const std::vector<Case> cases = {
        {"none, as recorded", qint64(0)},
        {"the speed a track download writes", 4.68},
        {"that speed as a record download brings it", qint64(5)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.workoutSportType);
        FetchRequest request;
        request.predicate = Predicate::equal(RecordAttribute::infoKey, workout.infoKey);
        const auto found = manager()->fetchObjectsWithRequest(request);
        ASSERT_EQ(found.size(), 1);
        found.first()->setValue(RecordAttribute::sportType, c.sportType);
        manager()->saveContext();
        EXPECT_NEAR(center()->getAllCalories(), firstDay + secondDay, 1e-4);
        EXPECT_EQ(center()->getMaxCalories(), 445 + 20); // 300 + 99 on the second day
        EXPECT_NEAR(center()->dailyStepStatisticsInfoWithTimeStamp(day(1)).at(2).toDouble(), firstDay, 1e-4);
        EXPECT_NEAR(center()->dailyStepStatisticsInfoWithTimeStamp(day(2)).at(2).toDouble(), secondDay, 1e-4);
    }
}
