/*
 * Checks the day page's header: the step count, calories, completion ring, distance bubble and
 * air-quality text. Some tests build a header alone. Others store a day's totals, weather entries
 * or a step target, show the page for that day, and then read the header's labels and geometry.
 * Figures are checked for their text, for staying centred, and for fitting in both languages.
 * Air-quality texts are checked at each grade boundary, for unreadable or missing entries, and for
 * how today's text behaves across reloads and re-dating.
 */
#include "DayPageTestSupport.h"

#include "mainpage/cells/QZVMainPageDateInfoHeaderView.h"
#include "mainpage/cells/QZVMainPageDistanceBubbleView.h"
#include "platform/Clock.h"
#include "platform/Localization.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "shell/categories/ViewGeometry.h"
#include "shell/charts/BOCircleGaugeView.h"
#include "shell/controls/QZVSizeAdaptiveLabel.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/LocalCalendar.h"
#include "support/LabelFit.h"
#include "support/LogCapture.h"

TEST_F(DayPageTest, NewHeaderShowsNoAirQualityZerosAndEmptyRing)
{
    // A bare 320-point header, before any day is shown, holds the defaults.
    QZVMainPageDateInfoHeaderView header(QRectF(0, 0, 320, 120));
    EXPECT_EQ(header.weatherLabel()->text(), LocalizedString("no_pm2_5"));
    EXPECT_EQ(header.stepCountLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(header.calorieValueLabel()->text(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(header.completeRateCircleView()->value(), 0);
    EXPECT_EQ(header.distanceBubble()->titleLabel()->text(), QStringLiteral("0.0 ") + LocalizedString("km"));
    // The bubble starts on the step number's top-right corner.
    EXPECT_EQ(ViewGeometry::origin(header.distanceBubble()), ViewGeometry::topRight(header.stepCountLabel()));
    EXPECT_DOUBLE_EQ(header.stepCountLabel()->center().x(), 160);
    // The ring and the calories mirror each other about the centre: 56 points in from each edge.
    EXPECT_DOUBLE_EQ(header.completeRateCircleView()->center().x(), 56);
    EXPECT_DOUBLE_EQ(header.calorieValueLabel()->center().x(), 320 - 56);
}

// The step number keeps its centre as it grows, and the page puts the bubble back at its
// right edge, on its top corner or above it; calories are cut to whole numbers.
TEST_F(DayPageTest, HeaderFillKeepsStepsCentredWithTheBubbleOnTheirCorner)
{
    const struct {
        qint64 steps;
        double calorie;
        const char *calorieText;
    } cases[] = {{7, 0.9, "0"}, {42, 12.99, "12"}, {512, 100.5, "100"}, {9876, 345.7, "345"}, {54321, 2000.01, "2000"}};
    // The centre of the first case is kept and every later case must match it. It starts at -1
    // because a real centre is never negative.
    double centre = -1;
    qint64 dayStart = day(2016, 4, 1);
    for (const auto &c : cases) {
        // Every case uses 1500 metres, so the bubble text stays the same while the steps and
        // calories change.
        storeDayTotal(dayStart, c.steps, 1500, c.calorie);
        showPage(dayStart);
        QZVMainPageDateInfoHeaderView *header = page->dateInfoHeaderView();
        EXPECT_EQ(header->stepCountLabel()->text(), QString::number(c.steps));
        if (centre < 0)
            centre = header->stepCountLabel()->center().x();
        EXPECT_DOUBLE_EQ(header->stepCountLabel()->center().x(), centre) << c.steps;
        // However wide the step number grows, the bubble's left edge stays on its right edge.
        EXPECT_EQ(ViewGeometry::left(header->distanceBubble()), ViewGeometry::right(header->stepCountLabel()));
        EXPECT_LE(ViewGeometry::top(header->distanceBubble()), ViewGeometry::top(header->stepCountLabel()));
        // Calories are cut rather than rounded: 12.99 shows 12 and 2000.01 shows 2000.
        EXPECT_EQ(header->calorieValueLabel()->text(), QString::fromLatin1(c.calorieText));
        // Each case moves to the next day, so no case shows totals stored for another.
        dayStart = LocalCalendar::dayStartAddingDays(dayStart, 1);
    }
    EXPECT_DOUBLE_EQ(centre, 160);
}

// The largest figures a day can have stay inside the header in both languages, each within
// its label and clear of the ring, of each other and of the distance bubble.
TEST_F(DayPageTest, HeaderFiguresFitUpToTheLargestDay)
{
    const struct {
        const char *name;
        qint64 steps;
        double metres;
        double calorie;
    } cases[] = {
        {"an empty day", 0, 0, 0},
        {"a usual day", 9876, 6900, 345.7},
        {"a marathon", 54321, 42195, 2000.01},
        {"the largest day", 99999, 99999, 9999.9},
    };
    // The whole set of cases runs once per language, since the localized texts change the labels'
    // widths.
    for (const char *language : {"en", "zh-Hans"}) {
        TestWorld::useLanguage(QString::fromLatin1(language));
        qint64 dayStart = day(2016, 4, 1);
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << language << ": " << c.name);
            storeDayTotal(dayStart, c.steps, c.metres, c.calorie);
            showPage(dayStart);
            QZVMainPageDateInfoHeaderView *header = page->dateInfoHeaderView();
            EXPECT_EQ(header->stepCountLabel()->text(), QString::number(c.steps));
            // These helpers return an empty string when nothing overflows or crowds, so any text
            // they return is a failure.
            EXPECT_EQ(LabelFit::overflow(*header->stepCountLabel()), QString());
            EXPECT_EQ(LabelFit::overflow(*header->calorieValueLabel()), QString());
            EXPECT_EQ(LabelFit::overflow(*header->distanceBubble()->titleLabel()), QString());
            // The ring, steps and calories must keep a 4-point gap from each other. The bubble
            // needs only 1 point from the calories.
            EXPECT_EQ(LabelFit::crowding({header->completeRateCircleView(), header->stepCountLabel(),
                                          header->calorieValueLabel()},
                                         4),
                      QString());
            EXPECT_EQ(LabelFit::crowding({header->distanceBubble(), header->calorieValueLabel()}, 1), QString());
            EXPECT_TRUE(header->bounds().contains(header->distanceBubble()->frame()));
            // The bubble may rise above the step number but never into the air-quality line above
            // it.
            EXPECT_GE(ViewGeometry::top(header->distanceBubble()), ViewGeometry::bottom(header->weatherLabel()));
            // Any shrinking to fit must leave the step number at 28 points or more.
            EXPECT_GE(ui::Font::pointSize(header->stepCountLabel()->font()), 28) << "the steps stay the largest figure";
            dayStart = LocalCalendar::dayStartAddingDays(dayStart, 1);
        }
    }
}

TEST_F(DayPageTest, BubbleTextForEachDistanceRange)
{
    const struct {
        double metres;
        const char *kilometres;
    } cases[] = {{0, "0.0"}, {0.99, "0.0"}, {1, "0.001"}, {9.5, "0.009"}, {10, "0.01"}, {99, "0.10"},
                 {100, "0.1"}, {999, "1.0"}, {1000, "1"}, {12345, "12"}};
    // One bubble is reused, so each distance must resize it from the last one.
    QZVMainPageDistanceBubbleView bubble;
    for (const auto &c : cases) {
        // The number of decimals drops as the distance grows: three below 10 m, two below 100 m,
        // one below 1000 m, none from 1000 m. Below one metre it shows "0.0". The case 999 showing
        // "1.0" means the one-decimal range rounds.
        bubble.setDistance(c.metres);
        EXPECT_EQ(bubble.titleLabel()->text(),
                  QString::fromLatin1(c.kilometres) + QStringLiteral(" ") + LocalizedString("km"))
            << c.metres;
        // The bubble wraps its text with the margins.
        const QSizeF label = bubble.titleLabel()->frame().size();
        // The bubble is 9 points wider than its text on each side, 4 points taller above and 2
        // points taller below.
        EXPECT_DOUBLE_EQ(bubble.frame().width(), 9 + label.width() + 9);
        EXPECT_DOUBLE_EQ(bubble.frame().height(), 4 + label.height() + 2);
    }
}

TEST_F(DayPageTest, RingFollowsTheRateWithTheGaugesLimits)
{
    const struct {
        qint64 steps;
        qint64 target;
        double ring;
    } cases[] = {{2500, 10000, 0.25}, {12000, 10000, 1}, {300, 0, 1}, {0, 0, 0}};
    int dayOfMonth = 1;
    for (const auto &c : cases) {
        // Each case stores its steps on a new day, so a target set for one case leaves the others
        // alone.
        setStepTarget(c.target);
        const qint64 dayStart = day(2016, 4, dayOfMonth++);
        storeDayTotal(dayStart, c.steps);
        showPage(dayStart);
        // The ring shows steps / target held at 1, so 2500 / 10000 is 0.25 and 12000 / 10000 is 1.
        // With a zero target it shows 1 when there are steps and 0 when there are none.
        EXPECT_DOUBLE_EQ(page->dateInfoHeaderView()->completeRateCircleView()->value(), c.ring) << c.steps << "/" << c.target;
    }
}

TEST_F(DayPageTest, SettingTheSameCompletionRateTwiceLeavesTheRing)
{
    QZVMainPageDateInfoHeaderView header(QRectF(0, 0, 320, 120));
    int changes = 0;
    // Counts valueChanged signals to prove that the second, equal value changes nothing.
    QObject::connect(header.completeRateCircleView(), &BOCircleGaugeView::valueChanged, [&changes] { ++changes; });
    header.setCompleteRateValue(0.4);
    header.setCompleteRateValue(0.4);
    EXPECT_EQ(changes, 1);
    EXPECT_DOUBLE_EQ(header.completeRateCircleView()->value(), 0.4);
}

// Air-quality texts through a written day cache, at each boundary of the grades.
TEST_F(DayPageTest, AirQualityTextsAtEachBoundary)
{
    const struct {
        QVariant entry;
        const char *key; // nullptr: no entry, the past day shows "no_pm2_5"
    } cases[] = {
        {0, "excellent_in"},        {50, "excellent_in"},           {51, "fine_in"},
        {100, "fine_in"},           {101, "slightly_pollution_in"}, {150, "slightly_pollution_in"},
        {151, "middle_pollution_in"}, {200, "middle_pollution_in"},  {201, "serious_pollution_in"},
        {400, "serious_pollution_in"}, {QStringLiteral("75"), "fine_in"}, {QStringLiteral("160 μg"), "middle_pollution_in"},
        {49.9, "excellent_in"},     {QStringLiteral("abc"), nullptr}, {QStringLiteral(""), nullptr},
        {QVariant(), nullptr},      {-3, nullptr},
    };
    const qint64 pastDay = day(2016, 5, 2);
    for (const auto &c : cases) {
        // The entry for the next day, 300, must never leak into May 2's text.
        QVariantMap entries{{QStringLiteral("20160503"), 300}};
        // An invalid QVariant means no entry for May 2 at all.
        if (c.entry.isValid())
            entries.insert(QStringLiteral("20160502"), c.entry);
        writeWeatherFile(entries);
        showPage(pastDay);
        // The grades change after 50, 100, 150 and 200. A number at the start of a string counts,
        // so "160 μg" is read as 160. Text that is not a number, an empty string, a missing entry
        // and a negative value all show "no_pm2_5".
        EXPECT_EQ(page->dateInfoHeaderView()->weatherLabel()->text(), LocalizedString(c.key ? c.key : "no_pm2_5"))
            << c.entry.toString().toStdString();
    }
}

TEST_F(DayPageTest, UnreadableWeatherFileCountsAsNoEntries)
{
    writeWeatherFileText("{not json");
    LogCapture log;
    showPage(day(2016, 5, 2));
    EXPECT_EQ(page->dateInfoHeaderView()->weatherLabel()->text(), LocalizedString("no_pm2_5"));
    // The unreadable file is logged under its name.
    EXPECT_TRUE(log.contains(QStringLiteral("weatherFile.txt unreadable")));
}

// Today without an entry keeps its text until the source reloads the page; a garbled entry
// for today counts as none.
TEST_F(DayPageTest, TodayWithoutEntryKeepsItsTextUntilTheSourceAnswers)
{
    // "--" is no number, so today counts as having no entry.
    writeWeatherFile({{QStringLiteral("20160510"), QStringLiteral("--")}});
    showPage(today());
    ui::Label *label = page->dateInfoHeaderView()->weatherLabel();
    EXPECT_EQ(label->text(), LocalizedString("no_pm2_5"));
    label->setText(QStringLiteral("looking up"));
    // reloadData leaves today's text alone when there is no entry, so the text written by hand
    // survives.
    page->reloadData();
    settle();
    EXPECT_EQ(label->text(), QStringLiteral("looking up"));

    // The lookup stored today's value and tells the page.
    writeWeatherFile({{QStringLiteral("20160510"), 88}});
    // Moving to the day before and back asks the source again; it then reads the new value of 88,
    // which is in the 51 to 100 grade.
    page->setDateTimeStamp(day(2016, 5, 9));
    page->setDateTimeStamp(today()); // asks again: the source reads the new cache and answers
    settle();
    EXPECT_EQ(label->text(), LocalizedString("fine_in"));
}

// A page re-dated to today with no entry shows "no_pm2_5", not the text of its former day.
TEST_F(DayPageTest, PageRedatedToTodayDropsTheFormerDaysAirQuality)
{
    writeWeatherFile({{QStringLiteral("20160509"), 260}});
    showPage(day(2016, 5, 9));
    ui::Label *label = page->dateInfoHeaderView()->weatherLabel();
    EXPECT_EQ(label->text(), LocalizedString("serious_pollution_in"));
    // The cache has no entry for May 10, so the May 9 text must not carry over.
    page->setDateTimeStamp(today());
    settle();
    EXPECT_EQ(label->text(), LocalizedString("no_pm2_5"));
}
