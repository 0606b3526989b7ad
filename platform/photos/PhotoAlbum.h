#pragma once

#include "platform/photos/Asset.h"
#include "platform/photos/AssetsLibraryError.h"

#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The photo album of this machine: the pictures in "Pictures" of the data folder, in the
// order they were added, then those of "Pictures/Photo Stream" (shared pictures the album
// lists but cannot hand out: a lookup of their address finds nothing). Whether access is
// refused and whether writes fail are settable: by tests, and for runs by the environment
// (QZV_PHOTO_ACCESS=denied, QZV_PHOTO_WRITES=fail).
//
// The file work is in static functions over a folder, so that the album's threads never
// touch the settings object, which a test may replace at any time.
class PhotoAlbum
{
public:
    static PhotoAlbum &shared();

    PhotoAlbum();

    QString folder() const { return m_folder; }
    bool accessRefused() const { return m_accessRefused; }
    void setAccessRefused(bool refused) { m_accessRefused = refused; }
    bool writesFail() const { return m_writesFail; }
    void setWritesFail(bool fail) { m_writesFail = fail; }
    // While writes are held (tests), a write waits; releasing starts the waiting ones in order.
    void setWritesHeld(bool held);
    // Keeps the start of a write for the release when writes are held; false when they are not.
    bool deferWrite(std::function<void()> start);

    // Writes an upright picture as a new JPEG file; its asset, or the error.
    static std::optional<Asset> write(const QString &folder, const QImage &upright, AssetsLibraryError *error);
    // Copies a picture file into the album under a new identifier.
    static std::optional<Asset> importFile(const QString &folder, const QString &path, AssetsLibraryError *error);
    // The asset at an album address; none when nothing of the folder answers to it.
    static std::optional<Asset> assetForURL(const QString &folder, const QUrl &url);
    // Every picture and video of the album, then of its photo stream.
    static QList<Asset> assets(const QString &folder);

    static QString photoStreamFolderName() { return QStringLiteral("Photo Stream"); }
    static AssetsLibraryError accessDeniedError();

private:
    QString m_folder;
    bool m_accessRefused = false;
    bool m_writesFail = false;
    bool m_writesHeld = false;
    QList<std::function<void()>> m_heldWrites;
};
