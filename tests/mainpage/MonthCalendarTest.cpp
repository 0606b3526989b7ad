/*
 * Checks MonthCalendar's static month arithmetic against local wall-clock instants built with
 * localTime. It covers the first weekday and length of a month, which day each block of the month
 * grid shows, stepping a month forward and back with the day and time kept, comparing months, and
 * how non-finite or huge dates read. Each test calls the static functions directly, so the tests
 * share nothing except the time zone that one test sets.
 */
#include "mainpage/calendar/MonthCalendar.h"
#include "support/TestWorld.h"

#include <QString>

#include <limits>

namespace {

// Adds nothing to TestWorld; the tests only need its setup and helpers.
class MonthCalendarTest : public TestWorld
{
};

// One expected month. For example, February 2015 begins on a Sunday and has 28 days, so it is
// {2015, 2, 0, 28}.
struct MonthCase {
    int year;
    int month;
    qint64 first; // column of the 1st, Sunday 0
    // Number of days in that month, with 29 for a leap February.
    qint64 total;
};

// One month starting on every weekday, the four month lengths and a leap February.
const MonthCase monthCases[] = {
    {2015, 2, 0, 28}, {2016, 2, 1, 29}, {2015, 12, 2, 31}, {2015, 7, 3, 31},
    {2015, 1, 4, 31}, {2016, 1, 5, 31}, {2015, 8, 6, 31},  {2015, 4, 3, 30},
};

TEST_F(MonthCalendarTest, FirstWeekdayAndLengthOfMonthsFromAnyDayAndTime)
{
    for (const MonthCase &c : monthCases) {
        // Each month is probed at its first instant, at the last second of its last day and at
        // noon on the 14th, so every answer must depend on the month alone and not on the day or
        // time.
        for (const double date : {localTime(c.year, c.month, 1), localTime(c.year, c.month, int(c.total), 23, 59, 59),
                                  localTime(c.year, c.month, 14, 12)}) {
            // Labels failures by year and month, for example 201602 for February 2016.
            SCOPED_TRACE(QString::number(c.year * 100 + c.month).toStdString());
            EXPECT_EQ(MonthCalendar::firstWeekdayInThisMonth(date), c.first);
            EXPECT_EQ(MonthCalendar::totaldaysInMonth(date), c.total);
            EXPECT_EQ(MonthCalendar::year(date), c.year);
            EXPECT_EQ(MonthCalendar::month(date), c.month);
        }
    }
}

// Blocks before the 1st show the previous month's last days with offset -1, and blocks after the
// last day show the next month with offset +1. For August 2015, which starts in column 6: block 0
// shows 31 - 6 + 1 = 26 July, block 6 shows 1 August, block 36 shows 6 + 30, that is 31 August,
// and block 41 shows 5 September.
TEST_F(MonthCalendarTest, GridShowsTheNeighbourMonthsAroundTheMonth)
{
    struct Cell {
        int year, month;
        qint64 index, day;
        int offset;
    };
    const Cell cells[] = {
        {2015, 2, 0, 1, 0},   {2015, 2, 27, 28, 0},  {2015, 2, 28, 1, 1},  {2015, 2, 41, 14, 1}, // Sunday start
        {2015, 8, 0, 26, -1}, {2015, 8, 5, 31, -1},  {2015, 8, 6, 1, 0},   {2015, 8, 36, 31, 0},
        {2015, 8, 37, 1, 1},  {2015, 8, 41, 5, 1},                                               // Saturday start
        {2015, 7, 0, 28, -1}, {2015, 7, 2, 30, -1},  {2015, 7, 3, 1, 0},                        // after 30 days
        {2016, 3, 0, 28, -1}, {2016, 3, 1, 29, -1},  {2016, 3, 2, 1, 0},                        // after a leap February
    };
    for (const Cell &c : cells) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << " block " << c.index);
        // The 9th is only a reference date inside the month; the grid depends on the month alone.
        const MonthCalendar::GridDay shown = MonthCalendar::gridDay(localTime(c.year, c.month, 9), c.index);
        EXPECT_EQ(shown.day, c.day);
        EXPECT_EQ(shown.monthOffset, c.offset);
    }
}

// 31 January steps to 29 February, because 2016 is a leap year and February has no 31st. Later
// steps start from that clamped 29th, so March and April stay on the 29th, and 15:30 is kept each
// time.
TEST_F(MonthCalendarTest, MonthStepsKeepTheDayWhereTheMonthHasItAndTheTimeOfDay)
{
    double date = localTime(2016, 1, 31, 15, 30);
    const int expectedDays[][3] = {{2016, 2, 29}, {2016, 3, 29}, {2016, 4, 29}};
    for (const auto &expected : expectedDays) {
        date = MonthCalendar::nextMonth(date);
        EXPECT_EQ(date, localTime(expected[0], expected[1], expected[2], 15, 30));
    }
    EXPECT_EQ(MonthCalendar::lastMonth(localTime(2016, 1, 15, 8)), localTime(2015, 12, 15, 8));
    EXPECT_EQ(MonthCalendar::nextMonth(localTime(2015, 12, 31, 8)), localTime(2016, 1, 31, 8));
    // In non-leap 2015, stepping back from 31 March clamps to 28 February at midnight.
    EXPECT_EQ(MonthCalendar::lastMonth(localTime(2015, 3, 31)), localTime(2015, 2, 28));
}

// Berlin changes to summer time late in March 2016. If a month step were a fixed span of seconds,
// the step back from 00:30 on 31 March could land on the evening of the 28th rather than on 29
// February.
TEST_F(MonthCalendarTest, MonthStepsAcrossSummerTimeLandOnTheLocalDay)
{
    setTimeZone("Europe/Berlin");
    // 00:30 on the last day of March: an hour after midnight by the clock, but the month
    // before lies across the change to summer time.
    const double date = localTime(2016, 3, 31, 0, 30);
    const double back = MonthCalendar::lastMonth(date);
    EXPECT_EQ(MonthCalendar::month(back), 2);
    EXPECT_EQ(MonthCalendar::day(back), 29);
    // Summer time ends on 30 October 2016. Stepping forward from 00:30 that day must still land on
    // 30 November.
    const double forth = MonthCalendar::nextMonth(localTime(2016, 10, 30, 0, 30));
    EXPECT_EQ(MonthCalendar::month(forth), 11);
    EXPECT_EQ(MonthCalendar::day(forth), 30);
    // 23:30 on 31 October is after the clock change and still in October, and October 2016 begins
    // on a Saturday, which is column 6.
    EXPECT_EQ(MonthCalendar::firstWeekdayInThisMonth(localTime(2016, 10, 31, 23, 30)), 6);
}

// isLaterMonth compares the year first and then the month, so December 2015 is not later than
// January 2016, and two days of the same month are not later either.
TEST_F(MonthCalendarTest, SameAndLaterMonthCompareYearAndMonth)
{
    EXPECT_TRUE(MonthCalendar::isSameMonth(localTime(2016, 3, 1), localTime(2016, 3, 31, 23, 59, 59)));
    EXPECT_FALSE(MonthCalendar::isSameMonth(localTime(2016, 3, 1), localTime(2015, 3, 1)));
    EXPECT_TRUE(MonthCalendar::isLaterMonth(localTime(2017, 1, 1), localTime(2016, 12, 31)));
    EXPECT_TRUE(MonthCalendar::isLaterMonth(localTime(2016, 6, 1), localTime(2016, 5, 31)));
    EXPECT_FALSE(MonthCalendar::isLaterMonth(localTime(2016, 5, 1), localTime(2016, 5, 31)));
    EXPECT_FALSE(MonthCalendar::isLaterMonth(localTime(2015, 12, 1), localTime(2016, 1, 1)));
}

// NaN, infinity and ±1e300 all read as January 1970: 31 days long, and the next month is February.
TEST_F(MonthCalendarTest, DatesBeyondTheCalendarReadAsTheFirstOf1970)
{
    for (const double date : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300, -1e300}) {
        EXPECT_EQ(MonthCalendar::year(date), 1970);
        EXPECT_EQ(MonthCalendar::month(date), 1);
        EXPECT_EQ(MonthCalendar::totaldaysInMonth(date), 31);
        EXPECT_EQ(MonthCalendar::month(MonthCalendar::nextMonth(date)), 2);
    }
}

} // namespace
