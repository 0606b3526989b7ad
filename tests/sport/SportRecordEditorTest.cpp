/*
 * Tests the sport record editor, which adds, changes or deletes one sport record in the store.
 * Helpers open the editor with or without a stored record, drive its rows and tap the bar button.
 * The rows are driven through the chooser's delegate call, the duration pad and the date panel.
 * The bar button reads ok for a new or changed record and delete for an untouched stored one.
 * Tests check what the screen shows, what the store holds afterwards and with which status flag,
 * what the main page is told, and when the screen leaves.
 */
#include "shell/RecordEditorWorld.h"

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerColumn.h"
#include "platform/ui/PickerView.h"
#include "shell/controls/BOBottomPopupView.h"
#include "shell/controls/QZVDatePickerView.h"
#include "shell/notice/BONoticeBar.h"
#include "sport/choose/QZVSportChooseViewController.h"
#include "sport/record/QZVSportViewController.h"
#include "sport/record/QZVTimeTypePad.h"
#include "store/sport/QZVSportTypeInfo.h"
#include "support/LabelFit.h"

#include <algorithm>

namespace {

using Row = QZVSportViewController::Row;

// From the calorie expectations below, run gives 9 calories per minute, walk 4 and swimming 10's
// kind 11.
constexpr qint64 sportRecordEditorRun = 1;
constexpr qint64 sportRecordEditorWalk = 9; // the catalogue's first kind
constexpr qint64 swimming = 10;

class SportRecordEditorTest : public RecordEditorWorld
{
protected:
    QZVSportViewController *openSport(const QZVMainPageRecordedInfo *record = nullptr)
    {
        // A null record opens the editor on a new record.
        screen = open<QZVSportViewController>(ShellScreens::Slot::SportEditor, record);
        return screen;
    }
    QString detail(Row row) const { return screen->detailLabel(row)->text(); }
    void tapRow(Row row)
    {
        tapView(screen->row(row));
        // The 0.4 s lets whatever the row opens finish appearing before the caller uses it.
        advance(0.4);
    }
    void chooseSport(qint64 type)
    {
        // Calls the chooser's delegate method directly, so no chooser screen is pushed.
        screen->sportChooseViewControllerSportDidChoose({QZVSportTypeInfo::sportTypeInfoWithSportType(type)});
    }
    // Opens the pad, turns the wheels that are given (-1: leave it) and taps its "ok".
    void chooseDuration(qint64 hours, qint64 minutes)
    {
        tapRow(Row::DurationRow);
        QZVTimeTypePad *pad = screen->timeTypePad();
        if (hours >= 0)
            pad->pickerViewDidSelectRow(pad->durationPickerView(), hours, 0);
        if (minutes >= 0)
            pad->pickerViewDidSelectRow(pad->durationPickerView(), minutes, 1);
        // ok is tapped even when no wheel turned, which is how tests confirm the pad without a
        // change.
        tapView(pad->okButton());
        advance(0.4);
    }
    // Picks a moment on the date panel opened by the day or start-time row.
    void chooseMoment(Row row, qint64 moment)
    {
        tapRow(row);
        QZVDatePickerView *panel = screen->datePickerView();
        panel->datePicker()->setDate(QDateTime::fromSecsSinceEpoch(moment));
        // datePickerValueChanged is called after setDate so the panel takes the new moment before
        // ok.
        panel->datePickerValueChanged();
        tapView(panel->okButton());
        advance(0.4);
    }
    void tapBarButton()
    {
        tapView(screen->saveButton());
        settle();
    }
    static QZVMainPageRecordedInfo storedSport(qint64 day, qint64 status, qint64 type = sportRecordEditorRun,
                                               qint64 minutes = 40)
    {
        // Calories are always stored at run's 9 per minute, whatever type is passed: the default
        // 40 minutes stores 360.
        QZVMainPageRecordedInfo record = storedRecord(QZVRecordTypeSport, day, status);
        record.sportType = type;
        record.timeDuration = minutes;
        record.calorie = double(minutes * 9);
        store(record);
        return record;
    }
    static std::optional<QZVMainPageRecordedInfo> storedSportWithKey(const QString &key)
    {
        return storedWithKey(key, QZVRecordTypeSport);
    }

    QZVSportViewController *screen = nullptr;
};

TEST_F(SportRecordEditorTest, NewRecordSavedUntouchedIsARunOfOneMinuteAtMidnightToday)
{
    openSport();
    EXPECT_EQ(screen->titleText(), text("add_sport"));
    EXPECT_EQ(screen->saveButton()->title(), text("ok"));
    const QStringList shown = {detail(Row::SportRow), detail(Row::DayRow), detail(Row::StartTimeRow),
                               detail(Row::DurationRow), detail(Row::CalorieRow)};
    // An untouched new record shows run, today, 00:00, 00:01 and 9 calories, which is one minute
    // at run's 9 per minute.
    EXPECT_EQ(shown, QStringList({text("sport_run"), text("today"), QStringLiteral("00:00"), QStringLiteral("00:01"),
                                  QStringLiteral("9")}));
    // The calorie row is the fifth 40-point row, at y 160.
    EXPECT_EQ(screen->row(Row::CalorieRow)->frame(), QRectF(0, 160, screen->view()->bounds().width(), 40));

    // The key is read before saving so the stored record can be found afterwards.
    const QString key = screen->mainPageRecordedInfo().infoKey;
    tapBarButton();
    EXPECT_EQ(hudText(), text("save_completed"));
    EXPECT_FALSE(hudShowsCross());
    EXPECT_EQ(mainPage()->selectedDateBeginningTimeStamp(), today());
    EXPECT_TRUE(mainPage()->isReloadData());
    const auto stored = storedSportWithKey(key);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->sportType, sportRecordEditorRun);
    EXPECT_EQ(stored->timeDuration, 1);
    EXPECT_EQ(stored->calorie, 9.0);
    EXPECT_EQ(stored->timeDate, today());
    EXPECT_EQ(stored->timeStart, today());
    EXPECT_EQ(stored->infoStatusFlag, QZVRecordStatusFlagAdded);
    // The screen is still on top at 0.6 s and gone by 0.7 s.
    advance(0.6);
    EXPECT_EQ(topScreen(), screen) << "the pop waits for the HUD's follow-up";
    advance(0.1);
    EXPECT_NE(topScreen(), screen);
    EXPECT_EQ(mainPageDayText(), BOTimeStampAssistor::getDateStringWithTimeStamp(double(today())));
}

TEST_F(SportRecordEditorTest, CaloriesAreMinutesTimesTheKindsFactorAfterEveryChange)
{
    openSport();
    chooseSport(sportRecordEditorWalk);
    // 30 minutes of walk at 4 per minute gives 120. Switching to swimming recomputes at 11 per
    // minute, giving 330. 2:59 is 179 minutes, giving 179 × 11.
    chooseDuration(0, 30);
    EXPECT_EQ(detail(Row::DurationRow), QStringLiteral("00:30"));
    EXPECT_EQ(detail(Row::CalorieRow), QStringLiteral("120"));
    chooseSport(swimming);
    EXPECT_EQ(detail(Row::SportRow), QZVSportTypeInfo::sportTypeInfoWithSportType(swimming)->sportName());
    EXPECT_EQ(detail(Row::CalorieRow), QStringLiteral("330"));
    chooseDuration(2, 59);
    EXPECT_EQ(screen->mainPageRecordedInfo().calorie, 179.0 * 11);
}

TEST_F(SportRecordEditorTest, TheBarButtonStoresByFlagAndTitle)
{
    struct Case {
        const char *name;
        qint64 flag;
        bool change;
        std::optional<qint64> storedFlag; // none: gone from the store
        const char *hud;
    };
    // Untouched records are deleted: a never-synced one leaves the store, while a synced or
    // updated one stays, flagged deleted. Changed records are saved: never-synced keeps Added, and
    // synced or updated ends as Updated.
    const Case cases[] = {
        {"never synced, delete", QZVRecordStatusFlagAdded, false, std::nullopt, "delete_completed"},
        {"synced, delete", QZVRecordStatusFlagSynced, false, QZVRecordStatusFlagDeleted, "delete_completed"},
        {"updated, delete", QZVRecordStatusFlagUpdated, false, QZVRecordStatusFlagDeleted, "delete_completed"},
        {"never synced, changed", QZVRecordStatusFlagAdded, true, QZVRecordStatusFlagAdded, "modify_completed"},
        {"synced, changed", QZVRecordStatusFlagSynced, true, QZVRecordStatusFlagUpdated, "modify_completed"},
        {"updated, changed", QZVRecordStatusFlagUpdated, true, QZVRecordStatusFlagUpdated, "modify_completed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a 40-minute run stored two days back with the case's flag.
        const QZVMainPageRecordedInfo record = storedSport(daysFromToday(-2), c.flag);
        openSport(&record);
        EXPECT_EQ(screen->titleText(), text("edit_sport"));
        EXPECT_EQ(screen->saveButton()->title(), text("delete"));
        if (c.change)
            chooseDuration(1, 5);
        EXPECT_EQ(screen->saveButton()->title(), text(c.change ? "ok" : "delete"));
        tapBarButton();
        EXPECT_EQ(hudText(), text(c.hud));
        EXPECT_FALSE(hudShowsCross());
        const auto stored = storedSportWithKey(record.infoKey);
        ASSERT_EQ(stored.has_value(), c.storedFlag.has_value());
        if (stored) {
            EXPECT_EQ(stored->infoStatusFlag, *c.storedFlag);
            // A change sets 1:05, which is 65 minutes, with calories at 9 per minute.
            EXPECT_EQ(stored->timeDuration, c.change ? 65 : 40);
            EXPECT_EQ(stored->calorie, c.change ? 65.0 * 9 : 40.0 * 9);
        }
        advance(1);
        EXPECT_NE(topScreen(), screen);
    }
}

TEST_F(SportRecordEditorTest, AZeroDurationIsRefusedWhateverTheTitle)
{
    const QZVMainPageRecordedInfo record = storedSport(daysFromToday(-1), QZVRecordStatusFlagAdded);
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "opened" : "new");
        openSport(opened ? &record : nullptr);
        // Cleared so the check below shows that a refused save does not ask the main page to
        // reload.
        mainPage()->setIsReloadData(false);
        const QString key = screen->mainPageRecordedInfo().infoKey;
        chooseDuration(0, 0);
        if (opened) // reading "delete" needs an unchanged record: a zero duration from the cloud
            screen->saveButton()->setTitle(text("delete"));
        tapBarButton();
        EXPECT_EQ(BONoticeBar::defaultBar()->noticeText(), text("duration_can't_be_0"));
        EXPECT_EQ(hudText(), QString());
        EXPECT_FALSE(mainPage()->isReloadData());
        advance(1);
        EXPECT_EQ(topScreen(), screen);
        const auto stored = storedSportWithKey(key);
        // A new record never reaches the store; the opened one keeps its 40 minutes.
        EXPECT_EQ(stored.has_value(), opened);
        if (stored) {
            EXPECT_EQ(stored->timeDuration, 40);
        }
        screen->popBackEventWillHappen();
        advance(1);
    }
}

TEST_F(SportRecordEditorTest, OnlyARealChangeTurnsDeleteIntoOk)
{
    const QZVMainPageRecordedInfo record = storedSport(daysFromToday(-3), QZVRecordStatusFlagSynced);
    openSport(&record);
    // Choosing the record's own kind, confirming the pad unturned and closing the day panel are
    // none of them a change.
    chooseSport(sportRecordEditorRun);
    EXPECT_EQ(screen->saveButton()->title(), text("delete")) << "the same kind again";
    chooseDuration(-1, -1);
    EXPECT_EQ(screen->saveButton()->title(), text("delete")) << "the pad confirmed unturned";
    tapRow(Row::DayRow);
    screen->popupView()->bottomPopupViewHide(false);
    EXPECT_EQ(screen->saveButton()->title(), text("delete")) << "the panel closed without a choice";

    const qint64 newDay = daysFromToday(-1);
    // Picks 15:00 yesterday on the day row. Only the day is taken, and the stored start time keeps
    // its 09:30.
    chooseMoment(Row::DayRow, newDay + 15 * 3600);
    EXPECT_EQ(screen->saveButton()->title(), text("ok"));
    EXPECT_EQ(detail(Row::DayRow), BOTimeStampAssistor::getDateStringWithTimeStamp(double(newDay)));
    tapBarButton();
    // Saving moves the main page to the record's new day.
    EXPECT_EQ(mainPage()->selectedDateBeginningTimeStamp(), newDay);
    const auto stored = storedSportWithKey(record.infoKey);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->timeDate, newDay);
    EXPECT_EQ(BOTimeStampAssistor::getHourStringWithTimeStamp(double(stored->timeStart)), QStringLiteral("09:30"))
        << "the record keeps its time of day";
    EXPECT_EQ(stored->infoStatusFlag, QZVRecordStatusFlagUpdated);
}

TEST_F(SportRecordEditorTest, TheDatePanelStartsAtTheFirstAppearanceNotAtTheRecord)
{
    // Moves the clock on by 3 h 17 min before the screen first appears; the time of day at that
    // moment is what the start-time panel starts at.
    advance(3 * 3600 + 17 * 60);
    const QString firstAppearance = BOTimeStampAssistor::getHourStringWithTimeStamp(BOTimeStampAssistor::getCurrentTime());
    const QZVMainPageRecordedInfo record = storedSport(daysFromToday(-4), QZVRecordStatusFlagAdded);
    openSport(&record);
    EXPECT_EQ(detail(Row::StartTimeRow), QStringLiteral("09:30"));
    tapRow(Row::StartTimeRow);
    // Confirming the panel unturned sets the start time to the panel's starting moment rather than
    // the record's 09:30. The 600 s that follow show that later time does not move it.
    tapView(screen->datePickerView()->okButton());
    advance(0.4);
    advance(600);
    EXPECT_EQ(detail(Row::StartTimeRow), firstAppearance);
    EXPECT_EQ(detail(Row::DayRow), BOTimeStampAssistor::getDateStringWithTimeStamp(double(daysFromToday(-4))))
        << "a start time does not move the day";
    EXPECT_EQ(screen->saveButton()->title(), text("ok"));

    openSport();
    // A minute past today's midnight still reads as a date, not as the word a new record shows for
    // today.
    chooseMoment(Row::DayRow, today() + 60);
    EXPECT_EQ(detail(Row::DayRow), BOTimeStampAssistor::getDateStringWithTimeStamp(double(today())))
        << "a picked day reads as a date, even today";
}

TEST_F(SportRecordEditorTest, AChangedRecordKeepsItsStartTimeOfDayInBerlin)
{
    setTimeZone("Europe/Berlin");
    struct Case {
        const char *name;
        int month, day;
    };
    const Case cases[] = {{"plain day", 3, 20}, {"summer time begins", 3, 27}, {"summer time ends", 10, 30}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case stores 09:30 local on its day and opens the copy read back from the store. It
        // changes only the duration and expects the stored start still to read 09:30.
        const qint64 dayStart = qint64(localTime(2015, c.month, c.day));
        QZVMainPageRecordedInfo record = storedRecord(QZVRecordTypeSport, dayStart, QZVRecordStatusFlagAdded);
        record.sportType = sportRecordEditorRun;
        record.timeDuration = 40;
        record.timeStart = qint64(localTime(2015, c.month, c.day, 9, 30));
        store(record);
        const auto readBack = storedSportWithKey(record.infoKey);
        ASSERT_TRUE(readBack);
        openSport(&*readBack);
        EXPECT_EQ(detail(Row::StartTimeRow), QStringLiteral("09:30"));
        chooseDuration(0, 45);
        tapBarButton();
        const auto stored = storedSportWithKey(record.infoKey);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->timeDuration, 45);
        EXPECT_EQ(BOTimeStampAssistor::getHourStringWithTimeStamp(double(stored->timeStart)), QStringLiteral("09:30"));
        advance(1);
    }
}

TEST_F(SportRecordEditorTest, BackAfterChangesStoresNothingAndTellsTheMainPageNothing)
{
    const QZVMainPageRecordedInfo record = storedSport(daysFromToday(-2), QZVRecordStatusFlagAdded);
    openSport(&record);
    mainPage()->setIsReloadData(false);
    mainPage()->setSelectedDateBeginningTimeStamp(today());
    chooseSport(sportRecordEditorWalk);
    chooseDuration(2, 0);
    // Leaving by back after changing kind and duration stores nothing. The main page's reload flag
    // and day are left as set above.
    screen->popBackEventWillHappen();
    advance(1);
    EXPECT_NE(topScreen(), screen);
    EXPECT_FALSE(mainPage()->isReloadData());
    EXPECT_EQ(mainPage()->selectedDateBeginningTimeStamp(), today());
    const auto stored = storedSportWithKey(record.infoKey);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->sportType, sportRecordEditorRun);
    EXPECT_EQ(stored->timeDuration, 40);
}

TEST_F(SportRecordEditorTest, AWriteTheStoreRefusesShowsTheFailureAndKeepsTheScreen)
{
    struct Case {
        const char *name;
        bool opened;
        bool change;
    };
    // Each case makes the store refuse the write. For a new record, another record is first stored
    // under the editor's key. For an opened one, the record is deleted from the store after the
    // screen opens.
    const Case cases[] = {{"new record, key already stored", false, false},
                          {"delete of a record gone from the store", true, false},
                          {"change of a record gone from the store", true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QZVMainPageRecordedInfo record = storedSport(daysFromToday(-1), QZVRecordStatusFlagAdded);
        openSport(c.opened ? &record : nullptr);
        if (c.opened) {
            QZVDataCenter::defaultCenter()->recordedInfoDelete(&record);
        } else {
            QZVMainPageRecordedInfo sameKey = record;
            sameKey.infoKey = screen->mainPageRecordedInfo().infoKey;
            store(sameKey);
        }
        if (c.change)
            chooseDuration(0, 50);
        tapBarButton();
        EXPECT_EQ(hudText(), text("save_fail"));
        EXPECT_TRUE(hudShowsCross());
        EXPECT_TRUE(mainPage()->isReloadData()) << "the day already handed over stays handed";
        advance(2);
        // The screen stays after the failure HUD, so each case pops it itself.
        EXPECT_EQ(topScreen(), screen);
        screen->popBackEventWillHappen();
        advance(1);
    }
}

TEST_F(SportRecordEditorTest, OpenedRecordsShowTheirValuesAndSurviveWhatThePadAndCatalogueLack)
{
    // Type 999 is a kind the catalogue lacks. 200 minutes exceeds the pad, whose hours wheel stops
    // at 2.
    QZVMainPageRecordedInfo record = storedSport(daysFromToday(-5), QZVRecordStatusFlagSynced, 999, 200);
    record.calorie = 321;
    // Stored calories are set to 321 so the shown value is seen to come from the record, not from
    // minutes times a factor.
    ASSERT_TRUE(QZVDataCenter::defaultCenter()->recordedInfoModified(&record));
    openSport(&record);
    EXPECT_EQ(detail(Row::SportRow), QString()) << "a kind the catalogue lacks";
    EXPECT_EQ(detail(Row::DayRow), BOTimeStampAssistor::getDateStringWithTimeStamp(double(daysFromToday(-5))));
    EXPECT_EQ(detail(Row::DurationRow), QStringLiteral("03:20"));
    EXPECT_EQ(detail(Row::CalorieRow), QStringLiteral("321"));

    tapRow(Row::DurationRow);
    ui::PickerView *wheels = screen->timeTypePad()->durationPickerView();
    // 200 minutes is past the pad's range, so the wheels sit at 2 and 59, their largest rows.
    EXPECT_EQ(wheels->selectedRowInComponent(0), 2);
    EXPECT_EQ(wheels->selectedRowInComponent(1), 59);
    screen->popupView()->bottomPopupViewHide(false);
    EXPECT_EQ(screen->mainPageRecordedInfo().timeDuration, 200) << "kept until the pad's ok";
    EXPECT_EQ(screen->saveButton()->title(), text("delete"));

    chooseSport(sportRecordEditorWalk);
    // Walk at 4 per minute on the kept 200 minutes gives 800.
    EXPECT_EQ(detail(Row::CalorieRow), QStringLiteral("800"));
    EXPECT_EQ(screen->saveButton()->title(), text("ok"));
}

// "h" and "min" read as the units of the figures on the selected row, whichever rows are selected.
TEST_F(SportRecordEditorTest, TheDurationUnitsStandOnTheSelectedRow)
{
    // The wheels then select rows 1 and 25 for 85 minutes, 0 and 1 for 1 minute, and 2 and 59 for
    // 179 minutes.
    for (const qint64 minutes : {85, 1, 179}) {
        SCOPED_TRACE(minutes);
        const QZVMainPageRecordedInfo record =
            storedSport(daysFromToday(-1), QZVRecordStatusFlagSynced, swimming, minutes);
        openSport(&record);
        tapRow(Row::DurationRow);
        QZVTimeTypePad *pad = screen->timeTypePad();
        ASSERT_TRUE(pad->isVisible());
        QList<ui::PickerColumn *> wheels = pad->durationPickerView()->findChildren<ui::PickerColumn *>();
        ASSERT_EQ(wheels.size(), 2);
        // Sorting by left edge puts the hours wheel first, pairing index 0 with the hour label.
        std::sort(wheels.begin(), wheels.end(),
                  [](ui::PickerColumn *a, ui::PickerColumn *b) { return a->frame().left() < b->frame().left(); });
        const ui::Label *units[] = {pad->hourLabel(), pad->minuteLabel()};
        const qint64 selected[] = {minutes / 60, minutes % 60};
        for (int wheel = 0; wheel < 2; ++wheel) {
            SCOPED_TRACE(wheel);
            ui::PickerColumn *column = wheels.at(wheel);
            ASSERT_EQ(column->rowAtCentre(), selected[wheel]);
            // The selected row's rectangle in window coordinates, found as row index times row
            // height inside the column: row 25 starts 25 row heights down.
            const QRectF selectedRow = column->convertRectToView(
                QRectF(0, double(selected[wheel]) * column->rowHeight(), column->bounds().width(), column->rowHeight()),
                nullptr);
            const QRectF unit = LabelFit::windowFrame(*units[wheel]);
            // The unit's centre must be within half a point of the row's, and its frame must lie
            // inside the row.
            EXPECT_NEAR(unit.center().y(), selectedRow.center().y(), 0.5)
                << "unit " << units[wheel]->text().toStdString();
            EXPECT_TRUE(selectedRow.top() <= unit.top() && unit.bottom() <= selectedRow.bottom());
        }
        screen->popupView()->bottomPopupViewHide(false);
        screen->popBackEventWillHappen();
        advance(1);
    }
}

TEST_F(SportRecordEditorTest, TheSportRowOpensTheChooserOnTheCurrentKindAndTakesItsChoice)
{
    openSport();
    tapRow(Row::SportRow);
    auto *chooser = dynamic_cast<QZVSportChooseViewController *>(topScreen());
    ASSERT_TRUE(chooser);
    EXPECT_FALSE(chooser->isToChooseFavoriteSport());
    ASSERT_EQ(chooser->selectedSports().size(), 1);
    EXPECT_EQ(chooser->selectedSports().constFirst()->type(), sportRecordEditorRun);
    // Row 0 is walk, the catalogue's first kind. Single mode reports the choice at once and
    // leaves.
    chooser->tableViewDidSelectRowAtIndexPath(chooser->tableView(), ui::IndexPath{0, 0});
    advance(0.5);
    EXPECT_EQ(topScreen(), screen);
    EXPECT_EQ(screen->mainPageRecordedInfo().sportType, sportRecordEditorWalk);
    // One minute of walk at 4 per minute gives 4.
    EXPECT_EQ(detail(Row::CalorieRow), QStringLiteral("4"));
}

} // namespace
