/*
 * Checks the View geometry and drawing rules that screens rely on: how frame, centre, bounds and
 * transform derive from each other, how autoresizing passes a superview's size change to its
 * subviews, and how points convert through a scrolled ScrollView. It also checks how fractional
 * frames snap to widget pixels, how window levels and sibling inserts order the subview list and
 * the widget stacking, when layout passes run, how hidden and alpha affect touches, and what
 * renderedImage draws. Most tests add views to the fixture's window so that they are real widgets,
 * and settle or layoutIfNeeded drives the deferred layout.
 */
#include "ui/UiTestSupport.h"

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

using namespace ui;

namespace {

// The fixture adds nothing, so each test gets the UiTestWorld window and its settle helper.
class ViewTest : public UiTestWorld
{
};

// Counts its layout passes.
class CountingView : public View
{
public:
    using View::View;
    // The number of layoutSubviews calls so far, read by the layout-timing test.
    int passes = 0;

protected:
    // Only counts and does not call the base, so any pass, deferred or forced, adds exactly one.
    void layoutSubviews() override { ++passes; }
};

// Worked example: frame (10, 20, 100, 50) gives the centre (10 + 50, 20 + 25) = (60, 45) and
// bounds at the origin with the same size; setCenter(0, 0) then moves the origin to (-50, -25).
TEST_F(ViewTest, FrameCentreAndBoundsStayConsistent)
{
    View view(QRectF(10, 20, 100, 50));
    EXPECT_EQ(view.center(), QPointF(60, 45));
    EXPECT_EQ(view.bounds(), QRectF(0, 0, 100, 50));
    view.setCenter(QPointF(0, 0));
    EXPECT_EQ(view.frame(), QRectF(-50, -25, 100, 50));
    // The bounds origin (5, 5) does not move the frame: only the size changes, around the kept
    // centre (0, 0), giving (-20, -10, 40, 20).
    view.setBounds(QRectF(5, 5, 40, 20));
    EXPECT_EQ(view.frame(), QRectF(-20, -10, 40, 20)) << "a bounds change keeps the centre";
    // Scaling by 2 about the centre doubles the frame to 80 x 40 while the bounds stay 40 x 20.
    view.setTransform(Transform::makeScale(2, 2));
    EXPECT_EQ(view.frame(), QRectF(-40, -20, 80, 40));
    view.setFrame(QRectF(0, 0, 100, 100));
    EXPECT_EQ(view.bounds().size(), QSizeF(50, 50)) << "under a transform the frame sets the bounds it needs";
}

// The parent grows from 100 to 200 wide, so each case shares a 100-point width change among the
// child's flexible parts.
TEST_F(ViewTest, AutoresizingSharesTheChangeAmongFlexibleParts)
{
    struct Case {
        unsigned mask;
        QRectF expected;
    };
    // Worked: FlexibleWidth takes all 100, giving 180 wide; a flexible left margin alone moves x
    // from 10 to 110; two flexible margins take 50 each, giving x 60; height flags alone change
    // nothing because the height stays 40.
    const Case cases[] = {
        {AutoresizingNone, QRectF(10, 10, 80, 20)},
        {FlexibleWidth, QRectF(10, 10, 180, 20)},
        {FlexibleLeftMargin, QRectF(110, 10, 80, 20)},
        {FlexibleLeftMargin | FlexibleRightMargin, QRectF(60, 10, 80, 20)},
        {FlexibleHeight | FlexibleBottomMargin, QRectF(10, 10, 80, 20)},
    };
    for (const Case &c : cases) {
        View parent(QRectF(0, 0, 100, 40));
        auto *child = new View(QRectF(10, 10, 80, 20));
        child->setAutoresizingMask(c.mask);
        parent.addSubview(child);
        parent.setFrame(QRectF(0, 0, 200, 40));
        EXPECT_EQ(child->frame(), c.expected) << "mask " << c.mask;
    }
}

// Worked: the scroll view sits at y 100 and is scrolled by 250, so a child at content y 300 lands
// at window y 100 + 300 - 250 = 150.
TEST_F(ViewTest, ConvertsPointsThroughScrolledAndMovedSuperviews)
{
    auto *scroll = new ScrollView(QRectF(0, 100, 320, 200));
    scroll->setContentSize(QSizeF(320, 1000));
    window->addSubview(scroll);
    auto *child = new View(QRectF(20, 300, 50, 50));
    scroll->addSubview(child);
    scroll->setContentOffset(QPointF(0, 250));
    EXPECT_EQ(child->convertPointToView(QPointF(0, 0), nullptr), QPointF(20, 150));
    EXPECT_EQ(child->convertPointFromView(QPointF(20, 150), window.get()), QPointF(0, 0));
    // The widget geometry is relative to the scroll view: 300 - 250 = 50.
    EXPECT_EQ(child->geometry().topLeft(), QPoint(20, 50)) << "the widget sits where the scrolled content puts it";
}

// Fractional frames snap to whole widget pixels: a line thinner than one pixel keeps one pixel so
// that it still shows, a 1.5-point span covers 10 to 11.5 and rounds to two pixels, and a zero
// thickness stays empty.
TEST_F(ViewTest, HalfPointHairlinesKeepAPixelAndAreDrawn)
{
    auto *sheet = new View(QRectF(0, 0, 100, 100));
    sheet->setBackgroundColor(Qt::white);
    window->addSubview(sheet);
    const struct {
        QRectF frame;
        QRect pixels;
    } cases[] = {
        {QRectF(0, 54.5, 100, 0.5), QRect(0, 54, 100, 1)}, // the bottom edge of a 55-point row
        {QRectF(10.2, 20, 0.2, 30), QRect(10, 20, 1, 30)},
        {QRectF(0, 10, 100, 1.5), QRect(0, 10, 100, 2)},     // longer spans round their ends
        {QRectF(0, 10, 100, 0), QRect(0, 10, 100, 0)},       // nothing stays nothing
    };
    for (const auto &c : cases) {
        auto *line = new View(c.frame);
        line->setBackgroundColor(Qt::black);
        sheet->addSubview(line);
        EXPECT_EQ(line->geometry(), c.pixels) << c.frame.y();
        // An empty line has no pixel to sample, so its colour check is skipped.
        if (!c.pixels.isEmpty()) {
            EXPECT_NE(sheet->grab().toImage().pixelColor(c.pixels.topLeft()), QColor(Qt::white));
        }
        // Removing each line before the next case leaves the sheet white under the next sample
        // point.
        delete line;
    }
}

// Window levels outrank the order of adding: the screen view added last without a level still
// comes before the Hud and Notice views.
TEST_F(ViewTest, StackingLevelsKeepOverlaysAboveLaterScreens)
{
    auto *notice = new View(QRectF(0, 0, 10, 10));
    window->addSubview(notice, Window::Level::Notice);
    auto *hud = new View(QRectF(0, 0, 10, 10));
    window->addSubview(hud, Window::Level::Hud);
    auto *screen = new View(QRectF(0, 0, 10, 10));
    window->addSubview(screen);
    EXPECT_EQ(window->subviews(), QList<View *>({screen, hud, notice}));
    // bringSubviewToFront moves the view only within its own level, so the notice stays last.
    window->bringSubviewToFront(screen);
    EXPECT_EQ(window->subviews().constLast(), notice) << "front of its own level only";
}

TEST_F(ViewTest, InsertingBelowOrAboveASiblingPutsTheViewRightThere)
{
    // Four views over one place: the order of the list and the widget on top must follow.
    struct Case {
        const char *name;
        bool below;
        // Index 3 is a view created but never added, so those cases insert a view that has no
        // superview yet.
        int moved;   // index into {a, b, c} or 3 for a new view
        int sibling; // index into {a, b, c}
        QList<int> expected;
    };
    const QList<Case> cases = {
        {"below a later sibling", true, 0, 2, {1, 0, 2}},
        {"below an earlier sibling", true, 2, 0, {2, 0, 1}},
        {"below the sibling it is already under", true, 0, 1, {0, 1, 2}},
        {"a new view below the middle one", true, 3, 1, {0, 3, 1, 2}},
        {"above a later sibling", false, 0, 2, {1, 2, 0}},
        {"above an earlier sibling", false, 2, 0, {0, 2, 1}},
        {"a new view above the middle one", false, 3, 1, {0, 1, 3, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *host = new View(QRectF(0, 0, 40, 40));
        window->addSubview(host);
        QList<View *> views;
        for (int i = 0; i < 4; ++i) {
            views << new View(QRectF(0, 0, 40, 40));
            if (i < 3)
                host->addSubview(views.last());
        }
        if (c.below)
            host->insertSubviewBelowSubview(views[c.moved], views[c.sibling]);
        else
            host->insertSubviewAboveSubview(views[c.moved], views[c.sibling]);
        QList<View *> expected;
        for (int i : c.expected)
            expected << views[i];
        EXPECT_EQ(host->subviews(), expected);
        // The widget hit at the shared centre must match the list order, so the list and the
        // actual stacking cannot drift apart.
        EXPECT_EQ(host->childAt(20, 20), expected.constLast()) << "the last in the list is drawn on top";
        // When the insert attaches the extra view, deleting the host frees it, as the last test
        // checks; a view left unattached must be deleted here.
        if (!views[3]->superview())
            delete views[3];
        delete host;
    }
}

// A size change marks layout as needed; layoutIfNeeded runs it at once instead of waiting for
// settle, while a move alone marks nothing.
TEST_F(ViewTest, LayoutRunsBeforeShowingAndAfterEachSizeChange)
{
    auto *view = new CountingView(QRectF(0, 0, 100, 100));
    window->addSubview(view);
    EXPECT_EQ(view->passes, 0) << "layout waits for the next pass";
    settle();
    EXPECT_EQ(view->passes, 1);
    view->setCenter(QPointF(10, 10));
    settle();
    EXPECT_EQ(view->passes, 1) << "moving is not resizing";
    view->setFrame(QRectF(0, 0, 120, 100));
    view->layoutIfNeeded();
    EXPECT_EQ(view->passes, 2);
}

// A label is transparent to mouse events so touches reach the view behind it; a view hidden before
// being added stays hidden, and alpha 0 also stops touches even when the view is not hidden.
TEST_F(ViewTest, HiddenAndInteractionFollowTheWidget)
{
    auto *label = new Label(QRectF(0, 0, 100, 20));
    window->addSubview(label);
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(label->testAttribute(Qt::WA_TransparentForMouseEvents)) << "labels let touches through";
    label->setHidden(true);
    EXPECT_FALSE(label->isVisible());
    auto *view = new View(QRectF(0, 0, 10, 10));
    view->setHidden(true);
    window->addSubview(view);
    EXPECT_FALSE(view->isVisible()) << "a hidden view stays hidden when added";
    view->setHidden(false);
    view->setAlpha(0);
    EXPECT_TRUE(view->testAttribute(Qt::WA_TransparentForMouseEvents)) << "an invisible view takes no touches";
}

// renderedImage draws the view's full bounds (400 tall), not just the 100 points the scroll view
// shows, so the marker at y 350 to 400 appears in the image.
TEST_F(ViewTest, RenderedImageShowsContentScrolledOutOfSight)
{
    auto *scroll = new ScrollView(QRectF(0, 0, 100, 100));
    scroll->setContentSize(QSizeF(100, 400));
    window->addSubview(scroll);
    auto *content = new View(QRectF(0, 0, 100, 400));
    content->setBackgroundColor(Qt::red);
    auto *marker = new View(QRectF(0, 350, 100, 50));
    marker->setBackgroundColor(Qt::blue);
    content->addSubview(marker);
    scroll->addSubview(content);
    const QImage image = content->renderedImage();
    ASSERT_EQ(image.size(), QSize(100, 400));
    EXPECT_EQ(image.pixelColor(50, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(50, 375), QColor(Qt::blue)) << "below the scroll view's visible area";
}

// Host coordinates: the red half covers x 20 to 50 and the blue half x 50 to 80, so the sample at
// (25, 30) starts on red.
TEST_F(ViewTest, LayerStylingShowsInTheRenderedImage)
{
    auto *host = new View(QRectF(0, 0, 100, 60));
    host->setBackgroundColor(Qt::white);
    window->addSubview(host);
    auto *halves = new View(QRectF(20, 10, 60, 40));
    auto *left = new View(QRectF(0, 0, 30, 40));
    left->setBackgroundColor(Qt::red);
    auto *right = new View(QRectF(30, 0, 30, 40));
    right->setBackgroundColor(Qt::blue);
    halves->addSubview(left);
    halves->addSubview(right);
    host->addSubview(halves);
    EXPECT_EQ(host->renderedImage().pixelColor(25, 30), QColor(Qt::red));

    // Mirroring about the centre x 50 sends host x 25 to 75, which reads the blue half.
    halves->setTransform(Transform::makeScale(-1, 1)); // a mirror flip
    EXPECT_EQ(host->renderedImage().pixelColor(25, 30), QColor(Qt::blue));
    // A half turn flips both axes; y 30 is the centre, so the sample again reads blue.
    halves->setTransform(Transform::makeRotation(M_PI));
    EXPECT_EQ(host->renderedImage().pixelColor(25, 30), QColor(Qt::blue));
    halves->setTransform(Transform::identity());

    halves->setCornerRadius(15);
    halves->setClipsToBounds(true);
    // (21, 11) lies one point inside the halves' top-left corner, outside a 15-point rounded
    // corner, so the white host shows through once clipping is on.
    EXPECT_EQ(host->renderedImage().pixelColor(21, 11), QColor(Qt::white)) << "the corner is cut off";
    halves->setAlpha(0.5);
    // x 50 is the first column of the blue half; at alpha 0.5 over white the red channel is about
    // 255 / 2 and blue stays full.
    const QColor half = host->renderedImage().pixelColor(50, 30);
    EXPECT_NEAR(half.red(), 127, 3);
    EXPECT_NEAR(half.blue(), 255, 3);
}

// A QPointer goes null once its object is destroyed, which shows that the subview was freed along
// with its parent, and that the window no longer lists the parent.
TEST_F(ViewTest, DeletingASuperviewDeletesItsSubviews)
{
    auto *parent = new View(QRectF(0, 0, 10, 10));
    QPointer<View> child = new View(QRectF(0, 0, 5, 5));
    parent->addSubview(child);
    window->addSubview(parent);
    delete parent;
    EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(window->subviews().isEmpty());
}

} // namespace
