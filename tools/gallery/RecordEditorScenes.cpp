// Scenes of the weight and mood editors: a new weight, an edited one with the date panel
// open, a new mood entry with a camera photo and a note, and its photo sheet.

#include "GalleryScene.h"
#include "GalleryStage.h"

#include "platform/UserDefaults.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImagePickerController.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/controls/QZVPlaceHolderTextView.h"
#include "shell/tabbar/BaseTabBarController.h"
#include "shell/tabbar/ShellScreens.h"
#include "sleep/feeling/QZVHeartFeelingViewController.h"
#include "sleep/weight/QZVWeightViewController.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVRecordEnumerations.h"

namespace {

// The editor of the slot pushed on the main page's tab, as the quick-add sheet or a row
// tap pushes it.
template <class Editor>
Editor *openEditor(GalleryStage &stage, ShellScreens::Slot slot, const QZVMainPageRecordedInfo *record)
{
    // Marks the first launch as done, as the Me-tab scenes do, before the tab bar is built. The
    // 0.1-second advance shows the tabs before the push.
    UserDefaults::standard().setBool(true, QStringLiteral("firstTimeLaunchedMark"));
    auto *tabs = new BaseTabBarController;
    stage.show(tabs);
    stage.advance(0.1);
    // A null record asks for a new entry. The static cast assumes the slot builds an `Editor`.
    auto *editor = static_cast<Editor *>(ShellScreens::createRecordEditor(slot, record));
    // Pushed onto the navigation controller of the selected tab without animation. The half-second
    // advance lets the editor lay out.
    static_cast<BaseNavigationController *>(tabs->selectedViewController())->pushViewController(editor, false);
    stage.advance(0.5);
    return editor;
}

// A camera shot of a simple scene: sky, sun and a hill.
QImage cameraScene()
{
    // A 400×300 sky. Rows 190 to 299 become the hill.
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(QColor(0x87, 0xC8, 0xF0));
    for (int y = 190; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            picture.setPixelColor(x, y, QColor(0x5A, 0xA8, 0x4E));
    // The loops cover only the sun's bounding box, x 280 to 349 and y 40 to 109. The distance test
    // keeps pixels strictly inside radius 35 around (315, 75).
    for (int y = 40; y < 110; ++y)
        for (int x = 280; x < 350; ++x)
            if ((x - 315) * (x - 315) + (y - 75) * (y - 75) < 35 * 35)
                picture.setPixelColor(x, y, QColor(0xFF, 0xD2, 0x4A));
    return picture;
}

QZVHeartFeelingViewController *moodWithPhotoAndNote(GalleryStage &stage)
{
    // The photo is handed in through the picker delegate method, with the camera scene under the
    // original-image key. The picker exists only for that call and is deleted right after it.
    auto *screen = openEditor<QZVHeartFeelingViewController>(stage, ShellScreens::Slot::FeelingEditor, nullptr);
    auto *picker = new ui::ImagePickerController;
    picker->setSourceType(ui::ImagePickerControllerSourceType::Camera);
    screen->imagePickerController(
        picker, {{ui::ImagePickerControllerOriginalImage, QVariant::fromValue(ui::Image(cameraScene()))}});
    delete picker;
    screen->textView()->setText(QStringLiteral("A long walk by the river, feeling light"));
    // The change callback is called directly after setting the text, so the screen reacts as it
    // would to typed text.
    screen->textViewDidChange(screen->textView());
    stage.advance(0.5);
    return screen;
}

const GalleryRegistration weightNew{{
    QStringLiteral("sleep_weight_new"),
    QStringLiteral("The weight entry for a new record: 65 kg on the wheels, today's date, \"ok\""),
    [](GalleryStage &stage) { openEditor<QZVWeightViewController>(stage, ShellScreens::Slot::WeightEditor, nullptr); },
}};

const GalleryRegistration weightEdited{{
    QStringLiteral("sleep_weight_edited_date_panel"),
    QStringLiteral("An edited weight of 70.3 kg from three days ago with the date panel open"),
    [](GalleryStage &stage) {
        // A weight record three days before today. Its start is 8 × 3600 later, eight hours after
        // that day's start.
        const qint64 today = qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
        QZVMainPageRecordedInfo record;
        record.infoKey = QZVDataCenter::defaultCenter()->infoKeyCreate();
        record.infoType = QZVRecordTypeWeight;
        record.timeDate = LocalCalendar::dayStartAddingDays(today, -3);
        record.timeStart = record.timeDate + 8 * 3600;
        record.weight = QStringLiteral("70.3");
        record.infoStatusFlag = QZVRecordStatusFlagSynced;
        // The record is saved as synced before the editor opens, so the editor is given an
        // existing record rather than a new one.
        QZVDataCenter::defaultCenter()->recordedInfoSave(&record);
        auto *screen = openEditor<QZVWeightViewController>(stage, ShellScreens::Slot::WeightEditor, &record);
        // This click opens the date panel, and the half-second advance lets it show.
        screen->itemClick();
        stage.advance(0.5);
    },
}};

const GalleryRegistration moodNew{{
    QStringLiteral("sleep_mood_photo_note"),
    QStringLiteral("A new mood entry with a camera photo and a note"),
    [](GalleryStage &stage) { moodWithPhotoAndNote(stage); },
}};

const GalleryRegistration moodSheet{{
    QStringLiteral("sleep_mood_photo_sheet"),
    QStringLiteral("A new mood entry with its photo sheet: take a photo, choose from the album, cancel"),
    [](GalleryStage &stage) {
        auto *screen = openEditor<QZVHeartFeelingViewController>(stage, ShellScreens::Slot::FeelingEditor, nullptr);
        // Opens the photo sheet, and the half-second advance lets it appear.
        screen->addPhotoButtonClick();
        stage.advance(0.5);
    },
}};

} // namespace
