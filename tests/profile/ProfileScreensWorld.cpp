#include "ProfileScreensWorld.h"

#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"

void ProfileScreensWorld::SetUp()
{
    UiTestWorld::SetUp();
    UserDefaults::standard().setObject(QVariantList{QStringLiteral("en")}, QStringLiteral("AppleLanguages"));
    Localization::reload();
}

void ProfileScreensWorld::TearDown()
{
    if (window)
        window->setRootViewController(nullptr);
    UiTestWorld::TearDown();
    Localization::reload();
}

void ProfileScreensWorld::showOverRoot(ui::ViewController *screen)
{
    root = new BaseViewController;
    navigation = new BaseNavigationController(root);
    window->setRootViewController(navigation);
    settle();
    navigation->pushViewController(screen, false);
    settle();
}

ui::ViewController *ProfileScreensWorld::topScreen() const
{
    return navigation->topViewController();
}

QString ProfileScreensWorld::text(const char *key)
{
    return LocalizedString(QString::fromLatin1(key));
}
