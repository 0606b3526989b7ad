/*
 * Sets up screens for gallery scenes. showStack creates each named screen from the shared
 * registry, makes the first one the root of a navigation controller and pushes the rest without
 * animation. openByName instead gives a name and argument to the command-line opener over a tab
 * bar. Both show their controller on the stage and advance half a second.
 */
#include "GalleryStack.h"

#include "GalleryStage.h"

#include "platform/UserDefaults.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/screens/ScreenOpener.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/BaseTabBarController.h"

namespace GalleryStack {

void showStack(GalleryStage &stage, const QList<QPair<QString, QString>> &screens)
{
    ScreenRegistry *registry = ScreenRegistry::sharedRegistry();
    // screens must not be empty: first() is taken without a check.
    auto *navigation = new BaseNavigationController(registry->create(screens.first().first, screens.first().second));
    stage.show(navigation);
    for (qsizetype i = 1; i < screens.size(); ++i)
        navigation->pushViewController(registry->create(screens.at(i).first, screens.at(i).second), false);
    stage.advance(0.5);
}

void openByName(GalleryStage &stage, const QString &nameAndArgument)
{
    // The flag is stored before the tab bar is created.
    UserDefaults::standard().setBool(true, QStringLiteral("firstTimeLaunchedMark"));
    auto *tabs = new BaseTabBarController;
    ScreenOpener opener({QStringLiteral("qzvband"), QStringLiteral("--open"), nameAndArgument});
    // The opener is attached before stage.show, so it acts once the tabs are shown.
    opener.openWhenShown(stage.window(), tabs);
    stage.show(tabs);
    stage.advance(0.5);
}

} // namespace GalleryStack
