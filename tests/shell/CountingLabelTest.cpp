/*
 * Tests for QZVNumberAnimationLabel, which counts a label's text from one number to another in
 * timed steps, sizes its font by the number and stops when the label is deleted. The count helper
 * starts a count and advances simulated time in 0.1-second steps while the Scheduler has pending
 * work, recording each distinct text; the tests then check the step sequence, the timing of one
 * step, the font-size bands and cleanup.
 */
#include "ui/UiTestSupport.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "shell/categories/QZVNumberAnimationLabel.h"

namespace {

class CountingLabelTest : public UiTestWorld
{
protected:
    // Every text the label shows during a count, one value per step, until it rests.
    QStringList count(float from, float to, double speed = 0)
    {
        // The 300 x 200 holder lets a test check where the label is centred on its superview.
        auto *holder = new ui::View(QRectF(0, 0, 300, 200));
        window->addSubview(holder);
        auto *label = new ui::Label;
        holder->addSubview(label);
        // A speed of 0 leaves the label's default speed, which is 15.
        if (speed != 0)
            QZVNumberAnimationLabel::setAnimationSpeed(label, speed);
        QStringList shown;
        QZVNumberAnimationLabel::changeFromNumber(label, from, to, 0.1);
        // The 400-step cap ends a count that never settles; otherwise the loop stops once no
        // scheduled work remains.
        for (int step = 0; step < 400 && Scheduler::instance().pendingCount() > 0; ++step) {
            // Only changes are recorded, so a text held over several steps appears once.
            if (shown.isEmpty() || shown.constLast() != label->text())
                shown << label->text();
            advance(0.1);
        }
        // The text left after the last step is added if it differs from the last one recorded.
        if (shown.constLast() != label->text())
            shown << label->text();
        lastLabel = label;
        return shown;
    }

    ui::Label *lastLabel = nullptr;
};

TEST_F(CountingLabelTest, CountClosesInByFifteenthsThenByOnes)
{
    const QStringList shown = count(0, 100);
    ASSERT_GE(shown.size(), 5);
    // The first texts rise by 6 each, and 99 shows up before 100, so the final approach goes by
    // ones.
    EXPECT_EQ(shown.mid(0, 4), QStringList({"0", "6", "12", "18"}));
    EXPECT_EQ(shown.constLast(), QStringLiteral("100"));
    EXPECT_TRUE(shown.contains(QStringLiteral("99"))) << "the last steps go by ones";
    EXPECT_EQ(lastLabel->center(), QPointF(150, 70)) << "centred on the superview at 70";
}

TEST_F(CountingLabelTest, EdgeSequences)
{
    // Counting down jumps straight to the target, and equal start and end values show a single
    // text.
    EXPECT_EQ(count(10, 5), QStringList({"10", "5"}));
    EXPECT_EQ(count(7, 7), QStringList({"7"}));
    const QStringList fractional = count(0, 9.5);
    EXPECT_EQ(fractional.mid(fractional.size() - 4), QStringList({"8", "9", "10", "9"}))
        << "a +1 step passes the target, the next shows it";
    // With speed 1 the count shows only its start value and then stops.
    EXPECT_EQ(count(0, 100, 1), QStringList({"0"})) << "speed 1: one step and no more";
}

TEST_F(CountingLabelTest, EachStepTakesTheAnimationAndTheWait)
{
    auto *label = new ui::Label;
    window->addSubview(label);
    QZVNumberAnimationLabel::changeFromNumber(label, 0, 100, 0.5);
    EXPECT_EQ(label->text(), QStringLiteral("0"));
    // With a duration of 0.5 the text is still 0 at 0.99 seconds and changes by 1.01, so one step
    // takes about a second here.
    advance(0.99);
    EXPECT_EQ(label->text(), QStringLiteral("0"));
    advance(0.02);
    EXPECT_EQ(label->text(), QStringLiteral("6"));
}

TEST_F(CountingLabelTest, FontSizeFollowsTheNumberUnlessABlockChooses)
{
    ui::Label label;
    label.setFont(ui::Font::systemFont(20));
    // The bands go 99999 to 60 points, 100000 to 50 and 99999999 to 30; at 100000000 the font
    // stays as the previous call left it.
    QZVNumberAnimationLabel::autochangeFontsize(&label, 99999);
    EXPECT_EQ(ui::Font::pointSize(label.font()), 60);
    QZVNumberAnimationLabel::autochangeFontsize(&label, 100000);
    EXPECT_EQ(ui::Font::pointSize(label.font()), 50);
    QZVNumberAnimationLabel::autochangeFontsize(&label, 99999999);
    EXPECT_EQ(ui::Font::pointSize(label.font()), 30);
    QZVNumberAnimationLabel::autochangeFontsize(&label, 100000000);
    EXPECT_EQ(ui::Font::pointSize(label.font()), 30) << "unchanged";
    double asked = 0;
    // Once a size block is set it receives the number and the font is not changed.
    QZVNumberAnimationLabel::setNumberSizeBlock(&label, [&](double number) { asked = number; });
    QZVNumberAnimationLabel::autochangeFontsize(&label, 12);
    EXPECT_EQ(asked, 12);
    EXPECT_EQ(ui::Font::pointSize(label.font()), 30);
    EXPECT_EQ(QZVNumberAnimationLabel::animationSpeed(&label), 15);
}

TEST_F(CountingLabelTest, CountStopsWhenTheLabelGoes)
{
    auto *label = new ui::Label;
    window->addSubview(label);
    QZVNumberAnimationLabel::changeFromNumber(label, 0, 100, 0.1);
    advance(0.3);
    // Deleting the label part-way through must stop the count so no scheduled work is left after
    // the remaining time passes.
    delete label;
    advance(5.0);
    EXPECT_EQ(Scheduler::instance().pendingCount(), 0);
}

} // namespace
