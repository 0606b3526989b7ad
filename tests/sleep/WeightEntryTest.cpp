/*
 * Tests the weight editor screen, opened through RecordEditorWorld either empty or on a stored
 * record. Two picker wheels choose whole kilograms from 25 to 205 and one decimal digit, a day row
 * opens a date panel, and the bar button saves, or deletes a record left unchanged. Helpers turn a
 * wheel, pick a day and tap the bar button; the tests then read the store, the HUD, any alert and
 * the main page's selected day and reload flag. They also check how save, replace, move and delete
 * keep or change the Added, Synced, Updated and Deleted status flags. A case that leaves a record
 * behind deletes it so the next case finds the day free.
 */
#include "shell/RecordEditorWorld.h"

#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "shell/controls/BOBottomPopupView.h"
#include "shell/controls/QZVDatePickerView.h"
#include "sleep/weight/QZVWeightViewController.h"

namespace {

class WeightEntryTest : public RecordEditorWorld
{
protected:
    // Null opens an empty editor for a new weight; a record opens it for editing.
    QZVWeightViewController *openWeight(const QZVMainPageRecordedInfo *record = nullptr)
    {
        screen = open<QZVWeightViewController>(ShellScreens::Slot::WeightEditor, record);
        return screen;
    }
    // A user's turn of a wheel: the wheel moves and the picker reports where it settled.
    void turn(qint64 component, qint64 row)
    {
        screen->weightPickerView()->selectRow(row, component, false);
        screen->pickerViewDidSelectRow(screen->weightPickerView(), row, component);
    }
    void chooseDay(qint64 day)
    {
        tapView(screen->dayRow());
        advance(0.3);
        QZVDatePickerView *panel = screen->datePickerView();
        // Sets a moment eight hours into the chosen day rather than its start; the tests still
        // expect the stored day to be that day's start.
        panel->datePicker()->setDate(QDateTime::fromSecsSinceEpoch(day + 8 * 3600));
        // Calls the panel's change handler as a change of the picker would, before OK takes the
        // date.
        panel->datePickerValueChanged();
        tapView(panel->okButton());
        advance(0.3);
    }
    void tapBarButton()
    {
        tapView(screen->saveButton());
        settle();
    }
    // Writes a weight record for the day with the given status straight to the store, without the
    // screen.
    static QZVMainPageRecordedInfo storedWeight(qint64 day, const QString &weight, qint64 status)
    {
        QZVMainPageRecordedInfo record = storedRecord(QZVRecordTypeWeight, day, status);
        record.weight = weight;
        store(record);
        return record;
    }
    // The store's weight for a day, or nothing when the day has none.
    static std::optional<QZVMainPageRecordedInfo> weightOn(qint64 day)
    {
        return QZVDataCenter::defaultCenter()->weightInfoWithTimeStamp(double(day));
    }

    QZVWeightViewController *screen = nullptr;
};

TEST_F(WeightEntryTest, NewRecordStoresItsWheelsTextAndPopsAfterTheHUD)
{
    struct Case {
        const char *name;
        qint64 component; // -1: no wheel turned
        qint64 row;
        const char *stored;
    };
    // Kilogram row r shows 25 + r, so row 45 is 70 and row 180 is 205. An untouched screen stores
    // "65" with no decimal, while any turned wheel gives one decimal digit.
    const Case cases[] = {
        {"untouched", -1, 0, "65"},
        {"digit wheel only", 1, 3, "65.3"},
        {"kilogram wheel only", 0, 45, "70.0"},
        {"lowest kilogram row", 0, 0, "25.0"},
        {"highest kilogram row", 0, 180, "205.0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openWeight();
        EXPECT_EQ(screen->titleText(), text("add_weight"));
        EXPECT_EQ(screen->saveButton()->title(), text("ok"));
        EXPECT_EQ(screen->daylabel()->text(), text("today"));
        if (c.component >= 0)
            turn(c.component, c.row);
        // The key is read before saving so the stored record can be found by it.
        const QString key = screen->mainPageRecordedInfo().infoKey;
        tapBarButton();
        EXPECT_EQ(hudText(), text("save_completed"));
        EXPECT_FALSE(hudShowsCross());
        EXPECT_EQ(mainPage()->selectedDateBeginningTimeStamp(), today());
        EXPECT_TRUE(mainPage()->isReloadData());
        const auto stored = storedWithKey(key, QZVRecordTypeWeight);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->weight, QString::fromLatin1(c.stored));
        EXPECT_EQ(stored->infoStatusFlag, QZVRecordStatusFlagAdded);
        EXPECT_EQ(stored->timeDate, today());
        // The pop waits for the HUD: the screen is still on top after 0.6 s and gone after 0.7 s.
        advance(0.6);
        EXPECT_EQ(topScreen(), screen) << "the pop waits for the HUD's follow-up";
        advance(0.1);
        EXPECT_NE(topScreen(), screen);
        EXPECT_EQ(mainPageDayText(), BOTimeStampAssistor::getDateStringWithTimeStamp(double(today())));
        // Frees today for the next case.
        QZVDataCenter::defaultCenter()->recordedInfoDelete(&*stored);
        advance(1);
    }
}

TEST_F(WeightEntryTest, WheelsSpanTwentyFiveToTwoHundredFiveKilogramsAndTenDigits)
{
    openWeight();
    ui::PickerView *picker = screen->weightPickerView();
    EXPECT_EQ(picker->numberOfComponents(), 2);
    // 181 rows cover 25 to 205 inclusive.
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 181);
    EXPECT_EQ(picker->numberOfRowsInComponent(1), 10);
    EXPECT_EQ(picker->titleForRow(0, 0).string(), QStringLiteral("25"));
    EXPECT_EQ(picker->titleForRow(180, 0).string(), QStringLiteral("205"));
    EXPECT_EQ(picker->titleForRow(9, 1).string(), QStringLiteral("9"));
    // Row 40 is 25 + 40 = 65 kilograms.
    EXPECT_EQ(picker->selectedRowInComponent(0), 40) << "a new record shows 65";
    EXPECT_EQ(picker->selectedRowInComponent(1), 0);
}

TEST_F(WeightEntryTest, StoredTextsSelectTheNearestRowsAndKeepTheirTextUntilAWheelTurns)
{
    struct Case {
        const char *weight;
        qint64 kilogramRow;
        qint64 digitRow;
    };
    // Values below 25 give the lowest rows and values above 205.9 the highest, so "300" shows as
    // 205.9. Text that does not parse, is empty, is NaN or is too large gives the new-record rows
    // 40 and 0. A second decimal is dropped, so "65.35" gives rows 40 and 3.
    const Case cases[] = {
        {"70.3", 45, 3}, {"70", 45, 0},     {"25.0", 0, 0},   {"205.9", 180, 9}, {"12.5", 0, 0},
        {"300", 180, 9}, {"-4", 0, 0},      {"heavy", 40, 0}, {"", 40, 0},       {"nan", 40, 0},
        {"1e400", 40, 0}, {"65.35", 40, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.weight);
        const auto rows = QZVWeightViewController::wheelRowsForWeight(QString::fromLatin1(c.weight));
        EXPECT_EQ(rows.first, c.kilogramRow);
        EXPECT_EQ(rows.second, c.digitRow);
    }

    // A garbled stored weight is kept as it is when only its day changes.
    const QZVMainPageRecordedInfo record = storedWeight(daysFromToday(-3), QStringLiteral("300"), QZVRecordStatusFlagSynced);
    openWeight(&record);
    EXPECT_EQ(screen->weightPickerView()->selectedRowInComponent(0), 180);
    EXPECT_EQ(screen->weightPickerView()->selectedRowInComponent(1), 9);
    chooseDay(daysFromToday(-5));
    tapBarButton();
    const auto stored = storedWithKey(record.infoKey, QZVRecordTypeWeight);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->weight, QStringLiteral("300"));
    EXPECT_EQ(stored->timeDate, daysFromToday(-5));
    // A synced record that changes is marked Updated.
    EXPECT_EQ(stored->infoStatusFlag, QZVRecordStatusFlagUpdated);
}

TEST_F(WeightEntryTest, ChangeCheckTurnsDeleteIntoOk)
{
    const QZVMainPageRecordedInfo record = storedWeight(daysFromToday(-2), QStringLiteral("70.3"), QZVRecordStatusFlagSynced);
    {
        SCOPED_TRACE("a wheel turned away and back");
        openWeight(&record);
        EXPECT_EQ(screen->titleText(), text("edit_weight"));
        EXPECT_EQ(screen->saveButton()->title(), text("delete"));
        EXPECT_EQ(screen->daylabel()->text(), BOTimeStampAssistor::getDateStringWithTimeStamp(double(daysFromToday(-2))));
        // Turning away and back still counts as a change, and the text rebuilt from the wheels is
        // the same "70.3".
        turn(1, 4);
        turn(1, 3);
        EXPECT_EQ(screen->saveButton()->title(), text("ok"));
        EXPECT_EQ(screen->mainPageRecordedInfo().weight, QStringLiteral("70.3"));
        screen->popBackEventWillHappen();
        advance(1);
    }
    {
        SCOPED_TRACE("only the day changed, to today");
        openWeight(&record);
        chooseDay(today());
        EXPECT_EQ(screen->saveButton()->title(), text("ok"));
        EXPECT_EQ(screen->daylabel()->text(), BOTimeStampAssistor::getDateStringWithTimeStamp(double(today())))
            << "a chosen day shows as a date, even today";
        // The date panel is hidden again after OK.
        EXPECT_TRUE(screen->popupView()->hidden());
    }
}

TEST_F(WeightEntryTest, SavingOnItsOwnDayAsksAndCancelKeepsTheStoreAndTheScreen)
{
    const QZVMainPageRecordedInfo record = storedWeight(daysFromToday(-1), QStringLiteral("70.3"), QZVRecordStatusFlagSynced);
    openWeight(&record);
    turn(0, 50);
    tapBarButton();
    // The day already has a weight, the record's own, so saving asks first.
    ui::AlertView *question = alert();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->message(), text("date_have_weight"));
    // The button at the cancel index is titled "ok", so the other button is the one that cancels.
    EXPECT_EQ(question->buttonTitleAtIndex(question->cancelButtonIndex()), text("ok"));
    question->clickButtonAtIndex(question->firstOtherButtonIndex()); // "cancel"
    letTransitionsEnd();
    EXPECT_EQ(storedWithKey(record.infoKey, QZVRecordTypeWeight)->weight, QStringLiteral("70.3"));
    EXPECT_EQ(topScreen(), screen);

    // Leaving now still tells the main page to reload: the bar button was tapped.
    mainPage()->setIsReloadData(false);
    tapView(screen->backButton());
    advance(1);
    EXPECT_NE(topScreen(), screen);
    EXPECT_EQ(mainPageDayText(), BOTimeStampAssistor::getDateStringWithTimeStamp(double(daysFromToday(-1))));
}

TEST_F(WeightEntryTest, ReplaceOnItsOwnDayModifiesUnderItsOwnKey)
{
    struct Case {
        qint64 status;
        qint64 stored;
    };
    for (const Case &c : {Case{QZVRecordStatusFlagAdded, QZVRecordStatusFlagAdded},
                          Case{QZVRecordStatusFlagSynced, QZVRecordStatusFlagUpdated},
                          Case{QZVRecordStatusFlagUpdated, QZVRecordStatusFlagUpdated}}) {
        SCOPED_TRACE(c.status);
        const QZVMainPageRecordedInfo record = storedWeight(daysFromToday(-1), QStringLiteral("70.3"), c.status);
        openWeight(&record);
        // Row 50 is 75 kilograms and the digit wheel stays at 3, so the new text is "75.3".
        turn(0, 50);
        tapBarButton();
        ASSERT_NE(alert(), nullptr);
        alert()->clickButtonAtIndex(alert()->cancelButtonIndex()); // "ok"
        settle();
        EXPECT_EQ(hudText(), text("modify_completed"));
        const auto stored = storedWithKey(record.infoKey, QZVRecordTypeWeight);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->weight, QStringLiteral("75.3"));
        // Added stays Added, while Synced and Updated both become Updated.
        EXPECT_EQ(stored->infoStatusFlag, c.stored);
        // Replacing keeps the record's own time of day.
        EXPECT_EQ(BOTimeStampAssistor::getHourStringWithTimeStamp(double(stored->timeStart)),
                  BOTimeStampAssistor::getHourStringWithTimeStamp(double(record.timeStart)));
        advance(1);
        EXPECT_NE(topScreen(), screen);
        QZVDataCenter::defaultCenter()->recordedInfoDelete(&*stored);
    }
}

TEST_F(WeightEntryTest, MovingOntoADayWithAWeightReplacesThatRecordAndRetiresTheOpenedOne)
{
    struct Case {
        qint64 openedStatus;
        bool openedStays; // marked deleted for the cloud, or gone
    };
    for (const Case &c : {Case{QZVRecordStatusFlagAdded, false}, Case{QZVRecordStatusFlagSynced, true}}) {
        SCOPED_TRACE(c.openedStatus);
        const QZVMainPageRecordedInfo opened = storedWeight(daysFromToday(-4), QStringLiteral("70.3"), c.openedStatus);
        const QZVMainPageRecordedInfo other = storedWeight(daysFromToday(-6), QStringLiteral("80.0"), QZVRecordStatusFlagSynced);
        openWeight(&opened);
        // Digit row 7 turns 70.3 into 70.7.
        turn(1, 7);
        chooseDay(daysFromToday(-6));
        tapBarButton();
        ASSERT_NE(alert(), nullptr);
        alert()->clickButtonAtIndex(alert()->cancelButtonIndex());
        settle();
        const auto onOtherDay = weightOn(daysFromToday(-6));
        ASSERT_TRUE(onOtherDay);
        // The target day's record keeps its own key and takes the moved weight.
        EXPECT_EQ(onOtherDay->infoKey, other.infoKey);
        EXPECT_EQ(onOtherDay->weight, QStringLiteral("70.7"));
        EXPECT_EQ(onOtherDay->infoStatusFlag, QZVRecordStatusFlagUpdated);
        EXPECT_FALSE(weightOn(daysFromToday(-4))) << "the weight left its old day";
        const auto retired = storedWithKey(opened.infoKey, QZVRecordTypeWeight);
        // An opened record that is Added is removed outright; a Synced one stays, flagged Deleted.
        EXPECT_EQ(retired.has_value(), c.openedStays);
        if (retired) {
            EXPECT_EQ(retired->infoStatusFlag, QZVRecordStatusFlagDeleted);
        }
        const QStringList curve = QZVDataCenter::defaultCenter()->weightValueListWithTimeStamp(double(today()));
        // The weight curve no longer carries the old value.
        EXPECT_FALSE(curve.contains(QStringLiteral("70.3")));
        advance(1);
        QZVDataCenter::defaultCenter()->recordedInfoDelete(&*onOtherDay);
    }
}

TEST_F(WeightEntryTest, NewRecordOnAFreeDayKeepsItsTimeStartWhenDatedBack)
{
    const qint64 openedAt = qint64(BOTimeStampAssistor::getCurrentTime());
    openWeight();
    chooseDay(daysFromToday(-10));
    tapBarButton();
    EXPECT_EQ(alert(), nullptr);
    const auto stored = weightOn(daysFromToday(-10));
    ASSERT_TRUE(stored);
    // The stored start and the moment the editor opened must fall on the same minute of the day,
    // counted in UTC seconds.
    EXPECT_EQ(stored->timeStart % 86400 / 60, openedAt % 86400 / 60) << "the time of day it was made";
    // Saving selects the chosen day on the main page.
    EXPECT_EQ(mainPage()->selectedDateBeginningTimeStamp(), daysFromToday(-10));
}

TEST_F(WeightEntryTest, DeleteRemovesAnUnsyncedRecordAndMarksASyncedOne)
{
    struct Case {
        qint64 status;
        bool stays;
    };
    for (const Case &c : {Case{QZVRecordStatusFlagAdded, false}, Case{QZVRecordStatusFlagSynced, true},
                          Case{QZVRecordStatusFlagUpdated, true}}) {
        SCOPED_TRACE(c.status);
        const QZVMainPageRecordedInfo record = storedWeight(daysFromToday(-1), QStringLiteral("60.1"), c.status);
        openWeight(&record);
        tapBarButton();
        EXPECT_EQ(hudText(), text("delete_completed"));
        const auto stored = storedWithKey(record.infoKey, QZVRecordTypeWeight);
        EXPECT_EQ(stored.has_value(), c.stays);
        if (stored) {
            EXPECT_EQ(stored->infoStatusFlag, QZVRecordStatusFlagDeleted);
        }
        // In both cases the day no longer yields a weight.
        EXPECT_FALSE(weightOn(daysFromToday(-1)));
        advance(1);
        EXPECT_NE(topScreen(), screen);
    }
}

TEST_F(WeightEntryTest, AWriteTheStoreRefusesShowsAFailureAndKeepsTheScreen)
{
    {
        SCOPED_TRACE("delete of a record the store no longer holds");
        const QZVMainPageRecordedInfo record = storedWeight(daysFromToday(-1), QStringLiteral("60.1"), QZVRecordStatusFlagAdded);
        openWeight(&record);
        // Removes the record while the screen is open, so the screen's delete fails.
        QZVDataCenter::defaultCenter()->recordedInfoDelete(&record);
        tapBarButton();
        EXPECT_EQ(hudText(), text("save_fail"));
        EXPECT_TRUE(hudShowsCross());
        advance(1);
        EXPECT_EQ(topScreen(), screen);
        EXPECT_TRUE(mainPage()->isReloadData()) << "the day stays handed";
        screen->popBackEventWillHappen();
        advance(1);
    }
    {
        SCOPED_TRACE("save of a key already stored");
        openWeight();
        // A record with the screen's own key, stored on another day, makes the save clash.
        QZVMainPageRecordedInfo clash = screen->mainPageRecordedInfo();
        clash.timeDate = daysFromToday(-20);
        store(clash);
        tapBarButton();
        EXPECT_EQ(hudText(), text("save_fail"));
        advance(1);
        EXPECT_EQ(topScreen(), screen);
    }
}

TEST_F(WeightEntryTest, BackWithoutTheBarButtonHandsTheDayWithoutReloadAndStoresNothing)
{
    const QZVMainPageRecordedInfo record = storedWeight(daysFromToday(-1), QStringLiteral("60.1"), QZVRecordStatusFlagSynced);
    openWeight(&record);
    turn(0, 10);
    // Set beforehand to show that leaving clears it.
    mainPage()->setIsReloadData(true);
    tapView(screen->backButton());
    advance(1);
    EXPECT_NE(topScreen(), screen);
    EXPECT_FALSE(mainPage()->isReloadData());
    EXPECT_TRUE(mainPageDayText().isEmpty()) << "no reload asked";
    EXPECT_EQ(mainPage()->selectedDateBeginningTimeStamp(), daysFromToday(-1));
    // The wheel turn was never saved.
    EXPECT_EQ(storedWithKey(record.infoKey, QZVRecordTypeWeight)->weight, QStringLiteral("60.1"));
}

} // namespace
