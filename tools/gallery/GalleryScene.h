#pragma once

#include <QList>
#include <QString>

#include <functional>

class GalleryStage;

// One picture of the gallery: its name (the file name of the PNG), what it shows, and how
// to set it up on a fresh stage. Screen issues add their scenes with a GalleryRegistration
// in a file of this folder.
struct GalleryScene
{
    QString name;
    QString description;
    std::function<void(GalleryStage &stage)> build;
};

namespace Gallery {

void add(GalleryScene scene);
// Adds the scene twice, as "<name>_en" and "<name>_zh", each shown in its language.
void addInBothLanguages(const GalleryScene &scene);
// Every registered scene, in name order.
QList<GalleryScene> scenes();
// Builds the scene as the gallery pictures it: fresh singletons, every screen registered,
// virtual time at the gallery's moment, a fresh stage; hands the stage to `look` once the
// scene is built, then drops the stage and the singletons. The caller chooses the data
// folder, which the scenes share.
void showScene(const GalleryScene &scene, const std::function<void(GalleryStage &stage)> &look);

} // namespace Gallery

// Registers a scene while the program starts: `static const GalleryRegistration r{{...}};`
struct GalleryRegistration
{
    explicit GalleryRegistration(GalleryScene scene) { Gallery::add(std::move(scene)); }
};

// The same for a scene pictured in English and in Simplified Chinese.
struct GalleryRegistrationInBothLanguages
{
    explicit GalleryRegistrationInBothLanguages(const GalleryScene &scene) { Gallery::addInBothLanguages(scene); }
};
