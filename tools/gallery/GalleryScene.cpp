#include "GalleryScene.h"

#include <algorithm>

namespace {
QList<GalleryScene> &registry()
{
    static QList<GalleryScene> scenes;
    return scenes;
}
} // namespace

namespace Gallery {

void add(GalleryScene scene)
{
    registry().append(std::move(scene));
}

QList<GalleryScene> scenes()
{
    QList<GalleryScene> sorted = registry();
    std::sort(sorted.begin(), sorted.end(), [](const GalleryScene &a, const GalleryScene &b) { return a.name < b.name; });
    return sorted;
}

} // namespace Gallery
