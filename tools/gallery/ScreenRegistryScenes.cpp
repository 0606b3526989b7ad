// Scenes of screens opened by name, as `qzvband --open NAME` opens them: a name no library
// has registered yet shows its placeholder on the selected tab.

#include "GalleryScene.h"
#include "GalleryStack.h"

namespace {

const GalleryRegistration placeholderByName{{
    QStringLiteral("shell_open_placeholder"),
    QStringLiteral("--open with a name no screen has: its placeholder on the main page's tab"),
    [](GalleryStage &stage) { GalleryStack::openByName(stage, QStringLiteral("no-such-screen")); },
}};

} // namespace
