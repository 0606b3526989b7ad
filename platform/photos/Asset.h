#pragma once

#include "platform/ui/Image.h"

#include <QString>
#include <QUrl>

// One entry of the photo album: a picture or a video file in the album's folder, known by
// its asset URL ("assets-library://asset/asset.JPG?id=<id>&ext=JPG"). Its pictures are made
// when asked, from the file, so an asset may be used on any thread.
class Asset
{
public:
    enum class Type { Photo, Video, Unknown };

    // Pixels of the square thumbnail's side and of the full-screen picture's longer side.
    static constexpr int thumbnailSide = 150;
    static constexpr int fullScreenSide = 1920;

    Asset() = default;
    Asset(const QUrl &url, Type type, const QString &filePath);

    bool isNull() const { return m_url.isEmpty(); }
    QUrl url() const { return m_url; }
    Type type() const { return m_type; }
    QString filePath() const { return m_filePath; }

    // The centre square of the picture at 150 x 150 pixels (a video shows a poster frame).
    ui::Image thumbnail() const;
    // The upright picture fitted within 1920 x 1920 pixels; smaller pictures unchanged.
    ui::Image fullScreenImage() const;
    // The upright picture at full size; null for a video or an unreadable file.
    ui::Image originalImage() const;

    // The album's URL form for an identifier and a file extension ("JPG", "MOV").
    static QUrl urlFor(const QString &identifier, const QString &extension);
    // The identifier and extension of an album URL; false for any other address.
    static bool parseURL(const QUrl &url, QString *identifier, QString *extension);
    // What a file's extension says it holds.
    static Type typeForExtension(const QString &extension);

private:
    QUrl m_url;
    Type m_type = Type::Unknown;
    QString m_filePath;
};
