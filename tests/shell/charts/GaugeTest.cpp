/*
 * Checks the circular gauge view: how its size and ring follow the radius and line width, how a
 * value is clamped to 0…1 and shown as a whole percentage, and when a change sends a signal or
 * animates the ring. Each animated case starts the animation with setValue and then moves time
 * with advance. The ring's presented end is read back at each step. The font checks measure line
 * heights and the attributed label text, and the last test renders the gauge and samples pixels on
 * the ring.
 */
#include "ui/UiTestSupport.h"

#include "support/LogCapture.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "shell/charts/BOCircleGaugeView.h"

#include <QFontMetricsF>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Uses the shared UI test world; its advance call moves the clock that the ring animation below
// runs on.
class GaugeTest : public UiTestWorld
{
};

TEST_F(GaugeTest, SizeAndRingFollowTheRadiusAndWidth)
{
    // side is the expected frame side; ringRadius is half the side minus half the width, for
    // example 20 / 2 − 16 / 2 = 2 and 38 / 2 − 1.5 / 2 = 18.25; a radius of 5 still gives a
    // 20-point side here.
    struct Case {
        double radius, width;
        double side, ringRadius;
    };
    for (const Case &c : QList<Case>{{5, 16, 20, 2}, {19, 1.5, 38, 18.25}, {43, 0.5, 86, 42.5}}) {
        BOCircleGaugeView gauge(c.radius);
        gauge.setCircleWidth(c.width);
        EXPECT_EQ(gauge.frame(), QRectF(0, 0, c.side, c.side)) << c.radius;
        EXPECT_DOUBLE_EQ(gauge.circleRadius(), c.ringRadius) << c.radius;
        EXPECT_EQ(gauge.circleCentre(), QPointF(c.side / 2, c.side / 2));
    }
    // A requested width of 0.5 on a radius-19 gauge reads back as 1.
    BOCircleGaugeView gauge(19);
    gauge.setCircleWidth(0.5);
    EXPECT_EQ(gauge.circleWidth(), 1);
}

TEST_F(GaugeTest, ValueIsClampedAndShownAsAWholePercentage)
{
    // stored is the value after clamping to 0…1; text is stored × 100 with no decimals, so 0.994 →
    // 99.4 → "99%", 0.999 → 99.9 → "100%" and 0.125 → 12.5 → "12%".
    struct Case {
        double value;
        double stored;
        const char *text;
    };
    const QList<Case> cases{
        {0.999, 0.999, "100%"}, {0.994, 0.994, "99%"}, {-0.3, 0, "0%"},
        {1.7, 1, "100%"},       {0.5, 0.5, "50%"},     {0.125, 0.125, "12%"}, // %.0f rounds half to even
    };
    for (const Case &c : cases) {
        BOCircleGaugeView gauge(19);
        // Starting from 0.42 makes every case a real change; the next test shows that an unchanged
        // value leaves the label text alone.
        gauge.setValue(0.42);
        gauge.setValue(c.value);
        EXPECT_DOUBLE_EQ(gauge.value(), c.stored) << c.value;
        EXPECT_EQ(gauge.valueTextLabel()->text(), QString::fromLatin1(c.text)) << c.value;
        // Without animation the ring's drawn end jumps straight to the stored value.
        EXPECT_DOUBLE_EQ(gauge.presentationStrokeEnd(), c.stored);
    }
}

TEST_F(GaugeTest, SameValueChangesNothingButTheLogLine)
{
    // Captures log output so that the test can check the line setValue writes.
    LogCapture log;
    BOCircleGaugeView gauge(19);
    QSignalSpy changes(&gauge, &BOCircleGaugeView::valueChanged);
    gauge.setValue(-0.3); // clamped to the 0 it already has
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(gauge.valueTextLabel()->text().isEmpty());
    // The log line is written even though the clamped value equals the current one.
    EXPECT_TRUE(log.contains("setValue animated"));
    gauge.setValue(0.3);
    // The same value again, this time animated, sends no second signal and starts no animation.
    gauge.setValue(0.3, true);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(gauge.isAnimating());
    EXPECT_DOUBLE_EQ(gauge.presentationStrokeEnd(), 0.3);
}

// The stored value and text change at once; only the ring moves from the old 0.2 towards 0.8,
// passing 0.5 at 0.25 s and resting at 0.8 once 0.55 s have gone by.
TEST_F(GaugeTest, AnimatedChangeRunsTheRingOverHalfASecond)
{
    BOCircleGaugeView gauge(19);
    gauge.setValue(0.2);
    gauge.setValue(0.8, true);
    EXPECT_DOUBLE_EQ(gauge.value(), 0.8);
    EXPECT_EQ(gauge.valueTextLabel()->text(), QStringLiteral("80%"));
    EXPECT_DOUBLE_EQ(gauge.presentationStrokeEnd(), 0.2);
    advance(0.25);
    EXPECT_NEAR(gauge.presentationStrokeEnd(), 0.5, 0.01); // half way on the ease-in-out curve
    advance(0.1);
    EXPECT_GT(gauge.presentationStrokeEnd(), 0.5);
    EXPECT_LT(gauge.presentationStrokeEnd(), 0.8);
    advance(0.2);
    EXPECT_DOUBLE_EQ(gauge.presentationStrokeEnd(), 0.8);
}

// Compares line heights, not QFont equality, so a font passes if it measures the same as the
// system font at that point size.
TEST_F(GaugeTest, DefaultFontsAreSizedInThePhonesPoints)
{
    BOCircleGaugeView gauge(43);
    struct Case {
        const char *name;
        QFont font;
        double size;
    };
    const Case cases[] = {
        {"number", gauge.numberFont(), 16},
        {"percent sign", gauge.percentSignFont(), 16},
        {"value label", gauge.valueTextLabel()->font(), 10},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(QFontMetricsF(c.font).height(), QFontMetricsF(ui::Font::systemFont(c.size)).height()) << c.name;
}

// The label shows "50%": positions 0 and 1 are the digits in the 30-point font and position 2 is
// the sign in the 22-point font.
TEST_F(GaugeTest, TextUsesItsFontsAndColour)
{
    BOCircleGaugeView gauge(43);
    gauge.setValue(0.5);
    QFont number;
    number.setPointSizeF(30);
    QFont sign;
    sign.setPointSizeF(22);
    gauge.setNumberFont(number, sign);
    gauge.setTextColor(QColor(0xF4, 0xF3, 0xF3));
    const ui::AttributedString text = gauge.valueTextLabel()->attributedText();
    EXPECT_EQ(text.fontAt(0, QFont()).pointSizeF(), 30);
    EXPECT_EQ(text.fontAt(1, QFont()).pointSizeF(), 30);
    EXPECT_EQ(text.fontAt(2, QFont()).pointSizeF(), 22);
    for (const QTextLayout::FormatRange &range : text.formatRanges(QFont(), Qt::black))
        EXPECT_EQ(range.format.foreground().color(), QColor(0xF4, 0xF3, 0xF3));
}

TEST_F(GaugeTest, RingsArePaintedFromTheTopClockwise)
{
    BOCircleGaugeView gauge(50);
    gauge.setTrackTintColor(Qt::black);
    gauge.setGaugeTintColor(Qt::red);
    gauge.setCircleWidth(10);
    gauge.setValue(0.25);
    const QImage image = gauge.renderedImage(1.0);
    const auto at = [&](int x, int y) { return image.pixelColor(x, y); };
    // The ring runs through radius 45: the top-right quarter is red, the rest black.
    EXPECT_EQ(at(50 + 32, 50 - 32).red(), 255);
    // (18, 18) is 32 left and 32 up, about 45.25 from the centre, so it sits on the black track.
    EXPECT_LT(at(50 - 32, 50 - 32).red(), 50);
    // A high alpha shows that the track is painted there rather than left transparent.
    EXPECT_GT(at(50 - 32, 50 - 32).alpha(), 200);
    EXPECT_LT(at(50 + 32, 50 + 32).red(), 50);
}

} // namespace
