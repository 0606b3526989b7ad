// Scenes of the manual sport entry: a new record, an opened one with the date panel and with
// the duration pad, the sport chooser in both modes with the favourites' limit alert, and
// the first and last page of the sport type pad.

#include "GalleryScene.h"
#include "GalleryStage.h"

#include "platform/UserDefaults.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/BaseTabBarController.h"
#include "shell/tabbar/ShellScreens.h"
#include "sport/choose/QZVSportChooseViewController.h"
#include "sport/pad/QZVSportTypePad.h"
#include "sport/record/QZVSportViewController.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVRecordEnumerations.h"
#include "store/sport/QZVSportTypeInfo.h"

namespace {

// Pushes the screen on the main page's tab, as the quick-add sheet or a row tap does.
void push(GalleryStage &stage, ui::ViewController *screen)
{
    // The first-launch mark is set before the tab bar is built, so the introduction's slot does
    // not cover the tabs; the tab_bar_first_launch scene shows that slot by removing this key.
    UserDefaults::standard().setBool(true, QStringLiteral("firstTimeLaunchedMark"));
    auto *tabs = new BaseTabBarController;
    stage.show(tabs);
    // The tab bar gets 0.1 s on the stage before the push. The static_cast is unchecked and takes
    // the selected tab to be a BaseNavigationController.
    stage.advance(0.1);
    static_cast<BaseNavigationController *>(tabs->selectedViewController())->pushViewController(screen, false);
    // The push is not animated, and the 0.5 s that follows lets the pushed screen appear before
    // the capture.
    stage.advance(0.5);
}

// A stored swim of 1 h 25 min at 18:40 two days ago.
QZVSportViewController *openedSwim(GalleryStage &stage)
{
    // This is the start of today as a timestamp in seconds. Every date below counts from it, so
    // the record is always two days before the day the gallery runs.
    const qint64 today = qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
    QZVMainPageRecordedInfo record;
    record.infoKey = QZVDataCenter::defaultCenter()->infoKeyCreate();
    record.infoType = QZVRecordTypeSport;
    record.sportType = 10;
    record.timeDate = LocalCalendar::dayStartAddingDays(today, -2);
    // 18 * 3600 + 40 * 60 = 64800 + 2400 = 67200 s after the day start, which is 18:40.
    record.timeStart = record.timeDate + 18 * 3600 + 40 * 60;
    // 85 is in minutes, giving 1 h 25 min. The calorie figure is 85 * 11 = 935, eleven per minute.
    record.timeDuration = 85;
    record.calorie = 85 * 11;
    record.infoStatusFlag = QZVRecordStatusFlagSynced;
    // The record is saved before the editor is made, so the editor opens a stored record whose key
    // the data centre has just issued.
    QZVDataCenter::defaultCenter()->recordedInfoSave(&record);
    // The cast takes the SportEditor slot to make a QZVSportViewController and is not checked.
    auto *screen = static_cast<QZVSportViewController *>(
        ShellScreens::createRecordEditor(ShellScreens::Slot::SportEditor, &record));
    push(stage, screen);
    return screen;
}

// The favourites flag picks the chooser's mode, and opening is the list of sport type numbers
// already marked when the screen appears.
QZVSportChooseViewController *chooser(GalleryStage &stage, bool favourites, const QVariantList &opening)
{
    auto *screen = new QZVSportChooseViewController;
    screen->setIsToChooseFavoriteSport(favourites);
    screen->setCurrentSelectedSports(opening);
    push(stage, screen);
    return screen;
}

// The pad on the screen that opens it by name, scrolled to a page.
void padPage(GalleryStage &stage, qint64 page)
{
    // The screen is made by its registered name, so the pad is reached only by searching the
    // view's children.
    ui::ViewController *screen = ScreenRegistry::sharedRegistry()->create(QStringLiteral("sport-pad"));
    push(stage, screen);
    auto *pad = screen->view()->findChild<QZVSportTypePad *>();
    // Without a pad the scene stays on the unscrolled screen, with no further time run.
    if (!pad)
        return;
    // Pages are one view width apart, so the offset is width times page: page 2 on a 375-wide pad
    // gives x = 750.
    pad->scrollView()->setContentOffset(QPointF(pad->scrollView()->bounds().width() * double(page), 0));
    // Setting the offset does not end a scroll by itself. Calling the end-of-deceleration handler
    // lets the pad react to the new offset as after a finished swipe.
    pad->scrollViewDidEndDecelerating(pad->scrollView());
    stage.advance(0.5);
}

const GalleryRegistration recordNew{{
    QStringLiteral("sport_record_new"),
    QStringLiteral("The sport entry for a new record: Run, today, 00:00, 1 minute, 9 kcal"),
    [](GalleryStage &stage) { push(stage, ShellScreens::createRecordEditor(ShellScreens::Slot::SportEditor, nullptr)); },
}};

const GalleryRegistration recordDatePanel{{
    QStringLiteral("sport_record_opened_date_panel"),
    QStringLiteral("A stored swim of two days ago with the date panel open on its day row"),
    [](GalleryStage &stage) {
        // A click on the day row opens the date panel over the stored swim.
        openedSwim(stage)->itemClick(QZVSportViewController::DayRow);
        stage.advance(0.5);
    },
}};

const GalleryRegistration recordDurationPad{{
    QStringLiteral("sport_record_opened_duration_pad"),
    QStringLiteral("A stored swim of 1 h 25 min with the duration pad open"),
    [](GalleryStage &stage) {
        // A click on the duration row opens the pad for the 85 minutes.
        openedSwim(stage)->itemClick(QZVSportViewController::DurationRow);
        stage.advance(0.5);
    },
}};

const GalleryRegistration chooseSingle{{
    QStringLiteral("sport_choose_single"),
    QStringLiteral("The sport chooser in single mode with Yoga marked in the middle"),
    [](GalleryStage &stage) { chooser(stage, false, {22}); },
}};

const GalleryRegistration chooseFavourites{{
    QStringLiteral("sport_choose_favourites"),
    QStringLiteral("The sport chooser in favourites mode with four favourites marked"),
    [](GalleryStage &stage) { chooser(stage, true, {9, 1, 2, 3}); },
}};

const GalleryRegistration chooseLimit{{
    QStringLiteral("sport_choose_favourites_limit"),
    QStringLiteral("A fifth favourite refused with the limit alert"),
    [](GalleryStage &stage) {
        auto *screen = chooser(stage, true, {9, 1, 2, 3});
        // The selection goes straight to the table delegate at index path {0, 5}, as a tap would.
        // With four favourites already marked, this is the fifth that the alert refuses.
        screen->tableViewDidSelectRowAtIndexPath(screen->tableView(), ui::IndexPath{0, 5});
        stage.advance(0.5);
    },
}};

const GalleryRegistration padFirst{{
    QStringLiteral("sport_pad_first_page"),
    QStringLiteral("The sport type pad on its first page of twelve kinds"),
    [](GalleryStage &stage) { padPage(stage, 0); },
}};

const GalleryRegistration padLast{{
    QStringLiteral("sport_pad_last_page"),
    QStringLiteral("The sport type pad on its last page of ten kinds, the third dot lit"),
    [](GalleryStage &stage) { padPage(stage, 2); },
}};

} // namespace
