/*
 * Loads the sound library when first needed and keeps its two entry points. The first question
 * runs load, which searches folders() in order. The result is cached in a nested optional: the
 * outer level means it was tried, the inner level that it was found. A missing module is therefore
 * searched for and warned about once, until setFolders clears the cache.
 */
#include "SoundModule.h"

#include "platform/sound/SoundOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <optional>

namespace {

constexpr const char *moduleFileName = "libqzvsound.so";

struct Module {
    QzvHasAudioOutput hasAudioOutput = nullptr;
    QzvCreateSoundOutput createOutput = nullptr;
};

std::optional<QStringList> &chosenFolders()
{
    // Empty until setFolders is called; after that it replaces the default folders entirely, even
    // when the list is empty.
    static std::optional<QStringList> folders;
    return folders;
}

std::optional<Module> load()
{
    QStringList tried;
    for (const QString &folder : SoundModule::folders()) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(moduleFileName));
        // A folder without the file is skipped silently; a file lacking either entry point is
        // noted with the loader's error and the search goes on.
        if (!QFile::exists(path))
            continue;
        // Kept loaded for the life of the program: its players may play to the end.
        auto *library = new QLibrary(path);
        const auto has = reinterpret_cast<QzvHasAudioOutput>(library->resolve(hasAudioOutputSymbol));
        const auto create = reinterpret_cast<QzvCreateSoundOutput>(library->resolve(createSoundOutputSymbol));
        if (has && create)
            return Module{has, create};
        tried << QStringLiteral("%1 (%2)").arg(path, library->errorString());
        delete library;
    }
    // Reached only when no folder gave both entry points; the log lists each failed path, or says
    // none was found.
    qWarning("Sound: the sound module %s is missing or broken (%s): sounds stay silent", moduleFileName,
             tried.isEmpty() ? "not found beside the program" : qPrintable(tried.join(QStringLiteral(", "))));
    return std::nullopt;
}

// Looked for once, at the first question (again after the folders change).
std::optional<std::optional<Module>> &loadedModule()
{
    static std::optional<std::optional<Module>> loaded;
    return loaded;
}

const std::optional<Module> &module()
{
    if (!loadedModule())
        loadedModule() = load();
    return *loadedModule();
}

} // namespace

namespace SoundModule {

bool isAvailable()
{
    return module().has_value();
}

bool hasAudioOutput()
{
    // Asks the module each time; the answer is not cached.
    return module() && module()->hasAudioOutput();
}

std::unique_ptr<SoundOutput> createOutput(const QString &path)
{
    if (!module())
        return nullptr;
    return std::unique_ptr<SoundOutput>(module()->createOutput(path));
}

QStringList folders()
{
    if (chosenFolders())
        return *chosenFolders();
    QStringList folders;
    // The program's folder is known only once an application object exists.
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
#ifdef QZV_MODULE_BUILD_DIR
    folders << QStringLiteral(QZV_MODULE_BUILD_DIR);
#endif
    return folders;
}

void setFolders(const QStringList &folders)
{
    chosenFolders() = folders;
    // Clearing the cache makes the next question search the new folders.
    loadedModule().reset();
}

} // namespace SoundModule
