/*
 * Holds the album's folder and its test switches in a singleton, and does the file work in static
 * functions that take the folder as an argument, so that workers can call them. New pictures get
 * identifiers that sort by time, and together with assetsIn's ordering by modification time this
 * keeps listings in the order of writing. Writes can be held: deferWrite queues their start
 * functions, and setWritesHeld(false) runs them.
 */
#include "PhotoAlbum.h"

#include "platform/Environment.h"
#include "platform/Singletons.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

// A UUID-shaped identifier that sorts in the order of writing: the time in milliseconds and
// a counter come first, so pictures written within the file system's time step still list
// in order.
QString newIdentifier()
{
    static std::atomic<quint32> counter{0};
    const quint64 milliseconds = quint64(QDateTime::currentMSecsSinceEpoch());
    const QString random = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // Shape 8-4-4-4-12: milliseconds 0x123456789ABC with counter 5 give "12345678-9ABC-4005-",
    // followed by the last 17 characters of a random UUID. The counter wraps every 4096
    // identifiers.
    return QStringLiteral("%1-%2-4%3-%4")
        .arg(milliseconds >> 16, 8, 16, QLatin1Char('0'))
        .arg(milliseconds & 0xFFFF, 4, 16, QLatin1Char('0'))
        .arg(counter++ & 0xFFF, 3, 16, QLatin1Char('0'))
        .arg(random.right(17))
        .toUpper();
}

AssetsLibraryError writeFailed(const QString &why)
{
    return {AssetsLibraryError::WriteFailedError, why};
}

// The album's files of one folder, oldest first (then by name for equal times).
QList<Asset> assetsIn(const QString &path)
{
    QFileInfoList files = QDir(path).entryInfoList(QDir::Files | QDir::Readable);
    std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime ta = a.lastModified(), tb = b.lastModified();
        // Equal times fall back to the name, which for written files is the time-ordered
        // identifier.
        return ta != tb ? ta < tb : a.fileName() < b.fileName();
    });
    QList<Asset> assets;
    for (const QFileInfo &file : std::as_const(files)) {
        const Asset::Type type = Asset::typeForExtension(file.suffix());
        // Files with other extensions, or with no base name such as ".JPG", are left out.
        if (type == Asset::Type::Unknown || file.completeBaseName().isEmpty())
            continue;
        // The identifier is the file's base name; the extension goes into the URL in upper case.
        assets.append(Asset(Asset::urlFor(file.completeBaseName(), file.suffix().toUpper()), type,
                            file.absoluteFilePath()));
    }
    return assets;
}

} // namespace

PhotoAlbum &PhotoAlbum::shared()
{
    return *SingletonHolder<PhotoAlbum>::instance();
}

// The switches are read once, when the singleton is made: QZV_PHOTO_ACCESS=denied refuses access
// and QZV_PHOTO_WRITES=fail fails every write.
PhotoAlbum::PhotoAlbum()
    : m_folder(QDir(Environment::dataDirectory()).filePath(QStringLiteral("Pictures")))
    , m_accessRefused(qgetenv("QZV_PHOTO_ACCESS") == "denied")
    , m_writesFail(qgetenv("QZV_PHOTO_WRITES") == "fail")
{
}

std::optional<Asset> PhotoAlbum::write(const QString &folder, const QImage &upright, AssetsLibraryError *error)
{
    if (upright.isNull()) {
        *error = {AssetsLibraryError::WriteInvalidDataError, QStringLiteral("Invalid image data")};
        return std::nullopt;
    }
    if (!QDir().mkpath(folder)) {
        *error = writeFailed(QStringLiteral("Cannot create the album folder"));
        return std::nullopt;
    }
    const QString identifier = newIdentifier();
    const QString path = QDir(folder).filePath(identifier + QStringLiteral(".JPG"));
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves no
    // partial picture under the final name.
    QSaveFile file(path);
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(92);
    if (!file.open(QIODevice::WriteOnly) || !writer.write(upright) || !file.commit()) {
        *error = writeFailed(QStringLiteral("Write failed: %1").arg(file.errorString()));
        return std::nullopt;
    }
    return Asset(Asset::urlFor(identifier, QStringLiteral("JPG")), Asset::Type::Photo, path);
}

std::optional<Asset> PhotoAlbum::importFile(const QString &folder, const QString &path, AssetsLibraryError *error)
{
    const QFileInfo source(path);
    const QString extension = source.suffix().toUpper();
    // Only photo extensions are imported, and the copy keeps its extension in upper case.
    if (Asset::typeForExtension(extension) != Asset::Type::Photo) {
        *error = {AssetsLibraryError::WriteInvalidDataError, QStringLiteral("Not a picture file")};
        return std::nullopt;
    }
    const QString identifier = newIdentifier();
    const QString target = QDir(folder).filePath(identifier + QLatin1Char('.') + extension);
    // QFile::copy does not overwrite, so an existing target fails the import.
    if (!QDir().mkpath(folder) || !QFile::copy(path, target)) {
        *error = writeFailed(QStringLiteral("Cannot copy %1").arg(source.fileName()));
        return std::nullopt;
    }
    return Asset(Asset::urlFor(identifier, extension), Asset::Type::Photo, target);
}

std::optional<Asset> PhotoAlbum::assetForURL(const QString &folder, const QUrl &url)
{
    QString identifier, extension;
    if (!Asset::parseURL(url, &identifier, &extension))
        return std::nullopt;
    const QDir dir(folder);
    // Matched by base name and by extension ignoring case; only the folder itself is searched, not
    // the photo-stream subfolder.
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files)) {
        if (file.completeBaseName() == identifier && file.suffix().compare(extension, Qt::CaseInsensitive) == 0)
            return Asset(url, Asset::typeForExtension(extension), file.absoluteFilePath());
    }
    return std::nullopt;
}

QList<Asset> PhotoAlbum::assets(const QString &folder)
{
    // The photo stream's files follow the album's own, each part oldest first.
    return assetsIn(folder) + assetsIn(QDir(folder).filePath(photoStreamFolderName()));
}

AssetsLibraryError PhotoAlbum::accessDeniedError()
{
    return {AssetsLibraryError::AccessUserDeniedError, QStringLiteral("User denied access")};
}

void PhotoAlbum::setWritesHeld(bool held)
{
    m_writesHeld = held;
    if (held)
        return;
    // The queue is emptied before any start runs, and the starts run in the order they were held.
    const QList<std::function<void()>> waiting = std::exchange(m_heldWrites, {});
    for (const std::function<void()> &start : waiting)
        start();
}

bool PhotoAlbum::deferWrite(std::function<void()> start)
{
    // False tells the caller to start the write at once.
    if (!m_writesHeld)
        return false;
    m_heldWrites.append(std::move(start));
    return true;
}
