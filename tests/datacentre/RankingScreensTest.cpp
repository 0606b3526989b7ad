/*
 * Drives the ranking screens through the fake data server that RankingWorld provides and checks
 * what they show. showAnsweredRanking opens the three-page ranking screen and waits until its
 * reply has arrived. The tests then lay out a page's table and read cells by section: section 0
 * holds the own row or an empty placeholder, and section 1 holds the list. Other tests build
 * single cells and the own bar directly from hand-made entries, or follow the share button into
 * the share card pushed on the navigation stack. Animations are moved on with advance, so checks
 * read the settled state.
 */
#include "RankingWorld.h"

#include "datacentre/ranking/QZVRankingNewController.h"
#include "datacentre/ranking/QZVRankingTableViewCell.h"
#include "datacentre/ranking/QZVRankingViewController.h"
#include "datacentre/ranking/QZVUserRankingInfoView.h"
#include "datacentre/share/QZVRankingShareViewController.h"
#include "peers/LoopbackHttpServer.h"
#include "platform/Localization.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "shell/ShellFonts.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/categories/ViewGeometry.h"
#include "store/profile/QZVAvatarInfo.h"
#include "support/LabelFit.h"

#include <QBuffer>

namespace {

class RankingScreensTest : public RankingWorld
{
protected:
    // Waits up to five seconds for didInfoObtain, then advances one second so the screen has
    // settled before any cell is read.
    QZVRankingViewController *showAnsweredRanking()
    {
        QZVRankingViewController *screen = showRanking();
        EXPECT_TRUE(QTest::qWaitFor([screen] { return screen->didInfoObtain(); }, 5000));
        advance(1); // the completion mark goes
        return screen;
    }
    // Laying out first makes the table create its visible cells. The cast returns null for a row
    // that is not a ranking cell, which callers assert against.
    static QZVRankingTableViewCell *rankingRow(ui::TableView *table, qint64 section, qint64 row)
    {
        table->layoutIfNeeded();
        return dynamic_cast<QZVRankingTableViewCell *>(table->cellForRowAtIndexPath({section, row}));
    }
    // QColor::fromRgb ignores the alpha byte of a QRgb, so a plain 0xRRGGBB value gives an opaque
    // colour comparable with the labels' colours.
    static QColor colourOf(qint64 hex) { return QColor::fromRgb(QRgb(hex)); }
    // The share button is the right bar item's custom view. The one-second advance lets the push
    // of the share card finish before the caller reads the top controller.
    void tapShareButton(ui::ViewController *screen)
    {
        tapView(screen->navigationItem()->rightBarButtonItem()->customView());
        advance(1);
    }
};

TEST_F(RankingScreensTest, PlacesOneToThreeStandOutAndTheOwnRowIsYellow)
{
    // Four accounts with descending steps give places 1 to 4, with the own account 10086 in place
    // 2.
    dataServer.rankingBoard().setAccounts({account(QStringLiteral("1"), 9000), account(QStringLiteral("10086"), 8000),
                                           account(QStringLiteral("3"), 7000), account(QStringLiteral("4"), 6000)});
    QZVRankingViewController *screen = showAnsweredRanking();
    ui::TableView *day = screen->rankingTableViews().at(0);
    struct Case {
        qint64 row;
        double size;
        qint64 colour;
    };
    // Places 1, 2 and 3 each have their own font size and colour for both the place label and the
    // step label. Place 4 gets size 18 and grey.
    for (const Case &c : {Case{0, 32, 0xEE3B18}, Case{1, 28, 0xF69126}, Case{2, 24, 0xE2C922}, Case{3, 18, 0x9E9A98}}) {
        QZVRankingTableViewCell *cell = rankingRow(day, 1, c.row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->rankingNumberLabel()->text(), QString::number(c.row + 1));
        for (ui::Label *label : {cell->rankingNumberLabel(), cell->rankingStepCountLabel()}) {
            EXPECT_EQ(label->font(), ShellFonts::numberFont(c.size)) << c.row;
            EXPECT_EQ(label->textColor(), colourOf(c.colour)) << c.row;
        }
    }
    // The own entry, place 2, on yellow above the list; its row in the list stays white.
    QZVRankingTableViewCell *own = rankingRow(day, 0, 0);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->backgroundColor(), colourOf(0xFFFCAF));
    EXPECT_EQ(own->rankingStepCountLabel()->text(), QStringLiteral("8000"));
    EXPECT_EQ(own->rankingNumberLabel()->font(), ShellFonts::numberFont(28));
    // Section 1 row 1 is the same account, yet only the section 0 row gets the yellow background.
    EXPECT_EQ(rankingRow(day, 1, 1)->backgroundColor(), QColor(Qt::white));
}

TEST_F(RankingScreensTest, APageWithoutAnOwnEntryShowsTheEmptyRow)
{
    // The reply gives the highest period both a list and an own entry, the seven-day period only a
    // list, and the month neither.
    dataServer.setReplyBody(103001, {{QStringLiteral("result"), 0},
                                     {QStringLiteral("highestStepList"), QVariantList{entryObject(QStringLiteral("10086"), 500)}},
                                     {QStringLiteral("sevenDaysStepList"), QVariantList{entryObject(QStringLiteral("5"), 700)}},
                                     {QStringLiteral("accountHighestData"), entryObject(QStringLiteral("10086"), 500)}});
    QZVRankingViewController *screen = showAnsweredRanking();
    EXPECT_NE(rankingRow(screen->rankingTableViews().at(0), 0, 0), nullptr);
    // Pages 1 and 2 have no own object. Their section 0 holds a plain cell with reuse identifier
    // "emptyCell", the localized no-record text and the same yellow as an own row.
    for (int page : {1, 2}) {
        ui::TableView *table = screen->rankingTableViews().at(page);
        table->layoutIfNeeded();
        ui::TableViewCell *empty = table->cellForRowAtIndexPath({0, 0});
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->reuseIdentifier(), QStringLiteral("emptyCell"));
        EXPECT_EQ(empty->textLabel()->text(), LocalizedString(QStringLiteral("no_record_to_rank")));
        EXPECT_EQ(empty->backgroundColor(), colourOf(0xFFFCAF));
    }
    // The month page has no list key either, so its list section has no rows.
    EXPECT_EQ(screen->rankingTableViews().at(2)->numberOfRowsInSection(1), 0);
}

TEST_F(RankingScreensTest, PeriodButtonsScrollThePagerAndWholePagesSelectTheirButton)
{
    QZVRankingViewController *screen = showAnsweredRanking();
    ui::ScrollView *pager = screen->rankingScrollView();
    const double width = screen->view()->bounds().width();
    // Tapping a period button changes the index and the selected button at once, while the pager
    // scrolls with an animation.
    tapView(screen->weekCountButton());
    EXPECT_EQ(screen->tableViewIndex(), 1u);
    EXPECT_TRUE(screen->weekCountButton()->selected());
    EXPECT_FALSE(screen->highestInDayButton()->selected());
    advance(0.05); // animated: on its way
    // After 50 ms the offset lies strictly between pages 0 and 1, showing that the pager moves
    // gradually rather than jumping.
    EXPECT_GT(pager->contentOffset().x(), 0);
    EXPECT_LT(pager->contentOffset().x(), width);
    advance(1);
    EXPECT_EQ(pager->contentOffset().x(), width);

    // A swipe to the last page selects the month.
    const QPointF middle = centreOf(pager);
    // Dragging 60% of a page width to the left from the centre moves the pager from page 1 to the
    // last page.
    drag(middle, middle - QPointF(width * 0.6, 0));
    advance(1);
    EXPECT_EQ(pager->contentOffset().x(), 2 * width);
    EXPECT_EQ(screen->tableViewIndex(), 2u);
    EXPECT_TRUE(screen->monthCountButton()->selected());
    EXPECT_EQ(screen->currentSelectedButton(), screen->monthCountButton());

    // A stop between pages, or a table ending its own scroll, changes nothing.
    pager->setContentOffset(QPointF(width * 0.5, 0));
    // Half a page is not a whole page, so the index stays 2. The call made with a table view
    // instead of the pager is ignored as well.
    screen->scrollViewDidEndDecelerating(pager);
    screen->scrollViewDidEndDecelerating(screen->rankingTableViews().at(0));
    EXPECT_EQ(screen->tableViewIndex(), 2u);
    EXPECT_TRUE(screen->monthCountButton()->selected());
}

TEST_F(RankingScreensTest, ALongNicknameIsCutBeforeTheStepCount)
{
    const QString longName = QStringLiteral("A walker with a very long nickname indeed, longer than any row");
    qreal widthBeforeThreeDigits = 0;
    // The same name is laid out beside a three-digit and a six-digit count. The name label must
    // end before the step label, keep a positive width, and be narrower beside the wider count.
    for (qint64 steps : {123, 123456}) {
        auto entry = std::make_shared<QZVUserRankingInfo>();
        entry->setAttributes({{QStringLiteral("name"), longName}, {QStringLiteral("count"), 9}, {QStringLiteral("steps"), steps}});
        QZVRankingTableViewCell cell;
        cell.setRankingInfo(entry);
        cell.layoutIfNeeded();
        const QRectF name = cell.rankingUserNameLabel()->frame();
        EXPECT_LT(name.right(), cell.rankingStepCountLabel()->frame().left()) << steps;
        EXPECT_GT(name.width(), 0);
        if (steps == 123)
            widthBeforeThreeDigits = name.width();
        else
            EXPECT_LT(name.width(), widthBeforeThreeDigits);
    }
}

TEST_F(RankingScreensTest, AReusedRowNeverShowsThePreviousEntrysLatePicture)
{
    // A small red PNG is built in memory to serve as the remote picture.
    QImage red(20, 20, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
    }
    // The server sends the image in two pieces with pauseMs set to 400, so the download is still
    // running when the cell is reused.
    LoopbackHttpServer slow([&png](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Reply reply = LoopbackHttpServer::Reply::answer(200, "image/png", png);
        reply.pieces = {png.left(10), png.mid(10)};
        reply.pauseMs = 400;
        return reply;
    });
    // Port 0 lets the system pick a free port, and baseUrl gives the address to put in the entry.
    ASSERT_TRUE(slow.listen(0));
    auto withPicture = std::make_shared<QZVUserRankingInfo>();
    // With picture ID 10000 and a URL, the cell fetches the picture from the server. With ID 203
    // it is expected to show the bundled icon named from that ID.
    withPicture->setAttributes({{QStringLiteral("headimgId"), 10000},
                                {QStringLiteral("headImgUrl"), slow.baseUrl() + QStringLiteral("/late.png")},
                                {QStringLiteral("steps"), 10}});
    auto builtIn = std::make_shared<QZVUserRankingInfo>();
    builtIn->setAttributes({{QStringLiteral("headimgId"), 203}, {QStringLiteral("steps"), 20}});
    const ui::Image builtInPicture = ui::Image::named(QZVAvatarInfo::avatarIconNameWithAvatarID(203));

    QZVRankingTableViewCell cell;
    cell.setRankingInfo(withPicture);
    // While the download runs, the cell shows the logged-out placeholder.
    EXPECT_TRUE(cell.rankingHeadPhotoImageView()->image().isSameImage(ui::Image::named(QStringLiteral("me_avatar_unLogIn"))));
    cell.setRankingInfo(builtIn); // reused before the picture came
    // The wait runs well past the 400 ms pause. The late red picture must not replace the built-in
    // icon of the entry now shown.
    QTest::qWait(1200);
    EXPECT_TRUE(cell.rankingHeadPhotoImageView()->image().isSameImage(builtInPicture));

    // Without the reuse the picture does arrive.
    QZVRankingTableViewCell other;
    other.setRankingInfo(withPicture);
    // A fresh cell keeps the same entry, so the 20 by 20 picture ends up in its image view.
    EXPECT_TRUE(QTest::qWaitFor([&] { return other.rankingHeadPhotoImageView()->image().size() == QSizeF(20, 20); }, 5000));
}

TEST_F(RankingScreensTest, TheShareButtonPassesThePagesListOwnEntryAndIndex)
{
    dataServer.rankingBoard().setAccounts({account(QStringLiteral("10086"), 8000), account(QStringLiteral("2"), 9000)});
    QZVRankingViewController *screen = showAnsweredRanking();
    // Page 0 is the starting page. Pages 1 and 2 are reached with the week and month buttons.
    for (quint64 page : {0u, 1u, 2u}) {
        if (page == 1)
            tapView(screen->weekCountButton());
        if (page == 2)
            tapView(screen->monthCountButton());
        advance(1);
        tapShareButton(screen);
        auto *card = dynamic_cast<QZVRankingShareViewController *>(navigation->topViewController());
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->tableViewIndex(), page);
        const QZVRankingBoard::Period &period = screen->board().period(qsizetype(page));
        // Lists of shared pointers compare by pointer, so the card must hold the board's own entry
        // objects for the page on screen.
        EXPECT_EQ(card->RankingInfos(), period.infos);
        EXPECT_EQ(card->accountRankingInfo(), period.own);
        // Going back must return to the ranking screen before the next page is tried.
        card->backAction();
        advance(1);
        ASSERT_EQ(navigation->topViewController(), screen);
    }
}

// The own bar with the largest figures it can show: each fits its place, clear of the others.
TEST_F(RankingScreensTest, TheOwnBarFitsTheLargestPlaceStepsAndName)
{
    const struct {
        const char *name;
        qint64 place;
        qint64 steps;
        const char *user;
    } cases[] = {
        {"first place", 1, 4000, "Lin"},
        {"a far place", 12345, 99999, "Lin"},
        {"a far place and a long name", 99999, 999999, "Alexandrina Wolfeschlegel"},
    };
    // Each case builds a fresh bar 320 points wide, so the largest figures are tested against that
    // width.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *bar = new QZVUserRankingInfoView(QRectF(0, 0, 320, 50));
        window->addSubview(bar);
        auto info = std::make_shared<QZVUserRankingInfo>();
        info->setAttributes({{QStringLiteral("accountId"), QStringLiteral("10086")},
                             {QStringLiteral("name"), QString::fromLatin1(c.user)},
                             {QStringLiteral("count"), c.place},
                             {QStringLiteral("steps"), c.steps}});
        bar->setRankingInfo(info);
        // settle lets the bar lay itself out before frames and text fit are read.
        settle();
        EXPECT_EQ(bar->indexLabel()->text(), QString::number(c.place));
        EXPECT_EQ(bar->stepLabel()->text(), QString::number(c.steps));
        // LabelFit reports problems as text. An empty string means each label's text fits and the
        // four views do not crowd each other.
        for (const ui::Label *label : {bar->indexLabel(), bar->stepLabel()})
            EXPECT_EQ(LabelFit::overflow(*label), QString()) << label->text().toStdString();
        EXPECT_EQ(LabelFit::crowding({bar->indexLabel(), bar->avatarView(), bar->nameLabel(), bar->stepLabel()}, 4),
                  QString());
        EXPECT_LE(ViewGeometry::right(bar->stepLabel()), 320);
        bar->removeFromSuperview();
        delete bar;
    }
}

TEST_F(RankingScreensTest, TodaysScreenShowsTheOwnBarAndSharesAsTheDayPage)
{
    dataServer.rankingBoard().setAccounts({account(QStringLiteral("10086"), 8000, QStringLiteral("Lin")),
                                           account(QStringLiteral("2"), 9000)});
    QZVRankingNewController *today = showToday();
    // The today screen signals its reply through didRequestInfo, not didInfoObtain.
    ASSERT_TRUE(QTest::qWaitFor([today] { return today->didRequestInfo(); }, 5000));
    advance(1);
    QZVUserRankingInfoView *bar = today->userRankingView();
    EXPECT_TRUE(bar->emptyStateLabel()->hidden());
    EXPECT_EQ(bar->nameLabel()->text(), QStringLiteral("Lin"));
    EXPECT_EQ(bar->stepLabel()->text(), QStringLiteral("4000"));
    // Size 28 is the place-2 font, matching the own account's place behind account 2's 9000 steps.
    EXPECT_EQ(bar->indexLabel()->font(), ShellFonts::numberFont(28));
    // The name must end at least 8 points before the step label; the 1e-9 absorbs floating-point
    // rounding.
    EXPECT_LE(bar->nameLabel()->frame().right(), bar->stepLabel()->frame().left() - 8 + 1e-9);
    EXPECT_EQ(today->tableView()->numberOfRowsInSection(0), 2);

    // The card opens as the day page, index 0, with the today screen's list and own entry.
    tapShareButton(today);
    auto *card = dynamic_cast<QZVRankingShareViewController *>(navigation->topViewController());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->tableViewIndex(), 0u);
    EXPECT_EQ(card->RankingInfos(), today->rankingInfos());
    EXPECT_EQ(card->accountRankingInfo(), today->userRankingInfo());

    // Not on today's board: the bar says so.
    auto *emptyBar = new QZVUserRankingInfoView(QRectF(0, 0, 320, 50));
    // A bar never given an entry shows the empty-state label. It joins no window, so the
    // unique_ptr deletes it at the end.
    std::unique_ptr<QZVUserRankingInfoView> owner(emptyBar);
    EXPECT_FALSE(emptyBar->emptyStateLabel()->hidden());
    EXPECT_EQ(emptyBar->emptyStateLabel()->text(), LocalizedString(QStringLiteral("no_record_to_rank")));
}

} // namespace
