// Scenes of screens opened by name, as `qzvband --open NAME` opens them: a name no library
// has registered yet shows its placeholder on the selected tab.

#include "GalleryScene.h"
#include "GalleryStage.h"

#include "platform/UserDefaults.h"
#include "shell/screens/ScreenOpener.h"
#include "shell/tabbar/BaseTabBarController.h"

namespace {

const GalleryRegistration placeholderByName{{
    QStringLiteral("shell_open_placeholder"),
    QStringLiteral("--open with a name no screen has: its placeholder on the main page's tab"),
    [](GalleryStage &stage) {
        UserDefaults::standard().setBool(true, QStringLiteral("firstTimeLaunchedMark"));
        auto *tabs = new BaseTabBarController;
        ScreenOpener opener({QStringLiteral("gallery"), QStringLiteral("--open"), QStringLiteral("no-such-screen")});
        opener.openWhenShown(stage.window(), tabs);
        stage.show(tabs);
        stage.advance(0.1);
    },
}};

} // namespace
