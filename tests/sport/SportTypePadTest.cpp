#include "ui/UiTestSupport.h"

#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "sport/pad/QZVSportTypePad.h"
#include "sport/pad/QZVSportTypePadDelegate.h"
#include "store/sport/QZVSportTypeInfo.h"

namespace {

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
    pad->sportControlTap(pad->sportControls().at(0));
    TapLog log;
    pad->setDelegate(&log);
    pad->scrollView()->setContentOffset(QPointF(320, 0));
    pad->scrollViewDidEndDecelerating(pad->scrollView());
    EXPECT_EQ(pad->pageControl()->currentPage(), 1);
    tapView(pad->sportControls().at(12));
    EXPECT_EQ(log.types, QList<qint64>({QZVSportTypeInfo::allSportTypeInfos().at(12)->type()}));
    pad->scrollView()->setContentOffset(QPointF(640, 0));
    pad->scrollViewDidEndDecelerating(pad->scrollView());
    EXPECT_EQ(pad->pageControl()->currentPage(), 2);
}

} // namespace
