/*
 * Checks the two ladders that turn a calorie total or a walking distance into a comparison text
 * and a bar width, at every level's edges and at two view widths. The bar is measured in units,
 * with 293 units filling the usable width of the view minus 42 points. Each level adds its own
 * share of units in proportion to how far into the level the value lies, and past the top level
 * the bar is the whole usable width.
 */
#include "DataCentreWorld.h"

#include "datacentre/DataCenterLadders.h"

#include <gtest/gtest.h>

namespace {

class DataCenterLaddersTest : public DataCentreWorld
{
};

// The bar in units of (width − 42) / 293 points, or the whole bar.
double points(double units, double viewWidth)
{
    // e.g. 25 units at width 320 give 25 × 278 / 293 ≈ 23.72 points.
    return units * (viewWidth - 42) / 293;
}

TEST_F(DataCenterLaddersTest, CalorieTextsAndBarsAtEveryLevelBoundary)
{
    struct Case {
        float calorie;
        const char *text;
        double units; // −1: the whole bar
    };
    // The first level covers 0–500 kcal in 25 units and the next 500–1500 in 33, so 501 kcal, 1
    // kcal into the beer level, is 25 + 33 × 1/1000 units.
    const Case cases[] = {
        {0.9f, "No calories burned yet", 0},
        {1, "As much as 0.0 ice creams", 25.0 / 500},
        {500, "As much as 3.9 ice creams", 25},
        {501, "As much as 1.6 bottles of beer", 25 + 33.0 / 1000},
        {1500, "As much as 4.7 bottles of beer", 58},
        {1501, "As much as 1.1 roast ducks", 58 + 42.0 / 3500},
        {5000, "As much as 3.6 roast ducks", 100},
        {5001, "A Ferrari's fuel for 1.2 min", 100 + 50.0 / 7000},
        {12000, "A Ferrari's fuel for 2.8 min", 150},
        {12001, "Meals of a family of three for 1.4 days", 150 + 30.0 / 13000},
        {25000, "Meals of a family of three for 2.9 days", 180},
        {25001, "As much as 1.9 elephants' daily food", 180 + 65.0 / 25000},
        {50000, "As much as 3.8 elephants' daily food", 245},
        {50001, "A Boeing 747's fuel for 0.6 min", 245 + 48.0 / 50000},
        {100000, "A Boeing 747's fuel for 1.1 min", 293},
        {100001, "A Boeing 747's fuel for 1.1 min", -1},
        {1000000, "A Boeing 747's fuel for 11.1 min", -1},
    };
    for (double width : {320.0, 375.0}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << width << " " << c.calorie);
            const DataCenterLadders::LadderStep step = DataCenterLadders::calorieLadder(c.calorie, width);
            EXPECT_EQ(step.text, QString::fromUtf8(c.text));
            // A negative unit count means the whole usable width, width − 42.
            EXPECT_NEAR(step.barWidth, c.units < 0 ? width - 42 : points(c.units, width), 1e-9);
        }
    }
}

TEST_F(DataCenterLaddersTest, DistanceTextsAndBarsAtEveryLevelBoundary)
{
    struct Case {
        float kilometres;
        int level;
        double units; // −1: the whole bar
    };
    // Kilometres count as whole numbers: 35.9 km is 26 of the 27 km of level 2 (9–36 km), so 23 +
    // 72 × 26/27 units; 1956 km and beyond fill the bar.
    const Case cases[] = {
        {0, 1, 0},           {8.9f, 1, 23.0 * 8 / 9}, {9, 2, 23},           {35.9f, 2, 23 + 72.0 * 26 / 27},
        {36, 3, 95},         {67, 4, 135},           {130, 5, 167},        {356, 6, 192},
        {780, 7, 235},       {1140, 8, 248},         {1955.9f, 8, 248 + 45.0 * 815 / 816},
        {1956, 9, -1},       {5000, 9, -1},
    };
    for (double width : {320.0, 375.0}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << width << " " << c.kilometres);
            const DataCenterLadders::LadderStep step = DataCenterLadders::distanceLadder(c.kilometres, width);
            // The expected text key is describe_total_step_ followed by the level number.
            EXPECT_EQ(step.text, text(QStringLiteral("describe_total_step_%1").arg(c.level).toLatin1().constData()));
            EXPECT_NEAR(step.barWidth, c.units < 0 ? width - 42 : points(c.units, width), 1e-9);
        }
    }
}

} // namespace
