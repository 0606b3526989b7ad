// Every frame of a push or a pop shows what the phone shows: the leaving screen with its
// bars as they were, the arriving one where it will stand with its bars as they will be,
// and nowhere the empty window, also where the tab bar or the navigation bar shows for one
// of the two screens only.

#include "ui/UiTestSupport.h"

#include "support/SlideFilm.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"

#include <QPainter>

namespace {

// A page of horizontal stripes in a tone of its own, so that a page drawn at another height
// or in another screen's place shows in its picture.
class StripedPage : public ui::View
{
public:
    explicit StripedPage(int tone)
        : m_tone(tone)
    {
    }

protected:
    void drawRect(QPainter &painter, const QRectF &rect) override
    {
        Q_UNUSED(rect);
        const QRectF b = bounds();
        for (int stripe = 0; stripe * 12 < b.height(); ++stripe)
            painter.fillRect(QRectF(0, stripe * 12, b.width(), 12),
                             QColor::fromHsv((m_tone + stripe * 23) % 360, 120, 120 + stripe * 7 % 120));
        painter.fillRect(QRectF(10, b.height() - 30, 60, 20), Qt::white); // marks the lower edge
    }

private:
    int m_tone;
};

// A screen that asks for the navigation bar shown or hidden as it comes into sight, as the
// main page and the share cards do.
class StripedScreen : public ui::ViewController
{
public:
    StripedScreen(const QString &name, int tone, bool showsBar, bool hidesBottomBar)
        : m_tone(tone)
        , m_showsBar(showsBar)
    {
        setTitle(name);
        setHidesBottomBarWhenPushed(hidesBottomBar);
    }

protected:
    void loadView() override { setView(new StripedPage(m_tone)); }
    void viewWillAppear(bool animated) override
    {
        if (ui::NavigationController *navigation = navigationController())
            navigation->setNavigationBarHidden(!m_showsBar, animated);
    }

private:
    int m_tone;
    bool m_showsBar;
};

class NavigationSlideFramesTest : public UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        navigation = new ui::NavigationController(new StripedScreen(QStringLiteral("root"), 0, true, false));
        navigation->navigationBar()->setTranslucent(false);
        navigation->navigationBar()->setBarTintColor(QColor(244, 116, 39));
        auto *other = new ui::ViewController;
        tabs = new ui::TabBarController;
        tabs->setViewControllers({navigation, other});
        tabs->tabBar()->setTranslucent(false);
        window->setRootViewController(tabs);
        settle();
    }

    ui::NavigationController *navigation = nullptr;
    ui::TabBarController *tabs = nullptr;
};

struct SlideCase {
    const char *name;
    bool showsBar;       // the pushed screen's navigation bar
    bool hidesBottomBar; // whether it hides the tab bar
};

TEST_F(NavigationSlideFramesTest, PushesAndPopsFromATabRootShowBothScreensWholeInEveryFrame)
{
    const SlideCase cases[] = {
        {"a screen over the tab bar's place", true, true},
        {"a screen without the navigation bar, over the tab bar's place", false, true},
        {"a screen without the navigation bar, above the tab bar", false, false},
        {"a screen above the tab bar", true, false},
    };
    for (const SlideCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList pushFaults = SlideFilm::faults(*window, *navigation, [this, &c] {
            navigation->pushViewController(new StripedScreen(QStringLiteral("pushed"), 200, c.showsBar, c.hidesBottomBar),
                                           true);
        });
        EXPECT_TRUE(pushFaults.isEmpty()) << "push: " << pushFaults.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(tabs->tabBar()->hidden(), c.hidesBottomBar);
        EXPECT_EQ(navigation->navigationBar()->hidden(), !c.showsBar);

        const QStringList popFaults = SlideFilm::faults(*window, *navigation, [this] { navigation->popViewController(true); });
        EXPECT_TRUE(popFaults.isEmpty()) << "pop: " << popFaults.join(QStringLiteral("; ")).toStdString();
        EXPECT_FALSE(tabs->tabBar()->hidden());
        EXPECT_FALSE(navigation->navigationBar()->hidden());
        settle();
    }
}

TEST_F(NavigationSlideFramesTest, AScreenWithTheBarPushedFromOneWithoutItBringsTheBarWithIt)
{
    navigation->pushViewController(new StripedScreen(QStringLiteral("card"), 120, false, true), false);
    settle();
    ASSERT_TRUE(navigation->navigationBar()->hidden());
    const QStringList pushFaults = SlideFilm::faults(*window, *navigation, [this] {
        navigation->pushViewController(new StripedScreen(QStringLiteral("next"), 280, true, true), true);
    });
    EXPECT_TRUE(pushFaults.isEmpty()) << "push: " << pushFaults.join(QStringLiteral("; ")).toStdString();
    EXPECT_FALSE(navigation->navigationBar()->hidden());
    const QStringList popFaults = SlideFilm::faults(*window, *navigation, [this] { navigation->popViewController(true); });
    EXPECT_TRUE(popFaults.isEmpty()) << "pop: " << popFaults.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(navigation->navigationBar()->hidden());
}

} // namespace
