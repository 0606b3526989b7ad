/*
 * Implements ui::Image, a QImage paired with a points scale, an orientation and optional cap
 * insets, together with loaders that fill it from package resources, files or encoded bytes.
 * named() checks a process-wide cache first. It then tries the resource files through loadNamed
 * and the icon font after that, and caches only hits. The stored pixels are never rewritten:
 * size(), draw() and the encoders run them through the orientation helpers when they are used.
 * draw() splits a resizable image into nine parts whose edges and middle stretch or tile.
 */
#include "Image.h"

#include "platform/Resources.h"
#include "platform/ui/IconFont.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Tiles a row or column of the middle of a tiled picture has at most.
constexpr int tilesAtMost = 4096;

// The tiles of `tile` points that cover `extent` points, at most tilesAtMost.
int tileCount(double extent, double tile)
{
    // ceil counts a partly covered tile too: extent 100 with tile 30 gives 4 tiles, and the clip
    // cuts the last one.
    const double count = std::ceil(extent / tile);
    // A zero tile makes the quotient infinite and a NaN fails isfinite, so both give 0 tiles, as
    // does a non-positive extent.
    return std::isfinite(count) && count > 0 ? int(std::min(count, double(tilesAtMost))) : 0;
}

// Pixels per point of images drawn from vector resources.
constexpr double vectorScale = 2.0;

// The picture in the file, or a null one when there is no such file. Looking first keeps
// the image reader from trying the name with every picture format's suffix appended,
// which loads each format plugin.
QImage bitmapAt(const QString &path)
{
    return QFile::exists(path) ? QImage(path) : QImage();
}

// A name ending in .png or .jpg is a whole file name at scale 1. Otherwise the order below decides
// which file wins when several exist.
Image loadNamed(const QString &name)
{
    const QString base = QStringLiteral("images/") + name;
    if (name.endsWith(QLatin1String(".png")) || name.endsWith(QLatin1String(".jpg"))) {
        QImage bitmap(bitmapAt(Resources::path(base)));
        return bitmap.isNull() ? Image() : Image(bitmap);
    }
    // The @2x file comes first and is given scale 2, so its size in points matches the plain
    // file's.
    QImage retina(bitmapAt(Resources::path(base + QStringLiteral("@2x.png"))));
    if (!retina.isNull())
        return Image(retina, 2.0);
    QImage plain(bitmapAt(Resources::path(base + QStringLiteral(".png"))));
    if (!plain.isNull())
        return Image(plain, 1.0);
    const QString svgPath = Resources::path(base + QStringLiteral(".svg"));
    if (QFile::exists(svgPath)) {
        QSvgRenderer renderer(svgPath);
        if (renderer.isValid()) {
            // The SVG is drawn at twice its default size: a 24×24 default becomes 48×48 pixels,
            // which show as 24 points at scale 2.
            const QSize pixels = (QSizeF(renderer.defaultSize()) * vectorScale).toSize();
            QImage bitmap(pixels, QImage::Format_ARGB32_Premultiplied);
            // A freshly constructed QImage holds undefined pixels, so it is cleared before the SVG
            // paints over it.
            bitmap.fill(Qt::transparent);
            QPainter painter(&bitmap);
            renderer.render(&painter);
            // Painting ends before the bitmap is handed to Image, so nothing draws into pixels the
            // result shares.
            painter.end();
            return Image(bitmap, vectorScale);
        }
    }
    // A null result lets named() fall back to the icon font.
    return {};
}

// Turns stored pixels into their display look.
QTransform orientationMatrix(ImageOrientation orientation)
{
    // Rotation only; uprightBitmap applies the mirroring itself before this matrix.
    QTransform m;
    switch (orientation) {
    case ImageOrientation::Up:
    case ImageOrientation::UpMirrored:
        break;
    case ImageOrientation::Down:
    case ImageOrientation::DownMirrored:
        m.rotate(180);
        break;
    case ImageOrientation::Left:
    case ImageOrientation::LeftMirrored:
        m.rotate(-90);
        break;
    case ImageOrientation::Right:
    case ImageOrientation::RightMirrored:
        m.rotate(90);
        break;
    }
    return m;
}

bool isMirrored(ImageOrientation orientation)
{
    // Relies on the enum's numbering: the mirrored forms are 4 to 7 and follow the four plain
    // ones.
    return int(orientation) >= int(ImageOrientation::UpMirrored);
}

// Quarter turns swap width and height in size().
bool isSideways(ImageOrientation orientation)
{
    switch (orientation) {
    case ImageOrientation::Left:
    case ImageOrientation::Right:
    case ImageOrientation::LeftMirrored:
    case ImageOrientation::RightMirrored:
        return true;
    default:
        return false;
    }
}

} // namespace

// A scale that is zero, negative or NaN becomes 1, so size() never divides by zero or turns
// negative.
Image::Image(const QImage &bitmap, double scale, ImageOrientation orientation)
    : m_bitmap(bitmap)
    , m_scale(scale > 0 ? scale : 1.0)
    , m_orientation(orientation)
{
}

Image Image::named(const QString &name)
{
    // Only hits are cached; a missing name returns before insert, so it is looked up and logged
    // again on each call.
    static QHash<QString, Image> cache;
    if (name.isEmpty()) {
        qWarning("Image named \"\" does not exist");
        return {};
    }
    auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    Image image = loadNamed(name);
    // The icon font also supplies the highlighted forms of names ending in H.
    if (image.isNull())
        image = IconFont::imageNamed(name);
    if (image.isNull()) {
        qWarning("Image named \"%s\" does not exist", qPrintable(name));
        return {};
    }
    cache.insert(name, image);
    return image;
}

// Always scale 1 and orientation Up; an unreadable file gives a null image.
Image Image::withContentsOfFile(const QString &path)
{
    QImage bitmap(path);
    if (bitmap.isNull())
        return {};
    return Image(bitmap);
}

Image Image::withData(const QByteArray &data)
{
    QImage bitmap;
    if (!bitmap.loadFromData(data))
        return {};
    return Image(bitmap);
}

QSizeF Image::size() const
{
    if (isNull())
        return QSizeF(0, 0);
    // Points are pixels divided by scale: 96×48 pixels at scale 2 give 48×24 points, and Left or
    // Right turns that into 24×48.
    QSizeF points(m_bitmap.width() / m_scale, m_bitmap.height() / m_scale);
    return isSideways(m_orientation) ? points.transposed() : points;
}

QImage Image::uprightBitmap() const
{
    // Up returns the stored QImage itself, with no transform.
    if (isNull() || m_orientation == ImageOrientation::Up)
        return m_bitmap;
    // The horizontal flip comes first and the rotation second; LeftMirrored is flipped and then
    // turned by -90 degrees.
    QImage pixels = isMirrored(m_orientation) ? m_bitmap.mirrored(true, false) : m_bitmap;
    return pixels.transformed(orientationMatrix(m_orientation));
}

Image Image::resizableImage(const EdgeInsets &capInsets, ImageResizingMode mode) const
{
    // The copy shares the pixels; only the three resizing fields differ.
    Image copy = *this;
    copy.m_resizable = true;
    copy.m_capInsets = capInsets;
    copy.m_resizingMode = mode;
    return copy;
}

void Image::draw(QPainter &painter, const QRectF &rect) const
{
    if (isNull() || rect.isEmpty())
        return;
    // Source rectangles below are in pixels of the upright bitmap, while cap insets are in points.
    const QImage pixels = uprightBitmap();
    const QRectF whole(QPointF(0, 0), QSizeF(pixels.size()));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Zero insets make a resizable image draw exactly like a plain one, stretched whole.
    if (!m_resizable || m_capInsets.isZero()) {
        painter.drawImage(rect, pixels, whole);
        painter.restore();
        return;
    }
    // Nine parts: the corners keep their size, the edges stretch (or tile) along one axis
    // and the middle along both.
    const EdgeInsets &c = m_capInsets;
    const double s = m_scale;
    // Insets in points times scale give pixel edges: left and right 10 at scale 2 on a 100-pixel
    // bitmap give 0, 20, 80, 100.
    const double sourceX[4] = {0, c.left * s, whole.width() - c.right * s, whole.width()};
    const double sourceY[4] = {0, c.top * s, whole.height() - c.bottom * s, whole.height()};
    // When the target is smaller than both caps together, the caps share what there is.
    const double capW = std::min(1.0, rect.width() / std::max(c.left + c.right, 1e-9));
    const double capH = std::min(1.0, rect.height() / std::max(c.top + c.bottom, 1e-9));
    // Inner edges fall on whole points, so that neighbouring parts meet without a seam.
    const double targetX[4] = {rect.left(), std::round(rect.left() + c.left * capW),
                               std::round(rect.right() - c.right * capW), rect.right()};
    const double targetY[4] = {rect.top(), std::round(rect.top() + c.top * capH),
                               std::round(rect.bottom() - c.bottom * capH), rect.bottom()};
    // Antialiased part edges would blend with their neighbours and show as faint lines.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF source(QPointF(sourceX[column], sourceY[row]), QPointF(sourceX[column + 1], sourceY[row + 1]));
            const QRectF target(QPointF(targetX[column], targetY[row]), QPointF(targetX[column + 1], targetY[row + 1]));
            // Skips parts that collapse to nothing, such as a zero cap or a middle that the
            // rounded caps fill up.
            if (source.width() <= 0 || source.height() <= 0 || target.width() <= 0 || target.height() <= 0)
                continue;
            // Only the edge and middle parts tile, those in row 1 or column 1; corners are always
            // drawn stretched.
            const bool tiles = m_resizingMode == ImageResizingMode::Tile && (row == 1 || column == 1);
            if (!tiles) {
                painter.drawImage(target, pixels, source);
                continue;
            }
            // toAlignedRect rounds the source outward to whole pixels, and the copy is drawn once
            // per tile.
            const QImage part = pixels.copy(source.toAlignedRect());
            // Along a tiled axis a tile keeps its own size in points: 60 pixels at scale 2 tile
            // every 30 points. Along the other axis it fills the target, so a top edge tiles only
            // sideways.
            const double tileW = column == 1 ? source.width() / s : target.width();
            const double tileH = row == 1 ? source.height() / s : target.height();
            painter.save();
            // The last tile in a row or column would otherwise spill into the neighbouring part.
            painter.setClipRect(target, Qt::IntersectClip);
            // Places from indexes, and a bounded count: a huge target never spins.
            const int tileRows = tileCount(target.height(), tileH);
            const int tileColumns = tileCount(target.width(), tileW);
            for (int tileRow = 0; tileRow < tileRows; ++tileRow)
                for (int tileColumn = 0; tileColumn < tileColumns; ++tileColumn)
                    painter.drawImage(QRectF(target.left() + tileColumn * tileW, target.top() + tileRow * tileH, tileW, tileH),
                                      part);
            painter.restore();
        }
    }
    painter.restore();
}

QByteArray Image::pngData() const
{
    if (isNull())
        return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // The orientation is baked into the encoded pixels.
    if (!uprightBitmap().save(&buffer, "PNG"))
        return {};
    return data;
}

QByteArray Image::jpegData(double quality) const
{
    if (isNull())
        return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Quality 0.85 gives 85; values outside 0 to 1 are clamped first.
    const int percent = int(std::lround(std::clamp(quality, 0.0, 1.0) * 100));
    // JPEG has no alpha channel, so the pixels go to an opaque format first.
    if (!uprightBitmap().convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", percent))
        return {};
    return data;
}

bool Image::isSameImage(const Image &other) const
{
    // cacheKey tells QImage instances apart, not their contents, so two images decoded from the
    // same bytes count as different.
    return m_bitmap.cacheKey() == other.m_bitmap.cacheKey() && m_scale == other.m_scale
        && m_orientation == other.m_orientation && m_resizable == other.m_resizable
        && m_capInsets == other.m_capInsets && m_resizingMode == other.m_resizingMode;
}

} // namespace ui
