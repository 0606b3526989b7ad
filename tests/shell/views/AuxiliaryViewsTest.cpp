/*
 * Tests several small views: a segmented title bar driving a paged scroll view, an outlined label,
 * a number-and-unit label, a two-image toggle icon, a picture with title and explanation, and a
 * full-window overlay that shows guide views one tap at a time. Touch is simulated with press,
 * release and tap on the shared test window. Time is moved with advance, and delegates are small
 * listener structs that record what they hear. Several checks read presentation frames after
 * advance to see where an animation has got to.
 */
#include "ui/UiTestSupport.h"

#include "support/LogCapture.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "shell/views/BOCoverlayingGuideView.h"
#include "shell/views/BOSegmentManageView.h"
#include "shell/views/BOSegmentManageViewDelegate.h"
#include "shell/views/BOSegmentedView.h"
#include "shell/views/BOStrokeLabel.h"
#include "shell/views/BOSwitchableIcon.h"
#include "shell/views/BOSwitchableIconDelegate.h"
#include "shell/views/QZVSubExplainLabelView.h"
#include "shell/views/QZVUnitLabel.h"

#include <gtest/gtest.h>

namespace {

// Records each page and index that the manage view reports as shown, in order.
struct PageListener : BOSegmentManageViewDelegate {
    QList<std::pair<ui::View *, quint64>> shown;
    void segmentManageView(BOSegmentManageView *, ui::View *view, quint64 index) override { shown << std::pair(view, index); }
};

// Counts state-change callbacks so that the keep-selection case can be told apart.
struct IconListener : BOSwitchableIconDelegate {
    int changes = 0;
    void switchableIconStateChanged(BOSwitchableIcon *) override { ++changes; }
};

// Builds a solid square image of the given colour and side.
ui::Image square(const QColor &colour, int side)
{
    QImage pixels(side, side, QImage::Format_ARGB32);
    pixels.fill(colour);
    return ui::Image(pixels);
}

class AuxiliaryViewsTest : public UiTestWorld
{
protected:
    // Three titles across 300 points give each segment 100 points; the bar starts under the first
    // title, as the highlight check shows.
    BOSegmentedView *makeSegmented()
    {
        return new BOSegmentedView(QRectF(0, 0, 300, 40),
                                   {QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month")}, QFont(),
                                   Qt::gray, Qt::red, 2, Qt::red, Qt::white, square(Qt::gray, 2), 0);
    }
};

TEST_F(AuxiliaryViewsTest, SegmentedViewSlidesItsBarAndReportsTaps)
{
    BOSegmentedView *segmented = makeSegmented();
    PageListener pages;
    // Only one page is given for the three segments.
    QList<ui::View *> given{new ui::View};
    auto *manage = new BOSegmentManageView(segmented, given, QSizeF(300, 240), false);
    manage->setDelegate(&pages);
    window->addSubview(manage);
    settle();
    // The bar spans the first segment, 100 wide, in the bottom 3 points of the 40-point bar.
    EXPECT_EQ(segmented->indicatorBar()->frame(), QRectF(0, 37, 100, 3));
    EXPECT_TRUE(segmented->titleLabels().at(0)->highlighted());

    // Pages: the given one, then clear views for the missing two.
    const QList<ui::View *> &pageViews = manage->scrollView()->subviews();
    // The manage view fills the missing pages so that there is one page per segment.
    ASSERT_EQ(pageViews.size(), 3);
    EXPECT_EQ(pageViews.at(0), given.first());
    // Pages stand side by side, 300 wide, so page 2 starts at 2 × 300 = 600.
    EXPECT_EQ(pageViews.at(2)->frame(), QRectF(600, 0, 300, 200));
    EXPECT_FALSE(pageViews.at(2)->backgroundColor().isValid());

    // x 250 lies in the third segment (200–300); the selection changes on the press alone.
    press(QPointF(250, 20)); // touch-down is enough
    EXPECT_EQ(segmented->selectedSegmentIndex(), 2u);
    release(QPointF(250, 20));
    // 0.3 s lets the bar slide; presentationFrame reads its animated position.
    advance(0.3);
    EXPECT_EQ(segmented->indicatorBar()->presentationFrame(), QRectF(200, 37, 100, 3));
    EXPECT_TRUE(segmented->titleLabels().at(2)->highlighted());
    EXPECT_FALSE(segmented->titleLabels().at(0)->highlighted());
    EXPECT_EQ(manage->indexOfShowedView(), 2u);
    EXPECT_EQ(manage->scrollView()->contentOffset(), QPointF(600, 0));
    // The delegate hears of the tap exactly once, with the third page and index 2.
    ASSERT_EQ(pages.shown.size(), 1);
    EXPECT_EQ(pages.shown.first(), std::pair(pageViews.at(2), quint64(2)));

    // Tapping the segment that is already selected reports nothing.
    tap(QPointF(250, 20)); // the selected one: nothing
    EXPECT_EQ(pages.shown.size(), 1);
    // Index 3 is past the three segments and is ignored.
    segmented->setSelectedSegmentIndex(3);
    EXPECT_EQ(segmented->selectedSegmentIndex(), 2u);

    // Showing a page from code moves the selection and the scroll position, but leaves
    // indexOfShowedView at 2 and does not call the delegate.
    manage->showContainedViewAtIndex(1, false);
    EXPECT_EQ(segmented->selectedSegmentIndex(), 1u);
    EXPECT_EQ(manage->scrollView()->contentOffset(), QPointF(300, 0));
    EXPECT_EQ(manage->indexOfShowedView(), 2u);
    // Setting the shown index scrolls back to page 0, again without a delegate call.
    manage->setIndexOfShowedView(0);
    EXPECT_EQ(manage->showedView(), given.first());
    EXPECT_EQ(manage->scrollView()->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(pages.shown.size(), 1);
}

TEST_F(AuxiliaryViewsTest, StrokeLabelOutlinesInWhiteByDefault)
{
    BOStrokeLabel label(QRectF(0, 0, 120, 50));
    label.setBackgroundColor(Qt::black);
    label.setText(QStringLiteral("II"));
    label.setFont(QFont(QString(), 40));
    label.setTextColor(Qt::red);
    // With no stroke set, the label outlines in white at width 2.
    EXPECT_EQ(label.effectiveStrokeColor(), QColor(Qt::white));
    EXPECT_EQ(label.effectiveStrokeWidth(), 2.0);
    const QImage image = label.renderedImage(1.0);
    int white = 0;
    int red = 0;
    // Counts near-white pixels as outline and strongly red ones as fill; both above 20 shows the
    // red text is drawn over a white outline.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            white += c.red() > 200 && c.green() > 200;
            red += c.red() > 200 && c.green() < 60;
        }
    }
    EXPECT_GT(white, 20); // the outline
    EXPECT_GT(red, 20);   // the fill over it
}

TEST_F(AuxiliaryViewsTest, UnitLabelKeepsItsAnchorAsTheNumberChanges)
{
    // Alignment 0 keeps the left edge, 1 the centre and 2 the right; 3 and −1 fall back to left.
    struct Case {
        qint64 alignment;
        const char *anchor; // which edge stays
    };
    for (const Case &c : {Case{0, "left"}, Case{1, "centre"}, Case{2, "right"}, Case{3, "left"}, Case{-1, "left"}}) {
        QZVUnitLabel label(QStringLiteral("5"), QFont(QString(), 20), Qt::black, QStringLiteral("km"),
                           QFont(QString(), 10), Qt::gray, c.alignment, 2);
        // Moves the label off the origin so that the kept edge can be measured.
        label.setFrame(QRectF(QPointF(100, 10), label.frame().size()));
        const QRectF before = label.frame();
        EXPECT_EQ(label.text(), QStringLiteral("5  km"));
        // A longer number widens the label, and its frame is laid out again so the chosen edge
        // stays put.
        label.setNumberText(QStringLiteral("12345"));
        const QRectF after = label.frame();
        EXPECT_GT(after.width(), before.width()) << c.alignment;
        if (QString::fromLatin1(c.anchor) == QStringLiteral("left"))
            EXPECT_DOUBLE_EQ(after.left(), before.left()) << c.alignment;
        else if (QString::fromLatin1(c.anchor) == QStringLiteral("centre"))
            EXPECT_DOUBLE_EQ(after.center().x(), before.center().x()) << c.alignment;
        else
            EXPECT_DOUBLE_EQ(after.right(), before.right()) << c.alignment;
        EXPECT_EQ(label.attributedText().fontAt(0, QFont()).pointSizeF(), 20);
        // In "12345  km" position 7 is the "k", so it carries the 10-point unit font.
        EXPECT_EQ(label.attributedText().fontAt(7, QFont()).pointSizeF(), 10);
    }
    // With no unit the text is just the number, without the spaces.
    QZVUnitLabel bare(QStringLiteral("7"), QFont(), Qt::black, QString(), QFont(), Qt::gray, 0, 3);
    EXPECT_EQ(bare.text(), QStringLiteral("7"));
}

TEST_F(AuxiliaryViewsTest, SwitchableIconTogglesAndMayKeepItsSelection)
{
    LogCapture log;
    for (bool keep : {false, true}) {
        IconListener listener;
        auto *icon = new BOSwitchableIcon(square(Qt::gray, 20), square(Qt::red, 30), keep);
        icon->setDelegate(&listener);
        window->addSubview(icon);
        settle();
        // The frame takes the larger, 30-point image; the normal image is centred at 15, 15.
        EXPECT_EQ(icon->frame().size(), QSizeF(30, 30));
        EXPECT_EQ(icon->imageView()->center(), QPointF(15, 15));
        EXPECT_FALSE(icon->imageView()->hidden());
        EXPECT_TRUE(icon->imageViewH()->hidden());
        tap(QPointF(15, 15));
        EXPECT_TRUE(icon->selected());
        EXPECT_TRUE(icon->imageView()->hidden());
        tap(QPointF(15, 15));
        // Without keep the second tap deselects and reports again (two changes); with keep the
        // icon stays selected and reports only once.
        EXPECT_EQ(icon->selected(), keep) << keep;
        EXPECT_EQ(listener.changes, keep ? 1 : 2);
        delete icon;
    }
    EXPECT_TRUE(log.contains("switchableIconTap"));
}

TEST_F(AuxiliaryViewsTest, ExplainedPictureLaysItsPartsOverTheBlockHeight)
{
    // The block starts at y 100 and is 80 high, so its base height is 100 + 80 = 180.
    QZVSubExplainLabelView block(QStringLiteral("Title"), QStringLiteral("Explanation"), QStringLiteral("none"),
                                 QPointF(0, 100), 80);
    EXPECT_DOUBLE_EQ(block.viewBaseHeight(), 180);
    ASSERT_EQ(block.subviews().size(), 3);
    const QRectF title = block.subviews().at(0)->frame();
    const QRectF explain = block.subviews().at(1)->frame();
    // The title starts right of the 50-wide picture and leaves 14 points at the right of 320.
    EXPECT_EQ(title.x(), 50);
    EXPECT_EQ(title.width(), 320 - 50 - 14);
    EXPECT_DOUBLE_EQ(explain.top(), title.bottom() + 2);
    // Equal gaps above the title and below the explanation.
    EXPECT_NEAR(title.top() - 100, 180 - explain.bottom(), 1e-9);
    // The 50-point picture sits at the left, centred in the 80-point height: 100 + (80 − 50) / 2 =
    // 115.
    EXPECT_EQ(block.subviews().at(2)->frame(), QRectF(0, 115, 50, 50));
}

TEST_F(AuxiliaryViewsTest, GuideOverlayShowsGuidesOneTapAtATime)
{
    LogCapture log;
    QPointer<ui::View> first = new ui::View(QRectF(10, 10, 50, 50));
    QPointer<ui::View> second = new ui::View(QRectF(10, 10, 50, 50));
    QObject notAView;
    // The QObject is not a view, so only the two views count as guides.
    auto *overlay = new BOCoverlayingGuideView({first.data(), &notAView, second.data()});
    QPointer<BOCoverlayingGuideView> alive = overlay;
    EXPECT_EQ(overlay->remainingGuideCount(), 2);
    EXPECT_EQ(overlay->frame(), window->bounds());
    // show puts the overlay on the window and places the first guide on it.
    overlay->show();
    EXPECT_EQ(overlay->superview(), window.get());
    EXPECT_FALSE(overlay->hidden());
    EXPECT_EQ(first->superview(), overlay);
    // A tap anywhere swaps the first guide for the second.
    tap(QPointF(200, 300));
    EXPECT_TRUE(log.contains("coverlayingGuideViewTap"));
    EXPECT_EQ(second->superview(), overlay);
    EXPECT_EQ(overlay->subviews().size(), 1);
    // A tap after the last guide takes the overlay off the window.
    tap(QPointF(200, 300));
    EXPECT_EQ(overlay->superview(), nullptr);
    // The guides are deleted by deferred delete; flushing those events lets the QPointers turn
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    delete overlay;

    // Two shows without a tap leave both guides on screen; an empty list removes itself.
    auto *twice = new BOCoverlayingGuideView({new ui::View, new ui::View});
    twice->show();
    // A second show without a tap adds the second guide beside the first.
    twice->show();
    EXPECT_EQ(twice->subviews().size(), 2);
    twice->hide();
    EXPECT_EQ(twice->superview(), nullptr);
    delete twice;
    auto *empty = new BOCoverlayingGuideView({});
    window->addSubview(empty);
    // With no guides, show takes the overlay off the window it was added to.
    empty->show();
    EXPECT_EQ(empty->superview(), nullptr);
    delete empty;
}

} // namespace
