#include "ProfileScreens.h"

#include "profile/help/QZVAppProfileViewController.h"
#include "profile/help/QZVCommonProblemController.h"
#include "profile/help/QZVConnectHealthController.h"
#include "profile/help/QZVHelpViewController.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/ShellScreens.h"

namespace ProfileScreens {

void registerScreens()
{
    ScreenRegistry *registry = ScreenRegistry::sharedRegistry();
    registry->add(QStringLiteral("help"), QString(),
                  QStringLiteral("help: supported phones, common problems, the introduction, the version"),
                  [](const QString &) { return new QZVHelpViewController; });
    registry->add(QStringLiteral("connect-health"), QString(),
                  QStringLiteral("the prompt that asks to read the step count from the health store"),
                  [](const QString &) { return new QZVConnectHealthController; });
    registry->add(QStringLiteral("app-profile"), QString(), QStringLiteral("the four introduction pages"),
                  [](const QString &) { return new QZVAppProfileViewController; });
    registry->add(QStringLiteral("common-problems"), QString(),
                  QStringLiteral("the common questions, each opening its answer"),
                  [](const QString &) { return new QZVCommonProblemController; });
    // The introduction the tab bar lays over the tabs at the first launch.
    ShellScreens::setAppProfileFactory([] { return new QZVAppProfileViewController; });
}

} // namespace ProfileScreens
