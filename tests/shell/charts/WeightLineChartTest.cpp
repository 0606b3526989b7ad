#include "ui/UiTestSupport.h"

#include "shell/charts/QZVWeightLineChartView.h"

#include <gtest/gtest.h>

namespace {

class WeightLineChartTest : public UiTestWorld
{
};

TEST_F(WeightLineChartTest, WeightsSetTheScaleAndPlacePoints)
{
    struct Case {
        const char *name;
        QVariantList weights;
        float min, max, interval;
        QList<QPointF> points; // in a 320 x 100 chart, y upward from the bottom
    };
    const QList<Case> cases{
        {"three weights", {60, 62, 61}, 50, 72, 11,
         {{40, 10.0 / 11 * 50}, {80, 12.0 / 11 * 50}, {120, 11.0 / 11 * 50}}},
        {"one weight, as text", {QStringLiteral("60.5")}, 50.5, 70.5, 10, {{40, 50}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QZVWeightLineChartView chart(QRectF(0, 0, 320, 100));
        chart.showWeights(c.weights);
        EXPECT_FLOAT_EQ(chart.min(), c.min);
        EXPECT_FLOAT_EQ(chart.max(), c.max);
        EXPECT_FLOAT_EQ(chart.interval(), c.interval);
        ASSERT_EQ(chart.plots().size(), 1);
        EXPECT_EQ(chart.plots().first().lineColor, QColor(Qt::red));
        for (qsizetype k = 0; k < c.points.size(); ++k) {
            const QPointF point = chart.pointForValue(chart.plots().first().plottingValues.at(k).toFloat(), k);
            EXPECT_NEAR(point.x(), c.points.at(k).x(), 1e-4) << k;
            EXPECT_NEAR(point.y(), c.points.at(k).y(), 1e-4) << k;
        }
    }
}

TEST_F(WeightLineChartTest, GuideLinesStandAtWholeMultiplesOfTheirDistance)
{
    QZVWeightLineChartView chart(QRectF(0, 0, 320, 100));
    EXPECT_FLOAT_EQ(chart.horizontalLineInterval(), 50);
    chart.setHorizontalLineInterval(37.7f);
    EXPECT_EQ((QList<double>{chart.guideLineY(0), chart.guideLineY(1), chart.guideLineY(2)}),
              (QList<double>{0, 37, 75}));
}

TEST_F(WeightLineChartTest, EmptyValuesAddNoPlot)
{
    QZVWeightLineChartView chart(QRectF(0, 0, 320, 100));
    chart.showWeights({});
    EXPECT_TRUE(chart.plots().isEmpty());
    chart.addPlot(QZVWeightPlot{{1, 2}, 1, Qt::blue});
    chart.addPlot(QZVWeightPlot{});
    EXPECT_EQ(chart.plots().size(), 1);
    chart.clearPlot();
    EXPECT_TRUE(chart.plots().isEmpty());
}

// Pixels of the drawn chart: dashed guides at the bottom, middle and top, the red line with
// its markers where the points are.
TEST_F(WeightLineChartTest, DrawsGuidesLineAndMarkers)
{
    QZVWeightLineChartView chart(QRectF(0, 0, 320, 100));
    chart.setBackgroundColor(Qt::white);
    chart.showWeights({60, 60}); // a flat line on the middle guide: y 50 from the bottom
    const QImage image = chart.renderedImage(1.0);
    const auto isRed = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c.red() > 100 && c.red() - c.green() > 60;
    };
    // Between the markers (x 40 and 80) the line is red; outside it the guide is dark.
    EXPECT_TRUE(isRed(60, 49) || isRed(60, 50));
    EXPECT_FALSE(isRed(20, 50));
    // The bottom guide, dashed: 4 points drawn, 1 left out, so eight gaps in 40 points.
    int gaps = 0;
    bool inGap = false;
    for (int x = 0; x < 40; ++x) {
        const bool light = image.pixelColor(x, 99).lightness() > 250;
        gaps += light && !inGap;
        inGap = light;
    }
    EXPECT_GE(gaps, 7);
    EXPECT_LE(gaps, 9);
    // The marker: its pink ring around the point.
    const QColor ring = image.pixelColor(40, 50 - 3);
    EXPECT_GT(ring.red(), 200);
    EXPECT_GT(ring.blue(), 100);
}

TEST_F(WeightLineChartTest, NonPositiveIntervalDrawsOnlyTheGuides)
{
    QZVWeightLineChartView chart(QRectF(0, 0, 320, 100));
    chart.setBackgroundColor(Qt::white);
    chart.addPlot(QZVWeightPlot{{60, 61}, 3, Qt::red});
    chart.setPointerInterval(40);
    chart.setInterval(0);
    const QImage image = chart.renderedImage(1.0);
    for (int y = 0; y < 100; ++y) {
        const QColor c = image.pixelColor(60, y);
        ASSERT_EQ(c.red(), c.green()) << y; // guides are grey; no red line
    }
}

} // namespace
