/*
 * Tests the data-centre count-up animations in virtual time. One is a block view whose title
 * counts from one number to another, one frame at a time; the other is a bar image view that grows
 * to a target width. The fixture builds block views with a given title and number and adds them to
 * its window. countUp records each distinct title the view shows until three frames in a row bring
 * no change.
 */
#include "DataCentreWorld.h"

#include "datacentre/QZVDataCenterAnimationImageView.h"
#include "datacentre/QZVDataCenterBlockView.h"
#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class DataCenterCountUpTest : public DataCentreWorld
{
protected:
    QZVDataCenterBlockView *face(const QString &title, double number)
    {
        // The number and the words get different fonts, so the title is styled text, which the
        // styling test below relies on.
        QZVDataCenterBlockView::FigureFace figure;
        figure.titleText = title;
        figure.titleFont = ShellFonts::textFont(16);
        figure.titleColor = Qt::black;
        figure.countNumber = number;
        figure.countNumberColor = Qt::red;
        figure.countNumberFont = ShellFonts::numberFont(22);
        figure.detailStringFont = ShellFonts::textFont(12);
        auto *view = new QZVDataCenterBlockView(QRectF(7.5, 200, 150, 86), figure);
        window->addSubview(view);
        return view;
    }

    // Counts the face from one number to another: the titles it shows, one per frame of
    // 0.05 s, until it shows none new.
    QStringList countUp(QZVDataCenterBlockView *view, double from, double to)
    {
        QStringList shown;
        QString last = view->titleLabel()->text();
        view->animationFromNumber(from, to);
        // The call can change the title at once, before any frame passes; that title is caught
        // here.
        if (view->titleLabel()->text() != last) {
            last = view->titleLabel()->text();
            shown << last;
        }
        // Three unchanged frames in a row end the count, so a single pause between steps does not
        // cut the sequence short.
        for (int idle = 0; idle < 3;) {
            advance(QZVDataCenterBlockView::frameDuration);
            const QString now = view->titleLabel()->text();
            if (now == last) {
                ++idle;
                continue;
            }
            idle = 0;
            shown << now;
            last = now;
        }
        return shown;
    }
};

TEST_F(DataCenterCountUpTest, WholeTargetTakesAFractionOfTheRestThenOnes)
{
    QZVDataCenterBlockView *view = face(QStringLiteral("0 steps"), 0);
    const QStringList shown = countUp(view, 0, 100);
    // 100 / 25 = 4; then 4 + 96 / 25 = 7.84 → 7; 7 + 93 / 25 → 10; … until the step drops
    // below 2 at 52, from where each frame adds 1.
    QStringList expected;
    for (int n : {4, 7, 10, 13, 16, 19, 22, 25, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 52})
        expected << QStringLiteral("%1 steps").arg(n);
    for (int n = 53; n <= 100; ++n)
        expected << QStringLiteral("%1 steps").arg(n);
    EXPECT_EQ(shown, expected);
    // The stored number ends exactly at the target.
    EXPECT_EQ(view->exchangeNubmer(), 100);
}

TEST_F(DataCenterCountUpTest, FractionalTargetIsShownAfterTheWholeStepPassingIt)
{
    QZVDataCenterBlockView *view = face(QStringLiteral("BMI 0"), 0);
    // The step is below 2 from the start (22.5 / 25 = 0.9), so each frame adds 1: titles 1 to 23
    // make 23 entries, then 22.5 makes the 24th.
    const QStringList shown = countUp(view, 0, double(22.5f));
    ASSERT_EQ(shown.size(), 24);
    EXPECT_EQ(shown.at(0), QStringLiteral("BMI 1"));
    EXPECT_EQ(shown.at(21), QStringLiteral("BMI 22"));
    EXPECT_EQ(shown.at(22), QStringLiteral("BMI 23"));
    EXPECT_EQ(shown.at(23), QStringLiteral("BMI 22.5"));
    // A single-precision figure shows as its shortest text.
    QZVDataCenterBlockView *distance = face(QStringLiteral("Walked 0 km"), 0);
    // double(12.3f) carries extra digits beyond 12.3, yet the title must still read 12.3.
    EXPECT_EQ(countUp(distance, 0, double(12.3f)).constLast(), QStringLiteral("Walked 12.3 km"));
}

TEST_F(DataCenterCountUpTest, AbsentOrUnreachableTargetsEndAtOnce)
{
    struct Case {
        const char *title;
        double from;
        double to;
        QStringList expected;
    };
    // NaN stands for a missing target.
    const double absent = std::numeric_limits<double>::quiet_NaN();
    // NaN, infinity and a target equal to the start show nothing new; a target below the start is
    // shown in one step.
    const Case cases[] = {
        {"0 steps", 0, absent, {}},
        {"0 steps", 0, std::numeric_limits<double>::infinity(), {}},
        {"0 steps", 0, 0, {}},
        {"10 steps", 10, 5, {QStringLiteral("5 steps")}}, // a target below the start is shown next
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to);
        QZVDataCenterBlockView *view = face(QString::fromLatin1(c.title), c.from);
        EXPECT_EQ(countUp(view, c.from, c.to), c.expected);
    }
}

TEST_F(DataCenterCountUpTest, EveryOccurrenceIsReplacedAndTheFirstIsStyled)
{
    QZVDataCenterBlockView *view = face(QStringLiteral("Top 0 of 0"), 0);
    const QFont plain;
    const QFont number = ShellFonts::numberFont(22);
    const QFont words = ShellFonts::textFont(16);
    // Position 4 is the first "0" in "Top 0 of 0" and position 9 is the second: only the first
    // occurrence gets the number font.
    EXPECT_EQ(view->titleLabel()->attributedText().fontAt(4, plain), number);
    EXPECT_EQ(view->titleLabel()->attributedText().fontAt(9, plain), words);
    EXPECT_EQ(countUp(view, 0, 2), (QStringList{QStringLiteral("Top 1 of 1"), QStringLiteral("Top 2 of 2")}));
    const ui::AttributedString title = view->titleLabel()->attributedText();
    EXPECT_EQ(title.fontAt(4, plain), number);
    EXPECT_EQ(title.fontAt(9, plain), words);
    // After counting, the styling is unchanged: only the first number is styled, and the words
    // keep the text font.
    EXPECT_EQ(title.fontAt(0, plain), words);
}

TEST_F(DataCenterCountUpTest, BarsStopExactlyAtTheirTargets)
{
    // 0 needs no step, 11 needs a shortened last step (ceil(11 / 2) = 6 steps, the last adding 1),
    // and 250.5 needs 126 steps, the last adding half a point.
    for (double target : {0.0, 2.0, 10.0, 11.0, 250.5}) {
        SCOPED_TRACE(target);
        auto *bar = new QZVDataCenterAnimationImageView(QRectF(7.5, 300, 305, 79), QStringLiteral("dataCenterTotalMile"),
                                                         QStringLiteral("dataCentertTotalMileH"));
        window->addSubview(bar);
        bar->animationImageWithWidth(target);
        // 2 points every 0.005 s: half-way through the time it takes, half the width shows.
        const double steps = std::ceil(target / 2);
        // For example, target 10 gives 5 steps; after floor(5 / 2) = 2 steps the width is about 4,
        // give or take one step of 2 points.
        advance(QZVDataCenterAnimationImageView::growthDuration * std::floor(steps / 2));
        EXPECT_NEAR(bar->animationView()->frame().width(), 2 * std::floor(steps / 2), 2.0);
        // Ten steps beyond the needed count give the animation time to finish; the width must then
        // equal the target exactly, with no overshoot.
        advance(QZVDataCenterAnimationImageView::growthDuration * (steps + 10));
        EXPECT_EQ(bar->animationView()->frame().width(), target);
        EXPECT_EQ(bar->animationView()->frame().height(), 47);
    }
}

} // namespace
