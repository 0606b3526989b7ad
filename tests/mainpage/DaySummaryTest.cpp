/*
 * Tests the summary row, row 0: the grade sentence and icon picked from the day's step total, the
 * user's target and the best day, the row height measured from that sentence, the header cell
 * filled directly with value lists, icons that follow the text language, and sentences shown for
 * past days. The grade test is parameterised over gradeCases; each case stores today's total and a
 * best day before showPage, then compares the cell's text, the icon bitmap and the row geometry.
 */
#include "DayPageTestSupport.h"

#include "mainpage/cells/QZVMainPageHeaderTableViewCell.h"
#include "platform/Localization.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "store/helpers/Size.h"

#include <cmath>

namespace {

struct GradeCase {
    const char *name;
    qint64 steps;
    qint64 target;
    bool newRecord;
    const char *textKey;
    const char *iconName; // the picture name, after the localisation of the two indirect ones
};

// Below half the target gives day_summary_2, half up to the target gives 3, the target or more
// gives 4, and no steps gives 1. A target of 0 with steps counts as reached, 0 of 0 counts as
// none, and a new record gives 5 even below the target.
const GradeCase gradeCases[] = {
    {"none of 10000", 0, 10000, false, "day_summary_1", "mainPage_sportStatusAppraiseIcon_none"},
    {"4999 of 10000", 4999, 10000, false, "day_summary_2", "mainPage_sportStatusAppraiseIcon_unhalf"},
    {"5000 of 10000, exactly one half", 5000, 10000, false, "day_summary_3", "mainPage_sportStatusAppraiseIcon_half_en"},
    {"9999 of 10000", 9999, 10000, false, "day_summary_3", "mainPage_sportStatusAppraiseIcon_half_en"},
    {"10000 of 10000", 10000, 10000, false, "day_summary_4", "mainPage_sportStatusAppraiseIcon_full"},
    {"steps with target 0 (infinite rate)", 300, 0, false, "day_summary_4", "mainPage_sportStatusAppraiseIcon_full"},
    {"no steps with target 0 (not a number)", 0, 0, false, "day_summary_1", "mainPage_sportStatusAppraiseIcon_none"},
    {"new record below the target", 1200, 10000, true, "day_summary_5", "mainPage_sportStatusAppraiseIcon_newRecord_en"},
};

// The day-page fixture, parameterised by one grade case.
class DaySummaryTest : public DayPageTest, public ::testing::WithParamInterface<GradeCase>
{
};

} // namespace

// The row's sentence and icon, and the page's measured height choose the same grade.
TEST_P(DaySummaryTest, GradeSentenceIconAndRowHeight)
{
    const GradeCase &c = GetParam();
    // The target is set before the totals are stored and the page is shown.
    setStepTarget(c.target);
    storeDayTotal(today(), c.steps, 100, 10);
    // The best day so far: another day's, or one that today's total ties with.
    storeDayTotal(day(2016, 5, 1), c.newRecord ? c.steps : 100000);
    showPage(today());

    auto *cell = cellAs<QZVMainPageHeaderTableViewCell>(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("firstCell"));
    EXPECT_EQ(cell->dailySportDescribeLabel()->text(), LocalizedString(QString::fromLatin1(c.textKey)));
    EXPECT_FALSE(cell->sportStateImageView()->image().isNull());
    // The icon is compared by bitmap against the named picture.
    EXPECT_TRUE(cell->sportStateImageView()->image().bitmap() == ui::Image::named(QString::fromLatin1(c.iconName)).bitmap());

    // The row is the sentence's height at the 14-point system font, wrapped at 320 - 40 = 280,
    // plus 100: a sentence measured 34 high gives a row of 134.
    const QSizeF sentence = Size::stringSizeWithFont(LocalizedString(QString::fromLatin1(c.textKey)), ui::Font::systemFont(14),
                                                     320 - 40, Size::LineBreakMode::ByWordWrapping);
    EXPECT_DOUBLE_EQ(rowHeight(0), sentence.height() + 100);
    // The sentence is drawn in the measured font and width, so it is never clipped.
    const QRectF frame = cell->dailySportDescribeLabel()->frame();
    // The label is as wide as the width the sentence was measured at.
    EXPECT_DOUBLE_EQ(frame.width(), 280);
    EXPECT_GE(frame.height(), cell->dailySportDescribeLabel()->sizeThatFits(QSizeF(280, 0)).height());
    EXPECT_LE(frame.bottom(), rowHeight(0));
}

INSTANTIATE_TEST_SUITE_P(Grades, DaySummaryTest, ::testing::ValuesIn(gradeCases),
                         [](const ::testing::TestParamInfo<GradeCase> &info) { return "case" + std::to_string(info.index); });

TEST_F(DayPageTest, SummaryRowWithShortOrEmptyTotalsShowsNoSentence)
{
    // With fewer than four values the cell shows no sentence and no icon, and the row is 100 high.
    for (const QVariantList &values : {QVariantList{}, QVariantList{5000}, QVariantList{5000, 10.0, 3.0}}) {
        QZVMainPageHeaderTableViewCell cell;
        cell.setValues(values);
        EXPECT_EQ(cell.dailySportDescribeLabel()->text(), QString());
        EXPECT_TRUE(cell.sportStateImageView()->image().isNull());
        EXPECT_DOUBLE_EQ(QZVMainPageTableView::summaryRowHeight(values, 320), 100);
    }
}

TEST_F(DayPageTest, SummaryRowRefillsWhenGivenTheSameValuesAgain)
{
    QZVMainPageHeaderTableViewCell cell;
    // Steps, distance, calorie and the new-record flag: 5000 against the 10000 target is
    // day_summary_3.
    const QVariantList values{qint64(5000), 3500.0, 150.0, false};
    cell.setValues(values);
    // The stale text shows whether a second setValues with unchanged values still refills the
    // label.
    cell.dailySportDescribeLabel()->setText(QStringLiteral("stale"));
    cell.setValues(values);
    EXPECT_EQ(cell.dailySportDescribeLabel()->text(), LocalizedString(QStringLiteral("day_summary_3")));
}

TEST_F(DayPageTest, SummaryIconsFollowTheLanguageOfTheTexts)
{
    // The new-record icon's name comes from the localised texts; in English it is the _en picture.
    EXPECT_EQ(LocalizedString(QStringLiteral("mainPageSportStatusAppraiseNewRecordIconName")),
              QStringLiteral("mainPage_sportStatusAppraiseIcon_newRecord_en"));
    for (const char *name : {"mainPage_sportStatusAppraiseIcon_newRecord_zh", "mainPage_sportStatusAppraiseIcon_half_zh",
                             "mainPage_summaryPicture_en", "mainPage_summaryPicture_zh"})
        EXPECT_FALSE(ui::Image::named(QString::fromLatin1(name)).isNull()) << name;
    QZVMainPageHeaderTableViewCell cell;
    // A newly made cell already shows the main page picture.
    EXPECT_FALSE(cell.mainPageImageView()->image().isNull());
}

// The day pages show past days as well: no grade's sentence speaks of today, in either
// language (no steps at all, and the target reached on a day that is not the best one).
TEST_F(DayPageTest, APastDaysSentenceDoesNotSpeakOfToday)
{
    const struct {
        const char *language;
        const char *today;
    } languages[] = {{"en", "today"}, {"zh-Hans", "今天"}};
    const struct {
        qint64 steps;
        const char *textKey;
    } grades[] = {{0, "day_summary_1"}, {10000, "day_summary_4"}};
    setStepTarget(10000);
    storeDayTotal(day(2016, 5, 1), 100000);
    for (const auto &language : languages) {
        SCOPED_TRACE(language.language);
        TestWorld::useLanguage(QString::fromLatin1(language.language));
        // Each grade uses its own past day, May 3 and then May 4, so a total stored for one does
        // not carry over to the next.
        int dayOfMonth = 3;
        for (const auto &grade : grades) {
            SCOPED_TRACE(grade.steps);
            const qint64 pastDay = day(2016, 5, dayOfMonth++);
            ASSERT_LT(pastDay, today());
            // For zero steps no total is stored at all.
            if (grade.steps > 0)
                storeDayTotal(pastDay, grade.steps, 100, 10);
            showPage(pastDay);
            auto *cell = cellAs<QZVMainPageHeaderTableViewCell>(0);
            ASSERT_NE(cell, nullptr);
            const QString sentence = cell->dailySportDescribeLabel()->text();
            EXPECT_EQ(sentence, LocalizedString(QString::fromLatin1(grade.textKey)));
            EXPECT_FALSE(sentence.contains(QString::fromUtf8(language.today), Qt::CaseInsensitive))
                << sentence.toStdString();
        }
    }
}
