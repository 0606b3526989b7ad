// Scenes of the data centre: four months of walking after every count-up has ended (the top of
// the page and its end), five years of walking in both languages, the page with the body-mass
// card turned to its explanation, and an empty store; and the discover tab.

#include "GalleryScene.h"
#include "GalleryStack.h"
#include "GalleryStage.h"

#include "datacentre/QZVDataCenterViewController.h"
#include "platform/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "shell/tabbar/BaseTabBarController.h"
#include "store/coredata/CoreDataManager.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVRecordEnumerations.h"
#include "store/profile/QZVUserInfo.h"

using GalleryStack::showStack;

namespace {

// The scenes share the data folder: each starts from an empty store.
void clearStore()
{
    CoreDataManager::defaultManager()->deleteAllObjectsWithEntityName(QStringLiteral("RecordedInfoEntity"));
}

// Day totals of the days before today, 4000 to 15000 steps a day with the biggest day
// `bestDay` steps, and a profile of 172 cm and 68.4 kg.
void storeDays(int days, qint64 bestDay = 0)
{
    clearStore();
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    profile->setHeight(172);
    profile->setWeight(68);
    profile->setWeightNew(4);
    profile->setSportStepTarget(10000);
    const qint64 today = qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    for (int day = 1; day <= days; ++day) {
        const qint64 start = LocalCalendar::dayStartAddingDays(today, -day);
        QZVMainPageRecordedInfo total;
        total.infoKey = center->infoKeyCreate();
        total.infoType = QZVRecordTypeStepStatistics;
        total.statistics = QZVRecordStatisticsAllSources;
        total.timeDate = start;
        total.timeStart = start;
        total.stepCount = day == 1 && bestDay > 0 ? bestDay : 4000 + (day * 7919) % 11000;
        total.calorie = double(total.stepCount) * 0.042;
        center->saveRecordInfoToDataBaseDirectly(&total);
    }
}

void storeYear()
{
    storeDays(120);
}

// Five years of walking with a best day of 99,999 steps: the largest figures of the page.
void storeFiveYears()
{
    storeDays(5 * 365 + 1, 99999);
}

QZVDataCenterViewController *openDataCentre(GalleryStage &stage)
{
    showStack(stage, {{QStringLiteral("data-centre"), QString()}});
    auto *navigation = static_cast<ui::NavigationController *>(stage.window()->rootViewController());
    return static_cast<QZVDataCenterViewController *>(navigation->topViewController());
}

void scrollToEnd(GalleryStage &stage, QZVDataCenterViewController *screen)
{
    screen->scrollView()->setContentOffset(
        QPointF(0, screen->baseViewBaseHeight() - screen->view()->bounds().height()));
    stage.advance(40); // every count-up and bar ends
}

const GalleryRegistration counted{{
    QStringLiteral("datacentre_data-centre_counted"),
    QStringLiteral("Four months of walking: the top of the page after every count-up has ended"),
    [](GalleryStage &stage) {
        storeYear();
        QZVDataCenterViewController *screen = openDataCentre(stage);
        scrollToEnd(stage, screen);
        screen->scrollView()->setContentOffset(QPointF(0, 0));
        stage.advance(0.5);
    },
}};

const GalleryRegistration countedEnd{{
    QStringLiteral("datacentre_data-centre_end"),
    QStringLiteral("Four months of walking: the end of the page with both bars, the target and the body figures"),
    [](GalleryStage &stage) { scrollToEnd(stage, (storeYear(), openDataCentre(stage))); },
}};

const GalleryRegistration explained{{
    QStringLiteral("datacentre_data-centre_bmi-explained"),
    QStringLiteral("The end of the page with the body-mass card turned to its explanation"),
    [](GalleryStage &stage) {
        storeYear();
        QZVDataCenterViewController *screen = openDataCentre(stage);
        scrollToEnd(stage, screen);
        screen->BMIViewTap();
        stage.advance(1.2);
    },
}};

// Five years of walking, at the top of the page or at its end.
void fiveYears(GalleryStage &stage, bool atEnd)
{
    storeFiveYears();
    QZVDataCenterViewController *screen = openDataCentre(stage);
    scrollToEnd(stage, screen);
    if (!atEnd) {
        screen->scrollView()->setContentOffset(QPointF(0, 0));
        stage.advance(0.5);
    }
}

const GalleryRegistrationInBothLanguages fiveYearsTop{{
    QStringLiteral("datacentre_data-centre_largest_figures"),
    QStringLiteral("Five years of walking with a best day of 99,999 steps: the top of the page, every figure within its card"),
    [](GalleryStage &stage) { fiveYears(stage, false); },
}};

const GalleryRegistrationInBothLanguages fiveYearsEnd{{
    QStringLiteral("datacentre_data-centre_largest_figures_end"),
    QStringLiteral("Five years of walking: the end of the page"),
    [](GalleryStage &stage) { fiveYears(stage, true); },
}};

const GalleryRegistration empty{{
    QStringLiteral("datacentre_data-centre_empty"),
    QStringLiteral("An empty store: no best days, no calories, the first distance step"),
    [](GalleryStage &stage) {
        clearStore();
        scrollToEnd(stage, openDataCentre(stage));
    },
}};

} // namespace

namespace {

const GalleryRegistration discoverTab{{
    QStringLiteral("datacentre_discover_tab"),
    QStringLiteral("The discover tab in the tab bar: the fitness-plan row and the circle row with its hint"),
    [](GalleryStage &stage) {
        UserDefaults::standard().setBool(true, QStringLiteral("firstTimeLaunchedMark"));
        auto *tabs = new BaseTabBarController;
        stage.show(tabs);
        stage.advance(0.1);
        tabs->setSelectedIndex(2);
        stage.advance(0.5);
    },
}};

} // namespace
