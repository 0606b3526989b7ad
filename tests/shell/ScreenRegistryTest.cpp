/*
 * Tests how an "--open" request on the command line, read by ScreenOpener, reaches a screen of the
 * shared ScreenRegistry: pushed on the selected tab, shown by selecting a tab, presented over the
 * front screen, or printed as a list. Each case builds a hidden window whose root is a
 * BaseTabBarController and hands both to openWhenShown. Nothing happens until the window is made
 * key and visible, and then only on the next turn of the event loop. The registry outlives each
 * case, so the probe entry is added again every time, and registering a name again replaces its
 * entry. LogCapture collects the log lines a case checks.
 */
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include "app/screens/AllScreens.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/screens/ScreenOpener.h"
#include "profile/me/QZVMeViewController.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/BaseTabBarController.h"
#include "shell/tabbar/PlaceholderScreen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QSet>

#include <memory>

namespace {

// The window of the program, shown only when a case says so.
class ScreenRegistryTest : public TestWorld
{
protected:
    // The window is built but left hidden; each case decides when it shows.
    void SetUp() override
    {
        TestWorld::SetUp();
        buildWindow();
    }

    void TearDown() override
    {
        dropWindow();
        TestWorld::TearDown();
    }

    void buildWindow()
    {
        // The first-launch mark is set so that the tab bar puts up no introduction; the
        // first-launch case removes it to get one.
        UserDefaults::standard().setBool(true, QStringLiteral("firstTimeLaunchedMark"));
        window = std::make_unique<ui::Window>();
        // The test keeps only a plain pointer to the tab bar once the window has it as its root.
        tabs = new BaseTabBarController;
        window->setRootViewController(tabs);
    }

    void dropWindow()
    {
        // Deletions deferred while the window is torn down run at once, so none of its views live
        // on into the next case.
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A fresh world and a hidden window, for the next case of a table.
    void restart()
    {
        // The old window goes before the world is set up again, and the new one is built last,
        // hidden like the first.
        dropWindow();
        TestWorld::SetUp();
        buildWindow();
    }

    ui::NavigationController *tab(qint64 index) const
    {
        // Each tab is expected to be a navigation controller; anything else gives null here.
        return qobject_cast<ui::NavigationController *>(tabs->viewControllers().at(index));
    }

    // A screen of the registry that tells which argument it was made with.
    void addProbe(const QString &titlePrefix = QStringLiteral("probe:"))
    {
        // "=N" is the argument form the list shows. The factory captures the prefix by value, so a
        // second registration with another prefix can be told apart from the first.
        ScreenRegistry::sharedRegistry()->add(QStringLiteral("probe"), QStringLiteral("=N"),
                                              QStringLiteral("a screen that shows its argument"),
                                              [titlePrefix](const QString &argument) {
                                                  return new PlaceholderScreen(titlePrefix + argument);
                                              });
    }

    static QString titleOf(ui::ViewController *screen)
    {
        auto *placeholder = dynamic_cast<PlaceholderScreen *>(screen);
        // Screens that are not placeholders give an empty title, so a comparison fails instead of
        // crashing.
        return placeholder ? placeholder->titleText() : QString();
    }

    std::unique_ptr<ui::Window> window;
    BaseTabBarController *tabs = nullptr;
};

TEST_F(ScreenRegistryTest, OpenArgumentsReachTheirScreensOnceTheWindowShows)
{
    // The name ends at the first "=" and everything after it is the argument, "=" included:
    // "--open=probe=a=b" gives "probe:a=b". A name nobody registered still pushes a placeholder
    // titled with that name. Tab root names only select their tab, even with an argument:
    // "ranking" selects tab 1 and "me=1" selects tab 3. "list", an empty "--open" and no request
    // at all push nothing and leave tab 2 selected.
    const struct {
        const char *name;
        QStringList arguments;
        qint64 selectedTab; // after opening
        const char *pushedTitle; // on the selected tab's stack, or none
        const char *logLine;
    } cases[] = {
        {"a registered name", {"--open", "probe"}, 2, "probe:", "Opening screen \"probe\""},
        {"an argument", {"--open", "probe=42"}, 2, "probe:42", nullptr},
        {"an argument with =", {"--open=probe=a=b"}, 2, "probe:a=b", nullptr},
        {"a name nobody registered", {"--open", "no-such-screen"}, 2, "no-such-screen", "no screen named \"no-such-screen\" yet"},
        {"a tab root", {"--open", "ranking"}, 1, nullptr, "Opening tab \"ranking\""},
        {"a tab root with an argument", {"--open", "me=1"}, 3, nullptr, nullptr},
        {"the list", {"--open", "list"}, 2, nullptr, nullptr},
        {"no request", {"--data-dir", "x"}, 2, nullptr, nullptr},
        {"no name", {"--open"}, 2, nullptr, "--open needs a screen name"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        addProbe();
        tabs->view();
        // Tab 2 is selected first, so any case that changes the tab is seen, and cases that push
        // use tab 2.
        tabs->setSelectedIndex(2);

        LogCapture log;
        // The argument list starts with the program's name, as a real command line does.
        ScreenOpener opener(QStringList{QStringLiteral("qzvband")} + c.arguments);
        opener.openWhenShown(window.get(), tabs);
        // A full second passes with the window hidden, to show that time alone opens nothing.
        advance(1);
        EXPECT_EQ(tab(2)->viewControllers().size(), 1) << "nothing opens before the window shows";
        EXPECT_EQ(tabs->selectedIndex(), 2);

        window->makeKeyAndVisible();
        // One turn after the window shows is enough for the request to be carried out.
        advance(0);
        EXPECT_EQ(tabs->selectedIndex(), c.selectedTab);
        // Both the selected controller and the bar's highlighted item must follow the request.
        EXPECT_EQ(tabs->selectedItemIndex(), unsigned(c.selectedTab));
        ui::NavigationController *selected = tab(c.selectedTab);
        EXPECT_FALSE(selected->isTransitioning()) << "pushed without animation";
        if (c.pushedTitle) {
            ASSERT_EQ(selected->viewControllers().size(), 2);
            EXPECT_EQ(titleOf(selected->topViewController()), QString::fromUtf8(c.pushedTitle));
        } else {
            EXPECT_EQ(selected->viewControllers().size(), 1);
        }
        if (c.logLine) {
            EXPECT_TRUE(log.contains(QString::fromUtf8(c.logLine))) << log.lines().join('\n').toStdString();
        }
    }
}

TEST_F(ScreenRegistryTest, AWindowAlreadyShowingGetsTheScreenOnTheNextTurn)
{
    // With the window already visible, openWhenShown does not push at once; the push comes on the
    // following turn, and by then the screen has finished appearing.
    addProbe();
    window->makeKeyAndVisible();
    advance(0);
    ScreenOpener opener({QStringLiteral("qzvband"), QStringLiteral("--open"), QStringLiteral("probe=7")});
    opener.openWhenShown(window.get(), tabs);
    EXPECT_EQ(tab(0)->viewControllers().size(), 1);
    advance(0);
    ASSERT_EQ(tab(0)->viewControllers().size(), 2);
    EXPECT_EQ(titleOf(tab(0)->topViewController()), QStringLiteral("probe:7"));
    EXPECT_EQ(tab(0)->topViewController()->appearance(), ui::ViewController::Appearance::Appeared);
}

TEST_F(ScreenRegistryTest, OnTheFirstLaunchTheIntroductionMakesWayForTheScreen)
{
    // The window is rebuilt with the first-launch mark removed before the tab bar is made, so the
    // introduction screen is up when the window shows.
    dropWindow();
    window = std::make_unique<ui::Window>();
    UserDefaults::standard().removeObjectForKey(QStringLiteral("firstTimeLaunchedMark"));
    tabs = new BaseTabBarController;
    window->setRootViewController(tabs);
    ScreenOpener opener({QStringLiteral("qzvband"), QStringLiteral("--open"), QStringLiteral("no-such-screen")});
    opener.openWhenShown(window.get(), tabs);
    window->makeKeyAndVisible();
    ASSERT_NE(tabs->appProfileScreen(), nullptr);
    EXPECT_TRUE(tabs->isAppProfileVisible());
    // The introduction leaves on the next turn. After a second, and once the deferred deletions
    // have run, it is gone entirely, and the requested placeholder is on tab 0.
    advance(0);
    EXPECT_FALSE(tabs->isAppProfileVisible());
    advance(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tabs->appProfileScreen(), nullptr);
    EXPECT_EQ(titleOf(tab(0)->topViewController()), QStringLiteral("no-such-screen"));
}

TEST_F(ScreenRegistryTest, APresentedScreenSlidesUpOverTheFrontScreenAndIsNeverPushed)
{
    // A presented entry is never pushed: it slides up with animation over whatever is in front,
    // which here is a screen presented already. It is still appearing right after the turn, has
    // appeared one second later, and fills the window.
    ScreenRegistry::sharedRegistry()->addPresented(QStringLiteral("sheet"), QStringLiteral("=N"),
                                                   QStringLiteral("a screen presented over the front screen"),
                                                   [](const QString &argument) {
                                                       return new PlaceholderScreen(QStringLiteral("sheet:") + argument);
                                                   });
    EXPECT_TRUE(ScreenRegistry::sharedRegistry()->entry(QStringLiteral("sheet"))->presented);
    window->makeKeyAndVisible();
    advance(0);
    // Something is presented already: the screen goes over it.
    auto *front = new PlaceholderScreen(QStringLiteral("front"));
    tabs->presentViewController(front, false);

    LogCapture log;
    ScreenOpener opener({QStringLiteral("qzvband"), QStringLiteral("--open"), QStringLiteral("sheet=3")});
    opener.openWhenShown(window.get(), tabs);
    advance(0);
    EXPECT_TRUE(log.contains(QStringLiteral("Presenting screen \"sheet\"")));
    EXPECT_EQ(tab(0)->viewControllers().size(), 1) << "not pushed";
    ui::ViewController *sheet = front->presentedViewController();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(titleOf(sheet), QStringLiteral("sheet:3"));
    EXPECT_EQ(sheet->appearance(), ui::ViewController::Appearance::Appearing) << "animated";
    advance(1);
    EXPECT_EQ(sheet->appearance(), ui::ViewController::Appearance::Appeared);
    EXPECT_EQ(sheet->view()->frame(), window->bounds());
}

TEST_F(ScreenRegistryTest, ListNamesEveryEntryOnceWithItsArgumentFormAndDescription)
{
    addProbe();
    ScreenOpener opener({QStringLiteral("qzvband"), QStringLiteral("--open"), QStringLiteral("list")});
    EXPECT_TRUE(opener.isListRequested());
    // There is one line for each registry entry, in name order: the name, then its argument form,
    // spaces, and the description.
    const QStringList lines = ScreenOpener::listLines(*ScreenRegistry::sharedRegistry());
    ASSERT_EQ(lines.size(), ScreenRegistry::sharedRegistry()->entries().size());
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^probe=N +a screen that shows its argument$"))).size(), 1);
    for (const char *root : {"main-page", "ranking", "discover", "me"})
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^%1 ").arg(QString::fromLatin1(root)))).size(), 1) << root;
    // The name ends where its argument form or the description begins ("sleep[=DAY]" comes
    // before "sleep-monitor=KEY").
    QStringList names;
    for (const QString &line : lines)
        names << line.section(QRegularExpression(QStringLiteral("[ =\\[]")), 0, 0);
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(names, sorted) << "in name order";
}

TEST_F(ScreenRegistryTest, RegisteringAgainReplacesEntriesAndKeepsOneAName)
{
    // Registering every screen and the probe a second time leaves the count the same and every
    // name unique, and create then uses the newer factory: "second:x".
    registerAllScreens();
    addProbe(QStringLiteral("first:"));
    const qsizetype count = ScreenRegistry::sharedRegistry()->entries().size();
    registerAllScreens();
    addProbe(QStringLiteral("second:"));
    const QList<ScreenRegistry::Entry> entries = ScreenRegistry::sharedRegistry()->entries();
    EXPECT_EQ(entries.size(), count);
    QSet<QString> names;
    for (const ScreenRegistry::Entry &entry : entries)
        names.insert(entry.name);
    EXPECT_EQ(names.size(), entries.size());

    std::unique_ptr<ui::ViewController> screen(ScreenRegistry::sharedRegistry()->create(QStringLiteral("probe"), "x"));
    EXPECT_EQ(titleOf(screen.get()), QStringLiteral("second:x"));
}

TEST_F(ScreenRegistryTest, TabRootNamesMakeTheirTabsScreensAndUnknownNamesAPlaceholder)
{
    // The profile library installs the Me page as the fourth tab's root; it titles itself.
    std::unique_ptr<ui::ViewController> me(ScreenRegistry::sharedRegistry()->create(QStringLiteral("me")));
    auto *mePage = dynamic_cast<QZVMeViewController *>(me.get());
    ASSERT_NE(mePage, nullptr);
    // The view is loaded before the title is read.
    mePage->view();
    EXPECT_EQ(mePage->titleText(), LocalizedString(QStringLiteral("mine")));
    EXPECT_EQ(ScreenRegistry::sharedRegistry()->entry(QStringLiteral("me"))->tabIndex, 3);

    LogCapture log;
    // An unknown name yields a placeholder titled with that name and a log line, and it adds no
    // entry to the registry.
    std::unique_ptr<ui::ViewController> unknown(ScreenRegistry::sharedRegistry()->create(QStringLiteral("nonexistent"), "2"));
    EXPECT_EQ(titleOf(unknown.get()), QStringLiteral("nonexistent"));
    EXPECT_TRUE(log.contains(QStringLiteral("no screen named \"nonexistent\" yet")));
    EXPECT_EQ(ScreenRegistry::sharedRegistry()->entry(QStringLiteral("nonexistent")), nullptr);
}

} // namespace
