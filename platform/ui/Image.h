#pragma once

#include "platform/ui/EdgeInsets.h"

#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QSizeF>
#include <QString>

class QPainter;

namespace ui {

// How the stored pixels are turned for display (the phone's image orientations, same numbers).
enum class ImageOrientation {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    UpMirrored = 4,
    DownMirrored = 5,
    LeftMirrored = 6,
    RightMirrored = 7,
};

// How the middle of a resizable image fills a larger rectangle.
enum class ImageResizingMode { Tile, Stretch };

// An immutable picture: pixels, a scale (pixels per point) and an orientation, optionally
// resizable with cap insets (the edges keep their size, the middle stretches or tiles).
// Copies share their pixels.
class Image
{
public:
    Image() = default;
    explicit Image(const QImage &bitmap, double scale = 1.0, ImageOrientation orientation = ImageOrientation::Up);

    // An image of the application package by name ("common_naviBackBtn"), looked up as
    // images/<name>@2x.png, images/<name>.png and images/<name>.svg among the resources.
    // A missing name gives a null image and a log line.
    static Image named(const QString &name);
    static Image withContentsOfFile(const QString &path);
    static Image withData(const QByteArray &data);

    bool isNull() const { return m_bitmap.isNull(); }
    // Size in points, with the orientation applied (a left or right image is turned).
    QSizeF size() const;
    double scale() const { return m_scale; }
    ImageOrientation orientation() const { return m_orientation; }
    // The pixels as stored, before the orientation is applied.
    const QImage &bitmap() const { return m_bitmap; }
    // The pixels as they look, orientation applied.
    QImage uprightBitmap() const;

    Image resizableImage(const EdgeInsets &capInsets, ImageResizingMode mode = ImageResizingMode::Tile) const;
    bool isResizable() const { return m_resizable; }
    const EdgeInsets &capInsets() const { return m_capInsets; }
    ImageResizingMode resizingMode() const { return m_resizingMode; }

    // Draws the image into a rectangle in points: stretched, or by its cap insets when resizable.
    void draw(QPainter &painter, const QRectF &rect) const;

    // Encoded data; empty when the image is null or cannot be encoded.
    QByteArray pngData() const;
    QByteArray jpegData(double quality) const;

    // True when both share the same pixels (a copy of the same image).
    bool isSameImage(const Image &other) const;

private:
    QImage m_bitmap;
    double m_scale = 1.0;
    ImageOrientation m_orientation = ImageOrientation::Up;
    bool m_resizable = false;
    EdgeInsets m_capInsets;
    ImageResizingMode m_resizingMode = ImageResizingMode::Tile;
};

} // namespace ui

Q_DECLARE_METATYPE(ui::Image)
