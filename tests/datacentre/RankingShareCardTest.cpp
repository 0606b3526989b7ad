/*
 * Checks the ranking share card: the frame, place text and period badge it picks, the screenshot
 * it shares, and where its arrows and close button lead. showCard gives a new
 * QZVRankingShareViewController an own entry, a list and a period index before showing it over the
 * root controller. The navigation tests follow the right arrow to the day card. They then check
 * which controller ends on top of the navigation stack and whether the navigation bar is hidden.
 */
#include "RankingWorld.h"

#include "support/LogCapture.h"

#include "datacentre/ranking/QZVRankingViewController.h"
#include "datacentre/share/QZVRankingShareViewController.h"
#include "datacentre/share/QZVShareCardHeader.h"
#include "datacentre/share/QZVShareOperation.h"
#include "datacentre/share/QZVShareSpecViewController.h"
#include "datacentre/share/QZVShareTarget.h"
#include "platform/Localization.h"
#include "platform/social/SocialKits.h"
#include "platform/social/WeiboKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "shell/base/BaseNavigationController.h"

#include <QJsonObject>

namespace {

class RankingShareCardTest : public RankingWorld
{
protected:
    // All three values are set before showOverRoot, so the card is shown with them already in
    // place.
    QZVRankingShareViewController *showCard(const QZVUserRankingInfoPtr &own, const QZVUserRankingInfoList &list = {},
                                            quint64 index = 0)
    {
        auto *card = new QZVRankingShareViewController;
        card->setAccountRankingInfo(own);
        card->setRankingInfos(list);
        card->setTableViewIndex(index);
        showOverRoot(card);
        return card;
    }
    // Builds an entry for the own account 10086 with 3000 steps and the given place, which may be
    // a number or a string.
    static QZVUserRankingInfoPtr placed(const QVariant &count)
    {
        return entry({{QStringLiteral("accountId"), QStringLiteral("10086")}, {QStringLiteral("count"), count},
                      {QStringLiteral("steps"), 3000}});
    }
    static bool shows(const ui::Image &image, const char *name)
    {
        return image.isSameImage(ui::Image::named(QString::fromLatin1(name)));
    }
    // The part of a picture under a view of the card.
    static QImage region(const QImage &picture, ui::View *card, ui::View *part)
    {
        const double scale = ui::Window::screenScale();
        const QRectF rect = part->convertRectToView(part->bounds(), card);
        return picture.copy(QRectF(rect.topLeft() * scale, rect.size() * scale).toRect());
    }
};

TEST_F(RankingShareCardTest, PlaceChoosesTheFrameAndThePlaceText)
{
    struct Case {
        QZVUserRankingInfoPtr own;
        const char *frame;
        const char *placeText; // none: no place
    };
    // Places 1 to 3 each get their own frame, and place 4 gets the fourth. Place 0 and a missing
    // entry also get the fourth frame but show the localized no-place text. The string "2" still
    // counts as place 2.
    for (const Case &c : {Case{placed(1), "share_photoDecorate", "no.1"}, Case{placed(QStringLiteral("2")), "share_photoDecorate1", "no.2"},
                          Case{placed(3), "share_photoDecorate2", "no.3"}, Case{placed(4), "share_photoDecorate3", "no.4"},
                          Case{placed(0), "share_photoDecorate3", nullptr}, Case{nullptr, "share_photoDecorate3", nullptr}}) {
        QZVRankingShareViewController *card = showCard(c.own);
        EXPECT_TRUE(shows(card->photoDecorateImage(), c.frame)) << c.frame;
        EXPECT_EQ(card->header()->placeLabel()->text(),
                  c.placeText ? QString::fromLatin1(c.placeText) : LocalizedString(QStringLiteral("no_place")));
    }
}

TEST_F(RankingShareCardTest, BadgeFollowsThePeriodAndAnEmptyListLeavesTheOwnRow)
{
    const char *badges[] = {"share_Day_en", "share_week_en", "share_month_en"};
    // With no own entry and an empty list, each index picks its badge. Section 0 still has one
    // row, a "3emptyCell" placeholder with the no-record text.
    for (quint64 index = 0; index < 3; ++index) {
        QZVRankingShareViewController *card = showCard(nullptr, {}, index);
        EXPECT_TRUE(card->rankingDateImageView()->image().isSameImage(ui::Image::named(QString::fromLatin1(badges[index]))));
        card->tableView()->layoutIfNeeded();
        EXPECT_EQ(card->tableView()->numberOfRowsInSection(0), 1);
        EXPECT_EQ(card->tableView()->numberOfRowsInSection(1), 0);
        ui::TableViewCell *own = card->tableView()->cellForRowAtIndexPath({0, 0});
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->reuseIdentifier(), QStringLiteral("3emptyCell"));
        EXPECT_EQ(own->textLabel()->text(), LocalizedString(QStringLiteral("no_record_to_rank")));
    }
}

TEST_F(RankingShareCardTest, ThePictureIsTheWholeScreenWithTheArrowButWithoutTheCloseButton)
{
    QZVRankingShareViewController *card = showCard(placed(2), {placed(2)});
    ui::View *screen = card->view();
    const double scale = ui::Window::screenScale();
    // The shared picture is a screenshot of the whole card view at screen scale.
    const QImage picture = card->shareOperation()->screenShotCreateWithView(screen).bitmap();
    EXPECT_EQ(picture.size(), (screen->bounds().size() * scale).toSize());
    const QImage shown = screen->renderedImage(scale);
    // The arrow and share bar look the same in the picture as on screen. The close button's area
    // differs, so the button is left out of the picture even though it stays visible.
    EXPECT_EQ(region(picture, screen, card->rightArrowButton()), region(shown, screen, card->rightArrowButton()));
    EXPECT_EQ(region(picture, screen, card->shareOperation()->shareBar()), region(shown, screen, card->shareOperation()->shareBar()));
    EXPECT_NE(region(picture, screen, card->closeButton()), region(shown, screen, card->closeButton()));
    EXPECT_FALSE(card->closeButton()->hidden());

    // The microblog share carries the card's tag and leaves the install page to the kit.
    tapView(card->shareOperation()->shareButtons().at(QZVShareTargetSinaWeibo));
    advance(1);
    // Exactly one share call is recorded in the weibo outbox, and its arguments are read from that
    // record.
    const QList<QJsonObject> weibo = outboxRecords(QStringLiteral("weibo"));
    ASSERT_EQ(weibo.size(), 1);
    EXPECT_EQ(weibo.first().value(QLatin1String("userInfo")).toObject(),
              QJsonObject({{QStringLiteral("ShareMessage"), QStringLiteral("kovra")}}));
    EXPECT_TRUE(weibo.first().value(QLatin1String("shouldOpenWeiboAppInstallPageIfNotInstalled")).toBool());
}

TEST_F(RankingShareCardTest, TheArrowOpensTheDayCardWhoseCloseReturnsToTheRankingScreen)
{
    dataServer.rankingBoard().setAccounts({account(QStringLiteral("10086"), 8000)});
    // The ranking screen is its tab's root, as in the application.
    auto *ranking = new QZVRankingViewController;
    navigation = new BaseNavigationController(ranking);
    window->setRootViewController(navigation);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([ranking] { return ranking->didInfoObtain(); }, 5000));
    advance(1);
    ranking->shareButtonTap();
    advance(1);
    auto *card = dynamic_cast<QZVRankingShareViewController *>(navigation->topViewController());
    ASSERT_NE(card, nullptr);
    // The card hides the navigation bar while it is on top.
    EXPECT_TRUE(navigation->navigationBarHidden());
    // The capture starts before the tap so the step count the arrow logs can be checked.
    LogCapture log;
    tapView(card->rightArrowButton());
    advance(1);
    EXPECT_TRUE(log.contains(QStringLiteral("self.accountRankingInfo.stepCount.integerValue:8000")));
    auto *dayCard = dynamic_cast<QZVShareSpecViewController *>(navigation->topViewController());
    ASSERT_NE(dayCard, nullptr);
    EXPECT_TRUE(dayCard->isRankingPageShare());
    // The day card receives the same own entry object as the share card.
    EXPECT_EQ(dayCard->accountRankingInfo(), card->accountRankingInfo());
    // Closing the day card skips past the share card and returns to the ranking screen.
    tapView(dayCard->closeButton());
    advance(1);
    EXPECT_EQ(navigation->topViewController(), ranking);
}

TEST_F(RankingShareCardTest, WithoutAnOwnEntryTheArrowStillOpensTheDayCard)
{
    QZVRankingShareViewController *card = showCard(nullptr);
    LogCapture log;
    tapView(card->rightArrowButton());
    advance(1);
    // With no own entry the logged step count is 0, and the day card shows the no-place text.
    EXPECT_TRUE(log.contains(QStringLiteral("self.accountRankingInfo.stepCount.integerValue:0")));
    auto *dayCard = dynamic_cast<QZVShareSpecViewController *>(navigation->topViewController());
    ASSERT_NE(dayCard, nullptr);
    EXPECT_EQ(dayCard->placeLabel()->text(), LocalizedString(QStringLiteral("no_place")));
    // Its left arrow comes back here, and the close button here leaves with the bar shown.
    tapView(dayCard->leftArrowButton());
    advance(1);
    EXPECT_EQ(navigation->topViewController(), card);
    EXPECT_TRUE(navigation->navigationBarHidden());
    // Closing the card returns to the root and shows the navigation bar again.
    tapView(card->closeButton());
    advance(1);
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_FALSE(navigation->navigationBarHidden());
}

TEST_F(RankingShareCardTest, ATappedRowOnlyDeselects)
{
    // Section 1 row 1 holds the second entry. Tapping it pushes nothing and leaves no row
    // selected.
    QZVRankingShareViewController *card = showCard(placed(1), {placed(1), entry({{QStringLiteral("count"), 2}})});
    card->tableView()->layoutIfNeeded();
    ui::TableViewCell *row = card->tableView()->cellForRowAtIndexPath({1, 1});
    ASSERT_NE(row, nullptr);
    tapView(row);
    advance(1);
    EXPECT_EQ(navigation->topViewController(), card);
    EXPECT_TRUE(card->tableView()->indexPathsForSelectedRows().isEmpty());
}

} // namespace
