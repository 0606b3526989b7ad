/*
 * Builds an album entry's pictures from its file on each request, and converts between identifier
 * and extension pairs and assets-library URLs. Photos are read with their stored orientation
 * applied and then cropped or scaled, while videos get a drawn poster instead of a frame from the
 * file. parseURL accepts only URLs of urlFor's shape whose identifier is a plain file name.
 */
#include "Asset.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QUrlQuery>

namespace {

const QString scheme = QStringLiteral("assets-library");
const QString host = QStringLiteral("asset");

QImage readUpright(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation recorded in the file, so pictures come out upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        qWarning("Photo album: cannot read %s: %s", qPrintable(path), qPrintable(reader.errorString()));
    return image;
}

// A video's stand-in frame: a dark picture with a play mark.
QImage videoPoster(const QSize &size)
{
    QImage poster(size, QImage::Format_RGB32);
    poster.fill(QColor(0x30, 0x30, 0x30));
    QPainter painter(&poster);
    painter.setRenderHint(QPainter::Antialiasing);
    // A triangle 0.3 of the shorter side tall with its centroid at the picture's centre: for 150 x
    // 150 the side is 45 and the points lie at x -15, +30 and -15 from the centre.
    const double side = std::min(size.width(), size.height()) * 0.3;
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    QPainterPath play;
    play.moveTo(centre + QPointF(-side / 3, -side / 2));
    play.lineTo(centre + QPointF(side * 2 / 3, 0));
    play.lineTo(centre + QPointF(-side / 3, side / 2));
    play.closeSubpath();
    painter.fillPath(play, Qt::white);
    return poster;
}

} // namespace

Asset::Asset(const QUrl &url, Type type, const QString &filePath)
    : m_url(url)
    , m_type(type)
    , m_filePath(filePath)
{
}

ui::Image Asset::thumbnail() const
{
    if (m_type == Type::Video)
        return ui::Image(videoPoster(QSize(thumbnailSide, thumbnailSide)));
    const QImage picture = readUpright(m_filePath);
    if (picture.isNull())
        return {};
    // Centre crop: a 4000 x 3000 picture gives the 3000-pixel square starting at (500, 0), which
    // is then scaled to 150 x 150.
    const int side = std::min(picture.width(), picture.height());
    const QRect square((picture.width() - side) / 2, (picture.height() - side) / 2, side, side);
    return ui::Image(picture.copy(square).scaled(thumbnailSide, thumbnailSide, Qt::IgnoreAspectRatio,
                                                 Qt::SmoothTransformation));
}

ui::Image Asset::fullScreenImage() const
{
    if (m_type == Type::Video)
        return ui::Image(videoPoster(QSize(1280, 720)));
    const QImage picture = readUpright(m_filePath);
    if (picture.isNull())
        return {};
    // A 4000 x 3000 picture becomes 1920 x 1440; a 1600 x 1200 one is returned as read.
    if (picture.width() <= fullScreenSide && picture.height() <= fullScreenSide)
        return ui::Image(picture);
    return ui::Image(picture.scaled(fullScreenSide, fullScreenSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

ui::Image Asset::originalImage() const
{
    // Unknown types give a null image as well, not only videos.
    if (m_type != Type::Photo)
        return {};
    const QImage picture = readUpright(m_filePath);
    return picture.isNull() ? ui::Image() : ui::Image(picture);
}

QUrl Asset::urlFor(const QString &identifier, const QString &extension)
{
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host);
    // The path repeats the extension; parseURL checks only the path's prefix and takes the
    // extension from the query.
    url.setPath(QStringLiteral("/asset.") + extension);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), identifier);
    query.addQueryItem(QStringLiteral("ext"), extension);
    url.setQuery(query);
    return url;
}

bool Asset::parseURL(const QUrl &url, QString *identifier, QString *extension)
{
    if (url.scheme() != scheme || url.host() != host || !url.path().startsWith(QLatin1String("/asset.")))
        return false;
    const QUrlQuery query(url);
    // Both values are fully decoded before the checks, so a percent-encoded slash is caught as
    // well.
    const QString id = query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
    const QString ext = query.queryItemValue(QStringLiteral("ext"), QUrl::FullyDecoded);
    // The identifier names a file of the album's folder: nothing that leaves it.
    if (id.isEmpty() || ext.isEmpty() || id.contains(QLatin1Char('/')) || id.contains(QLatin1Char('\\'))
        || id.startsWith(QLatin1Char('.')) || ext.contains(QLatin1Char('/')))
        return false;
    if (identifier)
        *identifier = id;
    if (extension)
        *extension = ext;
    return true;
}

Asset::Type Asset::typeForExtension(const QString &extension)
{
    // Compared in upper case, so "jpeg" is a photo; any other extension, such as "HEIC", is
    // Unknown.
    static const QStringList photos{QStringLiteral("JPG"), QStringLiteral("JPEG"), QStringLiteral("PNG"),
                                    QStringLiteral("BMP"), QStringLiteral("GIF")};
    static const QStringList videos{QStringLiteral("MOV"), QStringLiteral("MP4"), QStringLiteral("M4V")};
    const QString upper = extension.toUpper();
    if (photos.contains(upper))
        return Type::Photo;
    if (videos.contains(upper))
        return Type::Video;
    return Type::Unknown;
}
