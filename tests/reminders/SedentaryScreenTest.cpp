/*
 * Drives the sedentary-reminder edit screen inside a real window and navigation stack and checks
 * how it loads stored records, edits them with its pickers, guards the switch, refuses saves and
 * sends saved settings to a linked simulated band. Each stored record sits in the UserDefaults
 * dictionary under remindAlertMarkKey, keyed by band UUID, as a list of interval seconds, start
 * and end seconds of the day, and an on flag. The fixture helpers pair a band, seed that
 * dictionary, push the screen and then tap it. Most tap helpers also advance the clock past the
 * panel animation. Table-driven tests clear the window's root between cases so that each case
 * opens a fresh screen.
 */
#include "AlarmScreensWorld.h"

#include "band/QZVBLEDeviceInfo.h"
#include "band/QZVBLEDeviceInfoAssistor.h"
#include "peers/SimulatedOrskBand.h"
#include "peers/SimulatedVeltoBand.h"
#include "platform/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "reminders/sedentary/QZVRemindAlertRecord.h"
#include "reminders/sedentary/QZVRemindTimeEditController.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Row numbers as the screen's cellAt, nameLabel and valueLabel take them: the title row first,
// then the three editable rows.
enum Row { TitleRow = 0, IntervalRow = 1, StartRow = 2, EndRow = 3 };

// Expected label colours: names and values of enabled rows, and the shared grey of rows shown
// while the switch is off.
const QColor darkName(0x32, 0x32, 0x32);
const QColor darkValue(0x1D, 0x01, 0x01);
const QColor greyText(0xAD, 0xAC, 0xAC);

class SedentaryScreenTest : public AlarmScreensWorld
{
protected:
    // A paired band that is not on the radio: the screen edits its record, saving finds no
    // link.
    void pairOfflineBand(const QString &uuid = QStringLiteral("OFFLINE-BAND"))
    {
        // Replaces the current device info so the screen reads and writes the record stored under
        // this UUID; no simulated band answers for it.
        auto record = std::make_shared<QZVBLEDeviceInfo>();
        record->setDeviceName(QStringLiteral("Velto 1"));
        record->setDeviceUUID(uuid);
        QZVBLEDeviceInfoAssistor::sharedAssistor()->setCurrentDeviceInfo(record);
    }
    static QString currentUUID() { return QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo()->deviceUUID(); }
    static void storeRecord(const QVariant &record, const QString &uuid)
    {
        // Read-modify-write of the whole dictionary, so records of other UUIDs survive a store.
        QVariantMap reminders = UserDefaults::standard().dictionaryForKey(QZVRemindAlertRecord::remindAlertMarkKey);
        reminders.insert(uuid, record);
        UserDefaults::standard().setObject(reminders, QZVRemindAlertRecord::remindAlertMarkKey);
    }
    static QVariantMap storedReminders()
    {
        return UserDefaults::standard().dictionaryForKey(QZVRemindAlertRecord::remindAlertMarkKey);
    }

    // The screen pushed over a plain root, so it has a back button.
    QZVRemindTimeEditController *openScreen()
    {
        // A fresh navigation stack with a plain root each time; replacing the root drops the
        // previous screen, so `screen` must be refreshed by every call.
        navigation = new BaseNavigationController(new BaseViewController);
        window->setRootViewController(navigation);
        settle();
        screen = new QZVRemindTimeEditController;
        navigation->pushViewController(screen, false);
        settle();
        return screen;
    }
    // True while the edit screen is the top view controller; used to tell whether leaving or
    // saving popped it.
    bool screenOnTop() const { return topScreen() == static_cast<ui::ViewController *>(screen); }
    QString value(int row) const { return screen->valueLabel(row)->text(); }
    void tapRow(int row)
    {
        tapView(screen->cellAt(row));
        settle();
        // Waiting a little past the panel animation leaves the picker panel fully slid in before
        // the test reads its frame or wheels.
        advance(QZVRemindTimeEditController::promptAnimationDuration + 0.1);
    }
    void tapOk()
    {
        tapView(screen->completeButton());
        // The clock is advanced before settling so the hide animation finishes and the panel is
        // hidden when the helper returns.
        advance(QZVRemindTimeEditController::promptAnimationDuration + 0.1);
        settle();
    }
    QDateTime today(int hour, int minute) const
    {
        // Builds a time on the screen's own day: its beginning timestamp plus seconds of day, e.g.
        // today(19, 0) adds 68400.
        return QDateTime::fromSecsSinceEpoch(
            LocalCalendar::clockTimeOnDay(screen->todayBeginningTimeStamp(), hour * 3600 + minute * 60));
    }
    // Picks the time on the open date picker and applies it.
    void pickTime(ui::DatePicker *picker, int hour, int minute)
    {
        // Setting the date only moves the wheel; nothing reaches the rows until "ok" is tapped.
        picker->setDate(today(hour, minute));
        tapOk();
    }
    void pickInterval(int row)
    {
        // The wheel row is the interval index: rows 0 to 3 show "30 min" to "120 min" in the
        // picker tests below.
        screen->intervalPicker()->selectRow(row, 0, false);
        tapOk();
    }
    static ui::AlertView *alert()
    {
        const QList<ui::AlertView *> alerts = ui::AlertView::visibleAlertViews();
        // The last visible alert is the one taken as answerable; null when none is shown, which
        // tests use to prove no question was asked.
        return alerts.isEmpty() ? nullptr : alerts.last();
    }
    void answer(bool ok)
    {
        ui::AlertView *shown = alert();
        ASSERT_NE(shown, nullptr);
        // "ok" maps to the first non-cancel button and anything else to cancel; the half-second
        // advance lets the alert dismissal finish.
        shown->clickButtonAtIndex(ok ? shown->firstOtherButtonIndex() : shown->cancelButtonIndex());
        advance(0.5);
        settle();
    }
    void turnSwitchOn(bool confirm)
    {
        // Turning the switch on raises a confirmation alert, so the tap is always followed by an
        // answer.
        tapView(screen->switcher());
        settle();
        answer(confirm);
    }
    void tapSave()
    {
        tapView(screen->saveButton());
        settle();
    }

    // Not owned by the fixture; the navigation controller holds it and it is replaced on each
    // openScreen.
    QZVRemindTimeEditController *screen = nullptr;
};

struct LoadCase {
    const char *name;
    // An invalid QVariant stands for no record at all, so nothing is written before the screen
    // opens.
    QVariant stored; // invalid: no record
    bool on;
    const char *interval;
    const char *start;
    const char *end;
};

TEST_F(SedentaryScreenTest, LoadingNormalisesTheStoredRecord)
{
    // Each case traces a raw list to the shown values: {2700, 97200, 0, 1} shows "30 min", 03:00
    // (97200 minus one day is 10800 s) and 20:00 for the zero end. {5000, 36000, 50000, 0} shows
    // "60 min", 10:00 and 13:53, the 50000 s end cut to the minute. An end before the start is
    // shown at the start.
    const LoadCase cases[] = {
        {"none", QVariant(), false, "30 min", "09:00", "20:00"},
        {"defaults", QVariantList{1800, 32400, 72000, true}, true, "30 min", "09:00", "20:00"},
        {"past midnight", QVariantList{2700, 97200, 0, 1}, true, "30 min", "03:00", "20:00"},
        {"not whole half hours", QVariantList{5000, 36000, 50000, 0}, false, "60 min", "10:00", "13:53"},
        {"below 30 minutes", QVariantList{600, 36000, 72000, 1}, true, "30 min", "10:00", "20:00"},
        {"above 120 minutes", QVariantList{9000, 36000, 72000, 1}, true, "150 min", "10:00", "20:00"},
        {"start 0", QVariantList{3600, 0, 64800, 1}, true, "60 min", "09:00", "18:00"},
        {"end before start", QVariantList{3600, 50400, 36000, 0}, false, "60 min", "14:00", "14:00"},
        // Stored settings are not trusted: what cannot be read counts as 0.
        {"unreadable numbers", QVariantList{"abc", -5, QVariant(), 1}, true, "30 min", "09:00", "20:00"},
        {"two elements", QVariantList{3600, 36000}, false, "60 min", "10:00", "20:00"},
        {"not a list", QStringLiteral("garbage"), false, "30 min", "09:00", "20:00"},
    };
    for (const LoadCase &each : cases) {
        SCOPED_TRACE(each.name);
        // Starting from an empty dictionary keeps one case's record from leaking into the next,
        // since all cases use the same UUID.
        UserDefaults::standard().removeObjectForKey(QZVRemindAlertRecord::remindAlertMarkKey);
        pairOfflineBand();
        if (each.stored.isValid())
            storeRecord(each.stored, currentUUID());
        openScreen();
        for (int row = TitleRow; row <= EndRow; ++row)
            EXPECT_TRUE(screen->cellAt(row)->isVisibleTo(window.get())) << row;
        EXPECT_EQ(screen->switcher()->on(), each.on);
        EXPECT_EQ(screen->nameLabel(TitleRow)->text(), QStringLiteral("Sedentary reminder"));
        EXPECT_EQ(value(IntervalRow), QString::fromUtf8(each.interval));
        EXPECT_EQ(value(StartRow), QString::fromUtf8(each.start));
        EXPECT_EQ(value(EndRow), QString::fromUtf8(each.end));
        EXPECT_EQ(screen->nameLabel(TitleRow)->textColor(), darkName);
        for (int row = IntervalRow; row <= EndRow; ++row) {
            EXPECT_EQ(screen->nameLabel(row)->textColor(), each.on ? darkName : greyText);
            EXPECT_EQ(screen->valueLabel(row)->textColor(), each.on ? darkValue : greyText);
        }
        // Dropping the root tears the screen down before the next case builds a new one.
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(SedentaryScreenTest, TheRowsOutliveTheReloadsOfTheFirstAppearance)
{
    pairOfflineBand();
    openScreen();
    // The table reloads on loading and again on first appearing; the screen's own rows must
    // come back from that, also once the event loop has run its pending deletions.
    QList<QPointer<ui::TableViewCell>> rows;
    for (int row = TitleRow; row <= EndRow; ++row)
        rows << screen->cellAt(row);
    // Forces pending deleteLater calls to run now, so rows scheduled for deletion by the reloads
    // are really gone before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();

    // The title row is section 0 on its own, and interval, start and end are rows 0 to 2 of
    // section 1.
    const ui::IndexPath paths[] = {{0, 0}, {1, 0}, {1, 1}, {1, 2}};
    for (int row = TitleRow; row <= EndRow; ++row) {
        SCOPED_TRACE(row);
        ASSERT_FALSE(rows.at(row).isNull());
        EXPECT_EQ(screen->tableView()->cellForRowAtIndexPath(paths[row]), rows.at(row).data());
        EXPECT_TRUE(rows.at(row)->isVisible());
    }
}

TEST_F(SedentaryScreenTest, PickersOpenOnTheCurrentValuesWithinTheirLimits)
{
    pairOfflineBand();
    // 3600 s is 60 min; 68400 and 72000 seconds of day are 19:00 and 20:00.
    storeRecord(QVariantList{3600, 68400, 72000, true}, currentUUID()); // 60 min, 19:00 to 20:00
    openScreen();

    tapRow(IntervalRow);
    EXPECT_FALSE(screen->promptBaseView()->isHidden());
    EXPECT_FALSE(screen->intervalPicker()->isHidden());
    EXPECT_TRUE(screen->datePickerStart()->isHidden());
    // 60 min sits on wheel row 1 of 4 rows, so the picker opens on the current value.
    EXPECT_EQ(screen->intervalPicker()->selectedRowInComponent(0), 1);
    EXPECT_EQ(screen->intervalPicker()->numberOfRowsInComponent(0), 4);
    EXPECT_FALSE(screen->tableView()->scrollEnabled());
    EXPECT_EQ(screen->pickerViewTitleForRow(screen->intervalPicker(), 3, 0), QStringLiteral("120 min"));
    // A row past the last wheel row gets an empty title.
    EXPECT_EQ(screen->pickerViewTitleForRow(screen->intervalPicker(), 4, 0), QString());
    // The panel has slid up to the bottom of the screen.
    EXPECT_DOUBLE_EQ(screen->promptView()->frame().bottom(), screen->promptBgView()->frame().bottom());
    // Picking 120 min closes the panel and gives scrolling back to the table.
    pickInterval(3);
    EXPECT_TRUE(screen->promptBaseView()->isHidden());
    EXPECT_TRUE(screen->tableView()->scrollEnabled());

    tapRow(StartRow);
    EXPECT_EQ(screen->datePickerStart()->date(), today(19, 0));
    // The start wheel is limited to 06:00 to 21:00 of the screen's day.
    EXPECT_EQ(screen->datePickerStart()->minimumDate(), today(6, 0));
    EXPECT_EQ(screen->datePickerStart()->maximumDate(), today(21, 0));
    tapOk();

    tapRow(EndRow);
    // The end is 21:00 after 120 minutes from 19:00; the earliest end is start plus interval.
    EXPECT_EQ(screen->datePickerEnd()->date(), today(21, 0));
    EXPECT_EQ(screen->datePickerEnd()->minimumDate(), today(21, 0));
    // The end wheel runs up to the last second of the day, 23:59:59.
    EXPECT_EQ(screen->datePickerEnd()->maximumDate(), today(23, 59).addSecs(59));
}

struct EditCase {
    const char *name;
    QVariantList stored;
    int row;           // the row whose picker is used
    // For interval edits this is the wheel row; for time edits it is the hour and `minute` gives
    // the minute.
    int wheelRow;      // interval row; for times the hour
    int minute;
    const char *interval;
    const char *start;
    const char *end;
    // An empty notice means none is expected; lastNotice is compared against it as is.
    const char *notice; // empty: none
};

TEST_F(SedentaryScreenTest, ApplyingAPickerAdjustsOrRefusesTheEnd)
{
    // "start plus interval at midnight": 22:30 plus 90 min reaches 24:00, and the end lands on
    // 23:50 instead. "a later start moves the end": 19:30 plus 60 min passes 20:00, so the end
    // becomes 20:30. A start that moves earlier leaves a valid end as it was.
    const EditCase cases[] = {
        {"120 minutes moves the end", {1800, 68400, 72000, 1}, IntervalRow, 3, 0, "120 min", "19:00", "21:00", ""},
        {"60 minutes keeps a later end", {1800, 68400, 73800, 1}, IntervalRow, 1, 0, "60 min", "19:00", "20:30", ""},
        {"start plus interval at midnight", {1800, 81000, 82800, 1}, IntervalRow, 2, 0, "90 min", "22:30", "23:50", ""},
        {"a later start moves the end", {3600, 32400, 72000, 1}, StartRow, 19, 30, "60 min", "19:30", "20:30", ""},
        {"an earlier start keeps the end", {3600, 50400, 72000, 0}, StartRow, 8, 10, "60 min", "08:10", "20:00", ""},
        {"a later end", {3600, 32400, 72000, 1}, EndRow, 22, 40, "60 min", "09:00", "22:40", ""},
        // A stored start past the start picker's range leaves the end picker nothing
        // after the start: the end is refused and kept.
        {"an end at the start is refused", {1800, 86100, 86100, 1}, EndRow, 23, 55, "30 min", "23:55", "23:55",
         "The end time must be later than the start time"},
    };
    for (const EditCase &each : cases) {
        SCOPED_TRACE(each.name);
        // Clearing first makes the expected empty notice mean this case raised none, not that an
        // earlier case's notice is still set.
        clearNotice();
        pairOfflineBand();
        storeRecord(each.stored, currentUUID());
        openScreen();
        tapRow(each.row);
        if (each.row == IntervalRow)
            pickInterval(each.wheelRow);
        else
            pickTime(each.row == StartRow ? screen->datePickerStart() : screen->datePickerEnd(), each.wheelRow,
                     each.minute);
        EXPECT_EQ(value(IntervalRow), QString::fromUtf8(each.interval));
        EXPECT_EQ(value(StartRow), QString::fromUtf8(each.start));
        EXPECT_EQ(value(EndRow), QString::fromUtf8(each.end));
        EXPECT_EQ(lastNotice(), QString::fromUtf8(each.notice));
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(SedentaryScreenTest, TheEndPickerStartsAtTwentyThreeFiftyWhenTheIntervalEndsAtMidnight)
{
    pairOfflineBand();
    // 81000 and 82800 seconds are 22:30 and 23:00; 22:30 plus 90 min would pass midnight.
    storeRecord(QVariantList{5400, 81000, 82800, 1}, currentUUID()); // 90 min, 22:30 to 23:00
    openScreen();
    EXPECT_EQ(value(EndRow), QStringLiteral("23:00"));
    tapRow(EndRow);
    // With start plus interval past the day, the end wheel's floor and opening value both fall
    // back to 23:50.
    EXPECT_EQ(screen->datePickerEnd()->minimumDate(), today(23, 50));
    EXPECT_EQ(screen->datePickerEnd()->date(), today(23, 50));
    tapOk();
    EXPECT_EQ(value(EndRow), QStringLiteral("23:50"));
}

TEST_F(SedentaryScreenTest, ABackgroundTapClosesThePanelAndChangesNothing)
{
    pairOfflineBand();
    openScreen();
    tapRow(StartRow);
    // The wheel moves to 15:00, but without "ok" the value must not reach the row.
    screen->datePickerStart()->setDate(today(15, 0));
    // Above the panel, on the dimmed table.
    tap(QPointF(window->width() / 2.0, 120));
    advance(QZVRemindTimeEditController::promptAnimationDuration + 0.1);
    settle();
    EXPECT_TRUE(screen->promptBaseView()->isHidden());
    EXPECT_EQ(value(StartRow), QStringLiteral("09:00"));
    // "ok" later applies no forgotten row.
    screen->completeButtonTap();
    EXPECT_EQ(value(StartRow), QStringLiteral("09:00"));
}

TEST_F(SedentaryScreenTest, TheSwitchAsksBeforeTurningOnAndTurnsOffAtOnce)
{
    pairOfflineBand();
    openScreen();
    // Turning on needs confirmation; cancelling leaves the switch, state and grey colours as they
    // were.
    tapView(screen->switcher());
    settle();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title(), QStringLiteral("Notice"));
    answer(false);
    EXPECT_FALSE(screen->switcher()->on());
    EXPECT_FALSE(screen->currentIsOn());
    EXPECT_EQ(screen->nameLabel(IntervalRow)->textColor(), greyText);
    // Unchanged: leaving asks nothing.
    tapBack(screen);
    EXPECT_FALSE(screenOnTop());

    openScreen();
    turnSwitchOn(true);
    EXPECT_TRUE(screen->switcher()->on());
    EXPECT_TRUE(screen->currentIsOn());
    EXPECT_EQ(screen->nameLabel(IntervalRow)->textColor(), darkName);
    EXPECT_EQ(screen->valueLabel(EndRow)->textColor(), darkValue);
    // Turning off asks nothing and greys the rows at once.
    tapView(screen->switcher());
    settle();
    EXPECT_EQ(alert(), nullptr);
    EXPECT_FALSE(screen->currentIsOn());
    EXPECT_EQ(screen->nameLabel(IntervalRow)->textColor(), greyText);
}

struct RefusedSaveCase {
    const char *name;
    QVariant stored;
    bool turnOn;
    bool hasBand;
    // A non-empty message expects a one-button alert; an empty one expects no alert and the notice
    // below instead.
    const char *alertMessage; // empty: a notice instead
    const char *notice;
};

TEST_F(SedentaryScreenTest, ASaveIsRefusedWithoutAChangeOrALink)
{
    const RefusedSaveCase cases[] = {
        {"no record and off", QVariant(), false, true, "Nothing has changed", ""},
        {"unchanged", QVariantList{3600, 36000, 72000, true}, false, true, "Nothing has changed", ""},
        {"not linked", QVariant(), true, true, "", "The band is not connected"},
        {"no current band", QVariant(), true, false, "", "The band is not connected"},
    };
    for (const RefusedSaveCase &each : cases) {
        SCOPED_TRACE(each.name);
        clearNotice();
        UserDefaults::standard().removeObjectForKey(QZVRemindAlertRecord::remindAlertMarkKey);
        pairOfflineBand();
        if (each.stored.isValid())
            storeRecord(each.stored, currentUUID());
        if (!each.hasBand)
            QZVBLEDeviceInfoAssistor::sharedAssistor()->setCurrentDeviceInfo(nullptr);
        // Snapshot of the dictionary before opening, so any write during the refused save would
        // fail the comparison.
        const QVariantMap before = storedReminders();
        openScreen();
        if (each.turnOn)
            turnSwitchOn(true);
        tapSave();
        // Tests the first character, since an empty C string marks the notice-only cases.
        if (*each.alertMessage) {
            ASSERT_NE(alert(), nullptr);
            EXPECT_EQ(alert()->message(), QString::fromUtf8(each.alertMessage));
            EXPECT_EQ(alert()->numberOfButtons(), 1);
            answer(false);
        } else {
            EXPECT_EQ(alert(), nullptr);
        }
        EXPECT_EQ(lastNotice(), QString::fromUtf8(each.notice));
        EXPECT_EQ(storedReminders(), before);
        EXPECT_TRUE(screenOnTop());
        // A refused save keeps the screen and the user's edited values, including the switch
        // turned on.
        if (each.turnOn) { // the edited values stay on the screen
            EXPECT_TRUE(screen->currentIsOn());
        }
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(SedentaryScreenTest, LeavingAsksAboutUnsavedChanges)
{
    pairOfflineBand();
    // No record and off: edited times are dropped without a question.
    openScreen();
    tapRow(StartRow);
    pickTime(screen->datePickerStart(), 10, 0);
    tapBack(screen);
    EXPECT_EQ(alert(), nullptr);
    EXPECT_FALSE(screenOnTop());

    // Changed: "test_cancel" leaves without saving.
    storeRecord(QVariantList{3600, 36000, 72000, true}, currentUUID());
    openScreen();
    tapRow(IntervalRow);
    pickInterval(3);
    tapBack(screen);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->message(), QStringLiteral("Your changes are not saved. Save them now?"));
    EXPECT_TRUE(screenOnTop());
    answer(false);
    // Lets the pop animation finish after the answer before checking that the screen left.
    advance(0.6);
    EXPECT_FALSE(screenOnTop());
    // Cancelling left the stored 60 min record untouched.
    EXPECT_EQ(QZVRemindAlertRecord::storedRecord(currentUUID())->interval, 3600u);

    // "ok" saves; without a link the save is refused and the user stays.
    openScreen();
    tapRow(IntervalRow);
    pickInterval(3);
    tapBack(screen);
    // Answering "ok" attempts a save, which fails for lack of a link, so the screen stays open
    // with its notice.
    answer(true);
    advance(0.6);
    EXPECT_TRUE(screenOnTop());
    EXPECT_EQ(lastNotice(), QStringLiteral("The band is not connected"));
    EXPECT_EQ(QZVRemindAlertRecord::storedRecord(currentUUID())->interval, 3600u);
}

TEST_F(SedentaryScreenTest, ALinkedVeltoBandReceivesTheSavedSettings)
{
    SimulatedVeltoBand *band = addPairedBand<SimulatedVeltoBand>(QStringLiteral("Velto 1"));
    ASSERT_TRUE(linkBand());
    // Another band's record stays as it is.
    storeRecord(QVariantList{7200, 28800, 64800, true}, QStringLiteral("OTHER-BAND"));
    openScreen();
    turnSwitchOn(true);
    tapRow(IntervalRow);
    pickInterval(1);
    tapRow(StartRow);
    pickTime(screen->datePickerStart(), 8, 30);
    tapRow(EndRow);
    pickTime(screen->datePickerEnd(), 21, 40);
    tapSave();
    EXPECT_EQ(completionText(), QStringLiteral("Saved"));
    const QVariantMap stored = storedReminders();
    // 08:30 and 21:40 are stored as 30600 and 78000 seconds of day, next to the 60 min interval
    // and the on flag.
    EXPECT_EQ(stored.value(band->identifier()).toList(), (QVariantList{3600, 30600, 78000, true}));
    EXPECT_EQ(stored.value(QStringLiteral("OTHER-BAND")).toList(), (QVariantList{7200, 28800, 64800, true}));
    // The band receives the start and end as HHMM in its text; the wait allows up to ten seconds
    // of advanced time.
    EXPECT_TRUE(advanceUntil([&] { return band->sedentaryText() == QStringLiteral("0830|2140|2|1|"); }, 10));
    // The screen closes after the completion mark.
    EXPECT_TRUE(advanceUntil([&] { return !screenOnTop(); }, 5));

    // Forgetting the band removes only its record.
    QZVBLEDeviceInfoAssistor::sharedAssistor()->removeDeviceInfo(
        QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo());
    EXPECT_EQ(storedReminders().keys(), QStringList{QStringLiteral("OTHER-BAND")});
}

TEST_F(SedentaryScreenTest, TheFirstSaveOnAnOrskBandCreatesTheDictionaryAndSendsNothing)
{
    SimulatedOrskBand *band = addPairedBand<SimulatedOrskBand>(QStringLiteral("K-Loop"));
    ASSERT_TRUE(linkBand());
    // With no dictionary at all, the save has to create it.
    UserDefaults::standard().removeObjectForKey(QZVRemindAlertRecord::remindAlertMarkKey);
    openScreen();
    turnSwitchOn(true);
    // Clearing the exchange log first means only traffic caused by the save is checked.
    band->clearExchange();
    tapSave();
    EXPECT_EQ(completionText(), QStringLiteral("Saved"));
    // The defaults (30 min, 09:00 to 20:00, on) are stored as the only entry.
    EXPECT_EQ(storedReminders(), (QVariantMap{{band->identifier(), QVariantList{1800, 32400, 72000, true}}}));
    advance(1);
    // No line of the exchange may be a write, so nothing was sent to this band.
    for (const QString &line : band->exchange())
        EXPECT_FALSE(line.startsWith(QStringLiteral("write"))) << line.toStdString();
}

} // namespace
