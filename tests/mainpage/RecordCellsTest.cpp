/*
 * Tests the text, styling and layout of the day page's record rows: sport and band segment lines,
 * the weight plot and label, the health step card, mood notes and the sport judgement row. Most
 * tests build a cell on its own, fill it from a QZVMainPageRecordedInfo made by record(), and read
 * the styled label back, using runsInColour to pick out the highlighted figures. A few tests store
 * records, show the whole page through DayPageTest and check row heights and the pixels actually
 * drawn.
 */
#include "DayPageTestSupport.h"

#include "mainpage/cells/QZVMainPageFeelingTableViewCell.h"
#include "mainpage/cells/QZVMainPageSportTableViewCell.h"
#include "mainpage/cells/QZVMainPageWeightTableViewCell.h"
#include "mainpage/cells/QZVMainSportJudgementCell.h"
#include "mainpage/cells/QZVHealthStepCell.h"
#include "platform/Localization.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/charts/QZVWeightLineChartView.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVRecordEnumerations.h"
#include "support/LogCapture.h"

#include <cmath>

namespace {

// The runs of a styled line drawn in a colour, in order.
QStringList runsInColour(const ui::AttributedString &line, qint64 colour)
{
    QStringList runs;
    // Resolves the ranges against a default font and black text, then keeps the text of each range
    // whose foreground equals the given hex colour, in order.
    for (const QTextLayout::FormatRange &range : line.formatRanges(QFont(), Qt::black)) {
        if (range.format.foreground().color() == Hex::colorWithHex(colour))
            runs << line.string().mid(range.start, range.length);
    }
    return runs;
}

// Builds a record of the given type on 10 May 2016 that starts at hour:minute. For example, (8,
// 30) gives a start 30600 seconds after that day's clock start.
QZVMainPageRecordedInfo record(qint64 type, int hour, int minute)
{
    QZVMainPageRecordedInfo r;
    r.infoType = type;
    r.timeDate = LocalCalendar::midnight(2016, 5, 10);
    r.timeStart = LocalCalendar::clockTimeOnDay(r.timeDate, hour * 3600 + minute * 60);
    return r;
}

} // namespace

TEST_F(DayPageTest, BandSegmentLineStylesItsThreeFigures)
{
    // From 987 the line shows 0.99km, and 45.9 shows as 45, cut down rather than rounded. The
    // 30-minute duration makes the time read 08:30 - 09:00.
    QZVMainPageRecordedInfo segment = record(QZVRecordTypeSport, 8, 30);
    segment.stepCount = 1234;
    segment.distance = 987;
    segment.calorie = 45.9;
    segment.timeDuration = 30;
    QZVMainPageSportTableViewCell cell;
    cell.setSportRecordedInfo(segment);

    const ui::AttributedString line = cell.sportLabel()->attributedText();
    EXPECT_EQ(line.string(),
              LocalizedString("steps_tv_1") + QStringLiteral("1234") + LocalizedString("step")
                  + QStringLiteral("  0.99km  45kCal"));
    EXPECT_EQ(runsInColour(line, 0x62AA43), (QStringList{QStringLiteral("1234"), QStringLiteral("0.99"), QStringLiteral("45")}));
    // Figures are drawn in numberFont 25 and units in textFont 13.
    EXPECT_EQ(line.fontAt(line.string().indexOf(QStringLiteral("1234")), QFont()), ShellFonts::numberFont(25));
    EXPECT_EQ(line.fontAt(line.string().indexOf(QStringLiteral("km")), QFont()), ShellFonts::textFont(13));
    EXPECT_EQ(cell.timeLabel()->text(), QStringLiteral("08:30 - 09:00"));
    EXPECT_FALSE(cell.sportTypeImageView()->image().isNull()); // "mainPage_sportIconRun"
}

TEST_F(DayPageTest, SportRecordLineStylesMinutesAndCalories)
{
    // With sportType 2 the line shows minutes and calories instead of steps. The start of 23:45
    // plus 30 minutes wraps past midnight to 00:15, and 240.8 shows as 240.
    QZVMainPageRecordedInfo sport = record(QZVRecordTypeSport, 23, 45);
    sport.sportType = 2;
    sport.timeDuration = 30;
    sport.calorie = 240.8;
    sport.stepCount = 30; // the minutes' figure is the first "30" of the line, not a step count
    QZVMainPageSportTableViewCell cell;
    cell.setSportRecordedInfo(sport);

    const ui::AttributedString line = cell.sportLabel()->attributedText();
    EXPECT_EQ(line.string(),
              LocalizedString("sports_tv_1") + QStringLiteral(" 30min  ") + LocalizedString("steps_tv_3")
                  + QStringLiteral(" 240kCal"));
    EXPECT_EQ(runsInColour(line, 0x62AA43), (QStringList{QStringLiteral("30"), QStringLiteral("240")}));
    EXPECT_EQ(cell.timeLabel()->text(), QStringLiteral("23:45 - 00:15"));
}

// An unknown sport type still gets its figures, but no icon.
TEST_F(DayPageTest, SportOfAnUnknownKindShowsFiguresWithoutIcon)
{
    QZVMainPageRecordedInfo sport = record(QZVRecordTypeSport, 9, 0);
    sport.sportType = 999;
    sport.timeDuration = 10;
    QZVMainPageSportTableViewCell cell;
    cell.setSportRecordedInfo(sport);
    EXPECT_TRUE(cell.sportTypeImageView()->image().isNull());
    EXPECT_TRUE(cell.sportLabel()->text().contains(QStringLiteral("10min")));
}

// Non-empty cases plot from the lowest weight minus 10 to the highest plus 10, with the interval
// set to half the span. For 68.5 to 72 that gives 58.5 to 82, and (82 - 58.5) / 2 = 11.75. An
// empty list gives -10 to 10, and the line is added only when there are points. The record's own
// 65.5 label does not change the range.
TEST_F(DayPageTest, WeightPlotRangeAndLine)
{
    const struct {
        QStringList weights;
        float min;
        float max;
        float interval;
        qsizetype points;
    } cases[] = {
        {{}, -10, 10, 10, 0},
        {{QStringLiteral("65.5")}, 55.5f, 75.5f, 10, 1},
        {{QStringLiteral("70"), QStringLiteral("68.5"), QStringLiteral("72")}, 58.5f, 82, 11.75f, 3},
        {{QStringLiteral("70"), QStringLiteral("heavy"), QStringLiteral("")}, 60, 80, 10, 1}, // unreadable texts are left out
    };
    for (const auto &c : cases) {
        QZVMainPageWeightTableViewCell cell;
        cell.setWeights(c.weights);
        QZVMainPageRecordedInfo weight = record(QZVRecordTypeWeight, 7, 5);
        weight.weight = QStringLiteral("65.5");
        cell.setWeightRecordedInfo(weight);
        EXPECT_FLOAT_EQ(cell.weightView()->min(), c.min);
        EXPECT_FLOAT_EQ(cell.weightView()->max(), c.max);
        EXPECT_FLOAT_EQ(cell.weightView()->interval(), c.interval);
        // The pointer interval is one eighth of the chart's width.
        EXPECT_FLOAT_EQ(cell.weightView()->pointerInterval(), float(cell.weightView()->frame().width() / 8));
        EXPECT_EQ(cell.plot().plottingValues.size(), c.points);
        EXPECT_EQ(cell.weightView()->plots().size(), c.points > 0 ? 1 : 0);
        EXPECT_EQ(cell.weightTimeLabel()->text(), QStringLiteral("07:05"));
        const ui::AttributedString line = cell.weightLabel()->attributedText();
        EXPECT_EQ(line.string(), LocalizedString("weight") + QStringLiteral(" 65.5 kg"));
        EXPECT_EQ(runsInColour(line, 0xF1378A), QStringList{QStringLiteral("65.5")});
    }
}

// A weight text that is no number shows as "--" in the label.
TEST_F(DayPageTest, WeightThatIsNoNumberShowsADash)
{
    QZVMainPageWeightTableViewCell cell;
    QZVMainPageRecordedInfo weight = record(QZVRecordTypeWeight, 7, 5);
    weight.weight = QStringLiteral("abc");
    cell.setWeightRecordedInfo(weight);
    EXPECT_EQ(cell.weightLabel()->text(), LocalizedString("weight") + QStringLiteral(" -- kg"));
}

TEST_F(DayPageTest, HealthCardStylesTheNumber)
{
    QZVHealthStepCell cell;
    // The reuse identifier equals the class's identifier, which is its class name.
    EXPECT_EQ(cell.reuseIdentifier(), QZVHealthStepCell::cellIdentifier());
    EXPECT_EQ(QZVHealthStepCell::cellIdentifier(), QStringLiteral("QZVHealthStepCell"));
    // Before any count is set, the card shows 0, and only that figure has the highlight colour.
    const ui::AttributedString zero = cell.stepLabel()->attributedText();
    EXPECT_EQ(zero.string(),
              LocalizedString("TotalStep") + QStringLiteral("  0  ") + LocalizedString("TotalStepCountUnit"));
    EXPECT_EQ(runsInColour(zero, 0x258FD9), QStringList{QStringLiteral("0")});
    cell.setStepCount(8848);
    EXPECT_EQ(runsInColour(cell.stepLabel()->attributedText(), 0x258FD9), QStringList{QStringLiteral("8848")});
    EXPECT_EQ(cell.sourceLabel()->text(), LocalizedString("HealthKitSource"));
}

// One step is counted in the singular on both step lines, any other count in the plural.
TEST_F(DayPageTest, StepLinesCountOneStepInTheSingular)
{
    // Switches to English so the lines can be compared with literal text: 1 takes "step", while 0
    // and 2 take "steps", on both the sport row and the health card.
    TestWorld::useLanguage(QStringLiteral("en"));
    const struct {
        qint64 steps;
        const char *walked;
        const char *health;
    } cases[] = {
        {0, "Walked 0 steps  0.00km  0kCal", "Health steps  0  steps"},
        {1, "Walked 1 step  0.00km  0kCal", "Health steps  1  step"},
        {2, "Walked 2 steps  0.00km  0kCal", "Health steps  2  steps"},
    };
    for (const auto &c : cases) {
        QZVMainPageRecordedInfo segment = record(QZVRecordTypeSport, 8, 30);
        segment.stepCount = c.steps;
        QZVMainPageSportTableViewCell sportCell;
        sportCell.setSportRecordedInfo(segment);
        EXPECT_EQ(sportCell.sportLabel()->text(), QLatin1String(c.walked));
        QZVHealthStepCell healthCell;
        healthCell.setStepCount(quint64(c.steps));
        EXPECT_EQ(healthCell.stepLabel()->attributedText().string(), QLatin1String(c.health));
    }
}

// The card hangs below the row's own height; its row leaves room for that, so the card's
// lower edge (the picture's blue rim) is on screen along its whole width, above the next row.
TEST_F(DayPageTest, HealthCardShowsItsLowerEdge)
{
    // The weight makes a third row sit directly below the card.
    storeWeight(today(), 9, 30, QStringLiteral("60.0")); // a row beneath the card
    showPage(today());
    ASSERT_EQ(rowCount(), 3);
    auto *cell = dynamic_cast<QZVHealthStepCell *>(page->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 1}));
    ASSERT_NE(cell, nullptr);
    ui::View *card = cell->bottomView();
    // The card is inset 10 and 15 points, 300 wide, and 13 points shorter than the row's
    // cellHeight, so it hangs below the row by the rest.
    EXPECT_EQ(card->frame(), QRectF(10, 15, 300, QZVHealthStepCell::cellHeight() - 13));
    const QRectF shownCard = card->convertRectToView(card->bounds(), nullptr);
    const QImage shown = shownOnScreen();
    const QColor rim = Hex::colorWithHex(0xBBDDF5);
    // Allows 24 levels per channel for smoothing where the edge is drawn.
    const auto isRim = [&rim](const QColor &pixel) {
        return std::abs(pixel.red() - rim.red()) <= 24 && std::abs(pixel.green() - rim.green()) <= 24 &&
               std::abs(pixel.blue() - rim.blue()) <= 24;
    };
    // This is the last pixel row inside the card's drawn bottom edge.
    const int edgeRow = qRound(shownCard.bottom()) - 1;
    int rimPixels = 0, columns = 0;
    // Inside the rounded corners.
    for (int x = qRound(shownCard.left()) + 8; x < qRound(shownCard.right()) - 8; ++x, ++columns)
        rimPixels += isRim(shown.pixelColor(x, edgeRow)) ? 1 : 0;
    EXPECT_EQ(rimPixels, columns) << "the card's lower edge at row " << edgeRow;
    // Three rows up at the centre is the card's inside, which must not be rim-coloured, so the rim
    // is a thin edge and not a fill.
    EXPECT_FALSE(isRim(shown.pixelColor(qRound(shownCard.center().x()), edgeRow - 3))) << "the card's white inside";
}

// The note is drawn in the font and width that the row's height is measured with.
TEST_F(DayPageTest, LongNotesFitTheirLabel)
{
    const QString words = QStringLiteral("Walked along the river after work and felt the evening wind, ");
    for (int repeat : {1, 3, 8}) {
        const QString note = words.repeated(repeat);
        // Stores notes of 1, 3 and 8 repetitions at 20:01, 20:03 and 20:08.
        storeMood(today(), 20, repeat, note, QString());
    }
    showPage(today());
    // The mood rows start at row 2.
    for (qint64 row = 2; row < rowCount(); ++row) {
        auto *cell = cellAs<QZVMainPageFeelingTableViewCell>(row);
        ASSERT_NE(cell, nullptr);
        ui::Label *label = cell->feelingLabel();
        const QRectF frame = label->frame();
        // Notes are 60 points narrower than the 320-point row.
        EXPECT_DOUBLE_EQ(frame.width(), 320 - 60);
        EXPECT_GE(frame.height(), label->sizeThatFits(QSizeF(frame.width(), 0)).height()) << row;
        EXPECT_LE(frame.bottom(), rowHeight(row)) << row;
        EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Left);
    }
}

TEST_F(DayPageTest, ShortNoteIsCentred)
{
    QZVMainPageFeelingTableViewCell cell;
    cell.setFrame(QRectF(0, 0, 320, 100));
    QZVMainPageRecordedInfo mood = record(QZVRecordTypeFeeling, 21, 0);
    mood.feeling = QStringLiteral("Good day");
    cell.setFeelingRecordedInfo(mood);
    cell.layoutIfNeeded();
    // A short note is centred; the long notes above are left-aligned.
    EXPECT_EQ(cell.feelingLabel()->textAlignment(), ui::TextAlignment::Center);
    EXPECT_EQ(cell.feelingTimeLabel()->text(), QStringLiteral("21:00"));
    // A mood with no picture hides its image view.
    EXPECT_TRUE(cell.feelingImageView()->hidden());
}

TEST_F(DayPageTest, JudgementCellLaysOutItsTimeline)
{
    QZVMainSportJudgementCell cell;
    // The row is laid out at its own cellHeight, which must be 116.
    cell.setFrame(QRectF(0, 0, 320, QZVMainSportJudgementCell::cellHeight()));
    cell.layoutIfNeeded();
    EXPECT_DOUBLE_EQ(QZVMainSportJudgementCell::cellHeight(), 116);
    EXPECT_DOUBLE_EQ(cell.mainView()->frame().bottom(), 116);
    EXPECT_DOUBLE_EQ(cell.mainView()->center().x(), 160);
    // The timeline image ends exactly where the main view begins.
    EXPECT_DOUBLE_EQ(cell.timelineImageView()->frame().bottom(), cell.mainView()->frame().top());
    EXPECT_DOUBLE_EQ(cell.timeLabel()->frame().top(), 8);
    // The sun icon's top offset is the spacing unit. The same gap must lie between the icon and
    // the judgement label, and between the label's bottom and 82.
    const double gap = cell.sunIcon()->frame().top();
    EXPECT_NEAR(cell.judgementLabel()->frame().top() - cell.sunIcon()->frame().bottom(), gap, 1e-9);
    EXPECT_NEAR(82 - cell.judgementLabel()->frame().bottom(), gap, 1e-9);
}
