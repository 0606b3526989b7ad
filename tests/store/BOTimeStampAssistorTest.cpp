/*
 * Tests BOTimeStampAssistor, here TS, which converts Unix-second doubles to and from local-zone
 * texts and finds calendar bounds, weekdays, ages and the present moment. TestWorld supplies the
 * zone through setTimeZone and pins the clock with Clock::setFixed, and its localTime turns a wall
 * time in the current zone into seconds, so expectations are written as local wall times. Table
 * tests set the zone on each row before calling, since every result depends on it. The later tests
 * cover Berlin's summer-time change days, unparsable input, which gives empty texts or 0, and
 * concurrent use from several threads.
 */
#include "platform/Clock.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <QDate>
#include <QRegularExpression>
#include <QTimeZone>

#include <functional>
#include <thread>
#include <vector>

using TS = BOTimeStampAssistor;

namespace {

// Shanghai keeps +8 hours all year; Berlin is +1 in winter and +2 in summer.
const QByteArray shanghai = QByteArrayLiteral("Asia/Shanghai");
const QByteArray berlin = QByteArrayLiteral("Europe/Berlin");

double utc(int year, int month, int day, int hour, int minute, int second)
{
    // Built from UTC fields, so the instant does not depend on the local zone and sample is the
    // same moment in every test.
    return double(QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc()).toSecsSinceEpoch());
}

// 2016-05-03 07:05:09 in Shanghai, 01:05:09 in Berlin (summer time).
const double sample = utc(2016, 5, 2, 23, 5, 9);

} // namespace

class BOTimeStampAssistorTest : public TestWorld
{
};

TEST_F(BOTimeStampAssistorTest, TextsOfATimeStampFollowTheLocalZone)
{
    using Text = std::function<QString(double)>;
    struct Case {
        QByteArray zone;
        const char *name;
        Text text;
        QString expected;
    };
    // The time and hour texts take extra defaulted parameters, so they are wrapped in lambdas,
    // because a plain pointer to them does not match QString(double); the others convert directly.
    // The time text leaves month and day unpadded (2016-5-3) while the date key pads them
    // (2016-05-03), and the minute and day texts are digits only.
    const std::vector<Case> cases = {
        {shanghai, "time", [](double t) { return TS::getTimeStringWithTimeStamp(t); }, "2016-5-3 07:05"},
        {shanghai, "year", &TS::getYearStringWithTimeStamp, "2016"},
        {shanghai, "month", &TS::getMonthStringWithTimeStamp, "5"},
        {shanghai, "day", &TS::getDayStringWithTimeStamp, "3"},
        {shanghai, "date key", &TS::getDateStringWithTimeStamp, "2016-05-03"},
        {shanghai, "time key", [](double t) { return TS::getHourStringWithTimeStamp(t); }, "07:05"},
        {shanghai, "minute text", &TS::timeStampToTimeHHString, "201605030705"},
        {shanghai, "minute text, second name", &TS::timeStampToTimeString, "201605030705"},
        {shanghai, "day text", &TS::localStringWithTimeStamp, "20160503"},
        {berlin, "time", [](double t) { return TS::getTimeStringWithTimeStamp(t); }, "2016-5-3 01:05"},
        {berlin, "date key", &TS::getDateStringWithTimeStamp, "2016-05-03"},
        {berlin, "time key", [](double t) { return TS::getHourStringWithTimeStamp(t); }, "01:05"},
        {berlin, "minute text", &TS::timeStampToTimeString, "201605030105"},
        // Two hours earlier it is still the 2nd in Berlin, already the 3rd in Shanghai.
        {berlin, "date key, previous day", [](double t) { return TS::getDateStringWithTimeStamp(t - 7200); }, "2016-05-02"},
        {shanghai, "date key, same day", [](double t) { return TS::getDateStringWithTimeStamp(t - 7200); }, "2016-05-03"},
        // Fractions of a second never round up into the next minute.
        {shanghai, "fraction", [](double t) { return TS::getHourStringWithTimeStamp(t + 50.999); }, "07:05"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone.toStdString() + " " + c.name);
        setTimeZone(c.zone);
        EXPECT_EQ(c.text(sample), c.expected);
    }
}

TEST_F(BOTimeStampAssistorTest, DateObjectTexts)
{
    // A UTC QDateTime still prints as 07:05:09, so the date is turned into local time before
    // formatting, and this text keeps the seconds.
    const QDateTime date = QDateTime::fromSecsSinceEpoch(qint64(sample), QTimeZone::utc());
    EXPECT_EQ(TS::timeStringWithDate(date), "20160503070509");
    // The first argument shifts the date in seconds: 07:05:09 plus 90 s is 07:06:39, shown as
    // 07:06; minus 3600 s gives 06:05.
    EXPECT_EQ(TS::getHourStringWithTimeStamp(90, date), "07:06");
    EXPECT_EQ(TS::getHourStringWithTimeStamp(-3600, date), "06:05");
    // An invalid date gives an empty text.
    EXPECT_EQ(TS::timeStringWithDate(QDateTime()), QString());
    EXPECT_EQ(TS::getHourStringWithTimeStamp(0, QDateTime()), QString());
}

TEST_F(BOTimeStampAssistorTest, StylesPickTheirPatterns)
{
    struct Case {
        qint64 dateStyle;
        qint64 timeStyle;
        QString expected;
    };
    // Patterns are chosen per style pair: date style 1 gives the date alone, 9 the time alone, 5
    // year and month whatever the time style, and 0 with time style 2 only hours and minutes.
    // Pairs with no pattern of their own, such as -1/-1 and 8/3, fall back to the full text of
    // 0/0.
    const std::vector<Case> cases = {
        {0, 0, "2016-5-3 07:05:09"},  {1, 0, "2016-5-3"},         {2, 1, "5-3 07:05:09"},
        {3, 0, "5.3"},                {4, 2, "2016年5月3日 07:05"}, {5, 9, "2016年5月"},
        {6, 2, "5月3日 07:05"},        {7, 0, "5月3"},              {9, 1, "07:05:09"},
        {0, 2, "07:05"},              {-1, -1, "2016-5-3 07:05:09"}, {8, 3, "2016-5-3 07:05:09"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dateStyle << "/" << c.timeStyle);
        EXPECT_EQ(TS::getTimeStringWithTimeStamp(sample, c.dateStyle, c.timeStyle), c.expected);
    }
}

TEST_F(BOTimeStampAssistorTest, TextsReadBackInTheLocalZoneAndUnparsableTextsGiveZero)
{
    using Read = std::function<double(const QString &)>;
    // The three readers share one contract: a text in exactly their format gives local-zone
    // seconds, and anything else gives 0.0, written in the table as an invalid QDateTime.
    const Read date = &TS::getTimeStampWithDateString;
    const Read minute = &TS::timeStringToTimeStamp;
    const Read local = &TS::localTimeStampWithString;
    struct Case {
        QByteArray zone;
        Read read;
        QString text;
        QDateTime expected; // local wall time; invalid means the text reads as 0
    };
    const auto at = [](int y, int m, int d, int h = 0, int mi = 0) { return QDateTime(QDate(y, m, d), QTime(h, mi)); };
    // Day keys accept a one-digit month and day but nothing around them: no other separator, no
    // trailing space or prefix, no full-width digits, and only real dates (not 2016-02-30 or
    // 2015-02-29). Minute texts need all twelve digits, local texts need both date and time, and
    // 24:00 is refused. Berlin's 2016-10-30 02:30 occurs twice; the row expects the instant
    // QDateTime gives for that local time.
    const std::vector<Case> cases = {
        {shanghai, date, "2016-05-03", at(2016, 5, 3)},
        {berlin, date, "2016-05-03", at(2016, 5, 3)},
        {shanghai, date, "2016-5-3", at(2016, 5, 3)}, // one-digit month and day are read too
        {berlin, date, "2016-03-27", at(2016, 3, 27)},
        {shanghai, minute, "201605030705", at(2016, 5, 3, 7, 5)},
        {berlin, minute, "201610300230", at(2016, 10, 30, 2, 30)}, // the repeated hour
        {shanghai, local, "2016-05-03 07:05", at(2016, 5, 3, 7, 5)},
        {berlin, local, "2016-03-27 23:30", at(2016, 3, 27, 23, 30)},
        {shanghai, date, "2016/05/03", {}},
        {shanghai, date, "", {}},
        {shanghai, date, "2016-13-01", {}},
        {shanghai, date, "2016-02-30", {}},
        {shanghai, date, "2015-02-29", {}},
        {shanghai, date, "2016-05-03 ", {}},
        {shanghai, date, "x2016-05-03", {}},
        {shanghai, date, "２０１６-05-03", {}},
        {shanghai, minute, "20165030705", {}},
        {shanghai, minute, "2016-05-03 07:05", {}},
        {shanghai, local, "2016-05-03 24:00", {}},
        {shanghai, local, "2016-05-03", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone.toStdString() + " " + c.text.toStdString());
        setTimeZone(c.zone);
        // 0.0 marks a failed read, which is also the epoch itself.
        const double expected = c.expected.isValid() ? double(c.expected.toSecsSinceEpoch()) : 0.0;
        EXPECT_EQ(c.read(c.text), expected);
    }
}

TEST_F(BOTimeStampAssistorTest, HourTextCountsFromTodaysBeginning)
{
    const double today = localTime(2016, 5, 10);
    struct Case {
        QString text;
        double expected;
    };
    // Hours and minutes are added to the start of the test world's day, 2016-05-10: 07:30 is 7 x
    // 3600 + 30 x 60 = 27000 s and 7:5 is 25500 s. A part that is no number counts as 0, and
    // 01:02:03 takes 1 from before the first colon and 3 from after the last, 3780 s.
    const std::vector<Case> cases = {
        {"07:30", today + 27000},
        {"7:5", today + 25500},
        {"23:59", today + 86340},
        {"ab:30", today + 1800},   // a part that is no number counts as 0
        {"07:xx", today + 25200},
        {"", today},
        {"01:02:03", today + 3600 + 180}, // hour before the first colon, minute after the last
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(TS::getTimeStampWithHourString(c.text), c.expected);
    }
}

// On a summer-time change day the text names today's wall-clock time, not midnight plus
// hours: 07:30 is 6.5 hours after midnight on Berlin's short day and 8.5 on its long one.
TEST_F(BOTimeStampAssistorTest, HourTextIsTodaysClockTimeOnChangeDays)
{
    setTimeZone("Europe/Berlin");
    struct Case {
        int month, day;
        QString text;
        int hour, minute, nextDays;
    };
    // The clock is pinned to noon of each change day, so that day is today; 01:59 and 01:00 lie
    // before each day's change, 07:30 and 23:59 after it.
    const std::vector<Case> cases = {
        {3, 27, "07:30", 7, 30, 0}, {3, 27, "01:59", 1, 59, 0}, {3, 27, "23:59", 23, 59, 0},
        {10, 30, "07:30", 7, 30, 0}, {10, 30, "01:00", 1, 0, 0}, {10, 30, "23:59", 23, 59, 0},
        {10, 30, "25:10", 1, 10, 1}, // hours beyond the day carry into the next
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "-" << c.day << " " << c.text.toStdString());
        Clock::setFixed(localTime(2016, c.month, c.day, 12));
        EXPECT_EQ(TS::getTimeStampWithHourString(c.text), localTime(2016, c.month, c.day + c.nextDays, c.hour, c.minute));
    }
    Clock::setFixed(localTime(2016, 10, 30, 12));
    EXPECT_EQ(TS::getTimeStampWithHourString(QStringLiteral("99999999999999999:00")), 0.0); // beyond any calendar
}

TEST_F(BOTimeStampAssistorTest, TimeStampOfYearMonthDay)
{
    // Gives local midnight of a real date; month 13, 29 February in a common year, a negative year
    // and day 0 all give 0.0.
    EXPECT_EQ(TS::getTimeStampWithYear(2016, 5, 3), localTime(2016, 5, 3));
    EXPECT_EQ(TS::getTimeStampWithYear(2016, 2, 29), localTime(2016, 2, 29));
    EXPECT_EQ(TS::getTimeStampWithYear(2016, 13, 1), 0.0);
    EXPECT_EQ(TS::getTimeStampWithYear(2015, 2, 29), 0.0);
    EXPECT_EQ(TS::getTimeStampWithYear(-1, 1, 1), 0.0);
    EXPECT_EQ(TS::getTimeStampWithYear(2016, 5, 0), 0.0);
}

TEST_F(BOTimeStampAssistorTest, DayWeekAndMonthBoundsInTwoZones)
{
    using Bound = double (*)(double);
    const Bound day = &TS::timeStampOfDayBeginningWithTimeStamp;
    const Bound weekBegin = &TS::timeStampOfWeekBeginningWithTimeStamp;
    const Bound weekEnd = &TS::timeStampOfWeekEndWithTimeStamp;
    const Bound monthBegin = &TS::timeStampOfMonthBeginningWithTimeStamp;
    const Bound monthEnd = &TS::timeStampOfMonthEndWithTimeStamp;
    struct Case {
        QByteArray zone;
        const char *name;
        Bound bound;
        QDateTime of;
        QDateTime expected; // local wall times
    };
    const auto at = [](int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
        return QDateTime(QDate(y, m, d), QTime(h, mi, s));
    };
    // Weeks begin on Monday 00:00 and end on Sunday 23:59:59, so Sunday 8 May belongs to the week
    // of Monday 2 May, and Friday 1 January 2016 to the week from 28 December 2015. A month ends
    // at the last second of its last day; 2100 is no leap year under the century rule. In Berlin
    // each bound is local midnight or the last second even when the day has 23 or 25 hours.
    const std::vector<Case> cases = {
        {shanghai, "day of noon", day, at(2016, 5, 10, 12), at(2016, 5, 10)},
        {shanghai, "day of its last second", day, at(2016, 5, 10, 23, 59, 59), at(2016, 5, 10)},
        {shanghai, "week of Sunday morning", weekBegin, at(2016, 5, 8, 0, 0, 1), at(2016, 5, 2)},
        {shanghai, "week of Sunday night", weekBegin, at(2016, 5, 8, 23, 59, 59), at(2016, 5, 2)},
        {shanghai, "week of Monday 00:00", weekBegin, at(2016, 5, 9), at(2016, 5, 9)},
        {shanghai, "week end of Monday", weekEnd, at(2016, 5, 2, 12), at(2016, 5, 8, 23, 59, 59)},
        {shanghai, "week end of Sunday", weekEnd, at(2016, 5, 8, 23), at(2016, 5, 8, 23, 59, 59)},
        {shanghai, "week across a year", weekBegin, at(2016, 1, 1, 8), at(2015, 12, 28)},
        {shanghai, "month of its last second", monthBegin, at(2016, 5, 31, 23, 59, 59), at(2016, 5, 1)},
        {shanghai, "leap February", monthEnd, at(2016, 2, 10), at(2016, 2, 29, 23, 59, 59)},
        {shanghai, "February 2100", monthEnd, at(2100, 2, 10), at(2100, 2, 28, 23, 59, 59)},
        {shanghai, "December", monthEnd, at(2016, 12, 31, 23), at(2016, 12, 31, 23, 59, 59)},
        // Berlin: summer time starts on Sunday 2016-03-27 and ends on Sunday 2016-10-30.
        {berlin, "day of the short day", day, at(2016, 3, 27, 12), at(2016, 3, 27)},
        {berlin, "day of the long day", day, at(2016, 10, 30, 23), at(2016, 10, 30)},
        {berlin, "day after the short day", day, at(2016, 3, 28, 0, 30), at(2016, 3, 28)},
        {berlin, "week of the short Sunday", weekBegin, at(2016, 3, 27, 22), at(2016, 3, 21)},
        {berlin, "week end of the short week", weekEnd, at(2016, 3, 23, 12), at(2016, 3, 27, 23, 59, 59)},
        {berlin, "week end of the long week", weekEnd, at(2016, 10, 24), at(2016, 10, 30, 23, 59, 59)},
        {berlin, "week of the Monday after", weekBegin, at(2016, 10, 31, 0, 30), at(2016, 10, 31)},
        {berlin, "March end", monthEnd, at(2016, 3, 1), at(2016, 3, 31, 23, 59, 59)},
        {berlin, "October end", monthEnd, at(2016, 10, 15), at(2016, 10, 31, 23, 59, 59)},
        {berlin, "April of its first minutes", monthBegin, at(2016, 4, 1, 0, 30), at(2016, 4, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone.toStdString() + " " + c.name);
        setTimeZone(c.zone);
        EXPECT_EQ(c.bound(double(c.of.toSecsSinceEpoch())), double(c.expected.toSecsSinceEpoch()));
        // Reading the bound back as a date key catches a bound one hour off, which would land on
        // the neighbouring day.
        EXPECT_EQ(TS::getDateStringWithTimeStamp(c.bound(double(c.of.toSecsSinceEpoch()))),
                  c.expected.date().toString(Qt::ISODate));
    }
}

TEST_F(BOTimeStampAssistorTest, MonthWithASummerTimeChangeIsOneHourShort)
{
    setTimeZone(berlin);
    const double begin = TS::timeStampOfMonthBeginningWithTimeStamp(localTime(2016, 3, 15));
    const double end = TS::timeStampOfMonthEndWithTimeStamp(localTime(2016, 3, 15));
    // March 2016 in Berlin lost an hour at the spring change, so its span, end minus beginning
    // plus the last second, is 31 x 86400 - 3600 = 2674800 s.
    EXPECT_EQ(end - begin + 1, 31 * 86400.0 - 3600);
    EXPECT_EQ(TS::getDateStringWithTimeStamp(end), "2016-03-31");
    // One second after the end is April's first instant.
    EXPECT_EQ(TS::getDateStringWithTimeStamp(end + 1), "2016-04-01");
}

TEST_F(BOTimeStampAssistorTest, WeekdaysFromTheCalendar)
{
    // Weekdays count from 1 for Sunday to 7 for Saturday, so Saturday 14 May is 7.
    EXPECT_EQ(TS::weekdayWithTimeStamp(localTime(2016, 5, 8, 23, 59)), 1); // Sunday
    EXPECT_EQ(TS::weekdayWithTimeStamp(localTime(2016, 5, 9)), 2);
    EXPECT_EQ(TS::weekdayWithTimeStamp(localTime(2016, 5, 14)), 7);
    EXPECT_EQ(TS::weekdayOfToday(), 3); // the test world starts on Tuesday 2016-05-10
    // Late on Sunday in UTC is Monday in Shanghai and still Sunday in Berlin.
    const double sundayNight = utc(2016, 5, 8, 20, 0, 0);
    // 20:00 UTC on Sunday is 04:00 Monday in Shanghai (+8) and 22:00 Sunday in Berlin (+2).
    EXPECT_EQ(TS::weekdayWithTimeStamp(sundayNight), 2);
    setTimeZone(berlin);
    EXPECT_EQ(TS::weekdayWithTimeStamp(sundayNight), 1);
}

TEST_F(BOTimeStampAssistorTest, ZellerWeekdays)
{
    struct Case {
        quint32 year, month, day;
        int expected;
    };
    // This count runs from 0 for Sunday to 6 for Saturday, unlike weekdayWithTimeStamp's 1 to 7:
    // Sunday 8 May 2016 is 0.
    const std::vector<Case> cases = {
        {2000, 3, 1, 3}, {2016, 5, 8, 0}, {2016, 1, 1, 5}, {2016, 2, 29, 1},
        {1900, 1, 1, 1}, {2100, 12, 31, 5}, {2000, 1, 1, 6}, {2016, 5, 14, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(TS::getWeekdayWithYear(c.year, c.month, c.day), c.expected);
    }
    // Every day of two centuries agrees with the Gregorian calendar.
    for (QDate d(1901, 1, 1); d <= QDate(2100, 12, 31); d = d.addDays(1)) {
        // QDate counts Monday as 1 to Sunday as 7, so modulo 7 turns Sunday into 0. The loop
        // covers 73049 days and stops at the first disagreement, so one message stands for all.
        if (TS::getWeekdayWithYear(d.year(), d.month(), d.day()) != d.dayOfWeek() % 7) {
            ADD_FAILURE() << d.toString(Qt::ISODate).toStdString();
            break;
        }
    }
}

TEST_F(BOTimeStampAssistorTest, DaysInMonths)
{
    struct Case {
        int year, month, expected;
    };
    // daysInYear gives the days of one month: February has 29 in 2016 and 2000 and 28 in 2015 and
    // 2100, and a month outside 1..12 gives 0.
    const std::vector<Case> cases = {
        {2016, 1, 31}, {2016, 2, 29}, {2015, 2, 28}, {2000, 2, 29}, {2100, 2, 28}, {2016, 4, 30},
        {2016, 9, 30}, {2016, 12, 31}, {2016, 13, 0}, {2016, 0, 0}, {2016, -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        EXPECT_EQ(TS::daysInYear(c.year, c.month), c.expected);
    }
    EXPECT_EQ(TS::daysPerMonthWithTimeStamp(localTime(2016, 2, 10)), 29);
    // Any moment of the month counts, down to 23:59 of its last day.
    EXPECT_EQ(TS::daysPerMonthWithTimeStamp(localTime(2016, 6, 30, 23, 59)), 30);
}

TEST_F(BOTimeStampAssistorTest, AgeCountsCompletedYears)
{
    struct Case {
        QDate birth;
        QDate asked;
        qint64 expected;
    };
    // Only completed years count: born 20 January 1990, one is 26 until 19 January 2017 and 27
    // from 20 January. A birth still to come gives 0, not a negative age.
    const std::vector<Case> cases = {
        {QDate(1990, 1, 20), QDate(2016, 5, 10), 26},
        {QDate(1990, 1, 20), QDate(2017, 1, 10), 26},
        {QDate(1990, 1, 20), QDate(2017, 1, 20), 27},
        {QDate(1990, 5, 10), QDate(2016, 5, 10), 26},
        {QDate(1990, 5, 11), QDate(2016, 5, 10), 25},
        {QDate(2016, 5, 1), QDate(2016, 5, 10), 0},
        {QDate(2017, 1, 1), QDate(2016, 5, 10), 0}, // not born yet
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.birth.toString(Qt::ISODate).toStdString() + " on " + c.asked.toString(Qt::ISODate).toStdString());
        Clock::setFixed(localTime(c.asked.year(), c.asked.month(), c.asked.day(), 12));
        EXPECT_EQ(TS::getAgeWithTimeStamp(localTime(c.birth.year(), c.birth.month(), c.birth.day(), 8)), c.expected);
    }
    Clock::setFixed(localTime(2016, 5, 10, 12));
    // A birth at the present moment is age 0.
    EXPECT_EQ(TS::getAgeWithTimeStamp(Clock::now()), 0);
}

TEST_F(BOTimeStampAssistorTest, PresentMoment)
{
    Clock::setFixed(localTime(2016, 5, 10, 9, 8, 7) + 0.7);
    // The current time keeps its fraction of a second.
    EXPECT_DOUBLE_EQ(TS::getCurrentTime(), localTime(2016, 5, 10, 9, 8, 7) + 0.7);
    EXPECT_EQ(TS::timeStampOfDayBeginningForToday(), localTime(2016, 5, 10));
    // In the starting zone the shift is zero; the Berlin checks below fit a shift of local offset
    // minus Shanghai's +8 hours, -6 h in summer and -7 h in January.
    EXPECT_DOUBLE_EQ(TS::currentTimeWithTimeZoneOffset(), TS::getCurrentTime());

    LogCapture log;
    // The current-time text is also written to the log, which the contains check reads.
    EXPECT_EQ(TS::getCurrentTimeString(), "2016-5-10 09:08:07");
    EXPECT_EQ(TS::getCurrentYearString(), "2016");
    EXPECT_TRUE(log.contains("2016-5-10 09:08:07"));

    // The picture name is the current-time text followed by a number of up to four digits without
    // leading zeros; fifty calls check that each call keeps that form.
    const QRegularExpression picture(QStringLiteral("^2016-5-10 09:08:07(0|[1-9][0-9]{0,3})$"));
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(picture.match(TS::getImageTimeStringWithTimeStamp()).hasMatch());

    // Berlin in summer is six hours behind Shanghai.
    setTimeZone(berlin);
    EXPECT_DOUBLE_EQ(TS::currentTimeWithTimeZoneOffset(), TS::getCurrentTime() - 6 * 3600);
    Clock::setFixed(utc(2016, 1, 10, 12, 0, 0));
    EXPECT_DOUBLE_EQ(TS::currentTimeWithTimeZoneOffset(), TS::getCurrentTime() - 7 * 3600);
}

TEST_F(BOTimeStampAssistorTest, ConversionsAgreeAcrossThreads)
{
    // Background threads and the main thread convert day keys at the same time; no call
    // may see another's state.
    std::atomic<int> mismatches{0};
    // Each worker walks 3000 days within 1500 days from 2016-01-01, starting at its own offset so
    // threads hit different days at once; a day key read back must give the day, and the start of
    // a moment 7 s into the day must be the day itself.
    const auto work = [&mismatches](int offset) {
        for (int i = 0; i < 3000; ++i) {
            const double day = TestWorld::localTime(2016, 1, 1) + double((i + offset) % 1500) * 86400.0;
            // One hour into the day keeps the key away from midnight.
            const QString key = TS::getDateStringWithTimeStamp(day + 3600);
            if (TS::getTimeStampWithDateString(key) != day || TS::timeStampOfDayBeginningWithTimeStamp(day + 7) != day)
                ++mismatches;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 1; t <= 4; ++t)
        threads.emplace_back(work, t * 97);
    // The main thread works alongside the four others instead of waiting for them.
    work(0);
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

TEST_F(BOTimeStampAssistorTest, ValuesNoCalendarHoldsGiveEmptyTextsAndZero)
{
    // NaN, infinity and 1e300 fit no calendar date, so texts come back empty and numbers come back
    // 0.
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(TS::getDateStringWithTimeStamp(notANumber), QString());
    EXPECT_EQ(TS::getTimeStringWithTimeStamp(std::numeric_limits<double>::infinity()), QString());
    EXPECT_EQ(TS::timeStampOfDayBeginningWithTimeStamp(1e300), 0.0);
    EXPECT_EQ(TS::weekdayWithTimeStamp(notANumber), 0);
}
