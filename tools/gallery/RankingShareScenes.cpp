// Scenes of the data centre's share cards and rankings: the day card with the step target
// met and in ranking mode at place 2, the three-period ranking on each page and without an
// own entry, today's ranking, and the ranking share card. The rankings are the peers
// program's sample board, handed to the screens as the data server's reply.

#include "GalleryScene.h"
#include "GalleryStack.h"
#include "GalleryStage.h"

#include "datacentre/ranking/QZVRankingNewController.h"
#include "datacentre/ranking/QZVRankingViewController.h"
#include "datacentre/share/QZVRankingShareViewController.h"
#include "peers/RankingBoard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"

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
    // The id "10086" is the one the sample replies and the ranking entries below use as the asking
    // account, so the screens find the user's own entry. The step target of 10 000 is what the day
    // card compares with.
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    profile->setUserID(QStringLiteral("10086"));
    profile->setUsername(QStringLiteral("Lin Xiaoyu"));
    profile->setAvatarID(203);
    profile->setHeight(170);
    profile->setWeight(60);
    profile->setSportStepTarget(10000);
}

// Writes one all-sources step-statistics record for a day straight to the database. Its date and
// start are both the day start, and each call takes a fresh info key.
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
    // A navigation controller over a plain root screen. The 0.1-second advance puts the stack on
    // screen before the card is pushed without animation. The one-second advance lets the card lay
    // out.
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
        // 12 345 steps is above the 10 000 target set by signInSampleUser, so the card shows the
        // target as met.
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
        // The entry's account id matches the signed-in user. Its "count" of 2 is the place, with
        // 68 210 steps.
        entry->setAttributes({{QStringLiteral("accountId"), QStringLiteral("10086")},
                              {QStringLiteral("count"), 2},
                              {QStringLiteral("steps"), 68210}});
        auto *card = new QZVShareSpecViewController;
        card->setIsRankingPageShare(true);
        card->setAccountRankingInfo(entry);
        // The ranking list holds only this one entry, and the week index picks the seven-day page.
        card->setRankingInfos({entry});
        card->setTableViewIndex(QZVRankingTableIndexWeek);
        showCard(stage, card);
    },
}};

// The sample board with the signed-in user on it, as the data server answers `code`.
QVariantMap sampleReply(quint64 code, bool withOwnEntry = true)
{
    // Builds the reply from the peers program's sample accounts. With `withOwnEntry` the signed-in
    // user is added as the asking account. The body is built for the given message code, as seen
    // by account "10086".
    RankingBoard board;
    board.setAccounts(RankingBoard::sampleAccounts(QStringLiteral("http://127.0.0.1:1")));
    if (withOwnEntry)
        board.addAccount(RankingBoard::askingAccount(QStringLiteral("10086"), QStringLiteral("Lin Xiaoyu")));
    return board.replyBody(code, QStringLiteral("10086"));
}

// Returns null when the root is not a navigation controller or the top screen is not a `Screen`.
template <class Screen>
Screen *topScreen()
{
    auto *navigation = dynamic_cast<ui::NavigationController *>(ui::Window::keyWindow()->rootViewController());
    return navigation ? dynamic_cast<Screen *>(navigation->topViewController()) : nullptr;
}

// The ranking tab's screen with the sample board, on a page (0 day, 1 seven days, 2 month).
void showRanking(GalleryStage &stage, quint64 page, bool withOwnEntry)
{
    // `page` must be 0, 1 or 2, because it indexes the list of three buttons. The scene stops
    // quietly if the ranking screen is not on top.
    signInSampleUser();
    GalleryStack::showStack(stage, {{QStringLiteral("ranking"), QString()}});
    auto *screen = topScreen<QZVRankingViewController>();
    if (!screen)
        return;
    // The sample board goes straight into the screen's completion method, as if the data server
    // had answered with the ranking code.
    screen->obtainUserRankingInfosComplete(sampleReply(QZVRankingViewController::QZVMessageCodeRanking, withOwnEntry));
    const QList<ui::Button *> buttons{screen->highestInDayButton(), screen->weekCountButton(), screen->monthCountButton()};
    // Sending TouchUpInside to the page's button switches pages as a tap would.
    buttons.at(qsizetype(page))->sendActionsForControlEvents(ui::TouchUpInside);
    stage.advance(4); // the request's notice fades
}

const GalleryRegistration rankingDay{{
    QStringLiteral("datacentre_ranking_day"),
    QStringLiteral("the ranking tab on the best-day page: the own entry on yellow, places 1 to 3 in their colours"),
    [](GalleryStage &stage) { showRanking(stage, 0, true); },
}};

const GalleryRegistration rankingWeek{{
    QStringLiteral("datacentre_ranking_week"),
    QStringLiteral("the seven-day page: a count above 500000 folded, the zero-step user left out"),
    [](GalleryStage &stage) { showRanking(stage, 1, true); },
}};

const GalleryRegistration rankingMonth{{
    QStringLiteral("datacentre_ranking_month"), QStringLiteral("the month page"),
    [](GalleryStage &stage) { showRanking(stage, 2, true); },
}};

const GalleryRegistration rankingNoOwnEntry{{
    QStringLiteral("datacentre_ranking_noOwnEntry"),
    QStringLiteral("the best-day page of a user not on the board: the empty own row"),
    [](GalleryStage &stage) { showRanking(stage, 0, false); },
}};

const GalleryRegistration rankingToday{{
    QStringLiteral("datacentre_rankingToday_board"),
    QStringLiteral("today's ranking: the own bar under the header and the list"),
    [](GalleryStage &stage) {
        signInSampleUser();
        GalleryStack::showStack(stage, {{QStringLiteral("ranking-today"), QString()}});
        if (auto *screen = topScreen<QZVRankingNewController>())
            screen->requestUserRankingInfosComplete(sampleReply(QZVRankingNewController::QZVMessageCodeTodayRanking));
        stage.advance(4);
    },
}};

// Today's ranking with the largest own entry a user can have: place 12 345, 99 999 steps
// and a long name.
void largestOwnEntry(GalleryStage &stage)
{
    signInSampleUser();
    QZVUserInfo::sharedUserInfo()->setUsername(QStringLiteral("Alexandrina Wolfeschlegel"));
    GalleryStack::showStack(stage, {{QStringLiteral("ranking-today"), QString()}});
    // The board is built here, rather than through sampleReply, so the user's own today steps can
    // be raised to 99 999 before the reply is made.
    RankingBoard board;
    board.setAccounts(RankingBoard::sampleAccounts(QStringLiteral("http://127.0.0.1:1")));
    RankingBoard::Account own = RankingBoard::askingAccount(QStringLiteral("10086"), QStringLiteral("Alexandrina Wolfeschlegel"));
    own.todaySteps = 99999;
    board.addAccount(own);
    QVariantMap reply = board.replyBody(QZVRankingNewController::QZVMessageCodeTodayRanking, QStringLiteral("10086"));
    // toMap returns a copy, so the place is written into that copy and the copy is inserted back
    // into the reply. The count of 12 345 replaces the place the board computed.
    QVariantMap entry = reply.value(QStringLiteral("accountTodayStep")).toMap();
    entry.insert(QStringLiteral("count"), 12345);
    reply.insert(QStringLiteral("accountTodayStep"), entry);
    if (auto *screen = topScreen<QZVRankingNewController>())
        screen->requestUserRankingInfosComplete(reply);
    stage.advance(4);
}

const GalleryRegistrationInBothLanguages rankingTodayLargest{{
    QStringLiteral("datacentre_rankingToday_largest_figures"),
    QStringLiteral("today's ranking with the own entry at place 12 345, 99 999 steps and a long name"),
    [](GalleryStage &stage) { largestOwnEntry(stage); },
}};

// The day card opened from the best-day ranking with the largest figures: place 12 345,
// 99 999 steps, 99.99 km and 9 999 kcal, a long name.
void largestCard(GalleryStage &stage)
{
    signInSampleUser();
    QZVUserInfo::sharedUserInfo()->setUsername(QStringLiteral("Alexandrina Wolfeschlegel"));
    const qint64 today = qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
    // Distance 99 990 shows as 99.99 km and 9 999.4 kcal as 9 999 kcal in the scene's text, which
    // suggests the distance is stored in metres.
    storeDayTotal(today, 99999, 99990, 9999.4);
    auto entry = std::make_shared<QZVUserRankingInfo>();
    entry->setAttributes({{QStringLiteral("accountId"), QStringLiteral("10086")},
                          {QStringLiteral("count"), 12345},
                          {QStringLiteral("steps"), 99999}});
    auto *card = new QZVShareSpecViewController;
    card->setDateBeginningTimeStamp(today);
    card->setIsRankingPageShare(true);
    card->setAccountRankingInfo(entry);
    card->setRankingInfos({entry});
    // The day index, where rankingSecond uses the week index, so this card comes from the best-day
    // ranking.
    card->setTableViewIndex(QZVRankingTableIndexDay);
    showCard(stage, card);
}

const GalleryRegistrationInBothLanguages dayShareLargest{{
    QStringLiteral("datacentre_dayShare_largest_figures"),
    QStringLiteral("the day card with place 12 345, 99 999 steps, 99.99 km and 9 999 kcal and a long name"),
    [](GalleryStage &stage) { largestCard(stage); },
}};

const GalleryRegistration rankingShare{{
    QStringLiteral("datacentre_rankingShare_week"),
    QStringLiteral("the ranking share card of the seven-day page: place, badge, arrow, the own row and the list"),
    [](GalleryStage &stage) {
        // Opens the seven-day page with the user's own entry, then taps share. The one-second
        // advance lets the share card appear.
        showRanking(stage, 1, true);
        if (auto *screen = topScreen<QZVRankingViewController>())
            screen->shareButtonTap();
        stage.advance(1);
    },
}};

} // namespace
