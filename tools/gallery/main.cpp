/*
 * Renders gallery scenes, each a registered name, a description and a function that builds screens
 * on a GalleryStage, to PNG files for viewing without a device. The program first picks the Qt
 * platform and registers the application fonts, then reads its arguments. It then points the data
 * directory at a fresh temporary folder and runs each chosen scene through Gallery::showScene,
 * whose callback captures the stage into an image. Each image is saved as DIR/<scene>.png and its
 * path printed. The first scene that cannot be captured or saved stops the run.
 */
#include "GalleryScene.h"
#include "GalleryStage.h"

#include "platform/AppFonts.h"
#include "platform/Environment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void usage()
{
    std::puts("usage: gallery [--out DIR] [--list] [scene ...]");
    std::puts("Renders the chosen scenes (all by default) into DIR/<scene>.png.");
}

} // namespace

int main(int argc, char *argv[])
{
    // Offscreen is used only when no platform is set, so a caller can pick another.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    AppFonts::registerApplicationFonts();

    QString outDir = QStringLiteral("gallery");
    QStringList chosen;
    // mid(1) drops the program's own name.
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        // --out with no value after it falls through to the dash branch and exits with usage and
        // code 2.
        if (args.at(i) == QLatin1String("--out") && i + 1 < args.size()) {
            outDir = args.at(++i);
        } else if (args.at(i) == QLatin1String("--list")) {
            // --list prints every scene, name padded to 32 columns, and exits at once, whatever
            // arguments follow.
            for (const GalleryScene &scene : Gallery::scenes())
                std::printf("%-32s %s\n", qPrintable(scene.name), qPrintable(scene.description));
            return 0;
        } else if (args.at(i).startsWith(QLatin1String("-"))) {
            usage();
            return 2;
        } else {
            // Unknown names are kept too. They simply never match, and only "no scene matched"
            // reports it when nothing else does.
            chosen << args.at(i);
        }
    }

    // The scenes write into a data folder of their own, never the user's.
    QTemporaryDir data;
    Environment::setDataDirectory(data.path());
    // mkpath also makes missing parent folders and succeeds if the folder exists.
    QDir().mkpath(outDir);
    int rendered = 0;
    for (const GalleryScene &scene : Gallery::scenes()) {
        // An empty list means every scene.
        if (!chosen.isEmpty() && !chosen.contains(scene.name))
            continue;
        QImage picture;
        Gallery::showScene(scene, [&picture](GalleryStage &stage) { picture = stage.capture(); });
        const QString file = QDir(outDir).filePath(scene.name + QStringLiteral(".png"));
        // A null capture or a failed save ends the run with 1, leaving the files already written.
        if (picture.isNull() || !picture.save(file)) {
            std::fprintf(stderr, "gallery: could not render %s\n", qPrintable(scene.name));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
        ++rendered;
    }
    // Reaching here with nothing rendered means no name given matched a scene.
    if (rendered == 0) {
        std::fprintf(stderr, "gallery: no scene matched\n");
        return 1;
    }
    return 0;
}
