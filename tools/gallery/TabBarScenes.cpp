// Scenes of the root tab bar: the four tabs with the plus button, and the quick-add sheet
// open over them.

#include "GalleryScene.h"
#include "GalleryStage.h"

#include "platform/UserDefaults.h"
#include "shell/tabbar/BaseTabBarController.h"

namespace {

// The mark is set before construction, so the new tab bar starts without the introduction.
BaseTabBarController *tabsAfterFirstLaunch()
{
    UserDefaults::standard().setBool(true, QStringLiteral("firstTimeLaunchedMark"));
    return new BaseTabBarController;
}

const GalleryRegistration tabBar{{
    QStringLiteral("tab_bar"),
    QStringLiteral("the root tab bar: four items around the plus button, the main page selected"),
    [](GalleryStage &stage) {
        stage.show(tabsAfterFirstLaunch());
        stage.advance(0.1);
    },
}};

const GalleryRegistration quickAddSheet{{
    QStringLiteral("tab_bar_quick_add_open"),
    QStringLiteral("the quick-add sheet open: five cards over the dimmed tabs, the plus turned to a cross"),
    [](GalleryStage &stage) {
        BaseTabBarController *tabs = tabsAfterFirstLaunch();
        stage.show(tabs);
        // The sheet is opened only after the tab bar is on the stage. The 0.6 s lets the cards and
        // the cross appear.
        tabs->setIsPlusViewExpanded(true);
        stage.advance(0.6);
    },
}};

const GalleryRegistration introduction{{
    QStringLiteral("tab_bar_first_launch"),
    QStringLiteral("the first launch: the introduction's slot over the tabs"),
    [](GalleryStage &stage) {
        // The mark is removed before construction. Without it the tab bar shows the introduction's
        // slot.
        UserDefaults::standard().removeObjectForKey(QStringLiteral("firstTimeLaunchedMark"));
        stage.show(new BaseTabBarController);
        stage.advance(0.1);
    },
}};

} // namespace
