/*
 * Exercises the data center's read queries against records saved straight into the database. The
 * queries are day lists, sleep nights, calendar marks, weight curves, lookups by key, day figures,
 * health-source step totals, the first saved day and a day's sport calories. Each test builds
 * records with the store helper: it gives every record a fresh info key, lets a callback adjust
 * any field, and then saves it. Several tests switch to Berlin time so that the 23- and 25-hour
 * days around summer-time changes are covered. One test fixes the clock, because sport start times
 * are read back on today's date.
 */
#include "StoreTestSupport.h"

#include "platform/Clock.h"
#include "store/helpers/BOTimeStampAssistor.h"

#include <algorithm>
#include <functional>

// Fixture helpers shared by every query test; all of them write through center(), so each test
// sees only the records it stored itself.
class DataCenterQueriesTest : public StoreTest
{
protected:
    using Fill = std::function<void(QZVMainPageRecordedInfo &)>;

    // Stores a new record of a kind on a day at a time of day.
    static QZVMainPageRecordedInfo store(qint64 type, double day, int hour = 0, int minute = 0, const Fill &fill = {})
    {
        // The key is created after record() fills the type and times, so every stored record gets
        // its own key. The fill callback runs last, so it can override any field, including the
        // status flag.
        QZVMainPageRecordedInfo r = record(type, day, hour, minute);
        r.infoKey = center()->infoKeyCreate();
        if (fill)
            fill(r);
        center()->saveRecordInfoToDataBaseDirectly(&r);
        return r;
    }
    // Records marked this way drop out of most queries tested here; the lookup by key and the
    // first-saved-day query still see them.
    static Fill deleted()
    {
        return [](QZVMainPageRecordedInfo &r) { r.infoStatusFlag = QZVRecordStatusFlagDeleted; };
    }
    // Stores a day's all-sources total; the figures query reads the day's steps and distance from
    // this record.
    static void storeAllSourcesTotal(double day, qint64 steps, double distance = 0, double calorie = 0, qint64 state = 0)
    {
        store(QZVRecordTypeStepStatistics, day, 0, 0, [&](QZVMainPageRecordedInfo &r) {
            r.statistics = QZVRecordStatisticsAllSources;
            r.stepCount = steps;
            r.distance = distance;
            r.calorie = calorie;
            r.infoStatusFlag = state;
        });
    }
    // Places the sport at noon, so it stays inside its day in any tested zone.
    static void storeSport(double day, double calorie, qint64 sportType = 1, qint64 state = 0)
    {
        store(QZVRecordTypeSport, day, 12, 0, [&](QZVMainPageRecordedInfo &r) {
            r.sportType = sportType;
            r.calorie = calorie;
            r.infoStatusFlag = state;
        });
    }
    static QList<qint64> types(const QList<QZVMainPageRecordedInfo> &records)
    {
        QList<qint64> result;
        for (const auto &r : records)
            result << r.infoType;
        return result;
    }
    // Turns the 31 calendar flags into 1-based day numbers; flags at indexes 0 and 29 become {1,
    // 30}.
    static QList<int> markedDays(const QList<bool> &marks)
    {
        QList<int> days;
        for (int i = 0; i < marks.size(); ++i)
            if (marks.at(i))
                days << i + 1;
        return days;
    }

    // Midnight of 10 May, taken when the fixture is built and before any test body calls
    // setTimeZone; tests that switch zones build their own times with localTime.
    const double may10 = localTime(2016, 5, 10);
};

TEST_F(DataCenterQueriesTest, AnEmptyStoreAnswersWithNothing)
{
    EXPECT_TRUE(center()->dailyRecordInfosWithTimeStamp(may10).isEmpty());
    EXPECT_TRUE(center()->sleepPatternRecordInfosWithTimeStamp(may10).isEmpty());
    EXPECT_EQ(center()->monthlyRecordInfoMarkValuesForCalendarWithTimeStamp(may10), QList<bool>(31, false));
    EXPECT_TRUE(center()->weightValueListWithTimeStamp(may10).isEmpty());
    EXPECT_FALSE(center()->weightInfoWithTimeStamp(may10));
    EXPECT_FALSE(center()->gpsInfoWithInfoKey("1462852800000001"));
    EXPECT_EQ(center()->dailySportCalorieWithTimeStamp(may10), 0.0);
    // With no records the first saved day is today's midnight, which these tests take to be 10
    // May.
    EXPECT_EQ(center()->firstInfoItemSavedDateTimeStamp(), quint64(may10));
    // An empty day gives zero steps, zero distance, zero calories and no best-day flag.
    EXPECT_EQ(center()->dailyStepStatisticsInfoWithTimeStamp(may10), QVariantList({QVariant::fromValue(qint64(0)), 0.0, 0.0, false}));
    EXPECT_EQ(center()->dailyHealthStepCountWithTimeStamp(may10), 0);
}

TEST_F(DataCenterQueriesTest, DayListHoldsWeightsSportsAndMoodsLatestFirst)
{
    const double may2 = localTime(2016, 5, 2);
    store(QZVRecordTypeWeight, may2, 8, 0, [](auto &r) { r.weight = "65.5"; });
    store(QZVRecordTypeSport, may2, 12, 0, [](auto &r) { r.sportType = 3; r.calorie = 56.3; r.timeDuration = 45; });
    store(QZVRecordTypeFeeling, may2, 21, 10, [](auto &r) { r.feeling = "good day"; });
    store(QZVRecordTypeSport, may2, 9, 0); // a band step segment is listed too
    store(QZVRecordTypeStepStatistics, may2, 0, 0, [](auto &r) { r.statistics = 1; r.stepCount = 5000; });
    store(QZVRecordTypeGPSSport, may2, 7, 0);
    store(4, may2, 7, 0);
    store(QZVRecordTypeSleep, may2, 23, 0);
    store(QZVRecordTypeWeight, may2, 22, 0, deleted());
    store(QZVRecordTypeWeight, localTime(2016, 5, 3), 8, 0);

    // Asking at 15:00 still selects the whole of 2 May.
    const auto list = center()->dailyRecordInfosWithTimeStamp(may2 + 3600 * 15);
    // Of the records on 2 May only weights, sports and feelings come back; the deleted weight, the
    // step total, the GPS workout, type 4 and sleep stay out. They are ordered latest start first:
    // feeling 21:10, sports 12:00 and 09:00, weight 08:00.
    EXPECT_EQ(types(list), QList<qint64>({3, 2, 2, 1}));
    ASSERT_EQ(list.size(), 4);
    const QZVMainPageRecordedInfo &sport = list.at(1);
    // Read on 10 May: the day is 2 May 00:00, the start 12:00 today.
    EXPECT_EQ(sport.timeDate, qint64(may2));
    // The start keeps its clock time but is moved onto today's date, while timeDate keeps the
    // record's own day.
    EXPECT_EQ(sport.timeStart, qint64(may10 + 12 * 3600));
    EXPECT_EQ(sport.timeDuration, 45);
    // Calories come back with float precision, so the expected value is 56.3 rounded to float and
    // widened again.
    EXPECT_EQ(sport.calorie, double(float(56.3)));
    EXPECT_EQ(sport.sportType, 3);
    EXPECT_EQ(list.at(0).feeling, "good day");
    EXPECT_EQ(list.at(3).weight, "65.5");
    // A record saved with no source reads back with a null source, not merely an empty one.
    EXPECT_TRUE(list.at(3).dataSource.isNull());
}

TEST_F(DataCenterQueriesTest, SleepListPlacesSegmentsOnTheirNightInSeconds)
{
    const double may2 = localTime(2016, 5, 2);
    store(QZVRecordTypeSleep, may2, 23, 30, [](auto &r) { r.timeDuration = 405; r.feeling = "night"; });
    store(QZVRecordTypeSleep, may2, 1, 0, [](auto &r) { r.timeDuration = 90; });
    store(QZVRecordTypeSleep, may2, 3, 0, deleted());
    store(QZVRecordTypeSport, may2, 4, 0);

    const auto list = center()->sleepPatternRecordInfosWithTimeStamp(may2);
    // Only the two live sleep records come back, latest start first; the deleted one and the sport
    // at 04:00 stay out.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).timeStart, qint64(localTime(2016, 5, 2, 23, 30)));
    // Durations are stored in minutes and returned in seconds: 405 × 60 = 24300.
    EXPECT_EQ(list.at(0).timeDuration, 24300); // 23:30 to 06:15
    EXPECT_EQ(list.at(0).timeDate, qint64(may2));
    EXPECT_EQ(list.at(0).feeling, "night");
    EXPECT_EQ(list.at(1).timeStart, qint64(localTime(2016, 5, 2, 1)));
    EXPECT_EQ(list.at(1).timeDuration, 5400);
}

// Across Berlin's summer-time changes a night keeps its real length (a 9-hour autumn night
// is 9 hours, not 8) and a record read back on a change day keeps its clock time.
TEST_F(DataCenterQueriesTest, ChangeDaysKeepSleepLengthsAndStartTimes)
{
    setTimeZone("Europe/Berlin");
    struct Night {
        int month, day, hour, minute;
        qint64 minutes;
    };
    const Night nights[] = {
        {3, 26, 23, 30, 405}, {3, 26, 22, 0, 540}, {10, 29, 23, 30, 405}, {10, 29, 22, 0, 540}, {10, 30, 1, 0, 180},
    };
    for (const Night &n : nights) {
        SCOPED_TRACE(testing::Message() << n.month << "-" << n.day << " " << n.hour << ":" << n.minute);
        const double day = localTime(2016, n.month, n.day);
        store(QZVRecordTypeSleep, day, n.hour, n.minute, [&](auto &r) { r.timeDuration = n.minutes; });
        const qint64 start = qint64(localTime(2016, n.month, n.day, n.hour, n.minute));
        const auto list = center()->sleepPatternRecordInfosWithTimeStamp(day);
        // Searches by start time, since nights stored in earlier turns on the same day may also be
        // in the list.
        const auto night = std::find_if(list.begin(), list.end(), [&](const auto &r) { return r.timeStart == start; });
        ASSERT_NE(night, list.end());
        // The duration is always the stored minutes times 60. A 540-minute autumn night gives
        // 32400 seconds even though its clock times, 22:00 to 06:00, differ by 8 hours.
        EXPECT_EQ(night->timeDuration, n.minutes * 60);
    }

    for (const int month : {3, 10}) {
        const int day = month == 3 ? 27 : 30;
        SCOPED_TRACE(month);
        // Fixing the clock on the change day makes it "today", so the start must read 09:15 that
        // day. Adding 9 h 15 min to midnight would give 10:15 in March and 08:15 in October.
        Clock::setFixed(localTime(2016, month, day, 12));
        store(QZVRecordTypeSport, localTime(2016, month, day), 9, 15);
        const auto list = center()->dailyRecordInfosWithTimeStamp(localTime(2016, month, day));
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(list.first().timeStart, qint64(localTime(2016, month, day, 9, 15)));
    }
}

TEST_F(DataCenterQueriesTest, CalendarMarksTheDaysThatHoldRecords)
{
    struct Case {
        QByteArray zone;
        QList<QDate> records;
        QList<QDate> deletedRecords;
        QDate asked;
        QList<int> expected;
    };
    const std::vector<Case> cases = {
        {"Asia/Shanghai", {QDate(2016, 5, 1), QDate(2016, 5, 30), QDate(2016, 6, 1), QDate(2016, 4, 30)}, {QDate(2016, 5, 12)},
         QDate(2016, 5, 20), {1, 30}},
        {"Asia/Shanghai", {QDate(2016, 2, 29), QDate(2016, 3, 1)}, {}, QDate(2016, 2, 10), {29}},
        {"Asia/Shanghai", {QDate(2015, 2, 28), QDate(2015, 3, 1)}, {}, QDate(2015, 2, 1), {28}},
        // Summer time starts on 27 March: the days after it are still the right days.
        {"Europe/Berlin", {QDate(2016, 3, 26), QDate(2016, 3, 28), QDate(2016, 3, 31), QDate(2016, 4, 1)}, {},
         QDate(2016, 3, 15), {26, 28, 31}},
        {"Europe/Berlin", {QDate(2016, 10, 29), QDate(2016, 10, 31)}, {}, QDate(2016, 10, 31), {29, 31}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone.toStdString() + " " + c.asked.toString(Qt::ISODate).toStdString());
        setTimeZone(c.zone);
        // Each case changes zone and must start from an empty table, so all records are cleared
        // first.
        manager()->deleteAllObjectsWithEntityName("RecordedInfoEntity");
        for (const QDate &d : c.records)
            store(QZVRecordTypeWeight, localTime(d.year(), d.month(), d.day(), 12));
        for (const QDate &d : c.deletedRecords)
            store(QZVRecordTypeWeight, localTime(d.year(), d.month(), d.day(), 12), 0, 0, deleted());
        const double asked = localTime(c.asked.year(), c.asked.month(), c.asked.day(), 18);
        // Any time in the month selects the whole month, and the result always has 31 flags; days
        // past the month's end stay false.
        const auto marks = center()->monthlyRecordInfoMarkValuesForCalendarWithTimeStamp(asked);
        EXPECT_EQ(marks.size(), 31);
        // Records in the neighbouring months and the deleted 12 May stay unmarked. 29 February
        // 2016 is marked, and 28 February 2015 is the last day that year.
        EXPECT_EQ(markedDays(marks), c.expected);
    }
}

TEST_F(DataCenterQueriesTest, WeightCurveIsTheSevenLatestWeightsOldestFirst)
{
    for (int d = 1; d <= 10; ++d)
        store(QZVRecordTypeWeight, localTime(2016, 5, d), 8, 0, [d](auto &r) { r.weight = QString::number(60 + d); });
    store(QZVRecordTypeWeight, localTime(2016, 5, 11), 8, 0, [](auto &r) { r.weight = "80"; });
    // A record with status flag 3 is left out of the curve as well; the raw update further down
    // shows the same for the day's weight.
    store(QZVRecordTypeWeight, localTime(2016, 5, 9), 20, 0, [](auto &r) { r.weight = "99"; r.infoStatusFlag = 3; });

    // At 10 May midnight, the seven latest weights are those of 4 to 10 May, listed oldest first;
    // 10 May's own 08:00 weight is included.
    EXPECT_EQ(center()->weightValueListWithTimeStamp(may10),
              QStringList({"64", "65", "66", "67", "68", "69", "70"}));
    // Asked at noon, the next day's weight comes in too.
    EXPECT_EQ(center()->weightValueListWithTimeStamp(may10 + 12 * 3600).last(), "80");
}

TEST_F(DataCenterQueriesTest, WeightCurveOnAShortDayStaysOnThatDay)
{
    setTimeZone("Europe/Berlin");
    store(QZVRecordTypeWeight, localTime(2016, 3, 27), 8, 0, [](auto &r) { r.weight = "70"; });
    store(QZVRecordTypeWeight, localTime(2016, 3, 28), 8, 0, [](auto &r) { r.weight = "71"; });
    // On the 23-hour day, the next morning's weight stays out of the curve.
    EXPECT_EQ(center()->weightValueListWithTimeStamp(localTime(2016, 3, 27)), QStringList({"70"}));
}

TEST_F(DataCenterQueriesTest, DaysWeightAndRecordByKey)
{
    store(QZVRecordTypeWeight, may10, 9, 0, [](auto &r) { r.weight = "70.5"; });
    const QZVMainPageRecordedInfo workout = store(QZVRecordTypeGPSSport, may10, 7, 0, [](auto &r) {
        r.dataSource = "GPS";
        r.imgCloud = "[{\"lat\":31.2}]";
        r.complete = 1830;
        r.infoStatusFlag = QZVRecordStatusFlagDeleted;
    });
    // 5000 seconds after midnight is still 10 May, and 9 May has no weight.
    const auto weight = center()->weightInfoWithTimeStamp(may10 + 5000);
    ASSERT_TRUE(weight);
    EXPECT_EQ(weight->weight, "70.5");
    EXPECT_FALSE(center()->weightInfoWithTimeStamp(localTime(2016, 5, 9)));

    const auto found = center()->gpsInfoWithInfoKey(workout.infoKey);
    ASSERT_TRUE(found); // deleted records are found by key too
    EXPECT_EQ(found->imgCloud, workout.imgCloud);
    EXPECT_EQ(found->complete, 1830);
    // An unknown key yields nothing rather than an empty record.
    EXPECT_FALSE(center()->gpsInfoWithInfoKey("0000000000000000"));

    // Setting flag 3 on the weight records (type 1) straight in the file hides them from the day's
    // weight lookup.
    executeOnFile("UPDATE RecordedInfoEntity SET infoStatusFlag = 3 WHERE infoType = 1");
    EXPECT_FALSE(center()->weightInfoWithTimeStamp(may10));
}

TEST_F(DataCenterQueriesTest, DayFiguresAddTheDaysSportsAndFlagTheBestDay)
{
    const double may9 = localTime(2016, 5, 9);
    const double may8 = localTime(2016, 5, 8);
    storeSport(may8, 120);
    store(QZVRecordTypeSport, may8, 9, 0, [](auto &r) { r.stepCount = 900; r.calorie = 40; }); // band segment
    storeSport(may8, 500, 1, QZVRecordStatusFlagDeleted);
    // 8 May has no all-sources total, so steps and distance are zero. Calories are only the live
    // noon sport's 120: the 09:00 segment and the deleted 500 add nothing, and the day is not
    // flagged.
    EXPECT_EQ(center()->dailyStepStatisticsInfoWithTimeStamp(may8), QVariantList({QVariant::fromValue(qint64(0)), 0.0, 120.0, false}));

    storeAllSourcesTotal(may9, 9000, 6300.5, 300.25);
    storeAllSourcesTotal(may10, 9000, 6000, 280);
    storeAllSourcesTotal(localTime(2016, 5, 7), 4000);
    storeSport(may9, 99.9);
    const QVariantList figures = center()->dailyStepStatisticsInfoWithTimeStamp(may9 + 7200);
    ASSERT_EQ(figures.size(), 4);
    EXPECT_EQ(figures.at(0).toLongLong(), 9000);
    EXPECT_DOUBLE_EQ(figures.at(1).toDouble(), 6300.5);
    // Calories are the total's 300.25 plus the live sport's 99.9 at float precision.
    EXPECT_DOUBLE_EQ(figures.at(2).toDouble(), 300.25 + double(float(99.9)));
    // 9 and 10 May both hold the highest total, 9000, and both are flagged, so a tie marks each
    // day; 7 May's 4000 is not flagged.
    EXPECT_TRUE(figures.at(3).toBool());
    EXPECT_TRUE(center()->dailyStepStatisticsInfoWithTimeStamp(may10).at(3).toBool());
    EXPECT_FALSE(center()->dailyStepStatisticsInfoWithTimeStamp(localTime(2016, 5, 7)).at(3).toBool());
}

TEST_F(DataCenterQueriesTest, HealthStoreTotalIsTheHealthSourceOnly)
{
    const auto total = [](const QString &source, qint64 statistics, qint64 steps) {
        store(QZVRecordTypeStepStatistics, TestWorld::localTime(2016, 5, 10), 0, 0, [&](auto &r) {
            r.statistics = statistics;
            r.dataSource = source;
            r.stepCount = steps;
        });
    };
    total("QZV-B1:Band:1", 2, 5000);
    total(QString(), 1, 12000);
    // Neither the band-source total with statistics 2 nor the all-sources total counts toward the
    // health figure.
    EXPECT_EQ(center()->dailyHealthStepCountWithTimeStamp(may10), 0);
    total("AppleHealth", 2, 7000);
    // Once a record from the health-store source exists, its 7000 is the answer and the band's
    // 5000 is ignored.
    EXPECT_EQ(center()->dailyHealthStepCountWithTimeStamp(may10 + 60), 7000);
}

TEST_F(DataCenterQueriesTest, FirstDayIsTheEarliestRecordDeletedOnesIncluded)
{
    store(QZVRecordTypeWeight, localTime(2016, 6, 1));
    // A lone record on 1 June still answers 10 May, so the first day never comes after today.
    EXPECT_EQ(center()->firstInfoItemSavedDateTimeStamp(), quint64(may10));
    store(QZVRecordTypeWeight, localTime(2016, 4, 3, 15), 0, 0, deleted());
    store(QZVRecordTypeWeight, localTime(2016, 4, 20));
    // The deleted record of 3 April 15:00 counts, and the answer is that day's midnight.
    EXPECT_EQ(center()->firstInfoItemSavedDateTimeStamp(), quint64(localTime(2016, 4, 3)));
}

TEST_F(DataCenterQueriesTest, SportCaloriesOfADayCountSportRecordsThatAreNotDeleted)
{
    setTimeZone("Europe/Berlin");
    const double shortDay = localTime(2016, 3, 27);
    storeSport(shortDay, 100);
    store(QZVRecordTypeSport, shortDay, 9, 0, [](auto &r) { r.calorie = 20.5; }); // band segment counts
    storeSport(shortDay, 300, 1, QZVRecordStatusFlagDeleted);
    store(QZVRecordTypeFeeling, shortDay, 9, 0, [](auto &r) { r.calorie = 1000; });
    storeSport(localTime(2016, 3, 28), 50); // the next day stays out, even after a 23-hour day
    // 100 + 20.5 = 120.5: the live sport and the segment count, while the deleted sport, the
    // feeling's calories and the next day's sport stay out.
    EXPECT_DOUBLE_EQ(center()->dailySportCalorieWithTimeStamp(shortDay + 3600), 120.5);
}
