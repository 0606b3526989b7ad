#include "store/helpers/LocalCalendar.h"
#include "store/helpers/LocalDayClock.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

class LocalCalendarDaysTest : public TestWorld
{
protected:
    static void expectMidnight(qint64 stamp, int year, int month, int day)
    {
        const auto local = LocalCalendar::fields(stamp);
        ASSERT_TRUE(local.has_value());
        EXPECT_EQ(local->year, year);
        EXPECT_EQ(local->month, month);
        EXPECT_EQ(local->day, day);
        EXPECT_EQ(local->hour, 0);
        EXPECT_EQ(local->minute, 0);
        EXPECT_EQ(local->second, 0);
    }
};

// Steps from several times of day across both of Berlin's changes in 2016 (27 March,
// 23 hours; 30 October, 25 hours) and in a zone without summer time.
TEST_F(LocalCalendarDaysTest, DayStepsLandOnLocalMidnights)
{
    struct Step {
        int hour;
        int minute;
        qint64 days;
        int year, month, day;
    };
    const Step steps[] = {
        {0, 0, 1, 2016, 3, 27},   {23, 59, 1, 2016, 3, 27}, {12, 0, 2, 2016, 3, 28},
        {0, 30, 7, 2016, 4, 2},   {23, 30, -1, 2016, 3, 25}, {12, 0, 0, 2016, 3, 26},
        {12, 0, 219, 2016, 10, 31}, {0, 0, 218, 2016, 10, 30}, {23, 0, -365, 2015, 3, 27},
    };
    for (const char *zone : {"Europe/Berlin", "Asia/Shanghai"}) {
        setTimeZone(zone);
        for (const Step &s : steps) {
            SCOPED_TRACE(testing::Message() << zone << " " << s.hour << ":" << s.minute << " + " << s.days);
            const qint64 from = qint64(localTime(2016, 3, 26, s.hour, s.minute));
            expectMidnight(LocalCalendar::dayStartAddingDays(from, s.days), s.year, s.month, s.day);
        }
    }
}

TEST_F(LocalCalendarDaysTest, ChangeDaysAreTwentyThreeAndTwentyFiveHoursLongInBerlin)
{
    setTimeZone("Europe/Berlin");
    const qint64 spring = qint64(localTime(2016, 3, 27, 10));
    EXPECT_EQ(LocalCalendar::dayStartAddingDays(spring, 1) - LocalCalendar::dayStartAddingDays(spring, 0),
              23 * 3600);
    const qint64 autumn = qint64(localTime(2016, 10, 30, 10));
    EXPECT_EQ(LocalCalendar::dayStartAddingDays(autumn, 1) - LocalCalendar::dayStartAddingDays(autumn, 0),
              25 * 3600);
}

TEST_F(LocalCalendarDaysTest, DaysBetweenCountCalendarDays)
{
    struct Between {
        int fromMonth, fromDay, fromHour;
        int toMonth, toDay, toHour;
        qint64 days;
    };
    const Between cases[] = {
        {3, 26, 23, 3, 27, 0, 1},    // an hour apart, yet the next day
        {3, 26, 0, 3, 28, 0, 2},     // across the short day: 47 hours in Berlin
        {10, 29, 0, 10, 31, 0, 2},   // across the long day: 49 hours in Berlin
        {10, 30, 23, 10, 30, 0, 0},  // same day, later first
        {10, 31, 0, 10, 29, 23, -2},
        {1, 1, 12, 12, 31, 12, 365}, // 2016 is a leap year
    };
    for (const char *zone : {"Europe/Berlin", "Asia/Shanghai"}) {
        setTimeZone(zone);
        for (const Between &c : cases) {
            SCOPED_TRACE(testing::Message() << zone << " " << c.fromMonth << "-" << c.fromDay << " to "
                                            << c.toMonth << "-" << c.toDay);
            const qint64 from = qint64(localTime(2016, c.fromMonth, c.fromDay, c.fromHour));
            const qint64 to = qint64(localTime(2016, c.toMonth, c.toDay, c.toHour));
            EXPECT_EQ(LocalCalendar::calendarDaysBetween(from, to), c.days);
        }
    }
}

// Clock times on a day are read off the clock face: 09:00 of Berlin's short day is 8 hours
// after its midnight and 10 hours on its long one; seconds of a day or more carry over.
TEST_F(LocalCalendarDaysTest, ClockTimesOnChangeDaysAreWallClockTimes)
{
    struct ClockTime {
        int month, day;
        qint64 secondsOfClock;
        int toMonth, toDay, hour, minute;
    };
    const ClockTime cases[] = {
        {3, 27, 9 * 3600, 3, 27, 9, 0},        {10, 30, 9 * 3600, 10, 30, 9, 0},
        {3, 27, 23 * 3600 + 1800, 3, 27, 23, 30}, {10, 30, 20 * 3600, 10, 30, 20, 0},
        {3, 26, 27 * 3600, 3, 27, 3, 0},       {10, 30, -3600, 10, 29, 23, 0},
        {10, 30, 0, 10, 30, 0, 0},
    };
    for (const char *zone : {"Europe/Berlin", "Asia/Shanghai"}) {
        setTimeZone(zone);
        for (const ClockTime &c : cases) {
            SCOPED_TRACE(testing::Message() << zone << " " << c.month << "-" << c.day << " " << c.secondsOfClock);
            const qint64 someTimeOfDay = qint64(localTime(2016, c.month, c.day, 17, 45));
            EXPECT_EQ(LocalCalendar::clockTimeOnDay(someTimeOfDay, c.secondsOfClock),
                      qint64(localTime(2016, c.toMonth, c.toDay, c.hour, c.minute)));
        }
    }
    setTimeZone("Europe/Berlin");
    const qint64 springMidnight = qint64(localTime(2016, 3, 27));
    EXPECT_EQ(LocalCalendar::clockTimeOnDay(springMidnight, 9 * 3600) - springMidnight, 8 * 3600);
    const qint64 autumnMidnight = qint64(localTime(2016, 10, 30));
    EXPECT_EQ(LocalCalendar::clockTimeOnDay(autumnMidnight, 9 * 3600) - autumnMidnight, 10 * 3600);
}

TEST_F(LocalCalendarDaysTest, SameClockTimeOnAnotherDayKeepsTheClockFace)
{
    setTimeZone("Europe/Berlin");
    struct Shift {
        int month, day, hour;
        qint64 days;
        qint64 elapsedHours;
    };
    const Shift cases[] = {
        {3, 26, 23, 1, 23}, {3, 27, 7, 1, 24}, {10, 29, 22, 1, 25},
        {10, 31, 1, -1, -25}, {10, 31, 6, -1, -24}, {3, 20, 12, 14, 14 * 24 - 1}, {1, 1, 12, 0, 0},
    };
    for (const Shift &c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "-" << c.day << " " << c.hour << ":00 + " << c.days);
        const qint64 from = qint64(localTime(2016, c.month, c.day, c.hour));
        const qint64 to = LocalCalendar::sameClockTimeAddingDays(from, c.days);
        EXPECT_EQ(to - from, c.elapsedHours * 3600);
        const auto local = LocalCalendar::fields(to);
        ASSERT_TRUE(local.has_value());
        EXPECT_EQ(local->hour, c.hour);
        EXPECT_EQ(local->minute, 0);
    }
}

// A day's clock worked out once gives the moments the calendar gives for each clock time:
// every quarter hour (and a few times beyond the day) of every day of both of Berlin's
// change months, asked from several times of the day, and of a zone without summer time.
TEST_F(LocalCalendarDaysTest, ADaysClockAgreesWithTheCalendarOnEveryDayOfTheChangeMonths)
{
    const qint64 beyondTheDay[] = {-3600, -60, 24 * 3600, 25 * 3600 + 1800, 49 * 3600};
    for (const char *zone : {"Europe/Berlin", "Asia/Shanghai"}) {
        setTimeZone(zone);
        for (const int month : {3, 10}) {
            for (int day = 1; day <= 31; ++day) {
                for (const int hourOfAsking : {0, 2, 12, 23}) {
                    SCOPED_TRACE(testing::Message() << zone << " " << month << "-" << day << " asked at " << hourOfAsking);
                    const qint64 asked = qint64(localTime(2016, month, day, hourOfAsking, 30));
                    const LocalDayClock clock(asked);
                    for (qint64 seconds = 0; seconds < 24 * 3600; seconds += 900)
                        ASSERT_EQ(clock.clockTime(seconds), LocalCalendar::clockTimeOnDay(asked, seconds)) << seconds;
                    for (const qint64 seconds : beyondTheDay)
                        ASSERT_EQ(clock.clockTime(seconds), LocalCalendar::clockTimeOnDay(asked, seconds)) << seconds;
                    ASSERT_EQ(clock.clockTime(23 * 3600 + 3599), LocalCalendar::clockTimeOnDay(asked, 23 * 3600 + 3599));
                }
            }
        }
    }
    // On the change days the clock is not midnight plus seconds.
    setTimeZone("Europe/Berlin");
    const qint64 spring = qint64(localTime(2016, 3, 27));
    EXPECT_EQ(LocalDayClock(spring).clockTime(9 * 3600) - spring, 8 * 3600);
    const qint64 autumn = qint64(localTime(2016, 10, 30));
    EXPECT_EQ(LocalDayClock(autumn).clockTime(9 * 3600) - autumn, 10 * 3600);
}
