#include "ui/UiTestSupport.h"

#include "platform/ui/Animation.h"

using namespace ui;

namespace {

// What the screen shows after a view drawn beyond its own rectangle (a transform, a fade)
// goes back: the area it left is drawn again, so nothing of it stays behind.
class ScreenRepaintTest : public UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        auto *host = new View(QRectF(0, 0, 320, 100));
        host->setBackgroundColor(Qt::white);
        window->addSubview(host);
        disc = new View(QRectF(150, 40, 20, 20));
        disc->setBackgroundColor(QColor(0xF4, 0x74, 0x27));
        host->addSubview(disc);
        settle();
    }

    // The pixels of the host's row 50 that are not white.
    int colouredPixelsOnRow(const QImage &screen) const
    {
        int count = 0;
        for (int x = 0; x < 320; ++x)
            if (screen.pixelColor(x, 50) != QColor(Qt::white))
                ++count;
        return count;
    }

    View *disc = nullptr;
};

TEST_F(ScreenRepaintTest, AViewScaledUpAndBackLeavesNothingBehind)
{
    ASSERT_EQ(colouredPixelsOnRow(shownOnScreen()), 20);
    disc->setTransform(Transform::makeScale(10, 10));
    settle();
    ASSERT_EQ(colouredPixelsOnRow(shownOnScreen()), 200) << "the scaled disc shows beyond its rectangle";
    disc->setTransform(Transform::identity());
    settle();
    EXPECT_EQ(colouredPixelsOnRow(shownOnScreen()), 20);
}

TEST_F(ScreenRepaintTest, AnAnimatedShrinkLeavesNoStripes)
{
    struct Case {
        const char *name;
        double alpha;
    };
    // Faded like the tab bar's plus disc, and opaque.
    for (const Case &c : {Case{"faded", 0.8}, Case{"opaque", 1.0}}) {
        Animation::animate(0.4, [this, c] {
            disc->setTransform(Transform::makeScale(17, 17));
            disc->setAlpha(c.alpha);
        });
        advance(0.5);
        ASSERT_GT(colouredPixelsOnRow(shownOnScreen()), 300) << c.name;
        Animation::animate(0.4, [this] {
            disc->setTransform(Transform::identity());
            disc->setAlpha(1.0);
        });
        for (int frame = 0; frame < 30; ++frame)
            advance(1.0 / 60);
        settle();
        const QImage screen = shownOnScreen();
        EXPECT_EQ(colouredPixelsOnRow(screen), 20) << c.name;
        EXPECT_TRUE(screen.copy(0, 0, 320, 100)
                        == window->snapshot().convertToFormat(QImage::Format_RGB32).copy(0, 0, 320, 100))
            << c.name << ": the screen shows what the views draw afresh";
    }
}

} // namespace
