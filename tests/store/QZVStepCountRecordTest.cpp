/*
 * Drives the step-counter singleton, QZVStepCountRecord, with simulated motion sensors and virtual
 * time, and checks the count it keeps and the period rows it files. Steps come from pedometer
 * running totals or, when step counting is unavailable, from accelerometer samples. A save files
 * the unsaved steps as a row with dataSource 'iphone', updates the day's all-sources total
 * (statistics = 1) and zeroes the count. Saves happen at the local midnight that ends the counting
 * day or when saveStepcountRecordWithEndTimeInterval is called. Every check of the count is
 * preceded by settle, because sensor data reaches the counter through queues and posted events.
 */
#include "StoreTestSupport.h"

#include "platform/Clock.h"
#include "platform/Singletons.h"
#include "platform/motion/SimulatedMotion.h"
#include "store/steps/QZVStepCountRecord.h"
#include "support/LogCapture.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// A sample of the given magnitude (in g) along one axis.
AccelerometerData shake(double magnitude)
{
    // Only the y axis carries the magnitude, so the sample's length equals it.
    return {0.0, magnitude, 0.0};
}

QList<AccelerometerData> strongSamples(int count)
{
    // A 2 g sample is over the counting threshold, so each one is a step, provided no more than
    // ten arrive per second.
    return QList<AccelerometerData>(count, shake(2.0));
}

} // namespace

class QZVStepCountRecordTest : public StoreTest
{
protected:
    static SimulatedMotion &motion() { return SimulatedMotion::shared(); }
    static QZVStepCountRecord *counter() { return QZVStepCountRecord::sharedStepCountRecord(); }

    // Lets the private queue, the sensors' queues and their hops to the main queue finish.
    static void settle()
    {
        // Two rounds are needed because work drained in one stage can post more to another: a
        // delivery hops to the main queue, whose handler may queue work on the counter's queue
        // again.
        for (int round = 0; round < 2; ++round) {
            // queue() can be null, so it is checked before waiting on it.
            if (counter()->queue())
                counter()->queue()->waitUntilAllOperationsAreFinished();
            motion().waitForDeliveries();
            QCoreApplication::sendPostedEvents();
        }
    }

    static void startCounting()
    {
        // getStepCountRecord starts counting; settling lets its setup on the queues finish before
        // the test feeds any data.
        counter()->getStepCountRecord();
        settle();
    }

    // Moves virtual time to a local wall-clock moment.
    void advanceTo(double timeStamp) { advance(timeStamp - Clock::now()); }

    // Selects the periods this counter files; the day's totals do not match this filter and are
    // read separately with statistics = 1.
    static QList<QVariantMap> phonePeriods() { return rows(QStringLiteral("dataSource = 'iphone'")); }
};

TEST_F(QZVStepCountRecordTest, PedometerTotalsBecomeTheCount)
{
    startCounting();
    LogCapture log;
    motion().walk(150);
    settle();
    // The count is the pedometer's running total since counting began: 150, then 200 after 50
    // more.
    EXPECT_EQ(counter()->stepCount(), 150);
    motion().walk(50);
    settle();
    EXPECT_EQ(counter()->stepCount(), 200);
    EXPECT_TRUE(log.contains(QStringLiteral("pedometerData.numberOfSteps.integerValue 200")));
    EXPECT_TRUE(log.contains(QStringLiteral("----200")));

    // A report of 0 steps, or of a million or more, is ignored.
    Singletons::resetAll();
    startCounting();
    motion().walk(0);
    settle();
    EXPECT_EQ(counter()->stepCount(), 0);
    motion().walk(1000);
    settle();
    motion().walk(999000); // the running total reaches 1000000
    settle();
    // The report of 1000000 is dropped, so the count stays at the previous total of 1000.
    EXPECT_EQ(counter()->stepCount(), 1000);
}

TEST_F(QZVStepCountRecordTest, AccelerometerCountsEverySampleAboveTheThreshold)
{
    motion().setStepCountingAvailable(false);
    startCounting();
    LogCapture log;
    motion().queueAccelerometerSamples({shake(1.552188), shake(1.0), shake(1.56), shake(1.6), shake(3.0)});
    advance(0.5);
    settle();
    // Three of the five samples count, and one log line is written for each counted sample; the
    // 1.0 g sample is among those that do not count.
    EXPECT_EQ(counter()->stepCount(), 3);
    EXPECT_EQ(log.count(QStringLiteral("sqrtValue ==  ")), 3);
    EXPECT_TRUE(log.contains(QStringLiteral("----3")));

    // The magnitude is taken over all three axes: (1, 1, 0.2) is about 1.428 g.
    motion().queueAccelerometerSamples({{1.0, 1.0, 0.2}, {1.0, 1.0, 0.8}});
    // The first sample stays below the threshold, while sqrt(1 + 1 + 0.64), about 1.625 g, counts,
    // so the count rises from 3 to 4.
    advance(0.2);
    settle();
    EXPECT_EQ(counter()->stepCount(), 4);

    // Ten samples a second at most.
    motion().queueAccelerometerSamples(strongSamples(30));
    advance(1.0);
    settle();
    // Thirty samples within one second give only ten steps: 4 + 10 = 14.
    EXPECT_EQ(counter()->stepCount(), 14);
}

TEST_F(QZVStepCountRecordTest, WithoutSensorsNothingIsCountedOrSaved)
{
    motion().setStepCountingAvailable(false);
    motion().setAccelerometerAvailable(false);
    startCounting();
    motion().walk(500);
    motion().queueAccelerometerSamples(strongSamples(10));
    advance(2.0);
    settle();
    // Neither the pedometer's walk nor the queued samples reach a counter whose sensors are
    // unavailable.
    EXPECT_EQ(counter()->stepCount(), 0);
    advanceTo(localTime(2016, 5, 11, 0, 0, 1));
    // With a count of zero, the midnight save files no period.
    EXPECT_TRUE(phonePeriods().isEmpty());
}

TEST_F(QZVStepCountRecordTest, MidnightSaveFilesTheDayThatEnded)
{
    startCounting(); // created 2016-05-10 12:00
    motion().walk(5000);
    settle();
    advanceTo(localTime(2016, 5, 11, 0, 0, 0));
    // The midnight save zeroes the count for the new day.
    EXPECT_EQ(counter()->stepCount(), 0);
    QList<QVariantMap> periods = phonePeriods();
    ASSERT_EQ(periods.size(), 1);
    const QVariantMap &period = periods.first();
    EXPECT_EQ(period.value(QStringLiteral("timeDate")).toString(), QStringLiteral("2016-05-10"));
    EXPECT_EQ(period.value(QStringLiteral("timeStart")).toString(), QStringLiteral("12:00"));
    // The duration is in whole minutes: 12:00 to midnight is 720.
    EXPECT_EQ(period.value(QStringLiteral("timeDuration")).toString(), QStringLiteral("720"));
    EXPECT_EQ(period.value(QStringLiteral("stepCount")).toLongLong(), 5000);
    // The distance is steps times the stride of the default 170 cm profile, 5000 × 0.65 = 3250 m;
    // the calorie value is half the 496.4375 that 6500 m gives at 65 kg.
    EXPECT_DOUBLE_EQ(period.value(QStringLiteral("distance")).toDouble(), 3250);
    EXPECT_DOUBLE_EQ(period.value(QStringLiteral("calorie")).toDouble(), 248.21875);
    EXPECT_EQ(period.value(QStringLiteral("infoType")).toLongLong(), QZVRecordTypeGPSSport);
    EXPECT_EQ(period.value(QStringLiteral("infoStatusFlag")).toLongLong(), QZVRecordStatusFlagAdded);
    EXPECT_EQ(period.value(QStringLiteral("infoKey")).toString().size(), 16);
    // The day's all-sources total of the day that ended holds the steps.
    const QList<QVariantMap> totals = rows(QStringLiteral("statistics = 1"));
    ASSERT_EQ(totals.size(), 1);
    EXPECT_EQ(totals.first().value(QStringLiteral("timeDate")).toString(), QStringLiteral("2016-05-10"));
    EXPECT_EQ(totals.first().value(QStringLiteral("stepCount")).toLongLong(), 5000);
    // The counting day now begins at the midnight just passed.
    EXPECT_DOUBLE_EQ(counter()->startTime(), localTime(2016, 5, 11));

    // The pedometer's total runs on; only the new steps count for the new day.
    advanceTo(localTime(2016, 5, 11, 9, 0));
    motion().walk(300);
    settle();
    // The count is the running total less what midnight filed: 5300 − 5000 = 300.
    EXPECT_EQ(counter()->stepCount(), 300);
    advanceTo(localTime(2016, 5, 11, 10, 0));
    counter()->saveStepcountRecordWithEndTimeInterval(Clock::now()); // a band connects
    periods = phonePeriods();
    ASSERT_EQ(periods.size(), 2);
    EXPECT_EQ(periods.at(1).value(QStringLiteral("timeDate")).toString(), QStringLiteral("2016-05-11"));
    EXPECT_EQ(periods.at(1).value(QStringLiteral("timeStart")).toString(), QStringLiteral("00:00"));
    // 00:00 to 10:00 is 600 minutes.
    EXPECT_EQ(periods.at(1).value(QStringLiteral("timeDuration")).toString(), QStringLiteral("600"));
    EXPECT_EQ(periods.at(1).value(QStringLiteral("stepCount")).toLongLong(), 300);
}

TEST_F(QZVStepCountRecordTest, SavesAtLinkAndExitNeverCountAStepTwice)
{
    motion().setStepCountingAvailable(false);
    startCounting();
    motion().queueAccelerometerSamples(strongSamples(150));
    advance(20);
    settle();
    ASSERT_EQ(counter()->stepCount(), 150);
    counter()->saveStepcountRecordWithEndTimeInterval(Clock::now()); // link
    // An explicit save zeroes the count, as the midnight save does.
    EXPECT_EQ(counter()->stepCount(), 0);

    motion().queueAccelerometerSamples(strongSamples(120));
    advance(20);
    settle();
    EXPECT_EQ(counter()->stepCount(), 120);
    counter()->saveStepcountRecordWithEndTimeInterval(Clock::now()); // exit

    const QList<QVariantMap> periods = phonePeriods();
    ASSERT_EQ(periods.size(), 2);
    EXPECT_EQ(periods.at(0).value(QStringLiteral("stepCount")).toLongLong(), 150);
    EXPECT_EQ(periods.at(1).value(QStringLiteral("stepCount")).toLongLong(), 120);
    // Both periods start at the beginning of the counting day.
    EXPECT_EQ(periods.at(1).value(QStringLiteral("timeStart")).toString(), QStringLiteral("12:00"));
    // The day's total adds both saves: 150 + 120 = 270.
    EXPECT_EQ(rows(QStringLiteral("statistics = 1")).value(0).value(QStringLiteral("stepCount")).toLongLong(), 270);
}

TEST_F(QZVStepCountRecordTest, HundredStepsOrFewerWaitForTheNextSave)
{
    startCounting();
    motion().walk(100);
    settle();
    advanceTo(localTime(2016, 5, 11, 0, 0, 1));
    // At midnight a count of 100 is too small to file, and it is not zeroed either, so it carries
    // over.
    EXPECT_TRUE(phonePeriods().isEmpty());
    EXPECT_EQ(counter()->stepCount(), 100);

    motion().walk(1);
    settle();
    EXPECT_EQ(counter()->stepCount(), 101);
    // 101 steps is over the limit, so this save files them all and zeroes the count.
    counter()->saveStepcountRecordWithEndTimeInterval(Clock::now());
    const QList<QVariantMap> periods = phonePeriods();
    ASSERT_EQ(periods.size(), 1);
    EXPECT_EQ(periods.first().value(QStringLiteral("stepCount")).toLongLong(), 101);
    EXPECT_EQ(counter()->stepCount(), 0);
}

TEST_F(QZVStepCountRecordTest, PeriodTimesFollowTheCountingDay)
{
    // Each row creates the counter at 'created', walks 1000 steps, then saves either explicitly or
    // by letting a full day pass through the midnight that ends it.
    const struct {
        const char *what;
        double created;
        double saved; // 0: at the midnight that ends the day
        const char *timeDate;
        const char *timeStart;
        const char *timeDuration;
    } table[] = {
        {"saved at exit", localTime(2016, 5, 11, 8, 0, 30) + 0.5, localTime(2016, 5, 11, 10, 15), "2016-05-11", "08:00", "134"},
        {"saved at midnight", localTime(2016, 5, 12, 0, 0, 5), 0, "2016-05-12", "00:00", "1439"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.what);
        Singletons::resetAll();
        advanceTo(row.created);
        startCounting();
        motion().walk(1000);
        settle();
        if (row.saved > 0) {
            advanceTo(row.saved);
            counter()->saveStepcountRecordWithEndTimeInterval(Clock::now());
        } else {
            // Advancing a full day from creation passes the midnight that ends the day, where the
            // save happens.
            advance(86400);
        }
        const QList<QVariantMap> periods = rows(QStringLiteral("dataSource = 'iphone' AND timeDate = '%1'").arg(QLatin1String(row.timeDate)));
        ASSERT_EQ(periods.size(), 1);
        EXPECT_EQ(periods.first().value(QStringLiteral("timeStart")).toString(), QLatin1String(row.timeStart));
        // The created moment fixes both fields. 08:00:30.5 prints as 08:00, and 10:15 minus that
        // moment is about 134.49 minutes, read as 134. 00:00:05 to midnight is 86395 s, about
        // 1439.9 minutes, read as 1439.
        EXPECT_EQ(periods.first().value(QStringLiteral("timeDuration")).toString(), QLatin1String(row.timeDuration));
        EXPECT_DOUBLE_EQ(periods.first().value(QStringLiteral("distance")).toDouble(), 650);
        // 1000 steps × 0.65 m = 650 m, and 49.64375 is a tenth of the 10000-step calorie value.
        EXPECT_DOUBLE_EQ(periods.first().value(QStringLiteral("calorie")).toDouble(), 49.64375);
    }
}

TEST_F(QZVStepCountRecordTest, RestartingTheSourceKeepsUnsavedSteps)
{
    motion().setStepCountingAvailable(false);
    startCounting();
    motion().queueAccelerometerSamples(strongSamples(40));
    advance(5);
    settle();
    ASSERT_EQ(counter()->stepCount(), 40);

    // Starting again while counting keeps the 40 unsaved steps, so the new source's steps add on:
    // 40 + 70 = 110.
    startCounting(); // the switch is turned on again: a new counter from 0
    motion().queueAccelerometerSamples(strongSamples(70));
    advance(10);
    settle();
    EXPECT_EQ(counter()->stepCount(), 110);
    counter()->saveStepcountRecordWithEndTimeInterval(Clock::now());
    EXPECT_EQ(phonePeriods().value(0).value(QStringLiteral("stepCount")).toLongLong(), 110);
}

TEST_F(QZVStepCountRecordTest, AccelerometerCountingGoesOnPastMidnight)
{
    motion().setStepCountingAvailable(false);
    startCounting();
    motion().queueAccelerometerSamples(strongSamples(200));
    advance(30);
    settle();
    advanceTo(localTime(2016, 5, 11, 0, 0, 0));
    // Midnight filed the 200 accelerometer steps and zeroed the count.
    ASSERT_EQ(phonePeriods().size(), 1);
    motion().queueAccelerometerSamples(strongSamples(150));
    advance(30);
    settle();
    // The accelerometer goes on delivering after midnight, and only the 150 new samples count.
    EXPECT_EQ(counter()->stepCount(), 150);
}

TEST_F(QZVStepCountRecordTest, DaysOfClockChangesEndAtLocalMidnight)
{
    // Both table days have a clock change in this zone, one making the day 25 hours long and the
    // other 23.
    setTimeZone("Europe/Berlin");
    const struct {
        const char *what;
        QDate day;
        const char *timeDuration; // noon to midnight, after the morning's change
    } table[] = {
        {"clocks go back (25 hours)", QDate(2016, 10, 30), "720"},
        {"clocks go forward (23 hours)", QDate(2016, 3, 27), "720"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.what);
        Singletons::resetAll();
        // Virtual time restarts at noon of the table day, after that morning's change, so noon to
        // midnight is twelve hours on both days.
        Scheduler::instance().useVirtualTime(localTime(row.day.year(), row.day.month(), row.day.day(), 12, 0));
        startCounting();
        motion().walk(500);
        settle();
        const QString day = row.day.toString(Qt::ISODate);
        const QString where = QStringLiteral("dataSource = 'iphone' AND timeDate = '%1'").arg(day);
        const QDate nextDay = row.day.addDays(1);
        // 86400 s after the day's beginning is 23:00 or 01:00 on these days: nothing is
        // saved before midnight, and it is saved at midnight.
        advanceTo(localTime(nextDay.year(), nextDay.month(), nextDay.day(), 0, 0, 0) - 1);
        EXPECT_EQ(rowCount(where), 0);
        advance(1);
        const QList<QVariantMap> periods = rows(where);
        ASSERT_EQ(periods.size(), 1);
        EXPECT_EQ(periods.first().value(QStringLiteral("timeDuration")).toString(), QLatin1String(row.timeDuration));
        // The next counting day begins at midnight and is armed once.
        EXPECT_DOUBLE_EQ(counter()->startTime(), localTime(nextDay.year(), nextDay.month(), nextDay.day()));
        // A single pending scheduler entry means the next midnight save is armed once and no
        // earlier timer is left behind.
        EXPECT_EQ(Scheduler::instance().pendingCount(), 1);
    }
}

TEST_F(QZVStepCountRecordTest, StoppingEndsCountingAndKeepsTheUnfiledStepsForTheNextSave)
{
    // The same stop-and-restart path is checked once with the pedometer and once with the
    // accelerometer.
    for (const bool pedometer : {true, false}) {
        SCOPED_TRACE(pedometer ? "pedometer" : "accelerometer");
        Singletons::resetAll();
        motion().setStepCountingAvailable(pedometer);
        startCounting();
        if (pedometer)
            motion().walk(180);
        else
            motion().queueAccelerometerSamples(strongSamples(180));
        advance(20);
        settle();
        ASSERT_EQ(counter()->stepCount(), 180);

        // Stopping keeps the 180 counted steps instead of filing or zeroing them.
        counter()->stopStepCountRecord();
        settle();
        EXPECT_FALSE(counter()->isCounting());
        // Pedometer reports after the stop must be ignored; for the accelerometer, stopping must
        // also switch off the sensor's updates.
        if (pedometer)
            motion().walk(500);
        else
            EXPECT_FALSE(counter()->motionManager()->isAccelerometerActive());
        advance(10);
        settle();
        EXPECT_EQ(counter()->stepCount(), 180) << "nothing counted after the stop";
        counter()->stopStepCountRecord(); // a second stop changes nothing
        EXPECT_EQ(counter()->stepCount(), 180);

        // Started again, it counts on from the kept steps.
        startCounting();
        if (pedometer)
            motion().walk(20);
        else
            motion().queueAccelerometerSamples(strongSamples(20));
        advance(5);
        settle();
        // 180 kept plus 20 new gives 200.
        EXPECT_EQ(counter()->stepCount(), 200);
    }
    // The kept steps are filed at midnight.
    counter()->stopStepCountRecord();
    settle();
    advanceTo(localTime(2016, 5, 11, 0, 0, 1));
    const QList<QVariantMap> periods = phonePeriods();
    ASSERT_FALSE(periods.isEmpty());
    // The last period filed at midnight holds the 200 steps kept through the stop.
    EXPECT_EQ(periods.constLast().value(QStringLiteral("stepCount")).toLongLong(), 200);
}
