/*
 * Checks that the screen registry knows the four help page names and creates each as the expected
 * class, and that ShellScreens::createAppProfile fills the introduction slot with the app profile
 * controller. Every created screen is held in a unique_ptr and deleted at scope end.
 */
#include "support/ScreenStackWorld.h"

#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/QZVAppProfileScreen.h"
#include "shell/tabbar/ShellScreens.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class HelpScreensRegistryTest : public ScreenStackWorld
{
};

TEST_F(HelpScreensRegistryTest, HelpPagesOpenByNameAndTheIntroductionFillsItsSlot)
{
    struct Case {
        const char *name;
        const char *className;
    };
    const Case cases[] = {
        {"help", "QZVHelpViewController"},
        {"connect-health", "QZVConnectHealthController"},
        {"app-profile", "QZVAppProfileViewController"},
        {"common-problems", "QZVCommonProblemController"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The entry is asserted first, so an unknown name stops the case before create's result is
        // used.
        ASSERT_NE(ScreenRegistry::sharedRegistry()->entry(QString::fromLatin1(c.name)), nullptr);
        const std::unique_ptr<ui::ViewController> screen(
            ScreenRegistry::sharedRegistry()->create(QString::fromLatin1(c.name)));
        EXPECT_STREQ(screen->metaObject()->className(), c.className);
    }
    const std::unique_ptr<QZVAppProfileScreen> introduction(ShellScreens::createAppProfile());
    EXPECT_STREQ(introduction->metaObject()->className(), "QZVAppProfileViewController");
}

} // namespace
