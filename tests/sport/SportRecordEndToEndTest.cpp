/*
 * Drives the sport record editor end to end from the tab bar. A user-like pass picks a sport, a
 * day, a start time and a duration, then saves, and the test checks the main page and the stored
 * record. The same record is then reopened through the screen registry by its key, shown with its
 * saved values, and deleted through the same button, which now reads as delete. Each tap is
 * followed by advance or settle so transitions finish before the next screen is read. An unknown
 * key yields an editor with no sport info.
 */
#include "shell/RecordEditorWorld.h"

#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "shell/controls/QZVDatePickerView.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/BaseTabBarController.h"
#include "shell/tabbar/QZVTabBarItemIndex.h"
#include "sport/choose/QZVSportChooseViewController.h"
#include "sport/record/QZVSportViewController.h"
#include "sport/record/QZVTimeTypePad.h"

namespace {

using EndToEndRow = QZVSportViewController::Row;

class SportRecordEndToEndTest : public RecordEditorWorld
{
};

TEST_F(SportRecordEndToEndTest, TheSportCardStoresARecordThatTheDeveloperEntryReopensAndDeletes)
{
    advance(20 * 3600); // 20:00, so a morning start can be picked today
    tapView(tabs->plusControl());
    advance(0.5);
    tapView(tabs->buttonItems().at(QZVSheetItemSport));
    advance(1.5);
    auto *editor = dynamic_cast<QZVSportViewController *>(topScreen());
    ASSERT_NE(editor, nullptr);

    tapView(editor->row(EndToEndRow::SportRow));
    advance(1);
    auto *chooser = dynamic_cast<QZVSportChooseViewController *>(topScreen());
    ASSERT_NE(chooser, nullptr);
    // Row 9 of section 0 is expected to be stored as sportType 10, as checked after the save.
    chooser->tableViewDidSelectRowAtIndexPath(chooser->tableView(), ui::IndexPath{0, 9}); // Swimming
    advance(1);
    ASSERT_EQ(topScreen(), editor);

    const qint64 day = daysFromToday(-1);
    QZVDatePickerView *panel = editor->datePickerView();
    tapView(editor->row(EndToEndRow::DayRow));
    advance(0.5);
    // Noon of yesterday is picked, yet the stored timeDate must equal the day's own timestamp.
    panel->datePicker()->setDate(QDateTime::fromSecsSinceEpoch(day + 12 * 3600));
    panel->datePickerValueChanged();
    tapView(panel->okButton());
    advance(0.5);
    tapView(editor->row(EndToEndRow::StartTimeRow));
    advance(0.5);
    // Only the clock part is asserted later, as the hour string 07:15.
    panel->datePicker()->setDate(QDateTime::fromSecsSinceEpoch(today() + 7 * 3600 + 15 * 60));
    panel->datePickerValueChanged();
    tapView(panel->okButton());
    advance(0.5);
    tapView(editor->row(EndToEndRow::DurationRow));
    advance(0.5);
    QZVTimeTypePad *pad = editor->timeTypePad();
    // Column 0 row 1 and column 1 row 5 give one hour and five minutes, stored as 65 and shown
    // again as 01:05.
    pad->pickerViewDidSelectRow(pad->durationPickerView(), 1, 0);
    pad->pickerViewDidSelectRow(pad->durationPickerView(), 5, 1);
    tapView(pad->okButton());
    advance(0.5);

    // The key is read before saving because the editor leaves the stack once the save completes.
    const QString key = editor->mainPageRecordedInfo().infoKey;
    tapView(editor->saveButton());
    settle();
    EXPECT_EQ(hudText(), text("save_completed"));
    advance(1);
    EXPECT_NE(topScreen(), editor);
    EXPECT_EQ(mainPageDayText(), BOTimeStampAssistor::getDateStringWithTimeStamp(double(day)));
    const auto stored = storedWithKey(key, QZVRecordTypeSport);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->sportType, 10);
    EXPECT_EQ(stored->timeDate, day);
    EXPECT_EQ(BOTimeStampAssistor::getHourStringWithTimeStamp(double(stored->timeStart)), QStringLiteral("07:15"));
    EXPECT_EQ(stored->timeDuration, 65);
    // The expected calorie is the 65 stored minutes times 11.
    EXPECT_EQ(stored->calorie, 65.0 * 11);

    auto *reopened = dynamic_cast<QZVSportViewController *>(
        ScreenRegistry::sharedRegistry()->create(QStringLiteral("sport-record"), key));
    ASSERT_NE(reopened, nullptr);
    tab(0)->pushViewController(reopened, false);
    settle();
    advance(0.1);
    EXPECT_EQ(reopened->detailLabel(EndToEndRow::StartTimeRow)->text(), QStringLiteral("07:15"));
    EXPECT_EQ(reopened->detailLabel(EndToEndRow::DurationRow)->text(), QStringLiteral("01:05"));
    EXPECT_EQ(reopened->saveButton()->title(), text("delete"));
    tapView(reopened->saveButton());
    settle();
    EXPECT_EQ(hudText(), text("delete_completed"));
    advance(1);
    EXPECT_NE(topScreen(), reopened);
    EXPECT_FALSE(storedWithKey(key, QZVRecordTypeSport)) << "never synced, so removed";

    auto *fresh = dynamic_cast<QZVSportViewController *>(
        ScreenRegistry::sharedRegistry()->create(QStringLiteral("sport-record"), QStringLiteral("nope")));
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->sportInfo().has_value());
    // This editor was never pushed onto a tab, so the test frees it itself.
    delete fresh;
}

} // namespace
