/*
 * Tests the day page's table: the rows and row heights built from a day's stored records, how
 * repeated band segments are dropped, mood row heights, clock times across a summer-time change,
 * step counts read from the simulated health store, taps on record rows with the cloud-sync alert,
 * opening the page by name, and the cell maker. Each test stores its records through the
 * DayPageTest helpers before showPage, so the page finds them in the store when it is dated. The
 * health tests give the simulated store samples first; deliver() then lets the store answer and
 * runs the main queue before anything is checked.
 */
#include "DayPageTestSupport.h"

#include "mainpage/DayPageScreen.h"
#include "mainpage/QZVMainPageTableViewDelegate.h"
#include "mainpage/cells/MainPageCellMaker.h"
#include "mainpage/cells/QZVHealthStepCell.h"
#include "mainpage/cells/QZVMainPageFeelingTableViewCell.h"
#include "mainpage/cells/QZVMainPageSportTableViewCell.h"
#include "platform/Localization.h"
#include "platform/health/HealthStore.h"
#include "platform/health/SimulatedHealthStore.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "shell/screens/QZVGPSSportCellRecordReceiver.h"
#include "shell/screens/ScreenRegistry.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/health/HealthKitAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVRecordEnumerations.h"

#include <QSet>

#include <cmath>

namespace {

// Builds a bare sport record with only a start and a step count, which are the two fields the
// duplicate test varies.
QZVMainPageRecordedInfo segment(qint64 start, qint64 steps)
{
    QZVMainPageRecordedInfo r;
    r.infoType = QZVRecordTypeSport;
    r.timeStart = start;
    r.stepCount = steps;
    return r;
}

// The rows' records as "type hh:mm steps" texts.
QStringList rowRecords(const QList<QZVMainPageRecordedInfo> &records)
{
    QStringList rows;
    for (const QZVMainPageRecordedInfo &r : records) {
        const LocalDateTime start = *LocalCalendar::fields(r.timeStart);
        // Also prints the sport type, so an entry stored with storeSport(d, 8, 0, 3, 30) reads
        // "2/3 08:00 0" and a weight at noon reads "1/0 12:00 0".
        rows << QStringLiteral("%1/%2 %3:%4 %5").arg(r.infoType).arg(r.sportType).arg(start.hour, 2, 10, QLatin1Char('0'))
                    .arg(start.minute, 2, 10, QLatin1Char('0')).arg(r.stepCount);
    }
    return rows;
}

// Keeps every record handed to selectedCell, so a test can see which row reached the delegate and
// that other rows reached nothing.
class RecordingDelegate : public QZVMainPageTableViewDelegate
{
public:
    void selectedCell(const QZVMainPageRecordedInfo &record) override { selected << record; }
    QList<QZVMainPageRecordedInfo> selected;
};

// The step-count type that the health tests authorise and attach their samples to.
const HealthQuantityType stepType =
    HealthQuantityType::quantityTypeForIdentifier(QLatin1String(HealthQuantityType::stepCountIdentifier));

} // namespace

TEST_F(DayPageTest, DayWithoutRecordsHasTheSummaryRowAndTheHealthCard)
{
    showPage(day(2016, 5, 2));
    // Even an empty day has two rows: the summary row, then the health card.
    EXPECT_EQ(rowCount(), 2);
    EXPECT_NE(cellAs<QZVHealthStepCell>(1), nullptr);
    EXPECT_DOUBLE_EQ(rowHeight(1), 100 + 2) << "the card's 100-point row and the 2 points it hangs below it";
    // No health samples are given, so the card counts 0.
    EXPECT_EQ(cellAs<QZVHealthStepCell>(1)->stepCount(), 0u);
}

// User entries latest first, then the band's segments latest first, repeats dropped.
TEST_F(DayPageTest, RowsListEntriesThenDeduplicatedSegments)
{
    // The expected order is the mood at 18:00, the weight at 12:00 and the sport entry at 08:00,
    // then the 21:00 segment, then the two 08:00 segments.
    const qint64 d = today();
    storeSegment(d, 8, 0, 500);
    // Start and count both repeat, so one copy is dropped and 6 rows remain from 7 stored records.
    storeSegment(d, 8, 0, 500); // the same segment stored twice
    storeSegment(d, 8, 0, 650); // same start, another count
    storeSegment(d, 21, 0, 800); // later than every entry, still after them
    // Although it shares the segments' start, it is listed with the entries and is not merged with
    // them.
    storeSport(d, 8, 0, 3, 30);  // a user's entry at a segment's start
    storeWeight(d, 12, 0, QStringLiteral("66"));
    storeMood(d, 18, 0, QString(), QString());
    showPage(d);

    const QStringList rows = rowRecords(page->recordedInfos());
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.mid(0, 3), (QStringList{QStringLiteral("3/0 18:00 0"), QStringLiteral("1/0 12:00 0"), QStringLiteral("2/3 08:00 0")}));
    EXPECT_EQ(rows.at(3), QStringLiteral("2/0 21:00 800"));
    // The order of the two 08:00 segments is not fixed, so they are compared as a set.
    EXPECT_EQ(QSet<QString>(rows.begin() + 4, rows.end()), (QSet<QString>{QStringLiteral("2/0 08:00 500"), QStringLiteral("2/0 08:00 650")}));
    // The 6 records plus the summary row and the health card.
    EXPECT_EQ(rowCount(), 8);
    // Heights for rows 2 to 7: 55 for a mood with neither note nor photo, 95 for the weight, and
    // 75 for the sport entry and for each segment.
    const double heights[] = {55, 95, 75, 75, 75, 75};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(rowHeight(i + 2), heights[i]) << rows.at(i).toStdString();
}

// A segment counts as a repeat only when both its start and its step count match an earlier one;
// the first copy is kept and order is kept. For example 100/5, 200/7, 100/5, 100/5 leaves 5 and 7,
// and an empty list stays empty.
TEST_F(DayPageTest, DuplicateSegmentsAreDroppedInPlace)
{
    const struct {
        QList<QZVMainPageRecordedInfo> segments;
        QList<qint64> keptSteps;
    } cases[] = {
        {{segment(100, 5), segment(100, 5)}, {5}},
        {{segment(100, 5), segment(100, 6)}, {5, 6}},
        {{segment(100, 5), segment(200, 5)}, {5, 5}},
        {{segment(100, 5), segment(200, 7), segment(100, 5), segment(100, 5)}, {5, 7}},
        {{}, {}},
    };
    for (const auto &c : cases) {
        QList<QZVMainPageRecordedInfo> list = c.segments;
        QList<QZVMainPageRecordedInfo> &result = QZVMainPageTableView::deleteDuplicateRecordInfoInArray(list);
        // The result is a reference to the list that was passed in, edited in place.
        EXPECT_EQ(&result, &list);
        QList<qint64> steps;
        for (const QZVMainPageRecordedInfo &r : list)
            steps << r.stepCount;
        EXPECT_EQ(steps, c.keptSteps);
    }
}

TEST_F(DayPageTest, MoodRowHeights)
{
    const QString note = QStringLiteral("A quiet evening walk by the lake with friends, then tea and an early night.");
    // The measured note height less 5, truncated: a measured 38.6 gives 33.
    const double noteHeight = std::trunc(QZVMainPageFeelingTableViewCell::noteHeight(note, 320) - 5);
    const struct {
        QString note;
        QString url;
        // At width 320: photo only 280, neither 55, note only 15 + note + 40, and note with photo
        // 240 + note + 40.
        double height;
    } cases[] = {
        {QString(), QStringLiteral("assets-library://asset/asset.JPG?id=A&ext=JPG"), 280},
        {QString(), QString(), 55},
        {note, QString(), 15 + noteHeight + 40},
        {note, QStringLiteral("assets-library://asset/asset.JPG?id=A&ext=JPG"), 240 + noteHeight + 40},
    };
    // Guards the note cases, which mean something only if the note takes more than one line.
    EXPECT_GT(noteHeight, 20); // the note wraps to more than one line
    for (const auto &c : cases) {
        QZVMainPageRecordedInfo mood;
        mood.infoType = QZVRecordTypeFeeling;
        mood.feeling = c.note;
        mood.imgUrl = c.url;
        EXPECT_DOUBLE_EQ(QZVMainPageTableView::feelingRowHeight(mood, 320), c.height);
    }
}

// A record's clock times on the spring change day: an hour from 01:30 ends at 03:30.
TEST_F(DayPageTest, RecordTimesOnASummerTimeChangeDay)
{
    // A zone that moves its clocks forward on 2016-03-27, the day used below.
    setTimeZone("Europe/Berlin");
    const qint64 changeDay = day(2016, 3, 27);
    storeSport(changeDay, 1, 30, 1, 60);
    showPage(changeDay);
    // Row 2 is the first record row, after the summary row and the health card.
    auto *cell = cellAs<QZVMainPageSportTableViewCell>(2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->timeLabel()->text(), QStringLiteral("01:30 - 03:30"));
}

// Before each test, health data is marked available and step sharing is authorised, so the page
// asks the simulated store.
class DayPageHealthTest : public DayPageTest
{
protected:
    void SetUp() override
    {
        DayPageTest::SetUp();
        SimulatedHealthStore::shared().setHealthDataAvailable(true);
        SimulatedHealthStore::shared().setAuthorizationStatus(stepType, HealthAuthorizationStatus::SharingAuthorized);
    }
    static void addSteps(qint64 dayStart, double count)
    {
        // One 30-minute sample starting at 09:00 local time on the given day.
        const double start = double(LocalCalendar::clockTimeOnDay(dayStart, 9 * 3600));
        SimulatedHealthStore::shared().setSamples({{stepType, start, start + 1800, count}});
    }
    // Saves a step-statistics record whose statistics come from the health source, as a health
    // read that already happened would have.
    static void storeHealthTotal(qint64 dayStart, qint64 steps)
    {
        QZVMainPageRecordedInfo total;
        total.infoType = QZVRecordTypeStepStatistics;
        total.statistics = QZVRecordStatisticsSource;
        total.dataSource = QStringLiteral("AppleHealth");
        total.timeDate = dayStart;
        total.stepCount = steps;
        QZVDataCenter::defaultCenter()->stepStatisticsInfoSaveToDataBase(&total);
    }
    // Lets the health store answer and the answer reach the main queue.
    void deliver()
    {
        HealthKitAssistor::sharedAssistor()->healthStore()->waitForDeliveries();
        settle();
    }
    static qint64 storedHealthSteps(qint64 dayStart)
    {
        // The stored health total for the day; the tests expect 0 when none was saved.
        return QZVDataCenter::defaultCenter()->dailyHealthStepCountWithTimeStamp(double(dayStart));
    }
};

// With nothing stored, the count read from health is higher, so it is saved and shown in the page,
// in the card and as the first daily step value.
TEST_F(DayPageHealthTest, HigherCountIsSavedAndShown)
{
    addSteps(today(), 3000);
    showPage(today());
    deliver();
    EXPECT_EQ(storedHealthSteps(today()), 3000);
    EXPECT_EQ(page->stepCount(), 3000u);
    EXPECT_EQ(cellAs<QZVHealthStepCell>(1)->stepCount(), 3000u);
    EXPECT_EQ(page->dailyStepInfos().value(0).toLongLong(), 3000);
}

TEST_F(DayPageHealthTest, EqualCountDoesNotReload)
{
    storeHealthTotal(today(), 3000);
    addSteps(today(), 3000);
    showPage(today());
    auto *card = cellAs<QZVHealthStepCell>(1);
    // The label is overwritten so that any refill of the card would be visible.
    card->stepLabel()->setText(QStringLiteral("untouched"));
    deliver();
    EXPECT_EQ(card->stepLabel()->text(), QStringLiteral("untouched"));
    EXPECT_EQ(storedHealthSteps(today()), 3000);
}

// While cloud sync is locked, the health answer is neither saved nor shown. The lock is on the
// shared data center, so the test unlocks it before it ends.
TEST_F(DayPageHealthTest, DuringCloudSyncNothingIsSavedOrShown)
{
    addSteps(today(), 3000);
    QZVDataCenter::defaultCenter()->setCloudSynchronizeLocked(true);
    showPage(today());
    deliver();
    EXPECT_EQ(storedHealthSteps(today()), 0);
    EXPECT_EQ(page->stepCount(), 0u);
    QZVDataCenter::defaultCenter()->setCloudSynchronizeLocked(false);
}

TEST_F(DayPageHealthTest, AnswerForADayThePageLeftIsDropped)
{
    addSteps(today(), 3000);
    // The page is built by hand instead of with showPage, so no settle runs between the two
    // datings and the today answer arrives after the page has moved on.
    page = new QZVMainPageTableView(ui::Window::screenBounds());
    window->addSubview(page);
    page->setDateTimeStamp(today());
    page->setDateTimeStamp(day(2016, 5, 9)); // re-dated before the store answered
    deliver();
    EXPECT_EQ(storedHealthSteps(today()), 0);
    EXPECT_EQ(page->stepCount(), 0u);
}

// The day is 40 days back, beyond the thirty-day window the test name gives, and its samples are
// neither saved nor shown.
TEST_F(DayPageHealthTest, DayMoreThanThirtyDaysBackGetsNoAnswer)
{
    const qint64 longAgo = LocalCalendar::dayStartAddingDays(today(), -40);
    addSteps(longAgo, 5000);
    showPage(longAgo);
    deliver();
    EXPECT_EQ(storedHealthSteps(longAgo), 0);
    EXPECT_EQ(page->stepCount(), 0u);
}

TEST_F(DayPageTest, RecordRowTapReachesTheDelegate)
{
    const QZVMainPageRecordedInfo weight = storeWeight(today(), 12, 0, QStringLiteral("66"));
    showPage(today());
    RecordingDelegate delegate;
    page->setDelegate(&delegate);
    // Rows 0 and 1 are the summary row and the health card; tapping them must not reach the
    // delegate.
    for (qint64 row : {0, 1})
        tapView(cellAt(row));
    EXPECT_TRUE(delegate.selected.isEmpty());
    tapView(cellAt(2));
    ASSERT_EQ(delegate.selected.size(), 1);
    // The tapped row's record is matched to the stored one by its infoKey.
    EXPECT_EQ(delegate.selected.first().infoKey, weight.infoKey);
    EXPECT_TRUE(ui::AlertView::visibleAlertViews().isEmpty());
}

// While sync is locked, a tap on a record shows one alert with an ok button and calls no delegate.
// The alert is dismissed before unlocking.
TEST_F(DayPageTest, RecordRowTapDuringCloudSyncShowsTheAlertOnly)
{
    storeWeight(today(), 12, 0, QStringLiteral("66"));
    showPage(today());
    RecordingDelegate delegate;
    page->setDelegate(&delegate);
    QZVDataCenter::defaultCenter()->setCloudSynchronizeLocked(true);
    tapView(cellAt(2));
    settle();
    EXPECT_TRUE(delegate.selected.isEmpty());
    const QList<ui::AlertView *> alerts = ui::AlertView::visibleAlertViews();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first()->title(), LocalizedString(QStringLiteral("accessibility_prompt_title")));
    EXPECT_EQ(alerts.first()->message(), LocalizedString(QStringLiteral("ps_cloud_sync_wait")));
    EXPECT_EQ(alerts.first()->buttonTitleAtIndex(0), LocalizedString(QStringLiteral("ok")));
    alerts.first()->clickButtonAtIndex(0);
    QZVDataCenter::defaultCenter()->setCloudSynchronizeLocked(false);
}

// The day page opens by name on the day given, or today for no or an unreadable day.
TEST_F(DayPageTest, DayPageOpensByName)
{
    const struct {
        QString argument;
        qint64 day;
    } cases[] = {{QStringLiteral("2016-05-02"), day(2016, 5, 2)}, {QString(), today()}, {QStringLiteral("May"), today()}};
    for (const auto &c : cases) {
        std::unique_ptr<ui::ViewController> screen(ScreenRegistry::sharedRegistry()->create(QStringLiteral("day-page"), c.argument));
        auto *dayScreen = dynamic_cast<DayPageScreen *>(screen.get());
        ASSERT_NE(dayScreen, nullptr);
        // Asks for the view first, so that the screen has built its page before page() is checked.
        dayScreen->view();
        ASSERT_NE(dayScreen->page(), nullptr);
        EXPECT_EQ(dayScreen->page()->dateTimeStamp(), c.day);
    }
}

// Every row kind of the day page has its cell under its identifier; the GPS row comes
// through the GPS row's seam.
TEST_F(DayPageTest, CellMakerBuildsEveryRowKind)
{
    const struct {
        const char *identifier;
        bool receivesGpsRecords;
    } cases[] = {{"SportCell", false}, {"firstCell", false}, {"FeelingCell", false}, {"WeightCell", false},
                 {"QZVHealthStepCell", false}, {"GPSSportCell", true}};
    for (const auto &c : cases) {
        std::unique_ptr<ui::TableViewCell> cell(MainPageCellMaker::cellWithIdentifier(QString::fromLatin1(c.identifier)));
        ASSERT_NE(cell, nullptr) << c.identifier;
        EXPECT_EQ(cell->reuseIdentifier(), QString::fromLatin1(c.identifier));
        EXPECT_EQ(dynamic_cast<QZVGPSSportCellRecordReceiver *>(cell.get()) != nullptr, c.receivesGpsRecords) << c.identifier;
    }
    // An unknown identifier gives no cell.
    EXPECT_EQ(MainPageCellMaker::cellWithIdentifier(QStringLiteral("NoSuchCell")), nullptr);
}
