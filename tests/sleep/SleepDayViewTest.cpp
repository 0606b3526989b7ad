/*
 * Exercises QZVMainSleepTableView, the day page. It has a header with total and deep durations, an
 * efficiency ring and day arrows, above a table with one card per night. The fixture puts a
 * 320×455 page into the window with a PagerProbe as delegate, which records row selections as
 * strings and arrow taps as booleans so whole sequences can be compared. Data comes in either
 * through setDateTimeStamp, which loads the stored nights of that day, or through
 * localDataInitialize with a prepared SleepDay. Text, fonts, frames and fit are then checked in
 * English and Simplified Chinese.
 */
#include "SleepTestSupport.h"

#include "platform/Localization.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/ShellFonts.h"
#include "shell/charts/BOCircleGaugeView.h"
#include "shell/charts/QZVBarChartView.h"
#include "shell/charts/QZVChartSelectionView.h"
#include "sleep/pattern/QZVMainSleepTableView.h"
#include "sleep/pattern/QZVMainSleepTableViewCell.h"
#include "sleep/pattern/QZVMainSleepTableViewDelegate.h"
#include "support/LabelFit.h"
#include "ui/UiTestSupport.h"

using SleepTestSupport::queried;
using SleepTestSupport::storeNight;

namespace {

class PagerProbe : public QZVMainSleepTableViewDelegate
{
public:
    void tableViewCellDidSelectRowAtIndexPath(const ui::IndexPath &indexPath, const QZVMainPageRecordedInfo &recordInfo,
                                              const QStringList &entries) override
    {
        // Kept as "row start entries", for example "1 <start> 5400l,19800d", so a single string
        // compares row, record and entries together.
        selections << QStringLiteral("%1 %2 %3").arg(indexPath.row).arg(recordInfo.timeStart).arg(entries.join(QLatin1Char(',')));
    }
    // true means the previous day was asked for and false the next.
    void headerViewArrowAction(bool previousDay) override { arrows << previousDay; }
    QStringList selections;
    QList<bool> arrows;
};

} // namespace

class SleepDayViewTest : public UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        page = new QZVMainSleepTableView(QRectF(0, 0, 320, 455));
        page->setDelegate(&probe);
        window->addSubview(page);
    }

    ui::View *header() { return page->tableView()->headerViewForSection(0); }
    QZVMainSleepTableViewCell *row(qint64 index)
    {
        // Null when the row's cell is not a QZVMainSleepTableViewCell.
        return qobject_cast<QZVMainSleepTableViewCell *>(page->tableView()->cellForRowAtIndexPath({0, index}));
    }
    // Midnight starting 9 May 2016, the day every test shows.
    qint64 day() { return qint64(localTime(2016, 5, 9)); }

    QZVMainSleepTableView *page = nullptr;
    PagerProbe probe;
};

TEST_F(SleepDayViewTest, AnEmptyDayShowsZerosAndNoRows)
{
    page->setDateTimeStamp(day());
    settle();
    // Zero hours and minutes are written without padding, with the localized hour and minute words
    // between them.
    const QString zero = "0" + LocalizedString(QStringLiteral("sleepHeaderHour")) + "0"
                         + LocalizedString(QStringLiteral("sleepHeaderMinute"));
    EXPECT_EQ(page->sleepTotalTimeLabel()->text(), zero);
    EXPECT_EQ(page->deepSleepDurationLabel()->text(), zero);
    EXPECT_EQ(page->sleepEfficiencyView()->valueText(), QStringLiteral("0%"));
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 0);
    ASSERT_NE(header(), nullptr);
    // The header spans the page width and is 154 points high even with no rows.
    EXPECT_EQ(header()->frame(), QRectF(0, 0, 320, 154));
}

TEST_F(SleepDayViewTest, TheRingShowsTheEfficiencyClampedToAWhole)
{
    const qint64 start = qint64(localTime(2016, 5, 9, 1));
    const struct {
        const char *name;
        QList<QZVMainPageRecordedInfo> records;
        QString ring;
    } cases[] = {
        {"empty day", {}, "0%"},
        {"half deep", {queried(start, 3600, QStringLiteral("10|50|"))}, "50%"},
        {"deep beyond the span", {queried(start, 600, QStringLiteral("10|10|"))}, "100%"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The page is fed a prepared day directly, so the cases need no stored nights.
        page->localDataInitialize(SleepDay::withRecords(day(), c.records));
        EXPECT_EQ(page->sleepEfficiencyView()->valueText(), c.ring);
    }
}

TEST_F(SleepDayViewTest, HeaderDurationsStyleTheirDigitsInBothLanguages)
{
    for (const char *language : {"en", "zh-Hans"}) {
        SCOPED_TRACE(language);
        TestWorld::useLanguage(QString::fromLatin1(language));
        const QString hourLabel = LocalizedString(QStringLiteral("sleepHeaderHour"));
        const QString minuteLabel = LocalizedString(QStringLiteral("sleepHeaderMinute"));
        // 13 h 5 min is 47100 s. It is chosen so the hours take two digits and the minutes one.
        const ui::AttributedString text = QZVMainSleepTableView::timeAttributedString(13 * 3600 + 5 * 60);
        ASSERT_EQ(text.string(), "13" + hourLabel + "5" + minuteLabel);
        const QFont fallback;
        const QFont digits = ShellFonts::numberFont(24);
        const QFont words = ShellFonts::textFont(18);
        // The layout is digits "13" at 0 and 1, then the hour word, then the single minute digit
        // at 2 plus the hour word's length; every other character is a word.
        const int minuteAt = int(2 + hourLabel.size());
        for (int i = 0; i < text.length(); ++i) {
            const bool isDigit = i < 2 || i == minuteAt;
            // Digits use the 24-point number font and words the 18-point text font, in both
            // languages.
            EXPECT_EQ(text.fontAt(i, fallback), isDigit ? digits : words) << "character " << i;
        }
    }
}

TEST_F(SleepDayViewTest, HeaderFiguresFitBesideTheRingInBothLanguages)
{
    const struct {
        const char *name;
        qint64 total, deep; // seconds
    } cases[] = {
        {"an empty night", 0, 0},
        {"a usual night", 8 * 3600 + 10 * 60, 3 * 3600 + 10 * 60},
        {"the longest day", 23 * 3600 + 59 * 60, 23 * 3600 + 59 * 60},
    };
    for (const char *language : {"en", "zh-Hans"}) {
        TestWorld::useLanguage(QString::fromLatin1(language));
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << language << ": " << c.name);
            // Only the date and the two durations are set, so the header is tested apart from
            // stored nights. The longest case, 23 h 59 min, gives the widest text.
            SleepDay figures;
            figures.dateTimeStamp = day();
            figures.timeTotalSecond = c.total;
            figures.timeDeepSecond = c.deep;
            page->localDataInitialize(figures);
            settle();
            const ui::Label *total = page->sleepTotalTimeLabel();
            const ui::Label *deep = page->deepSleepDurationLabel();
            EXPECT_EQ(total->text(), QZVMainSleepTableView::timeAttributedString(c.total).string());
            EXPECT_EQ(deep->text(), QZVMainSleepTableView::timeAttributedString(c.deep).string());
            // The LabelFit checks pass when they return an empty string. The crowding checks test
            // the header's row left to right: arrow, total, ring, deep, arrow.
            EXPECT_EQ(LabelFit::overflow(*total), QString());
            EXPECT_EQ(LabelFit::overflow(*deep), QString());
            EXPECT_EQ(LabelFit::crowding({total, page->sleepEfficiencyView(), deep}, 2), QString());
            EXPECT_EQ(LabelFit::crowding({page->leftArrowButton(), total}, 2), QString());
            EXPECT_EQ(LabelFit::crowding({deep, page->rightArrowButton()}, 2), QString());
            // If the label shrinks its text to fit, the digits must stay at 14 points or more.
            EXPECT_GE(ui::Font::pointSize(total->attributedText().fontAt(0, QFont())), 14) << "the digits stay readable";
        }
    }
}

TEST_F(SleepDayViewTest, RowFiguresFitTheCardInBothLanguages)
{
    // The longest night a day holds: 23 h 59 min, 23 h 30 min of it deep.
    storeNight(qint64(localTime(2016, 5, 9)), 23 * 60 + 59, QStringLiteral("20|").repeated(47) + QStringLiteral("40|"));
    for (const char *language : {"en", "zh-Hans"}) {
        SCOPED_TRACE(language);
        TestWorld::useLanguage(QString::fromLatin1(language));
        // A page made in the language, as the screen makes it.
        page->removeFromSuperview();
        // The old page leaves the window before deleteLater, so only the new page, built after the
        // language switch, is laid out.
        page->deleteLater();
        page = new QZVMainSleepTableView(QRectF(0, 0, 320, 455));
        window->addSubview(page);
        page->setDateTimeStamp(day());
        settle();
        ASSERT_NE(row(0), nullptr);
        row(0)->layoutIfNeeded();
        const QList<ui::Label *> &captions = row(0)->captionLabels();
        const QList<ui::Label *> &durations = row(0)->durationLabels();
        ASSERT_EQ(captions.size(), 3);
        ASSERT_EQ(durations.size(), 3);
        // The first duration is the total, written as 23 hours and 59 minutes in the current
        // language.
        EXPECT_EQ(durations.at(0)->text(), "23" + LocalizedString(QStringLiteral("sleepHour")) + "59"
                                               + LocalizedString(QStringLiteral("sleepMinute")));
        const QRectF card = LabelFit::windowFrame(*row(0));
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(durations.at(i)->text().toStdString());
            EXPECT_EQ(LabelFit::overflow(*captions.at(i)), QString());
            EXPECT_EQ(LabelFit::overflow(*durations.at(i)), QString());
            EXPECT_EQ(LabelFit::crowding({row(0)->barChartView(), captions.at(i), durations.at(i)}, 4), QString());
            // Each duration keeps at least 10 points from the card's right edge.
            EXPECT_LE(LabelFit::windowFrame(*durations.at(i)).right(), card.right() - 10);
        }
    }
}

TEST_F(SleepDayViewTest, EachHalfOfTheHeaderAsksForItsDay)
{
    page->setDateTimeStamp(day());
    settle();
    // The header splits into two 160-point halves, each as tall as the header.
    EXPECT_EQ(page->leftTapArea()->frame(), QRectF(0, 0, 160, 154));
    EXPECT_EQ(page->rightTapArea()->frame(), QRectF(160, 0, 160, 154));
    EXPECT_EQ(page->leftArrowButton()->frame().left(), 10);
    EXPECT_EQ(page->rightArrowButton()->frame().right(), 310);
    tapView(page->leftArrowButton());
    // A tap in the left half away from the arrow counts as the arrow. (100, 140) lies in the left
    // half and (300, 10) in the right, so the probe sees true, true, false, false.
    tap(QPointF(100, 140));
    tapView(page->rightArrowButton());
    tap(QPointF(300, 10));
    EXPECT_EQ(probe.arrows, (QList<bool>{true, true, false, false}));
}

TEST_F(SleepDayViewTest, RowsHangOnTheTimeLineAndTapsReachThePager)
{
    // The 13:00 night of the 9th is the day's own and so becomes row 0. The 23:30 night of the 8th
    // is carried over and becomes row 1.
    const qint64 first = storeNight(qint64(localTime(2016, 5, 9, 13)), 60, QStringLiteral("10|50|")).timeStart;
    const qint64 second = storeNight(qint64(localTime(2016, 5, 8, 23, 30)), 420,
                                     QStringLiteral("20160508|1|2330|2|0100|0|0630|"), 1).timeStart;
    page->setDateTimeStamp(day());
    settle();
    ASSERT_NE(row(0), nullptr);
    ASSERT_NE(row(1), nullptr);
    // Only the first row uses its own reuse identifier, and it shows the line image where the
    // later rows show the plain line view.
    EXPECT_EQ(row(0)->reuseIdentifier(), QStringLiteral("SleepPatternTableViewCellIdentifierFirstCell"));
    EXPECT_EQ(row(1)->reuseIdentifier(), QStringLiteral("SleepPatternTableViewCellIdentifier"));
    EXPECT_FALSE(row(0)->lineImageView()->hidden());
    EXPECT_TRUE(row(0)->lineView()->hidden());
    EXPECT_TRUE(row(1)->lineImageView()->hidden());
    EXPECT_FALSE(row(1)->lineView()->hidden());
    EXPECT_EQ(row(0)->frame().height(), 144);
    EXPECT_EQ(row(1)->titleSleepInterval()->text(), QStringLiteral("23:30-06:30"));
    const QString h = LocalizedString(QStringLiteral("sleepHour"));
    const QString m = LocalizedString(QStringLiteral("sleepMinute"));
    QStringList durations;
    for (ui::Label *label : row(1)->durationLabels())
        durations << label->text();
    // Durations read total, deep and light: 25200 s as 7 h 0 min, 19800 s as 5 h 30 min, and 5400
    // s as 1 h 30 min.
    EXPECT_EQ(durations, (QStringList{"7" + h + "0" + m, "5" + h + "30" + m, "1" + h + "30" + m}));

    tapView(row(1)->barChartView());
    tapView(row(0)->titleSleepInterval());
    // Tapping the chart or the title both select the row. Each selection carries the row's record
    // start and bar entries, in tap order.
    EXPECT_EQ(probe.selections, (QStringList{QStringLiteral("1 %1 5400l,19800d").arg(second),
                                             QStringLiteral("0 %1 1d,1.000000l").arg(first)}));
    EXPECT_EQ(row(1)->barChartView()->selectedViewVisible(), false) << "a bar is never selected in a row";
}

TEST_F(SleepDayViewTest, ARowComputesARecordOnceAndDrawsLightNightsFullHeight)
{
    auto *cell = new QZVMainSleepTableViewCell(QStringLiteral("SleepPatternTableViewCellIdentifier"));
    cell->setFrame(QRectF(0, 0, 320, 144));
    window->addSubview(cell);
    const QZVMainPageRecordedInfo record = queried(qint64(localTime(2016, 5, 9, 1)), 5400, QStringLiteral("40|40|40|"));
    // Entries are set before the record because the record's layout draws bars from them.
    cell->setBarChartViewArr({"3.000000l"});
    cell->setRecordInfo(record);
    cell->setRecordInfo(QZVMainPageRecordedInfo(record)); // an equal record: nothing to do
    // Setting an equal copy of the record does not lay the row out again, so the count stays 1.
    EXPECT_EQ(cell->recordLayoutCount(), 1);
    settle();
    ASSERT_EQ(cell->barChartView()->barViews().size(), 1);
    // A night of only light sleep; its single bar's height is taken as the reference.
    const double fullHeight = cell->barChartView()->barViews().first()->frame().height();

    cell->setBarChartViewArr({"1.000000l", "1d", "1.000000l"});
    QZVMainPageRecordedInfo other = record;
    other.feeling = QStringLiteral("40|10|40|");
    // A changed feeling text makes the record unequal, so the row is laid out a second time.
    cell->setRecordInfo(other);
    EXPECT_EQ(cell->recordLayoutCount(), 2);
    settle();
    const QList<ui::View *> bars = cell->barChartView()->barViews();
    ASSERT_EQ(bars.size(), 3);
    EXPECT_DOUBLE_EQ(bars[1]->frame().height(), fullHeight);
    // The deep bar gets the same height as the light-only night's bar, and the light bars beside
    // it are shorter.
    EXPECT_LT(bars[0]->frame().height(), fullHeight);
}
