/*
 * Keeps a process-wide list of scenes that registrations fill while the program starts, hands out
 * a copy sorted by name, and builds one scene at a time. addInBothLanguages wraps a scene's build
 * so the stage switches language first. showScene resets the singletons and fixes virtual time
 * before building, then resets them again after the stage is destroyed.
 */
#include "GalleryScene.h"

#include "GalleryStage.h"

#include "app/screens/AllScreens.h"
#include "platform/Scheduler.h"
#include "platform/Singletons.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <tuple>

namespace {

// 2016-05-10 12:00 in Asia/Shanghai: every picture shows the same moment.
constexpr double galleryTime = 1462852800.0;

QList<GalleryScene> &registry()
{
    // A function-local static, so the list exists before any registration in another file's static
    // initialiser appends to it.
    static QList<GalleryScene> scenes;
    return scenes;
}
} // namespace

namespace Gallery {

void add(GalleryScene scene)
{
    registry().append(std::move(scene));
}

void addInBothLanguages(const GalleryScene &scene)
{
    // Each tuple holds the name suffix, the language code given to the stage, and the phrase added
    // to the description: _en with en, _zh with zh-Hans.
    for (const auto &[suffix, language, what] : {std::tuple{"_en", "en", "in English"}, std::tuple{"_zh", "zh-Hans", "in Chinese"}}) {
        const QString chosen = QString::fromLatin1(language);
        add({scene.name + QLatin1String(suffix), scene.description + QStringLiteral(", ") + QLatin1String(what),
             [build = scene.build, chosen](GalleryStage &stage) {
                 stage.useLanguage(chosen);
                 build(stage);
             }});
    }
}

QList<GalleryScene> scenes()
{
    QList<GalleryScene> sorted = registry();
    // Sorted on a copy, so the registry keeps its registration order.
    std::sort(sorted.begin(), sorted.end(), [](const GalleryScene &a, const GalleryScene &b) { return a.name < b.name; });
    return sorted;
}

void showScene(const GalleryScene &scene, const std::function<void(GalleryStage &stage)> &look)
{
    Singletons::resetAll();
    Scheduler::instance().useVirtualTime(galleryTime);
    registerAllScreens();
    {
        GalleryStage stage;
        scene.build(stage);
        look(stage);
    }
    Singletons::resetAll();
    // Deferred deletions posted during the scene are carried out now, after the stage and the
    // singletons are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace Gallery
