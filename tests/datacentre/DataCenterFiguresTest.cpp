/*
 * Checks the figures the data-centre screen works out from stored day totals, sport records and
 * the profile. These cover join days, walking distance, calorie totals and bests, averages, target
 * days, the body mass index and its assessment, basal metabolism and the header lines. Each test
 * first fills the store and profile through the DataCentreWorld helpers, then builds a fresh
 * screen with loaded() and reads its figures. Parameterised suites cover the one-decimal rounding
 * that picks a calorie level, and join days counted across daylight-saving changes.
 */
#include "DataCentreWorld.h"

#include "datacentre/QZVDataCenterViewController.h"
#include "platform/Clock.h"
#include "platform/ui/Label.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/profile/QZVUserInfo.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixture that adds a screen builder and a 2016 day helper to DataCentreWorld's store and profile
// setup.
class DataCenterFiguresTest : public DataCentreWorld
{
protected:
    // The screen built off screen, its figures and views computed.
    std::unique_ptr<QZVDataCenterViewController> loaded()
    {
        auto screen = std::make_unique<QZVDataCenterViewController>();
        // Asking for the view loads it, which is when the figures are computed, so every test
        // reads them only after this call.
        screen->view();
        return screen;
    }
    // Day start in local time for a day of 2016; the join-day counts below show that today is 10
    // May 2016.
    static double day(int month, int d) { return localTime(2016, month, d); }
};

TEST_F(DataCenterFiguresTest, AnEmptyStore)
{
    auto screen = loaded();
    // With nothing stored, join days is still 1 because today counts; every total, average and
    // rate is zero and neither best has a value.
    EXPECT_EQ(screen->joinDays(), 1u);
    EXPECT_EQ(screen->walkStepTotal(), 0.0f);
    // The distance text falls to the first level and the calorie text to the no-calorie key, with
    // both bars at zero width.
    EXPECT_EQ(screen->stepTotalDescription(), text("describe_total_step_1"));
    EXPECT_EQ(screen->stepImageViewWidth(), 0);
    EXPECT_EQ(screen->calorieDescription(), text("no_cal"));
    EXPECT_EQ(screen->calorieImageViewWidth(), 0);
    EXPECT_FALSE(screen->singleDayMaxStep());
    EXPECT_FALSE(screen->singleDayMaxCalorie());
    EXPECT_EQ(screen->averageStep(), 0u);
    EXPECT_EQ(screen->averageDayConsume(), 0.0f);
    EXPECT_EQ(screen->completeTargetDay(), 0);
    EXPECT_EQ(screen->completeTargetRate(), 0.0f);
    // The rate label is the localised prefix, a space and the whole percentage.
    EXPECT_EQ(screen->completeRateLabel()->text(), text("completion_rate") + QStringLiteral(" 0%"));
}

TEST_F(DataCenterFiguresTest, TotalsBestsAndAveragesLeaveDeletedRecordsOut)
{
    QZVUserInfo::sharedUserInfo()->setSportStepTarget(8000);
    setBody(170, 65, 0, 0, 1990); // a stride of 0.65 m
    storeDayTotal(day(5, 1), 8000, 300.3);       // equal to the target: not a target day
    storeDayTotal(day(5, 5), 12000, 500.5);
    storeDayTotal(day(5, 6), 90000, 4000, true); // deleted
    // The sport record adds its 100.1 kcal to 5 May, so the best calorie day is 500.5 + 100.1 =
    // 600.6, expected as 600, and the total is 300.3 + 500.5 + 100.1.
    storeSport(day(5, 5), 100.1);
    auto screen = loaded();

    EXPECT_EQ(screen->joinDays(), 10u); // 1 May to 10 May
    EXPECT_EQ(screen->walkStepTotal(), 13.0f); // 20000 steps of 0.65 m
    EXPECT_EQ(screen->calorieTotal(), 900.9f); // 900.8999… written with one decimal, read back
    // The best step day is 5 May; the deleted 90000 on 6 May is left out.
    EXPECT_EQ(screen->singleDayMaxStep(), 12000);
    EXPECT_EQ(screen->singleDayMaxCalorie(), 600);
    // Steps over join days: 20000 / 10 = 2000.
    EXPECT_EQ(screen->averageStep(), 2000u);
    EXPECT_EQ(screen->averageDayConsume(), 90.1f); // 90.09 at one decimal
    // Only 5 May counts (12000 > 8000); 1 May sits exactly on the target, so a day must exceed it.
    EXPECT_EQ(screen->completeTargetDay(), 1);
    // 1 target day out of 10 join days gives 10%.
    EXPECT_EQ(screen->completeTargetRate(), 10.0f);
    EXPECT_EQ(screen->completeDayLabel()->text(), QStringLiteral("Met: 1 day"));
    EXPECT_EQ(screen->completeRateLabel()->text(), text("completion_rate") + QStringLiteral(" 10%"));
}

// The header lines and the target days as each language writes them: English with its own
// colon and spaces and one day in the singular, Chinese with the full-width colon and no space
// after "达标".
TEST_F(DataCenterFiguresTest, HeaderLinesAndTargetDaysInEachLanguage)
{
    struct Case {
        const char *language;
        QStringList header;
        QString targetDays;
    };
    // Each language has its own expected header lines and target-day text.
    const QList<Case> cases{
        {"en",
         {QStringLiteral("Age: 30 years"), QStringLiteral("Height: 160 cm"), QStringLiteral("Weight: 60.2 kg")},
         QStringLiteral("Met: 1 day")},
        {"zh-Hans",
         {QString::fromUtf8("年龄：30 岁"), QString::fromUtf8("身高：160 厘米"), QString::fromUtf8("体重：60.2 千克")},
         QString::fromUtf8("达标1 天")},
    };
    // The birth year is taken from the current year so the age reads 30 whenever the test runs.
    const qint64 year = BOTimeStampAssistor::getCurrentYearString().toLongLong();
    QZVUserInfo::sharedUserInfo()->setSportStepTarget(8000);
    // Weight 60 with 2 tenths reads 60.2 kg.
    setBody(160, 60, 2, 0, year - 30);
    // 9000 steps beat the 8000 target, so each language shows one target day.
    storeDayTotal(day(5, 5), 9000, 300);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        // A new screen is built after each language switch so its labels are made in that
        // language.
        TestWorld::useLanguage(QString::fromLatin1(c.language));
        auto screen = loaded();
        // The header always has three lines: age, height and weight.
        ASSERT_EQ(screen->userInfoArrayLabel().size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(screen->userInfoArrayLabel().at(i)->text(), c.header.at(i));
        EXPECT_EQ(screen->completeDayLabel()->text(), c.targetDays);
    }
}

struct CalorieCase {
    double calorie;
    // A non-empty key names the text the description must end with.
    const char *firstKey; // empty: "no_cal"
};

class OneDecimalCalorieTest : public DataCenterFiguresTest, public testing::WithParamInterface<CalorieCase>
{
};

// 0.4 counts as 0; 500.9 stays on the first level; 500.96 is 501.0 at one decimal.
INSTANTIATE_TEST_SUITE_P(Totals, OneDecimalCalorieTest,
                         testing::Values(CalorieCase{0.4, ""}, CalorieCase{500.9, "ice_cream"},
                                         CalorieCase{500.96, "beer"}));

TEST_P(OneDecimalCalorieTest, OneDecimalDecidesTheLevel)
{
    // A single day on 10 May holds the whole calorie total.
    storeDayTotal(day(5, 10), 100, GetParam().calorie);
    auto screen = loaded();
    // Only the ending is compared, since the front of the description carries a number.
    if (*GetParam().firstKey)
        EXPECT_TRUE(screen->calorieDescription().endsWith(text(GetParam().firstKey))) << qPrintable(screen->calorieDescription());
    else
        EXPECT_EQ(screen->calorieDescription(), text("no_cal"));
}

TEST_F(DataCenterFiguresTest, OneDecimalDecidesTheAssessment)
{
    // 53.4 kg at 170 cm is 18.48, which one decimal makes 18.5: a normal weight.
    setBody(170, 53, 4, 0, 1990);
    auto screen = loaded();
    // At one decimal 18.5 sits on the lower edge of the normal band, as the boundary test
    // confirms.
    EXPECT_EQ(screen->BMI(), 18.5f);
    EXPECT_EQ(screen->BMIDescription(), text("bm1_describe_2"));
}

TEST_F(DataCenterFiguresTest, BodyMassAssessmentAtTheBoundariesOfBothSexes)
{
    struct Case {
        qint64 sex;
        qint64 weight;
        qint64 tenths;
        const char *key;
    };
    // At 100 cm the index is the weight itself.
    const Case cases[] = {
        {0, 18, 4, "bm1_describe_1"}, {0, 18, 5, "bm1_describe_2"}, {0, 23, 0, "bm1_describe_2"},
        {0, 23, 1, "bm1_describe_3"}, {0, 24, 0, "bm1_describe_3"}, {0, 24, 1, "bm1_describe_4"},
        {1, 16, 9, "bm1_describe_5"}, {1, 17, 0, "bm1_describe_6"}, {1, 19, 0, "bm1_describe_6"},
        {1, 19, 1, "bm1_describe_7"}, {1, 23, 0, "bm1_describe_7"}, {1, 23, 1, "bm1_describe_4"},
        {2, 17, 0, "bm1_describe_6"}, // any sex but 0 counts as female
    };
    // Sex 0 moves from bm1_describe_1 to 2, 3 and 4 at 18.5, 23.1 and 24.1; sex 1 moves from 5 to
    // 6, 7 and 4 at 17.0, 19.1 and 23.1.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sex << " " << c.weight << "." << c.tenths);
        // The weight is given as whole kilograms plus tenths.
        setBody(100, c.weight, c.tenths, c.sex, 1990);
        auto screen = loaded();
        EXPECT_EQ(screen->BMIDescription(), text(c.key));
    }
}

TEST_F(DataCenterFiguresTest, HeaderLinesAgeAndBasalMetabolism)
{
    const qint64 year = BOTimeStampAssistor::getCurrentYearString().toLongLong();
    struct Case {
        qint64 sex;
        qint64 birthYear;
        // Each expected value is its formula result at one decimal.
        float basal;
    };
    // 60.2 kg, 160 cm: 13.7 × 60.2 + 5 × 160 − 6.8 × age + 66 and 9.6 × 60.2 + 1.8 × 160 − 4.7 × age + 655.
    const Case cases[] = {
        {0, year, 1690.7f},      // 1690.74
        {0, year - 30, 1486.7f}, // 1690.74 − 204
        {1, year, 1520.9f},      // 1520.92
        {1, year - 30, 1379.9f}, // 1520.92 − 141
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sex << " " << c.birthYear);
        setBody(160, 60, 2, c.sex, c.birthYear);
        auto screen = loaded();
        EXPECT_EQ(screen->singleDayBasicConsume(), c.basal);
        // The age is the current year minus the birth year: 0 or 30 here.
        const qint64 age = year - c.birthYear;
        ASSERT_EQ(screen->personBasicInfo().size(), 3);
        EXPECT_EQ(screen->personBasicInfo().at(0).string(), QStringLiteral("Age: %1 years").arg(age));
        EXPECT_EQ(screen->personBasicInfo().at(1).string(), QStringLiteral("Height: 160 cm"));
        EXPECT_EQ(screen->personBasicInfo().at(2).string(), QStringLiteral("Weight: 60.2 kg"));
        // The header shows the lines, each sized to its text.
        ASSERT_EQ(screen->userInfoArrayLabel().size(), 3);
        // The header label holds the same text as the attributed weight line.
        EXPECT_EQ(screen->userInfoArrayLabel().at(2)->text(), screen->personBasicInfo().at(2).string());
    }
}

TEST_F(DataCenterFiguresTest, NumberPartOfAHeaderLineIsItsFirstOccurrence)
{
    // Age 17 in a line whose text holds no other "17"; weight 17.0 kg at height 170: the
    // height line "170" contains "17" but only the height number is styled there.
    const qint64 year = BOTimeStampAssistor::getCurrentYearString().toLongLong();
    // 17 kg at 170 cm and age 17 put "17" in the age and weight lines as well as inside the height
    // number.
    setBody(170, 17, 0, 0, year - 17);
    auto screen = loaded();
    const ui::AttributedString &height = screen->personBasicInfo().at(1);
    // Position of the height number within "Height: 170 cm".
    const qsizetype at = height.string().indexOf(QStringLiteral("170"));
    const QFont defaultFont;
    // The number is set in a different font family from the start of the line.
    EXPECT_NE(height.fontAt(int(at), defaultFont).family(), height.fontAt(0, defaultFont).family());
    // The offset at + 2 is the last digit of 170, still in the number's font.
    EXPECT_EQ(height.fontAt(int(at) + 2, defaultFont).family(), height.fontAt(int(at), defaultFont).family());
    // The offset at + 4 is past the number and the following space, back in the font of the line's
    // start.
    EXPECT_EQ(height.fontAt(int(at) + 4, defaultFont).family(), height.fontAt(0, defaultFont).family());
}

TEST_F(DataCenterFiguresTest, NoHeightGivesNoBodyMassIndexAndNoAssessment)
{
    // Zero height gives BMI 0 and an empty assessment instead of any band.
    setBody(0, 65, 0, 0, 1990);
    auto screen = loaded();
    EXPECT_EQ(screen->BMI(), 0.0f);
    EXPECT_EQ(screen->BMIDescription(), QString());
}

struct JoinCase {
    const char *zone;
    int firstYear, firstMonth, firstDay; // first recorded day
    int todayYear, todayMonth, todayDay;
    // The expected count, with both the first day and today included.
    quint64 joinDays;
};

class JoinDaysTest : public DataCenterFiguresTest, public testing::WithParamInterface<JoinCase>
{
};

// In these spans Berlin has a 23-hour and a 25-hour day, so the count must follow calendar days
// rather than 24-hour spans; Shanghai, which has no such change, gives the same counts.
INSTANTIATE_TEST_SUITE_P(
    SummerTime, JoinDaysTest,
    testing::Values(JoinCase{"Europe/Berlin", 2016, 3, 20, 2016, 4, 1, 13},   // over the spring change (27 March)
                    JoinCase{"Europe/Berlin", 2015, 10, 20, 2015, 11, 1, 13}, // over the autumn change (25 October)
                    JoinCase{"Europe/Berlin", 2016, 3, 27, 2016, 3, 27, 1},   // the change day itself
                    JoinCase{"Asia/Shanghai", 2016, 3, 20, 2016, 4, 1, 13},
                    JoinCase{"Asia/Shanghai", 2015, 10, 20, 2015, 11, 1, 13}));

TEST_P(JoinDaysTest, JoinDaysCountCalendarDaysBothIncluded)
{
    const JoinCase &c = GetParam();
    // The zone is set first so the local times below are taken in it.
    setTimeZone(c.zone);
    // Today is pinned at 21:00, so the hour of the clock must not change the day count.
    Clock::setFixed(localTime(c.todayYear, c.todayMonth, c.todayDay, 21));
    // One record on the first day, e.g. 20 March to 1 April inclusive is 12 March days plus 1, or
    // 13.
    storeDayTotal(localTime(c.firstYear, c.firstMonth, c.firstDay), 100, 1);
    auto screen = loaded();
    EXPECT_EQ(screen->joinDays(), c.joinDays);
    // The average is a whole division: 100 steps over 13 days is 7.
    EXPECT_EQ(screen->averageStep(), 100u / c.joinDays);
}

} // namespace
