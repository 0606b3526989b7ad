// A navigation stack takes no touch while a push or a pop slides: a second tap on Back, or on
// a row that pushes, lands nowhere; once the slide has ended every touch works as before.

#include "ui/UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"

#include <QStringList>

namespace {

// Twice the time between the clicks of a quick double tap, still well inside a slide.
constexpr double secondTapAfter = 0.12;
// Advancing by this carries the clock just past the end of a push or pop slide, so a stack read
// after it shows every push or pop that took effect; secondTapAfter has to stay below
// transitionDuration for the second tap to land while the slide still runs.
constexpr double afterTheSlide = ui::NavigationController::transitionDuration + 0.05;

// A screen with one row, a button below the bar that pushes the next screen, animated.
class RowScreen : public ui::ViewController
{
public:
    explicit RowScreen(const QString &name) { setTitle(name); }

    // Null until viewDidLoad builds it, so rowPoint works only on a top screen whose view has
    // loaded.
    ui::Button *row = nullptr;

protected:
    // Each tap on the row pushes a screen titled with this one's title plus a plus sign, so the
    // titles count how many pushes took effect: root, root+, root++.
    void viewDidLoad() override
    {
        row = new ui::Button(QRectF(0, 100, 320, 44));
        row->setTitle(QStringLiteral("Next"));
        row->addTarget(
            ui::TouchUpInside,
            [this] {
                if (ui::NavigationController *navigation = navigationController())
                    navigation->pushViewController(new RowScreen(title() + QStringLiteral("+")), true);
            },
            this);
        view()->addSubview(row);
    }
};

// The navigation stack is the first of two tabs; settle lets the first layout and appearance
// finish before any tap.
class NavigationTouchesTest : public UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        navigation = new ui::NavigationController(new RowScreen(QStringLiteral("root")));
        other = new ui::ViewController;
        tabs = new ui::TabBarController;
        tabs->setViewControllers({navigation, other});
        window->setRootViewController(tabs);
        settle();
    }

    // Titles run from the bottom of the stack to its top.
    QStringList stack() const
    {
        QStringList titles;
        for (ui::ViewController *screen : navigation->viewControllers())
            titles << screen->title();
        return titles;
    }
    QPointF backPoint() const { return centreOf(navigation->navigationBar()->backButton()); }
    QPointF rowPoint() const
    {
        // The cast holds because every screen these tests put on the stack is a RowScreen.
        return centreOf(static_cast<RowScreen *>(navigation->topViewController())->row);
    }

    ui::NavigationController *navigation = nullptr;
    ui::ViewController *other = nullptr;
    ui::TabBarController *tabs = nullptr;
};

TEST_F(NavigationTouchesTest, TwoBackTapsInsideThePopPopOneScreenAndBackWorksAgainAfterIt)
{
    for (int i = 0; i < 2; ++i) {
        tap(rowPoint());
        advance(afterTheSlide);
    }
    ASSERT_EQ(stack(), QStringList({"root", "root+", "root++"}));

    tap(backPoint());
    // 0.12 seconds after the first tap the pop still slides, so this tap must be dropped and leave
    // root+ on the stack.
    advance(secondTapAfter);
    tap(backPoint());
    advance(afterTheSlide);
    EXPECT_EQ(stack(), QStringList({"root", "root+"})) << "the second tap popped a second screen";

    tap(backPoint());
    advance(afterTheSlide);
    EXPECT_EQ(stack(), QStringList({"root"})) << "Back did not work once the slide had ended";
}

TEST_F(NavigationTouchesTest, ADoubleTapOnARowThatPushesPushesOneScreen)
{
    tap(rowPoint());
    advance(secondTapAfter);
    tap(rowPoint());
    advance(afterTheSlide);
    EXPECT_EQ(stack(), QStringList({"root", "root+"}));

    tap(rowPoint());
    advance(afterTheSlide);
    EXPECT_EQ(stack(), QStringList({"root", "root+", "root++"})) << "the row did not work once the slide had ended";
}

TEST_F(NavigationTouchesTest, WithoutASlideTheStackAndTheTabBarAnswerAtOnce)
{
    navigation->pushViewController(new RowScreen(QStringLiteral("plain")), false);
    // With no slide running, the row's push takes effect at once, without advancing the clock.
    tap(rowPoint());
    EXPECT_EQ(stack(), QStringList({"root", "plain", "plain+"}));
    navigation->popToRootViewController(true);
    advance(afterTheSlide);

    ASSERT_FALSE(navigation->isTransitioning());
    // 80 points right of the bar's centre lies in the second of the two tab slots, 80 points left
    // in the first.
    tap(centreOf(tabs->tabBar()) + QPointF(80, 0));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    settle();
    tap(centreOf(tabs->tabBar()) - QPointF(80, 0));
    EXPECT_EQ(tabs->selectedIndex(), 0);
    tap(rowPoint());
    EXPECT_EQ(stack(), QStringList({"root", "root+"}));
}

} // namespace
