// The shared fitting of figures and titles into their places: kept, shrunk to a floor,
// wrapped between words, or cut at the floor; styled runs shrink together.

#include "ui/UiTestSupport.h"

#include "support/LabelFit.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TextFit.h"

using namespace ui;

namespace {

// The helpers measure text with a TextBox whose measure is called with 0; the test derives its box
// widths and heights from these values instead of fixed numbers, so the cases follow the system
// font.
class TextFitTest : public UiTestWorld
{
protected:
    static double naturalWidth(const QString &text, double size)
    {
        TextBox box;
        box.text = AttributedString(text);
        box.font = Font::systemFont(size);
        return box.measure(0).width();
    }
    // "Ag" has a tall capital and a descender, so the height covers a full line.
    static double lineHeight(double size)
    {
        TextBox box;
        box.text = AttributedString(QStringLiteral("Ag"));
        box.font = Font::systemFont(size);
        return box.measure(0).height();
    }
};

// The floor passed is 10. Worked: at 80 % of the 20-point width the title shrinks on one line,
// wraps at 20 points when two lines are allowed, and at 30 % it stays too wide even at 10 points,
// so it stops at 10 and is cut.
TEST_F(TextFitTest, ATextKeepsItsSizeShrinksWrapsOrIsCutAtTheFloor)
{
    const QString title = QStringLiteral("Sedentary reminder");
    const double wide = naturalWidth(title, 20);
    const double oneLine = lineHeight(20);
    struct Case {
        const char *name;
        QSizeF box;
        int maximumLines;
        // A case with 0 checks only that the size lies between the floor and 20 and that it is the
        // largest size that fits.
        double expectedSize; // 0: smaller than the natural 20, larger than the floor
        int expectedLines;
        bool elided;
    };
    const Case cases[] = {
        {"room to spare", {wide + 40, oneLine + 10}, 1, 20, 1, false},
        {"a little narrow", {wide * 0.8, oneLine}, 1, 0, 1, false},
        {"narrow but two lines high", {wide * 0.8, 2 * oneLine + 2}, 2, 20, 2, false},
        {"narrow and one line high", {wide * 0.8, 2 * oneLine + 2}, 1, 0, 1, false},
        {"too narrow even at the floor", {wide * 0.3, oneLine}, 1, 10, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Label label;
        label.setTextAlignment(TextAlignment::Center);
        // The box is set off from the origin, so a frame left at (0, 0) fails both the containment
        // and the centring checks.
        const QRectF box(QPointF(7, 11), c.box);
        const TextFit::Fitted fitted = TextFit::fitText(label, title, Font::systemFont(20), box, 10, c.maximumLines);
        EXPECT_EQ(fitted.lines, c.expectedLines);
        EXPECT_EQ(fitted.elided, c.elided);
        // fitText must also apply its chosen size to the label's font, not just report it.
        EXPECT_EQ(Font::pointSize(label.font()), fitted.fontSize);
        if (c.expectedSize > 0) {
            EXPECT_EQ(fitted.fontSize, c.expectedSize);
        } else {
            EXPECT_LT(fitted.fontSize, 20);
            EXPECT_GT(fitted.fontSize, 10);
            // Checks that the largest size is chosen: one point more than the result would be
            // wider than the box.
            EXPECT_GT(naturalWidth(title, fitted.fontSize + 1), c.box.width()) << "the largest size that fits";
        }
        EXPECT_TRUE(box.contains(label.frame())) << "the label stays in its place";
        EXPECT_NEAR(label.frame().center().x(), box.center().x(), 0.01) << "centred as its alignment says";
        EXPECT_NEAR(label.frame().center().y(), box.center().y(), 0.01);
        EXPECT_EQ(label.text(), title);
        if (c.elided) {
            EXPECT_EQ(label.lineBreakMode(), LineBreakMode::TruncatingTail);
        } else {
            // An empty overflow string means LabelFit found nothing of the label's text outside
            // its frame.
            EXPECT_EQ(LabelFit::overflow(label), QString());
        }
    }
}

TEST_F(TextFitTest, StyledRunsShrinkInProportionAndAgainFromTheirOwnSizes)
{
    // Both digit pairs are set to 32 points over the 16-point words, so fitting must keep the 2:1
    // ratio.
    AttributedString figure(QStringLiteral("23h59min"), Font::systemFont(16), Qt::black);
    figure.setFont(Font::systemFont(32), 0, 2);
    figure.setFont(Font::systemFont(32), 3, 2);
    Label label;
    label.setTextAlignment(TextAlignment::Right);
    const QRectF narrow(0, 0, 60, 60);
    // No line limit is passed here, and the floor is 4.
    const TextFit::Fitted fitted = TextFit::fitText(label, figure, Font::systemFont(16), narrow, 4);
    ASSERT_LT(fitted.fontSize, 16);
    // fontAt needs a fallback font; a default QFont serves.
    const QFont none;
    const double digits = Font::pointSize(label.attributedText().fontAt(0, none));
    const double words = Font::pointSize(label.attributedText().fontAt(2, none));
    EXPECT_EQ(words, fitted.fontSize);
    EXPECT_NEAR(digits, 2 * words, 1) << "the digits keep twice the size of the words";
    EXPECT_EQ(LabelFit::overflow(label), QString());
    EXPECT_DOUBLE_EQ(label.frame().right(), narrow.right()) << "right-aligned text keeps to the right edge";

    // Fitted again into a wide place, the text comes back to its own sizes.
    TextFit::fitText(label, figure, Font::systemFont(16), QRectF(0, 0, 300, 60), 4);
    // Fitting starts again from the figure's own run sizes, not from the shrunk text left on the
    // label, so the digits return to 32.
    EXPECT_EQ(Font::pointSize(label.attributedText().fontAt(0, none)), 32);
    EXPECT_EQ(Font::pointSize(label.attributedText().fontAt(2, none)), 16);
}

TEST_F(TextFitTest, TheLabelFitCheckSeesTextThatSticksOut)
{
    // 20 points is far too narrow for "Data centre" at 17 points, so overflow must report it.
    auto *label = new Label(QRectF(0, 0, 20, 30));
    window->addSubview(label);
    label->setFont(Font::systemFont(17));
    label->setText(QStringLiteral("Data centre"));
    EXPECT_NE(LabelFit::overflow(*label), QString());
    label->sizeToFit();
    EXPECT_EQ(LabelFit::overflow(*label), QString());
    // The neighbour starts 1 point to the right, closer than the required spacing of 4, so
    // crowding must report it.
    auto *neighbour = new Label(QRectF(label->frame().right() + 1, 0, 20, 30));
    window->addSubview(neighbour);
    EXPECT_NE(LabelFit::crowding({label, neighbour}, 4), QString());
    // Moving it 3 points widens the gap to exactly 4, which meets the spacing.
    neighbour->setFrame(neighbour->frame().translated(3, 0));
    EXPECT_EQ(LabelFit::crowding({label, neighbour}, 4), QString());
}

} // namespace
