/*
 * Tests QZVBarChartView. Bar widths share the chart width after padding and edge offsets, and
 * heights are scaled to the tallest bar and stand on the footer. Other tests cover what reloadData
 * replaces, the stacking of bars, selection and footer, logged misuse, hit testing and touch
 * selection, and collapsed and expanded states with and without animation. The selection view's
 * fade and the footer view's layout are also checked. SampleBars serves as both data source and
 * delegate and records the selections it hears.
 */
#include "ui/UiTestSupport.h"

#include "support/LogCapture.h"

#include "shell/charts/QZVBarChartFooterView.h"
#include "shell/charts/QZVBarChartView.h"
#include "shell/charts/QZVBarChartViewDataSource.h"
#include "shell/charts/QZVBarChartViewDelegate.h"
#include "shell/charts/QZVChartSelectionView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace {

// Bars given as raw heights and widths, with an optional padding; records what it hears.
class SampleBars : public QZVBarChartViewDataSource, public QZVBarChartViewDelegate
{
public:
    // Raw values given to the chart. They are scaled by the chart, not used as points.
    QList<double> heights;
    QList<double> widths;
    // When empty, the chart uses its default padding.
    std::optional<double> padding;
    QList<qint64> selected;
    QList<qint64> unselected;

    qint64 numberOfBarsInBarChartView(QZVBarChartView *) override { return heights.size(); }
    std::optional<double> barPaddingForBarChartView(QZVBarChartView *) override { return padding; }
    // Even bars are red and odd bars blue, which the reload test checks on bar 1.
    std::optional<QColor> barColorForBarChartView(QZVBarChartView *, qint64 index) override
    {
        return index % 2 ? QColor(Qt::blue) : QColor(Qt::red);
    }
    std::optional<QColor> selectionBarColorForBarChartView(QZVBarChartView *) override { return QColor(Qt::yellow); }
    double barChartViewHeightForBarViewAtIndex(QZVBarChartView *, qint64 index) override { return heights.at(index); }
    double barChartViewWidthForBarViewAtIndex(QZVBarChartView *, qint64 index) override { return widths.at(index); }
    void barChartViewDidSelectBarAtIndex(QZVBarChartView *, qint64 index) override { selected << index; }
    // Gets the end of a selection, including -1 when a tap hits no bar.
    void barCHartView(QZVBarChartView *, qint64 index) override { unselected << index; }
};

class BarChartTest : public UiTestWorld
{
protected:
    // A chart on screen at (0, 100) with the sample bars and, when asked, a footer.
    QZVBarChartView *makeChart(const QSizeF &size, double footerHeight = 0)
    {
        // The chart sits at y 100 in the window, so a window touch at y 150 is at chart y 50.
        auto *chart = new QZVBarChartView(QRectF(QPointF(0, 100), size));
        chart->setDataSource(&bars);
        chart->setDelegate(&bars);
        window->addSubview(chart);
        // Setting a footer lays the bars out by itself, which the height tests rely on. reloadData
        // is only needed when there is no footer.
        if (footerHeight > 0)
            chart->setFooterView(new ui::View(QRectF(0, 0, size.width(), footerHeight)));
        else
            chart->reloadData();
        settle();
        return chart;
    }

    QList<QRectF> barFrames(const QZVBarChartView *chart) const
    {
        QList<QRectF> frames;
        for (const ui::View *bar : chart->barViews())
            frames << bar->frame();
        return frames;
    }

    SampleBars bars;
};

TEST_F(BarChartTest, WidthsFillTheRowBetweenTheEdgeOffsets)
{
    struct Case {
        const char *name;
        std::optional<double> padding;
        double firstOffset, lastOffset;
        QList<double> widths;
        QList<double> expectedWidths;
        QList<double> expectedX;
    };
    // No padding with offsets 10 and 30 leaves 260, so each width unit gets 65 and x starts at 10.
    // With padding 5, a zero width still takes its 5-point gap. All-zero widths give 0 without
    // dividing by their sum.
    const QList<Case> cases{
        // Default padding 50 / 4 = 12.5: 300 - 3 * 12.5 = 262.5 shared in proportion.
        {"default padding", std::nullopt, 0, 0, {1, 2, 3, 4}, {26.25, 52.5, 78.75, 105}, {0, 38.75, 103.75, 195}},
        {"no padding, offsets", 0.0, 10, 30, {1, 1, 2}, {65, 65, 130}, {10, 75, 140}},
        {"zero width keeps its gap", 5.0, 0, 0, {0, 1, 1}, {0, 145, 145}, {0, 5, 155}},
        {"all widths zero", 5.0, 0, 0, {0, 0}, {0, 0}, {0, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bars.widths = c.widths;
        // Heights do not affect horizontal layout, so they are all 1.
        bars.heights = QList<double>(c.widths.size(), 1.0);
        bars.padding = c.padding;
        // This chart is never put on the window and is deleted at the end of each case.
        auto *chart = new QZVBarChartView(QRectF(0, 100, 300, 100));
        chart->setFirstBarEdgeOffset(c.firstOffset);
        chart->setLastBarEdgeOffset(c.lastOffset);
        chart->setDataSource(&bars);
        chart->setDelegate(&bars);
        chart->reloadData();
        ASSERT_EQ(chart->barViews().size(), c.widths.size());
        for (qsizetype i = 0; i < c.widths.size(); ++i) {
            EXPECT_DOUBLE_EQ(chart->barViews().at(i)->frame().width(), c.expectedWidths.at(i)) << i;
            EXPECT_DOUBLE_EQ(chart->barViews().at(i)->frame().x(), c.expectedX.at(i)) << i;
        }
        delete chart;
    }
}

TEST_F(BarChartTest, DefaultPaddingIsFiftyOverTheBarCount)
{
    // The third expected value is computed in float, so the chart's padding must equal 50/3 at
    // float precision, not in double.
    for (const auto &[count, padding] : QList<std::pair<int, double>>{{10, 5}, {4, 12.5}, {3, double(1.0f / 3.0f * 50.0f)}}) {
        bars.heights = QList<double>(count, 1.0);
        bars.widths = QList<double>(count, 1.0);
        QZVBarChartView chart(QRectF(0, 0, 300, 100));
        chart.setDataSource(&bars);
        chart.setDelegate(&bars);
        chart.reloadData();
        EXPECT_DOUBLE_EQ(chart.barPadding(), padding) << count;
    }
}

TEST_F(BarChartTest, HeightsScaleToTheTallestAndStandOnTheFooter)
{
    struct Case {
        const char *name;
        QList<double> heights;
        double headerHeight, headerPadding;
        QList<QRectF> expected;
    };
    // 100 points high, footer 20: the baseline is at 80.
    const QList<Case> cases{
        {"no header", {3, 4, 3}, 0, 0, {{0, 20, 100, 70}, {100, 0, 100, 90}, {200, 20, 100, 70}}},
        // Header 10 and padding 6 leave 64 points: 48 for three quarters.
        {"header and padding", {3, 4, 3}, 10, 6, {{0, 32, 100, 58}, {100, 16, 100, 74}, {200, 32, 100, 58}}},
        // A fraction of a point is rounded up.
        {"rounded up", {1, 3, 0}, 0, 0, {{0, 53, 100, 37}, {100, 0, 100, 90}, {200, 80, 100, 10}}},
        {"all zero", {0, 0, 0}, 0, 0, {{0, 80, 100, 10}, {100, 80, 100, 10}, {200, 80, 100, 10}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bars.heights = c.heights;
        bars.widths = {1, 1, 1};
        bars.padding = 0;
        QZVBarChartView chart(QRectF(0, 0, 300, 100));
        chart.setDataSource(&bars);
        chart.setDelegate(&bars);
        chart.setHeaderPadding(c.headerPadding);
        if (c.headerHeight > 0)
            chart.setHeaderView(new ui::View(QRectF(0, 0, 300, c.headerHeight)));
        // Setting the footer places it at the bottom, 100 − 20 = 80, and lays out the bars.
        chart.setFooterView(new ui::View(QRectF(0, 0, 300, 20)));
        EXPECT_EQ(barFrames(&chart), c.expected);
        EXPECT_EQ(chart.footerView()->frame(), QRectF(0, 80, 300, 20));
    }
}

TEST_F(BarChartTest, ReloadWithNewDataScalesToTheNewData)
{
    bars.heights = {3, 4, 3};
    bars.widths = {1, 1, 1};
    bars.padding = 0;
    QZVBarChartView *chart = makeChart(QSizeF(300, 100), 20);
    ASSERT_EQ(barFrames(chart).at(1), QRectF(100, 0, 100, 90));

    // Twice as tall and a different width sum: the tallest still reaches the top.
    bars.heights = {8, 2};
    bars.widths = {3, 1};
    chart->reloadData();
    // Widths 3 and 1 split 300 into 225 and 75. Height 2 of 8 gets 20 of 80 visible points plus
    // 10, giving y 60 and height 30.
    EXPECT_EQ(barFrames(chart), (QList<QRectF>{{0, 0, 225, 90}, {225, 60, 75, 30}}));
    EXPECT_DOUBLE_EQ(chart->maxHeight(), 8);
    // maxWidth is the sum of the widths, not the widest bar.
    EXPECT_DOUBLE_EQ(chart->maxWidth(), 4);
}

// Reloading replaces the bar views and the selection view. The new selection starts hidden, with
// the data source's selection colour.
TEST_F(BarChartTest, ReloadReplacesBarsAndHidesTheSelection)
{
    bars.heights = {1, 2};
    bars.widths = {1, 1};
    QZVBarChartView *chart = makeChart(QSizeF(300, 100));
    QPointer<ui::View> oldBar = chart->barViews().first();
    QPointer<QZVChartSelectionView> oldSelection = chart->selectedView();
    chart->setSelectedViewVisible(true);
    chart->reloadData();
    settle();
    // The QPointers go null once settle has run, so the old views are deleted rather than reused.
    EXPECT_TRUE(oldBar.isNull());
    EXPECT_TRUE(oldSelection.isNull());
    ASSERT_NE(chart->selectedView(), nullptr);
    EXPECT_EQ(chart->selectedView()->alpha(), 0.0);
    EXPECT_EQ(chart->selectedView()->bgColor(), QColor(Qt::yellow));
    EXPECT_EQ(chart->barViews().at(1)->backgroundColor(), QColor(Qt::blue));
}

// The bars lie below the selection, and the selection below the footer, so the footer hides the
// bottom 10 points of each bar.
TEST_F(BarChartTest, BarsAndSelectionLieBelowTheFooter)
{
    bars.heights = {1, 2};
    bars.widths = {1, 1};
    QZVBarChartView *chart = makeChart(QSizeF(300, 100), 20);
    const QList<ui::View *> &order = chart->subviews();
    const qsizetype footer = order.indexOf(chart->footerView());
    EXPECT_LT(order.indexOf(chart->barViews().at(1)), order.indexOf(chart->selectedView()));
    EXPECT_LT(order.indexOf(chart->selectedView()), footer);
}

// Without a data source, and then without a delegate, reloadData logs the missing part and builds
// no bars.
TEST_F(BarChartTest, MissingDataSourceOrDelegateIsReportedAndBuildsNothing)
{
    LogCapture log;
    QZVBarChartView chart(QRectF(0, 0, 300, 100));
    chart.reloadData();
    EXPECT_TRUE(log.contains("dataSource must implement"));
    chart.setDataSource(&bars);
    chart.reloadData();
    EXPECT_TRUE(log.contains("delegate must implement"));
    EXPECT_TRUE(chart.barViews().isEmpty());
}

TEST_F(BarChartTest, TooTallHeaderAndFooterAreReported)
{
    LogCapture log;
    bars.heights = {1};
    bars.widths = {1};
    QZVBarChartView chart(QRectF(0, 0, 300, 100));
    chart.setDataSource(&bars);
    chart.setDelegate(&bars);
    chart.setHeaderView(new ui::View(QRectF(0, 0, 300, 50)));
    chart.setFooterView(new ui::View(QRectF(0, 0, 300, 50)));
    // A header and footer that together equal the chart's height are allowed. One point more is
    // reported.
    EXPECT_FALSE(log.contains("can not be greater than the total height of the chart."));
    chart.setFooterView(new ui::View(QRectF(0, 0, 300, 51)));
    EXPECT_TRUE(log.contains("can not be greater than the total height of the chart."));
}

// The old footer is deleted, the header stays, and the new 30-point footer sits at 100 − 30 = 70.
TEST_F(BarChartTest, NewFooterReplacesTheOldOneAndKeepsTheHeader)
{
    bars.heights = {1};
    bars.widths = {1};
    QZVBarChartView *chart = makeChart(QSizeF(300, 100), 20);
    auto *header = new ui::View(QRectF(0, 0, 300, 10));
    chart->setHeaderView(header);
    QPointer<ui::View> oldFooter = chart->footerView();
    auto *footer = new ui::View(QRectF(0, 0, 300, 30));
    chart->setFooterView(footer);
    // Flushes deferred deletions, so the old footer's QPointer can go null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldFooter.isNull());
    EXPECT_EQ(footer->superview(), chart);
    EXPECT_EQ(header->superview(), chart);
    EXPECT_EQ(footer->frame(), QRectF(0, 70, 300, 30));
}

TEST_F(BarChartTest, HitTestUsesTheVisiblePartOfEachBar)
{
    bars.heights = {3, 4, 3};
    bars.widths = {1, 1, 1};
    bars.padding = 0;
    QZVBarChartView *chart = makeChart(QSizeF(300, 100), 20);
    // Bars span x 0–100, 100–200 and 200–300, and only the part above the baseline at 80 counts.
    // Bar 2's top is at 20, so y 19.9 misses. y 80.5 falls in the hidden part. The right edge at
    // 300 is inside, and a shared edge goes to the left bar.
    const QList<std::pair<QPointF, qint64>> cases{
        {{50, 50}, 0},    {{150, 5}, 1},     {{100, 50}, 0},  // shared edge: the left bar
        {{250, 20}, 2},   {{250, 19.9}, -1},                  // above the third bar
        {{150, 80}, 1},   {{150, 80.5}, -1},                  // the hidden 10 points
        {{-1, 50}, -1},   {{300.5, 50}, -1},  {{300, 50}, 2},
    };
    for (const auto &[point, index] : cases)
        EXPECT_EQ(chart->barViewIndexForPoint(point), index) << point.x() << "," << point.y();
}

// Padding 10 in a 320-wide chart leaves 300, so each bar is 100 wide. A press selects the bar
// under it, and moving within the same bar reports it again. Crossing a gap hides the selection
// without a report. Release reports the end of the selection, and a tap in a gap reports the end
// with -1.
TEST_F(BarChartTest, TouchesSelectBarsAndTellTheDelegate)
{
    bars.heights = {3, 4, 3};
    bars.widths = {1, 1, 1};
    bars.padding = 10;
    QZVBarChartView *chart = makeChart(QSizeF(320, 100), 20);
    // Bars: x 0-100, 110-210, 220-320; the chart is at y 100 in the window.
    press(QPointF(50, 150));
    advance(0.3);
    EXPECT_EQ(bars.selected, QList<qint64>{0});
    EXPECT_EQ(chart->selectedView()->frame(), chart->barViews().at(0)->frame());
    EXPECT_EQ(chart->selectedView()->presentationAlpha(), 1.0);

    moveTo(QPointF(60, 150));
    moveTo(QPointF(105, 150)); // the gap: hidden, nothing sent
    advance(0.3);
    EXPECT_EQ(chart->selectedView()->presentationAlpha(), 0.0);
    moveTo(QPointF(150, 150));
    advance(0.3);
    // The 0 is reported twice, once for the press and once for the move to 60, which stays in bar
    // 0.
    EXPECT_EQ(bars.selected, (QList<qint64>{0, 0, 1}));
    EXPECT_EQ(chart->selectedView()->frame(), chart->barViews().at(1)->frame());

    release(QPointF(150, 150));
    advance(0.3);
    EXPECT_EQ(bars.unselected, QList<qint64>{1});
    EXPECT_FALSE(chart->selectedViewVisible());
    EXPECT_EQ(chart->selectedView()->presentationAlpha(), 0.0);

    tap(QPointF(105, 150));
    EXPECT_EQ(bars.selected.size(), 3);
    EXPECT_EQ(bars.unselected, (QList<qint64>{1, -1}));
}

// With selection turned off, a tap reports nothing. While collapsed, touches are ignored even with
// selection turned back on.
TEST_F(BarChartTest, TouchesAreIgnoredWhenSelectionIsOffOrCollapsed)
{
    bars.heights = {3, 4};
    bars.widths = {1, 1};
    QZVBarChartView *chart = makeChart(QSizeF(300, 100), 20);
    chart->setShowSelectedBar(false);
    tap(QPointF(50, 150));
    chart->setShowSelectedBar(true);
    chart->setState(QZVChartViewStateCollapsed);
    chart->touchesBegan(QPointF(50, 95)); // a collapsed bar lies below the chart
    chart->touchesEnded(QPointF(50, 95));
    EXPECT_TRUE(bars.selected.isEmpty());
    EXPECT_TRUE(bars.unselected.isEmpty());
    EXPECT_EQ(chart->selectedView()->alpha(), 0.0);
}

// Without animation, the completion runs at once for every state, including one the chart does not
// know. Collapsed drops each bar to y 100, keeping its height, and expanded puts the bars back on
// the footer.
TEST_F(BarChartTest, StateWithoutAnimationMovesBarsAtOnce)
{
    bars.heights = {3, 4};
    bars.widths = {1, 1};
    bars.padding = 0;
    QZVBarChartView *chart = makeChart(QSizeF(300, 100), 20);
    int calls = 0;
    chart->setState(QZVChartViewStateCollapsed, false, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(barFrames(chart), (QList<QRectF>{{0, 100, 150, 70}, {150, 100, 150, 90}}));
    // The unknown state is stored, but the bars stay where they were, and the completion still
    // runs.
    chart->setState(7, false, [&] { ++calls; }); // a state that moves nothing
    EXPECT_EQ(chart->state(), 7);
    EXPECT_EQ(barFrames(chart).at(0).y(), 100);
    chart->setState(QZVChartViewStateExpanded, false, [&] { ++calls; });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(barFrames(chart), (QList<QRectF>{{0, 20, 150, 70}, {150, 0, 150, 90}}));
}

// Expanding with animation moves the bars one after another. The completion waits for the last
// bar.
TEST_F(BarChartTest, AnimatedStateRisesThenSettlesBarAfterBar)
{
    bars.heights = {3, 4, 3};
    bars.widths = {1, 1, 1};
    bars.padding = 0;
    QZVBarChartView *chart = makeChart(QSizeF(300, 100), 20);
    chart->setState(QZVChartViewStateCollapsed);
    int calls = 0;
    chart->setState(QZVChartViewStateExpanded, true, [&] { ++calls; });
    // The first bar rises (0 to 0.08 s) to the baseline, 10 points above its rest place.
    advance(0.081);
    EXPECT_NEAR(chart->barViews().at(0)->presentationFrame().y(), 10, 1.0);
    EXPECT_GT(chart->barViews().at(2)->presentationFrame().y(), 79); // not started before 0.08 s
    // The last bar starts at 0.08 s and settles by 0.24 s.
    advance(0.15);
    // At 0.231 s the last bar has not settled, so the completion has not run. By 0.251 s it has.
    EXPECT_EQ(calls, 0);
    advance(0.02);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(barFrames(chart), (QList<QRectF>{{0, 20, 100, 70}, {100, 0, 100, 90}, {200, 20, 100, 70}}));
    EXPECT_EQ(chart->barViews().at(1)->presentationFrame().y(), 0);

    // Asking for the state it already has runs the animation again.
    chart->setState(QZVChartViewStateExpanded, true, [&] { ++calls; });
    advance(0.5);
    EXPECT_EQ(calls, 2);
}

// With no bars, an animated state change never calls its completion. A non-animated one still
// calls it at once.
TEST_F(BarChartTest, AnimatedStateWithoutBarsNeverCallsBack)
{
    QZVBarChartView *chart = makeChart(QSizeF(300, 100));
    EXPECT_TRUE(chart->barViews().isEmpty());
    int calls = 0;
    chart->setState(QZVChartViewStateCollapsed, true, [&] { ++calls; });
    advance(1);
    EXPECT_EQ(calls, 0);
    chart->setState(QZVChartViewStateExpanded, false, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

// The selection fades from its own colour, here fully transparent, at the bottom to opaque at the
// top. It is about half opaque in the middle.
TEST_F(BarChartTest, SelectionFadesFromItsColourToOpaqueUpwards)
{
    QZVChartSelectionView selection(QRectF(0, 0, 10, 100));
    selection.setBgColor(QColor(255, 255, 0, 0));
    const QImage image = selection.renderedImage();
    EXPECT_LT(qAlpha(image.pixel(5, 98)), 10);
    EXPECT_GT(qAlpha(image.pixel(5, 1)), 245);
    EXPECT_GT(qAlpha(image.pixel(5, 50)), 100);
    EXPECT_LT(qAlpha(image.pixel(5, 50)), 155);
}

// Both image views are 14 × 15 at y 10, set in from each side by the edge padding. With the
// default 6, the right one sits at 300 − 6 − 14 = 280. With 10 it sits at 276.
TEST_F(BarChartTest, FooterPlacesImagesByItsEdgePadding)
{
    QZVBarChartFooterView footer(QRectF(0, 0, 300, 40));
    EXPECT_EQ(footer.leftImageView()->frame(), QRectF(6, 10, 14, 15));
    EXPECT_EQ(footer.rightImageView()->frame(), QRectF(280, 10, 14, 15));
    footer.leftLabel()->setText(QStringLiteral("22:10"));
    footer.setEdgePadding(10);
    EXPECT_EQ(footer.leftImageView()->frame().topLeft(), QPointF(10, 10));
    EXPECT_EQ(footer.rightImageView()->frame().topLeft(), QPointF(276, 10));
    // The left label starts 6 points after the left image ends: 10 + 14 + 6 = 30.
    EXPECT_EQ(footer.leftLabel()->frame().topLeft(), QPointF(30, 12));
    EXPECT_GT(footer.leftLabel()->frame().width(), 0);
}

} // namespace
