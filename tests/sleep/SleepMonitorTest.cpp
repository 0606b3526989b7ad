/*
 * Tests QZVSleepMonitorViewController, the screen for one night. Checked are its figures (total,
 * deep and light durations, start, end and date), its detail grid, the bar chart's touch read-out,
 * the time picker, the share card and opening by name. Each test stores a night with storeNight
 * and reads it back through QZVDataCenter as the sleep pages do, then pushes a monitor onto a
 * navigation controller with the English strings. open advances three simulated seconds so the
 * bars have stood up before touches are sent with press, moveTo and release at bar centres.
 */
#include "ui/UiTestSupport.h"

#include "SleepTestSupport.h"

#include "platform/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "shell/base/BaseNavigationController.h"
#include "platform/ui/Button.h"
#include "shell/charts/QZVBarChartView.h"
#include "shell/charts/QZVChartSelectionView.h"
#include "shell/controls/BOBottomPopupView.h"
#include "shell/controls/QZVDatePickerView.h"
#include "shell/categories/ViewGeometry.h"
#include "shell/screens/ScreenRegistry.h"
#include "sleep/monitor/QZVSleepMonitorViewController.h"
#include "sleep/monitor/QZVSleepShareViewController.h"
#include "sleep/pattern/SleepNightParser.h"
#include "store/helpers/LocalCalendar.h"

#include <QPointer>

namespace {

// "7h5min" in the English table.
QString duration(qint64 hours, qint64 minutes)
{
    // Hours and minutes are not padded. Callers split seconds with /3600 and /60 % 60, so 2700 s
    // gives 0 h 45 min.
    return QString::number(hours) + LocalizedString("sleepHour") + QString::number(minutes)
        + LocalizedString("sleepMinute");
}

} // namespace

class SleepMonitorTest : public UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        TestWorld::useLanguage(QStringLiteral("en"));
        // A plain root screen, so the monitor is pushed above it and can be popped again.
        navigation = new BaseNavigationController(new ui::ViewController);
        window->setRootViewController(navigation);
        settle();
    }

    // A night stored as the band protocols store it, read back as the sleep pages read it.
    static QZVMainPageRecordedInfo storedNight(int day, int hour, int minute, qint64 minutes, const QString &feeling,
                                               qint64 sportType)
    {
        const QZVMainPageRecordedInfo written =
            SleepTestSupport::storeNight(qint64(localTime(2016, 5, day, hour, minute)), minutes, feeling, sportType);
        // Every night stored for that day's midnight is searched for the written key, so tests see
        // the fields as the store returns them.
        for (const QZVMainPageRecordedInfo &night :
             QZVDataCenter::defaultCenter()->sleepPatternRecordInfosWithTimeStamp(double(LocalCalendar::midnight(2016, 5, day))))
            if (night.infoKey == written.infoKey)
                return night;
        // When the night is missing the test is marked failed but goes on with the written record.
        ADD_FAILURE() << "the night is not stored";
        return written;
    }

    // The monitor of a night with the entries the sleep page gives it, shown and its bars standing.
    QZVSleepMonitorViewController *open(const QZVMainPageRecordedInfo *record, const QStringList &entries)
    {
        monitor = new QZVSleepMonitorViewController;
        // The record may be null; the entries are set on their own, so bars can be drawn without a
        // record.
        monitor->setRecordInfo(record);
        monitor->setBarChartViewArr(entries);
        navigation->pushViewController(monitor, false);
        settle();
        // Three seconds let the chart's rise finish. The second settle lays out the standing bars.
        advance(3);
        settle();
        return monitor;
    }

    QZVSleepMonitorViewController *open(const QZVMainPageRecordedInfo &record)
    {
        // Entries come from SleepNightParser exactly as the sleep page derives them for a row.
        return open(&record, SleepNightParser::barChartViewInfoWithRecord(record));
    }

    QPointF barCentre(qint64 index) const
    {
        ui::View *bar = monitor->barChartView()->barViews().at(index);
        const QRectF frame = bar->frame();
        // The visible part: bars reach below the chart's footer.
        const QPointF inChart(frame.center().x(), frame.top() + 5);
        return monitor->barChartView()->convertPointToView(inChart, nullptr);
    }

    // What the header shows while a finger rests on a bar: the kind word and the span, or
    // nothing when the read-out is hidden.
    QString readOut() const
    {
        // A hidden kind label means no read-out. Otherwise the time label and the line image must
        // be showing as well.
        if (monitor->headerSleepDeepLabel()->hidden())
            return QString();
        EXPECT_FALSE(monitor->headerTimeLabel()->hidden());
        EXPECT_FALSE(monitor->lineImageView()->hidden());
        return monitor->headerSleepDeepLabel()->text() + ' ' + monitor->headerTimeLabel()->text();
    }

    BaseNavigationController *navigation = nullptr;
    // A QPointer becomes null once the screen is destroyed, rather than dangling.
    QPointer<QZVSleepMonitorViewController> monitor;
};

TEST_F(SleepMonitorTest, FiguresOfEachKindOfNight)
{
    const struct {
        const char *what;
        int day, hour, minute;
        qint64 minutes;
        const char *feeling;
        qint64 sportType;
        qint64 total, deep, light;
        const char *date;
    } cases[] = {
        {"slots 20 and 40 over 45 minutes", 6, 23, 0, 45, "20|40|", 0, 2700, 1800, 900, "5.6"},
        {"slots with a fractional last run, past midnight", 6, 22, 0, 133, "20|20|40|40|40|", 0, 7980, 3600, 4380, "5.7"},
        {"a segment across midnight", 6, 23, 30, 420, "20160506|1|2330|2|0100|0|0630|", 1, 25200, 19800, 5400, "5.7"},
        {"awake, static and an unknown state count in no total", 6, 23, 0, 420,
         "20160506|1|2300|0|2330|3|2340|9|2350|2|0000|0|0600|", 1, 23400, 21600, 1800, "5.7"},
        {"ten minutes either side of midnight", 6, 23, 50, 20, "20160506|2|2350|0|0010|", 1, 1200, 1200, 0, "5.7"},
        {"a segment text without a whole segment", 7, 1, 0, 300, "20160507|1|0100|", 1, 0, 0, 0, "5.7"},
        {"an empty slot text", 7, 1, 0, 300, "", 0, 0, 0, 0, "5.7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QZVMainPageRecordedInfo night =
            storedNight(c.day, c.hour, c.minute, c.minutes, QString::fromLatin1(c.feeling), c.sportType);
        open(night);
        EXPECT_EQ(monitor->timeSleepTotalSecond(), c.total);
        EXPECT_EQ(monitor->timeSleepTotalText(), duration(c.total / 3600, c.total / 60 % 60));
        EXPECT_EQ(monitor->timeSleepDeepText(), duration(c.deep / 3600, c.deep / 60 % 60));
        EXPECT_EQ(monitor->timeSleepShallowText(), duration(c.light / 3600, c.light / 60 % 60));
        EXPECT_EQ(monitor->dateString(), c.date);
        const QString start = QString::asprintf("%02d:%02d", c.hour, c.minute);
        // The end wraps at 24 h, so 22:00 plus 133 minutes gives 00:13.
        const qint64 endMinutes = (c.hour * 60 + c.minute + c.minutes) % (24 * 60);
        const QString end = QString::asprintf("%02lld:%02lld", endMinutes / 60, endMinutes % 60);
        EXPECT_EQ(monitor->timeSleepStart(), start);
        EXPECT_EQ(monitor->timeSleepEnd(), end);

        // What the screen shows: the grid's values and the chart's footer.
        QStringList values;
        for (ui::Label *label : monitor->detailValueLabels())
            values << label->text();
        EXPECT_EQ(values, (QStringList{monitor->timeSleepTotalText(), monitor->timeSleepDeepText(),
                                       monitor->timeSleepShallowText(), start, end, QString()}));
        EXPECT_EQ(monitor->footerTimeLabels().at(0)->text(), start);
        EXPECT_EQ(monitor->footerTimeLabels().at(1)->text(), end);
        // One bar per entry.
        EXPECT_EQ(monitor->barChartView()->barViews().size(), monitor->barChartViewArr().size());
        // Each case is popped so the next one pushes onto the bare root.
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(SleepMonitorTest, WithoutARecordTheLabelsStayEmptyAndTheBarsAreDrawn)
{
    // Without a record the labels stay empty, while the two entries still give two bars.
    open(nullptr, {"2d", "1.5l"});
    EXPECT_FALSE(monitor->RecordInfo().has_value());
    EXPECT_EQ(monitor->labelStartSleep()->text(), QString());
    EXPECT_EQ(monitor->labelWeekUp()->text(), QString());
    EXPECT_EQ(monitor->detailValueLabels().first()->text(), QString());
    EXPECT_EQ(monitor->barChartView()->barViews().size(), 2);

    // The same record again changes nothing.
    const QZVMainPageRecordedInfo night = storedNight(6, 23, 0, 45, "20|40|", 0);
    auto *other = new QZVSleepMonitorViewController;
    other->setRecordInfo(&night);
    const qint64 total = other->timeSleepTotalSecond();
    // Setting its own stored record again, and then null, leaves both the record and the computed
    // total unchanged.
    other->setRecordInfo(&*other->RecordInfo());
    other->setRecordInfo(nullptr);
    EXPECT_EQ(other->timeSleepTotalSecond(), total);
    EXPECT_EQ(other->RecordInfo()->infoKey, night.infoKey);
    delete other;
}

TEST_F(SleepMonitorTest, TheDateIsTheCalendarDayTheNightEndsOnAcrossSummerTimeChanges)
{
    setTimeZone("Europe/Berlin");
    const struct {
        const char *what;
        int month, day, hour, minute;
        qint64 seconds;
        const char *date;
    } cases[] = {
        // The 25-hour day: a day's length after its midnight is still that day.
        {"autumn: ends 23:30 on its own day", 10, 30, 22, 0, 5400, "10.30"},
        // The 23-hour day: a day's length after its midnight is already the next day.
        {"spring: ends 00:30 on the next day", 3, 27, 23, 0, 5400, "3.28"},
        {"an ordinary night past midnight", 5, 6, 23, 0, 7 * 3600, "5.7"},
        {"an ordinary evening nap", 5, 6, 19, 0, 3600, "5.6"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QZVMainPageRecordedInfo night = SleepTestSupport::queried(qint64(localTime(2016, c.month, c.day, c.hour, c.minute)),
                                                                 c.seconds, QStringLiteral("20|"), 0);
        // timeDate is set to the start day's midnight, so the date depends on where start plus
        // duration lands in the calendar.
        night.timeDate = LocalCalendar::midnight(2016, c.month, c.day);
        // A screen that is never shown still gives its date right after setRecordInfo.
        QZVSleepMonitorViewController screen;
        screen.setRecordInfo(&night);
        EXPECT_EQ(screen.dateString(), c.date);
    }
}

TEST_F(SleepMonitorTest, TouchingABarShowsItsKindAndSpan)
{
    const struct {
        const char *what;
        const char *feeling;
        qint64 sportType;
        int hour, minute;
        qint64 minutes;
        // An empty string marks a bar that shows no read-out.
        QStringList readOuts; // per bar
    } cases[] = {
        {"slot night, fractional last run", "20|20|40|40|40|", 0, 22, 0, 133,
         {"Deep sleep 22:00-23:00", "Light sleep 23:00-00:13"}},
        {"segment night with awake, static and a dropped unknown segment",
         "20160506|1|2300|0|2330|3|2340|9|2350|2|0000|0|0600|", 1, 23, 0, 420,
         {"Light sleep 23:00-23:30", "", "", "Deep sleep 00:00-06:00"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        open(storedNight(6, c.hour, c.minute, c.minutes, QString::fromLatin1(c.feeling), c.sportType));
        ASSERT_EQ(monitor->barChartViewArr().size(), c.readOuts.size());
        // Taken before the first press, so every read-out can be checked against the same right
        // edge.
        const double rightEdge = ViewGeometry::right(monitor->headerSleepDeepLabel());
        for (qsizetype index = 0; index < c.readOuts.size(); ++index) {
            press(barCentre(index));
            EXPECT_EQ(readOut(), c.readOuts.at(index)) << index;
            // The index follows the finger even on bars that show nothing.
            EXPECT_EQ(monitor->selectedIndex(), index);
            if (!c.readOuts.at(index).isEmpty()) {
                EXPECT_DOUBLE_EQ(ViewGeometry::right(monitor->headerSleepDeepLabel()), rightEdge) << "kept right-aligned";
            }
            release(barCentre(index));
            EXPECT_EQ(readOut(), QString()) << "the finger lifted";
        }
        // Moving the finger across the bars follows it.
        press(barCentre(0));
        // Sliding to the last bar without lifting replaces the read-out with that bar's.
        moveTo(barCentre(c.readOuts.size() - 1));
        EXPECT_EQ(readOut(), c.readOuts.last());
        release(barCentre(c.readOuts.size() - 1));
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(SleepMonitorTest, ScrollingClearsTheSelection)
{
    open(storedNight(6, 22, 0, 133, "20|20|40|40|40|", 0));
    press(barCentre(0));
    ASSERT_FALSE(readOut().isEmpty());
    ASSERT_GT(monitor->barChartView()->selectedView()->alpha(), 0);
    // Scrolling by 20 points while the finger rests clears both the read-out and the highlight.
    monitor->scrollView()->setContentOffset(QPointF(0, 20));
    settle();
    EXPECT_EQ(readOut(), QString());
    EXPECT_EQ(monitor->barChartView()->selectedView()->alpha(), 0) << "no highlight left";
    release(barCentre(0));
}

TEST_F(SleepMonitorTest, BarsKeepTheNightsColoursAndHeights)
{
    QZVMainPageRecordedInfo night = storedNight(6, 23, 0, 420, "20160506|1|2300|0|2330|3|2340|2|0000|0|0600|", 1);
    open(night);
    const QList<ui::View *> bars = monitor->barChartView()->barViews();
    ASSERT_EQ(bars.size(), 4);
    // One colour per bar, in segment order from 23:00 to 06:00.
    const QColor colours[] = {QColor(0x22D6FA), QColor(0xFF6200), QColor(0x675E8C), QColor(0x00A9FF)};
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(bars.at(index)->backgroundColor(), colours[index]) << index;
    const double deep = bars.at(3)->frame().height() - QZVBarChartView::hiddenBarDepth;
    // Heights are compared above the hidden depth the bars reach below the footer; the first bar
    // stands about three quarters as high as the deep bar.
    EXPECT_NEAR(bars.at(0)->frame().height() - QZVBarChartView::hiddenBarDepth, deep * 3 / 4, 0.5);
    // Widths in proportion to the segments, without gaps.
    EXPECT_NEAR(bars.at(1)->frame().width() / bars.at(0)->frame().width(), 600.0 / 1800.0, 0.01);
    EXPECT_NEAR(bars.at(1)->frame().left(), bars.at(0)->frame().right(), 0.01);
    press(barCentre(3));
    QZVChartSelectionView *highlight = monitor->barChartView()->selectedView();
    ASSERT_NE(highlight, nullptr);
    EXPECT_GT(highlight->alpha(), 0);
    EXPECT_EQ(highlight->bgColor(), QColor(Qt::yellow)) << "the selection is yellow";
    // The highlight covers exactly the touched bar.
    EXPECT_EQ(highlight->frame(), bars.at(3)->frame());
    release(barCentre(3));
}

TEST_F(SleepMonitorTest, TheChartStandsUpEachTimeTheScreenAppears)
{
    monitor = new QZVSleepMonitorViewController;
    const QZVMainPageRecordedInfo night = storedNight(6, 23, 30, 420, "20160506|1|2330|2|0100|0|0630|", 1);
    monitor->setRecordInfo(&night);
    monitor->setBarChartViewArr(SleepNightParser::barChartViewInfoWithRecord(night));
    navigation->pushViewController(monitor, false);
    // Before appearing the chart is collapsed and hidden, so each appearance starts the rise from
    // the bottom.
    monitor->viewWillAppear(false);
    EXPECT_EQ(monitor->barChartView()->state(), QZVChartViewStateCollapsed);
    EXPECT_TRUE(monitor->barChartView()->hidden());
    monitor->viewDidAppear(false);
    EXPECT_FALSE(monitor->barChartView()->hidden());
    advance(3);
    settle();
    // After three seconds the chart is expanded and every bar's top lies above the 30-point
    // footer.
    EXPECT_EQ(monitor->barChartView()->state(), QZVChartViewStateExpanded);
    const QRectF chart = monitor->barChartView()->bounds();
    for (ui::View *bar : monitor->barChartView()->barViews())
        EXPECT_LT(bar->frame().top(), chart.height() - 30) << "standing above the footer";
}

TEST_F(SleepMonitorTest, DetailGridOnNarrowAndWideScreens)
{
    for (const double width : {320.0, 375.0}) {
        SCOPED_TRACE(width);
        ui::Window::setScreenSize(QSizeF(width, width == 320 ? 568 : 667));
        // The window is rebuilt after the screen size changes so its frame takes the new width.
        window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
        navigation = new BaseNavigationController(new ui::ViewController);
        window->setRootViewController(navigation);
        settle();
        open(storedNight(6, 23, 30, 420, "20160506|1|2330|2|0100|0|0630|", 1));
        // Each column is a third of the width rounded down: 106 at 320, with centres 53, 159 and
        // 265, and 125 at 375.
        const double column = std::floor(width / 3);
        for (int index = 0; index < 6; ++index) {
            ui::Label *title = monitor->detailTitleLabels().at(index);
            ui::Label *value = monitor->detailValueLabels().at(index);
            EXPECT_DOUBLE_EQ(title->frame().center().x(), (index % 3 + 0.5) * column) << index;
            // The rows start 30 points down and lie 71 apart. Each value sits 11 points below its
            // title.
            EXPECT_DOUBLE_EQ(title->frame().top(), index / 3 * 71 + 30) << index;
            EXPECT_DOUBLE_EQ(value->frame().top(), title->frame().bottom() + 11) << index;
            EXPECT_DOUBLE_EQ(value->frame().center().x(), title->frame().center().x()) << index;
        }
        EXPECT_EQ(monitor->detailTitleLabels().at(3)->text(), LocalizedString("time_start_sleep"));
        // The base height is the 308-point chart plus 250 for the grid.
        EXPECT_EQ(monitor->baseViewBaseHeight(), 308 + 250);
        EXPECT_EQ(monitor->barChartView()->frame(), QRectF(0, 0, width, 308));
    }
    // The default size is restored so later tests start at 320×568.
    ui::Window::setScreenSize(QSizeF(320, 568));
}

TEST_F(SleepMonitorTest, TheTimePickerChangesOneLabelOnly)
{
    open(storedNight(6, 23, 30, 420, "20160506|1|2330|2|0100|0|0630|", 1));
    EXPECT_TRUE(monitor->popupView()->hidden());
    const struct {
        qint64 tag;
        int hour, minute;
        const char *start, *wake;
    } cases[] = {{100, 22, 45, "22:45", "06:30"}, {7, 7, 5, "22:45", "07:05"}};
    for (const auto &c : cases) {
        // The first tag changes only the start label and the second only the wake label, so the
        // start keeps 22:45 in the second case.
        monitor->customizeButtonAction(c.tag);
        advance(0.5);
        EXPECT_FALSE(monitor->popupView()->hidden());
        EXPECT_EQ(monitor->popupView()->currentVisibleCustomView(), monitor->datePickerView());
        // The picked date is on the 7th, but only its time of day shows in the label.
        monitor->selectedDate(QDateTime::fromSecsSinceEpoch(qint64(localTime(2016, 5, 7, c.hour, c.minute))));
        advance(0.5);
        EXPECT_TRUE(monitor->popupView()->hidden());
        EXPECT_EQ(monitor->labelStartSleep()->text(), c.start);
        EXPECT_EQ(monitor->labelWeekUp()->text(), c.wake);
    }
    // The picker changes labels only; the night's figures stay as stored.
    EXPECT_EQ(monitor->timeSleepStart(), "23:30") << "the figures stay";
    EXPECT_EQ(monitor->timeSleepEnd(), "06:30");
}

TEST_F(SleepMonitorTest, TheShareButtonOpensTheCardWithTheMonitorsFigures)
{
    open(storedNight(6, 23, 30, 420, "20160506|1|2330|2|0100|0|0630|", 1));
    tapView(monitor->shareButton());
    advance(1);
    settle();
    // The share card is pushed on the same navigation controller.
    auto *card = dynamic_cast<QZVSleepShareViewController *>(navigation->topViewController());
    ASSERT_NE(card, nullptr);
    const SleepNightFigures &given = card->figures();
    EXPECT_EQ(given.timeSleepTotalSecond, 25200);
    EXPECT_EQ(given.timeSleepTotalText, monitor->timeSleepTotalText());
    EXPECT_EQ(given.timeSleepDeepText, monitor->timeSleepDeepText());
    EXPECT_EQ(given.timeSleepShallowText, monitor->timeSleepShallowText());
    EXPECT_EQ(given.timeSleepStart, "23:30");
    EXPECT_EQ(given.timeSleepEnd, "06:30");
    EXPECT_EQ(given.dateString, "5.7");
    // The card's sentences are built from the monitor's own texts.
    EXPECT_EQ(card->sleepLabel()->text(), QStringLiteral("Deep sleep %1, Light sleep %2")
                                              .arg(monitor->timeSleepDeepText(), monitor->timeSleepShallowText()));
    EXPECT_EQ(card->timeLabel()->text(), QStringLiteral("Asleep 23:30, Awake 06:30"));
}

TEST_F(SleepMonitorTest, OpenedByNameWithAStoredNightsKey)
{
    const QZVMainPageRecordedInfo night = storedNight(6, 23, 30, 420, "20160506|1|2330|2|0100|0|0630|", 1);
    std::unique_ptr<ui::ViewController> opened(ScreenRegistry::sharedRegistry()->create("sleep-monitor", night.infoKey));
    auto *byName = dynamic_cast<QZVSleepMonitorViewController *>(opened.get());
    ASSERT_NE(byName, nullptr);
    ASSERT_TRUE(byName->RecordInfo().has_value());
    // Opening by key gives the stored night with its own start, its 25200 s duration and the
    // entries derived from its segments.
    EXPECT_EQ(byName->RecordInfo()->timeStart, night.timeStart) << "the start on the night's own day";
    EXPECT_EQ(byName->RecordInfo()->timeDuration, 25200);
    EXPECT_EQ(byName->barChartViewArr(), (QStringList{"5400l", "19800d"}));

    std::unique_ptr<ui::ViewController> card(ScreenRegistry::sharedRegistry()->create("sleep-share", night.infoKey));
    auto *share = dynamic_cast<QZVSleepShareViewController *>(card.get());
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->timeSleepTotalSecond(), 25200);
    EXPECT_EQ(share->dateString(), "5.7");

    // A key that matches no stored night still gives a monitor, with no record.
    std::unique_ptr<ui::ViewController> unknown(ScreenRegistry::sharedRegistry()->create("sleep-monitor", "0000000000000001"));
    auto *empty = dynamic_cast<QZVSleepMonitorViewController *>(unknown.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->RecordInfo().has_value());
}
