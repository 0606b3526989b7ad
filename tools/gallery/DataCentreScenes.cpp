// Scenes of the data centre's share cards: the day card with the step target met, and the
// card in ranking mode at place 2 with its medals.

#include "GalleryScene.h"
#include "GalleryStage.h"

#include "datacentre/ranking/QZVUserRankingInfo.h"
#include "datacentre/share/QZVShareSpecViewController.h"
#include "platform/ui/NavigationController.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/model/QZVRecordEnumerations.h"
#include "store/profile/QZVUserInfo.h"

namespace {

void signInSampleUser()
{
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    profile->setUserID(QStringLiteral("10086"));
    profile->setUsername(QStringLiteral("Lin Xiaoyu"));
    profile->setAvatarID(203);
    profile->setHeight(170);
    profile->setWeight(60);
    profile->setSportStepTarget(10000);
}

void storeDayTotal(qint64 dayStart, qint64 steps, double distance, double calorie)
{
    QZVMainPageRecordedInfo record;
    record.infoKey = QZVDataCenter::defaultCenter()->infoKeyCreate();
    record.infoType = QZVRecordTypeStepStatistics;
    record.statistics = QZVRecordStatisticsAllSources;
    record.timeDate = dayStart;
    record.timeStart = dayStart;
    record.stepCount = steps;
    record.distance = distance;
    record.calorie = calorie;
    QZVDataCenter::defaultCenter()->saveRecordInfoToDataBaseDirectly(&record);
}

// The card pushed over a plain screen, as the main page or the ranking share card push it.
void showCard(GalleryStage &stage, QZVShareSpecViewController *card)
{
    auto *navigation = new BaseNavigationController(new BaseViewController);
    stage.show(navigation);
    stage.advance(0.1);
    navigation->pushViewController(card, false);
    stage.advance(1);
}

const GalleryRegistration dayTargetMet{{
    QStringLiteral("datacentre_dayShare_targetMet"),
    QStringLiteral("today's share card with 12 345 steps over the 10 000 target: the done stamp, no medals"),
    [](GalleryStage &stage) {
        signInSampleUser();
        const qint64 today = qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
        storeDayTotal(today, 12345, 8024.25, 481.5);
        auto *card = new QZVShareSpecViewController;
        card->setDateBeginningTimeStamp(today);
        showCard(stage, card);
    },
}};

const GalleryRegistration rankingSecond{{
    QStringLiteral("datacentre_dayShare_rankingSecond"),
    QStringLiteral("the card opened from the seven-day ranking at place 2 with 68 210 steps: silver frame, medals, "
                   "the good stamp, the arrow and the week badge"),
    [](GalleryStage &stage) {
        signInSampleUser();
        auto entry = std::make_shared<QZVUserRankingInfo>();
        entry->setAttributes({{QStringLiteral("accountId"), QStringLiteral("10086")},
                              {QStringLiteral("count"), 2},
                              {QStringLiteral("steps"), 68210}});
        auto *card = new QZVShareSpecViewController;
        card->setIsRankingPageShare(true);
        card->setAccountRankingInfo(entry);
        card->setRankingInfos({entry});
        card->setTableViewIndex(QZVRankingTableIndexWeek);
        showCard(stage, card);
    },
}};

} // namespace
