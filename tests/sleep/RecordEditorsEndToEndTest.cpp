/*
 * Drives the weight and mood editors end to end. Each editor is opened from the tab bar's plus
 * sheet and saves an entry. Each entry is then reopened by its stored key through the screen
 * registry, where saving again deletes it. The fixture's helpers advance a simulated clock after
 * each tap so sheet, push and pop animations finish before the next step. storedWithKey reads the
 * store back to show what each save wrote or removed.
 */
#include "shell/RecordEditorWorld.h"
#include "support/EventLoopWait.h"

#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/PickerView.h"
#include "shell/controls/QZVPlaceHolderTextView.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/BaseTabBarController.h"
#include "shell/tabbar/QZVTabBarItemIndex.h"
#include "sleep/feeling/QZVHeartFeelingViewController.h"
#include "sleep/weight/QZVWeightViewController.h"

namespace {

class RecordEditorsEndToEndTest : public RecordEditorWorld
{
protected:
    // The plus button, then the card: the editor the sheet pushes.
    template <class Editor>
    Editor *openFromSheet(QZVSheetItem item)
    {
        tapView(tabs->plusControl());
        // The half second lets the sheet appear before its card is tapped. The 1.5 s afterwards
        // lets the pushed editor become the top screen.
        advance(0.5);
        tapView(tabs->buttonItems().at(item));
        advance(1.5);
        // dynamic_cast yields null when the top screen is of another type, which every caller
        // checks with ASSERT_NE before using it.
        return dynamic_cast<Editor *>(topScreen());
    }
    // The developer entry of that name with the key, pushed as `--open` pushes it.
    template <class Editor>
    Editor *openByName(const char *name, const QString &key)
    {
        ui::ViewController *screen = ScreenRegistry::sharedRegistry()->create(QLatin1String(name), key);
        // Pushed onto the first tab without animation. The settle and short advance then let the
        // editor load its stored record before the test reads it.
        tab(0)->pushViewController(screen, false);
        settle();
        advance(0.1);
        return dynamic_cast<Editor *>(screen);
    }
    // Taps the bar button and checks the HUD pops the editor 0.65 s later.
    void saveAndExpectPop(ui::ViewController *editor, ui::Button *barButton, const char *hudKey)
    {
        tapView(barButton);
        settle();
        EXPECT_EQ(hudText(), text(hudKey));
        // At 0.6 s the editor must still be on top and at 0.7 s it must be gone, which pins the
        // pop between the two. The final 0.5 s lets the pop animation end before the next step.
        advance(0.6);
        EXPECT_EQ(topScreen(), editor);
        advance(0.1);
        EXPECT_NE(topScreen(), editor);
        advance(0.5);
    }
};

TEST_F(RecordEditorsEndToEndTest, QuickAddCardsStoreEntriesThatTheDeveloperEntriesReopenAndDelete)
{
    auto *weight = openFromSheet<QZVWeightViewController>(QZVSheetItemWeight);
    ASSERT_NE(weight, nullptr);
    weight->weightPickerView()->selectRow(47, 0, false);
    // The delegate callback is called by hand after selectRow so the editor updates its record as
    // if the row had been picked. Row 47 is expected to store "72.0".
    weight->pickerViewDidSelectRow(weight->weightPickerView(), 47, 0);
    // The key is read before saving because the editor is popped afterwards.
    const QString weightKey = weight->mainPageRecordedInfo().infoKey;
    saveAndExpectPop(weight, weight->saveButton(), "save_completed");
    // After a save the main page shows today's date.
    EXPECT_EQ(mainPageDayText(), BOTimeStampAssistor::getDateStringWithTimeStamp(double(today())));
    ASSERT_TRUE(storedWithKey(weightKey, QZVRecordTypeWeight));
    EXPECT_EQ(storedWithKey(weightKey, QZVRecordTypeWeight)->weight, QStringLiteral("72.0"));

    auto *mood = openFromSheet<QZVHeartFeelingViewController>(QZVSheetItemFeeling);
    ASSERT_NE(mood, nullptr);
    tapView(mood->photoButton());
    settle();
    ASSERT_FALSE(ui::ActionSheet::visibleActionSheets().isEmpty());
    // Index 0 is the sheet's first button, and the picker is then expected to be presented from
    // the tab bar controller.
    ui::ActionSheet::visibleActionSheets().constLast()->clickButtonAtIndex(0); // "take_photo"
    advance(0.5);
    auto *picker = qobject_cast<ui::ImagePickerController *>(tabs->presentedViewController());
    ASSERT_NE(picker, nullptr);
    picker->takePicture();
    // The wait covers the picker's shot delay plus a margin, so the photo reaches the editor
    // before the text is set.
    advance(ui::ImagePickerController::shotDelay + 0.5);
    mood->textView()->setText(QStringLiteral("sunny"));
    mood->textViewDidChange(mood->textView());
    const QString moodKey = mood->mainPageRecordedInfo().infoKey;
    tapView(mood->saveButton());
    // The mood save is waited on by polling the store, unlike the weight save, and only then is
    // the HUD and pop timing allowed to run out.
    ASSERT_TRUE(waitUntil([&] { return storedWithKey(moodKey, QZVRecordTypeFeeling).has_value(); }));
    settle();
    advance(1.5);
    EXPECT_NE(topScreen(), mood);
    const auto storedMood = storedWithKey(moodKey, QZVRecordTypeFeeling);
    EXPECT_EQ(storedMood->feeling, QStringLiteral("sunny"));
    EXPECT_TRUE(storedMood->imgUrl.startsWith(QStringLiteral("assets-library://")));

    auto *reopenedWeight = openByName<QZVWeightViewController>("weight-record", weightKey);
    ASSERT_NE(reopenedWeight, nullptr);
    // Reopening by key restores the picker to row 47, the row that was saved.
    EXPECT_EQ(reopenedWeight->weightPickerView()->selectedRowInComponent(0), 47);
    // In a reopened editor the same save button deletes, so the HUD reads "delete_completed" and
    // the record is gone afterwards.
    saveAndExpectPop(reopenedWeight, reopenedWeight->saveButton(), "delete_completed");
    EXPECT_FALSE(storedWithKey(weightKey, QZVRecordTypeWeight));

    auto *reopenedMood = openByName<QZVHeartFeelingViewController>("mood-record", moodKey);
    ASSERT_NE(reopenedMood, nullptr);
    EXPECT_EQ(reopenedMood->textView()->text(), QStringLiteral("sunny"));
    saveAndExpectPop(reopenedMood, reopenedMood->saveButton(), "delete_completed");
    EXPECT_FALSE(storedWithKey(moodKey, QZVRecordTypeFeeling));

    // A key of another kind, or none, opens a new record.
    auto *fresh = openByName<QZVWeightViewController>("weight-record", QStringLiteral("nope"));
    ASSERT_NE(fresh, nullptr);
    // With a key that matches no stored weight, the editor starts with no weight info.
    EXPECT_FALSE(fresh->weightInfo().has_value());
}

} // namespace
