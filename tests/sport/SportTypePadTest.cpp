/*
 * Tests the sport type pad, a 320 by 200 paged view that lays the sport catalogue out as 80 by 60
 * items, four across and three down on each page. Items follow catalogue order, so the 34 sports
 * fill pages of 12, 12 and 10. A tap reports the sport through the delegate, and the page control
 * follows the scroll offset once deceleration ends. The screen test opens the pad by name through
 * the screen registry and checks that every name label fits its item, clears its icon and
 * neighbours, and lines up with the rest of its row.
 */
#include "SportPagesWorld.h"

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "sport/pad/QZVSportTypePad.h"
#include "sport/pad/QZVSportTypePadDelegate.h"
#include "shell/base/BaseViewController.h"
#include "shell/screens/ScreenRegistry.h"
#include "store/sport/QZVSportTypeInfo.h"
#include "support/LabelFit.h"

#include <algorithm>

namespace {

// Keeps the type of every sport the pad reports, in tap order.
struct TapLog : QZVSportTypePadDelegate {
    QList<qint64> types;
    void sportTypePadSelectedSportTypeInfo(const QZVSportTypeInfo &sport) override { types.append(sport.type()); }
};

class SportTypePadTest : public UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        pad = new QZVSportTypePad;
        window->addSubview(pad);
        // The pad is added to the window and settled before any frame is read.
        settle();
    }
    QZVSportTypePad *pad = nullptr;
};

TEST_F(SportTypePadTest, ThreePagesOfTwelveTwelveAndTenInCatalogueOrder)
{
    EXPECT_EQ(pad->frame().size(), QSizeF(320, 200));
    const auto catalogue = QZVSportTypeInfo::allSportTypeInfos();
    ASSERT_EQ(catalogue.size(), 34);
    ASSERT_EQ(pad->sportControls().size(), 34);
    EXPECT_EQ(pad->pageControl()->numberOfPages(), 3);
    EXPECT_EQ(pad->scrollView()->contentSize(), QSizeF(960, 200));
    struct Case {
        qint64 index;
        QRectF frame;
    };
    // Page is index / 12, row is (index % 12) / 4 and column is index % 4. Index 23 is page 1, row
    // 2, column 3, so x = 320 + 3 * 80 = 560 and y = 2 * 60 = 120.
    const Case cases[] = {
        {0, {0, 0, 80, 60}},     {3, {240, 0, 80, 60}},   {4, {0, 60, 80, 60}},    {11, {240, 120, 80, 60}},
        {12, {320, 0, 80, 60}},  {23, {560, 120, 80, 60}}, {24, {640, 0, 80, 60}}, {33, {720, 120, 80, 60}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        ui::Control *item = pad->sportControls().at(c.index);
        EXPECT_EQ(item->frame(), c.frame);
        const auto labels = item->findChildren<ui::Label *>();
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.constFirst()->text(), catalogue.at(c.index)->sportName());
    }
}

TEST_F(SportTypePadTest, ATapReportsItsKindAndThePageDotFollowsTheScroll)
{
    // This tap comes before any delegate is set, so the log attached afterwards must hold only the
    // later tap.
    pad->sportControlTap(pad->sportControls().at(0));
    TapLog log;
    pad->setDelegate(&log);
    // An offset of one page width, 320, reads as page 1; the 640 below reads as page 2.
    pad->scrollView()->setContentOffset(QPointF(320, 0));
    pad->scrollViewDidEndDecelerating(pad->scrollView());
    EXPECT_EQ(pad->pageControl()->currentPage(), 1);
    tapView(pad->sportControls().at(12));
    EXPECT_EQ(log.types, QList<qint64>({QZVSportTypeInfo::allSportTypeInfos().at(12)->type()}));
    pad->scrollView()->setContentOffset(QPointF(640, 0));
    pad->scrollViewDidEndDecelerating(pad->scrollView());
    EXPECT_EQ(pad->pageControl()->currentPage(), 2);
}

class SportTypePadScreenTest : public SportPagesWorld
{
};

// Opened by name the pad stands on a screen with the chooser's title; every name shows whole
// inside its own item ("Mountain climbing", "Stair climbing" and "Rope skipping" are wider
// than an item at the natural size), apart from its neighbours, under its icon. The icons of
// a row stand on one line, also beside a name that takes two lines: such a name grows
// downward from where a one-line name starts, and a shrunk one keeps the others' baseline.
TEST_F(SportTypePadScreenTest, EveryNameFitsItsItemOnTheNamedScreen)
{
    ui::ViewController *screen = ScreenRegistry::sharedRegistry()->create(QStringLiteral("sport-pad"));
    push(screen);
    auto *base = dynamic_cast<BaseViewController *>(screen);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->titleText(), text("chose_sport"));
    auto *pad = screen->view()->findChild<QZVSportTypePad *>();
    ASSERT_NE(pad, nullptr);

    const auto catalogue = QZVSportTypeInfo::allSportTypeInfos();
    ASSERT_EQ(pad->sportControls().size(), catalogue.size());
    struct Item {
        const ui::Label *name;
        QRectF nameFrame;
        QRectF iconFrame;
    };
    // Items are grouped by four consecutive indices. A page holds 12, so each group is one visual
    // row, and 34 items give (34 + 3) / 4 = 9 rows, the last holding two.
    QList<QList<Item>> rows((catalogue.size() + 3) / 4);
    for (qsizetype index = 0; index < catalogue.size(); ++index) {
        const QString name = catalogue.at(index)->sportName();
        SCOPED_TRACE(name.toStdString());
        ui::Control *item = pad->sportControls().at(index);
        const auto labels = item->findChildren<ui::Label *>();
        const auto icons = item->findChildren<ui::ImageView *>();
        ASSERT_EQ(labels.size(), 1);
        ASSERT_EQ(icons.size(), 1);
        const ui::Label *label = labels.constFirst();
        const QRectF nameFrame = label->frame();
        const QRectF iconFrame = icons.constFirst()->frame();
        EXPECT_EQ(label->text(), name);
        EXPECT_EQ(LabelFit::overflow(*label), QString());
        EXPECT_TRUE(item->bounds().contains(nameFrame)) << "name at " << nameFrame.left() << ", " << nameFrame.top()
                                                        << " size " << nameFrame.width() << " x " << nameFrame.height();
        EXPECT_GE(ui::Font::pointSize(label->font()), 9);
        EXPECT_NEAR(nameFrame.center().x(), item->bounds().center().x(), 0.5);
        // The name must start at least 4 points below its icon, within 0.01.
        EXPECT_GE(nameFrame.top(), iconFrame.bottom() + 4 - 0.01) << "the name runs into its icon";
        rows[index / 4].append({label, nameFrame, iconFrame});
    }

    bool twoLinesSeen = false;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE(row);
        QList<const ui::View *> names;
        const Item *full = nullptr; // a one-line name at the full size
        for (const Item &item : std::as_const(rows.at(row))) {
            names.append(item.name);
            // The first name in the row that is on one line at 12 points becomes the reference for
            // icon top, name top and baseline.
            if (!full && item.name->lineTexts().size() == 1 && ui::Font::pointSize(item.name->font()) == 12)
                full = &item;
        }
        EXPECT_EQ(LabelFit::crowding(names, 2), QString());
        // A row with no such name fails here, because the other names have nothing to align to.
        ASSERT_NE(full, nullptr);
        EXPECT_DOUBLE_EQ(full->nameFrame.top(), full->iconFrame.bottom() + 4);
        const double fullBaseline = full->nameFrame.top() + full->name->firstBaseline();
        for (const Item &item : std::as_const(rows.at(row))) {
            SCOPED_TRACE(item.name->text().toStdString());
            EXPECT_DOUBLE_EQ(item.iconFrame.top(), full->iconFrame.top()) << "the icon stands off its row";
            // A two-line name shares the reference's top. A single line shrunk below 12 points is
            // placed so that its first baseline matches the reference.
            if (item.name->lineTexts().size() > 1) {
                twoLinesSeen = true;
                EXPECT_DOUBLE_EQ(item.nameFrame.top(), full->nameFrame.top());
            } else {
                EXPECT_NEAR(item.nameFrame.top() + item.name->firstBaseline(), fullBaseline, 0.01);
            }
        }
    }
    EXPECT_TRUE(twoLinesSeen) << "no name took two lines: the case of a taller name went untried";
    // The icons stand where an icon and a full one-line name are centred together, 4 points
    // apart, or higher only as far as the tallest name needs to end inside its item.
    const Item &first = rows.constFirst().constFirst();
    // This is the lowest bottom of any name across all rows, which is compared below with the item
    // height.
    double lowestBottom = 0;
    for (const QList<Item> &row : std::as_const(rows))
        for (const Item &item : row)
            lowestBottom = std::max(lowestBottom, item.nameFrame.bottom());
    // This is the top an icon would have if it and a full one-line name, 4 points apart, were
    // centred together vertically in an item of itemHeight.
    const double centredTop = (QZVSportTypePad::itemHeight - first.iconFrame.height() - 4 - first.nameFrame.height()) / 2;
    // Icons off that centre are allowed only higher, and then only as far as makes the lowest name
    // end exactly at the item's bottom.
    if (first.iconFrame.top() != centredTop) {
        EXPECT_LT(first.iconFrame.top(), centredTop);
        EXPECT_DOUBLE_EQ(lowestBottom, QZVSportTypePad::itemHeight) << "the icons stand higher than they need";
    }
}

} // namespace
