/*
 * Tests how per-source day totals (statistics 2, carrying a dataSource) and the all-sources day
 * total (statistics 1, with no source) are merged, and how activity, segment and sleep records are
 * stored. Source totals are reported through stepStatisticsInfoSaveToDataBase. Activity periods
 * are written through gpsStepInfoSaveToDataBase, which can also add to the all-sources total.
 * Every record falls on one fixed day. markAllSynced sets every row's flag to 1, so each check can
 * see which write moved a row back to flag 2 or left it alone.
 */
#include "StoreTestSupport.h"

#include "support/LogCapture.h"

namespace {

const QString band = QStringLiteral("QZV-B1:QZV Band:0A1B2C3D");
const QString health = QStringLiteral("AppleHealth");

} // namespace

class DayTotalsMergeTest : public StoreTest
{
protected:
    // 2016-05-10 at 09:00 local time, so every row shares the timeDate 2016-05-10.
    const double day = localTime(2016, 5, 10, 9);

    // The day's stored totals of a source (or, with a null source, over all sources).
    static QList<QVariantMap> totals(const QString &source)
    {
        // Only a null string selects the all-sources total. An empty string would build a source
        // filter instead.
        if (source.isNull())
            return rows("infoType = 0 AND statistics = 1");
        return rows(QString("infoType = 0 AND statistics = 2 AND dataSource = '%1'").arg(source));
    }
    static void markAllSynced() { executeOnFile("UPDATE RecordedInfoEntity SET infoStatusFlag = 1"); }

    // A GPS workout or phone-pedometer period, stored through the activity writer.
    QZVMainPageRecordedInfo activity(const QString &source, qint64 steps, double distance, double calorie)
    {
        // Each call takes a new key, so repeated calls store separate activity rows.
        QZVMainPageRecordedInfo walk = record(QZVRecordTypeGPSSport, day, 7, 30);
        walk.infoKey = center()->infoKeyCreate();
        walk.dataSource = source;
        walk.stepCount = steps;
        walk.distance = distance;
        walk.calorie = calorie;
        center()->gpsStepInfoSaveToDataBase(&walk);
        return walk;
    }

    void report(const QString &source, qint64 steps, double distance = 0, double calorie = 0)
    {
        const QZVMainPageRecordedInfo r = dayTotal(day, steps, source, distance, calorie);
        center()->stepStatisticsInfoSaveToDataBase(&r);
    }
};

TEST_F(DayTotalsMergeTest, SourceTotalsOnlyGrowAndTheAllSourcesTotalIsTheirSum)
{
    struct Step {
        QString source;
        qint64 steps;
        double distance;
        double calorie;
        bool syncedBefore;
        qint64 bandSteps, bandState;
        qint64 allSteps, allState;
        double allDistance;
    };
    const std::vector<Step> steps = {
        {band, 5000, 3500, 200, false, 5000, 0, 5000, 0, 3500},
        {band, 4800, 3400, 190, true, 5000, 1, 5000, 2, 3500},  // smaller: the band total stays
        {band, 6000, 4200, 240, true, 6000, 2, 6000, 2, 4200},  // larger: taken, and uploaded again
        {health, 7000, 5000, 300, false, 6000, 2, 13000, 2, 9200},
        {health, 7000, 5000, 300, true, 6000, 1, 13000, 2, 9200}, // same again: the total is still rewritten
    };
    // Tracing the table: after the band sends 5000, a smaller 4800 keeps the band total at 5000
    // and flag 1. The all-sources row is still rewritten, which sets its flag to 2. A larger 6000
    // replaces the band total. Health's 7000 then makes the sum 13000 steps and 4200+5000=9200
    // distance.
    for (const Step &s : steps) {
        SCOPED_TRACE((s.source + " " + QString::number(s.steps)).toStdString());
        if (s.syncedBefore)
            markAllSynced();
        report(s.source, s.steps, s.distance, s.calorie);
        const auto bandTotals = totals(band);
        const auto allTotals = totals(QString());
        ASSERT_EQ(bandTotals.size(), 1);
        ASSERT_EQ(allTotals.size(), 1);
        EXPECT_EQ(bandTotals.first().value("stepCount").toLongLong(), s.bandSteps);
        EXPECT_EQ(bandTotals.first().value("infoStatusFlag").toLongLong(), s.bandState);
        EXPECT_EQ(allTotals.first().value("stepCount").toLongLong(), s.allSteps);
        EXPECT_EQ(allTotals.first().value("infoStatusFlag").toLongLong(), s.allState);
        EXPECT_DOUBLE_EQ(allTotals.first().value("distance").toDouble(), s.allDistance);
        EXPECT_FALSE(allTotals.first().contains("dataSource"));
        EXPECT_EQ(allTotals.first().value("timeDate").toString(), "2016-05-10");
    }
    EXPECT_EQ(totals(health).size(), 1);
    EXPECT_DOUBLE_EQ(totals(band).first().value("calorie").toDouble(), 240);
    // The key generated for a source total is 16 characters long.
    EXPECT_EQ(totals(band).first().value("infoKey").toString().size(), 16);
}

TEST_F(DayTotalsMergeTest, SumsReadDistanceAndCaloriesAtSinglePrecision)
{
    report(band, 5000, 3500.3, 210.9);
    report(health, 7000, 0.1, 0.7);
    const QVariantMap all = totals(QString()).first();
    // The sum reads each source's distance and calorie as a float, so 3500.3 and 0.1 are each
    // rounded to single precision before they are added.
    EXPECT_DOUBLE_EQ(all.value("distance").toDouble(), double(float(3500.3)) + double(float(0.1)));
    EXPECT_DOUBLE_EQ(all.value("calorie").toDouble(), double(float(210.9)) + double(float(0.7)));
    // The source total keeps the double it was given.
    EXPECT_DOUBLE_EQ(totals(band).first().value("distance").toDouble(), 3500.3);
}

TEST_F(DayTotalsMergeTest, ReportsWithoutStepsOrWithoutSourceStoreNothing)
{
    LogCapture log;
    // Zero or negative steps, and a null or empty source, are each dropped before any log line is
    // written.
    report(band, 0);
    report(band, -5);
    report(QString(), 5000);
    report(QStringLiteral(""), 5000);
    EXPECT_EQ(rowCount(), 0);
    EXPECT_FALSE(log.contains("stepStatisticsInfoSaveToDataBase:"));
    report(band, 5000);
    // The log line gives the steps and the day, as "<steps>, <yyyy-MM-dd>".
    EXPECT_TRUE(log.contains("stepStatisticsInfoSaveToDataBase:5000, 2016-05-10"));
}

TEST_F(DayTotalsMergeTest, ADeletedSourceTotalNeitherMatchesNorCounts)
{
    report(band, 9000);
    executeOnFile("UPDATE RecordedInfoEntity SET infoStatusFlag = 3 WHERE statistics = 2");
    // The total marked deleted (flag 3) is not matched, so a new row is stored with flag 0. The
    // sum leaves out the deleted 9000, which gives 5000.
    report(band, 5000);
    EXPECT_EQ(rowCount("statistics = 2 AND infoStatusFlag != 3"), 1);
    EXPECT_EQ(rows("statistics = 2 AND infoStatusFlag = 0").first().value("stepCount").toLongLong(), 5000);
    EXPECT_EQ(totals(QString()).first().value("stepCount").toLongLong(), 5000);
}

TEST_F(DayTotalsMergeTest, WithTwoAllSourcesTotalsTheLastIsRebuiltAndTheActivityWriterAddsToNeither)
{
    for (int i = 0; i < 2; ++i) {
        QZVMainPageRecordedInfo all = record(QZVRecordTypeStepStatistics, day);
        all.infoKey = center()->infoKeyCreate();
        all.statistics = QZVRecordStatisticsAllSources;
        all.stepCount = 100 + i;
        center()->saveRecordInfoToDataBaseDirectly(&all);
    }
    // Of the two stored all-sources totals (100 and 101), only the later one is rebuilt from the
    // source totals. It becomes 5000.
    report(band, 5000);
    auto all = totals(QString());
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.at(0).value("stepCount").toLongLong(), 100);
    EXPECT_EQ(all.at(1).value("stepCount").toLongLong(), 5000);

    // With two all-sources totals for the day, the activity adds to neither of them.
    activity("GPS", 1200, 0, 0);
    all = totals(QString());
    EXPECT_EQ(all.at(0).value("stepCount").toLongLong(), 100);
    EXPECT_EQ(all.at(1).value("stepCount").toLongLong(), 5000);
}

TEST_F(DayTotalsMergeTest, AnActivityPeriodAddsToTheDayTotalUntilTheNextBandReport)
{
    QZVMainPageRecordedInfo total = record(QZVRecordTypeStepStatistics, day);
    total.infoKey = center()->infoKeyCreate();
    total.statistics = QZVRecordStatisticsAllSources;
    total.stepCount = 5000;
    total.distance = 3500.25;
    total.calorie = 210.9;
    total.infoStatusFlag = QZVRecordStatusFlagSynced;
    center()->saveRecordInfoToDataBaseDirectly(&total);

    activity("GPS", 1200, 900.5, 80.7);

    EXPECT_EQ(rowCount("infoType = 5 AND dataSource = 'GPS'"), 1);
    const QVariantMap changed = totals(QString()).first();
    // The steps 5000+1200 and the distance 3500.25+900.5 are added exactly.
    EXPECT_EQ(changed.value("stepCount").toLongLong(), 6200);
    EXPECT_DOUBLE_EQ(changed.value("distance").toDouble(), 4400.75);
    EXPECT_DOUBLE_EQ(changed.value("calorie").toDouble(), 290.7); // 210.9 counted as 210
    // A synchronised total that changes is uploaded again.
    EXPECT_EQ(changed.value("infoStatusFlag").toLongLong(), 2);

    // A band report rebuilds the total from the source totals alone, so the activity's 1200 steps
    // are no longer counted.
    report(band, 4000);
    EXPECT_EQ(totals(QString()).first().value("stepCount").toLongLong(), 4000);
}

TEST_F(DayTotalsMergeTest, AnActivityPeriodOnADayWithoutTotalMakesOne)
{
    const QZVMainPageRecordedInfo walk = activity("iphone", 800, 560, 30.5);
    // The same activity written again is stored as a second row and added again, 800+800=1600. The
    // total it created has flag 0.
    center()->gpsStepInfoSaveToDataBase(&walk); // stored as it comes, twice
    EXPECT_EQ(rowCount("infoType = 5"), 2);
    const auto all = totals(QString());
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().value("stepCount").toLongLong(), 1600);
    EXPECT_EQ(all.first().value("infoStatusFlag").toLongLong(), 0);
}

TEST_F(DayTotalsMergeTest, SegmentsAndSleepRecordsAreStoredOnce)
{
    QZVMainPageRecordedInfo segment = record(QZVRecordTypeSport, day, 10, 15);
    segment.dataSource = band;
    segment.timeDuration = 15;
    segment.stepCount = 900;
    segment.infoStatusFlag = 7;
    // The write gives the caller's record a 16-character key and sets its flag to 0.
    center()->stepSegmentInfoSaveToDataBase(&segment);
    EXPECT_EQ(segment.infoKey.size(), 16); // the caller's record gets its key and state
    EXPECT_EQ(segment.infoStatusFlag, 0);

    struct Case {
        const char *name;
        std::function<void(QZVMainPageRecordedInfo &)> change;
        bool sleep;
        int expectedRows;
    };
    const std::vector<Case> cases = {
        {"same segment, other steps", [](auto &r) { r.stepCount = 1500; r.timeStart += 40; }, false, 1},
        {"other sport type", [](auto &r) { r.sportType = 3; }, false, 2},
        {"other start minute", [](auto &r) { r.timeStart += 60; }, false, 3},
        {"other band", [](auto &r) { r.dataSource = "QZV-B2:Other:99"; }, false, 4},
        {"sleep", [](auto &r) { r.infoType = QZVRecordTypeSleep; r.feeling = "1,1,2"; }, true, 5},
        {"same sleep, other night text and form", [](auto &r) { r.infoType = QZVRecordTypeSleep; r.sportType = 1; r.feeling = "0|30"; }, true, 5},
        {"sleep, other day", [this](auto &r) { r.infoType = QZVRecordTypeSleep; r.timeDate = qint64(day + 86400); }, true, 6},
    };
    // The row counts accumulate across cases. A segment is matched by sport type, start minute and
    // source, so a start 40 seconds later within the same minute replaces the first segment.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QZVMainPageRecordedInfo r = segment;
        r.infoKey.clear();
        c.change(r);
        // A sleep record on a day that already has one is not stored again, whatever its feeling
        // text or sportType. A sleep on another day is added.
        if (c.sleep)
            center()->sleepInfoSaveToDataBase(&r);
        else
            center()->stepSegmentInfoSaveToDataBase(&r);
        EXPECT_EQ(rowCount(), c.expectedRows);
    }
    // The first sleep's text stays, because the second sleep of that day wrote nothing.
    EXPECT_EQ(rows("infoType = 6").first().value("feeling").toString(), "1,1,2");
}

// A workout told to leave the day total alone is stored, and the total keeps its figures.
TEST_F(DayTotalsMergeTest, GPSWriterCanLeaveTheDayTotalAlone)
{
    // This activity creates the day's total of 1200 steps, 800 distance and 40 calories.
    activity(QStringLiteral("iphone"), 1200, 800, 40);
    QZVMainPageRecordedInfo workout = record(QZVRecordTypeGPSSport, day, 8, 0);
    workout.infoKey = center()->infoKeyCreate();
    workout.dataSource = QStringLiteral("GPS");
    workout.stepCount = 900;
    workout.distance = 650;
    workout.calorie = 30;
    // The false argument stores the workout but keeps its figures out of the day total.
    center()->gpsStepInfoSaveToDataBase(&workout, false);
    EXPECT_TRUE(center()->gpsInfoWithInfoKey(workout.infoKey).has_value());
    const QList<QVariantMap> all = totals(QString());
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().value("stepCount").toLongLong(), 1200);
    EXPECT_EQ(all.first().value("distance").toDouble(), 800);
    EXPECT_EQ(all.first().value("calorie").toDouble(), 40);
}
