#pragma once

#include "platform/ui/Image.h"

#include <QByteArray>
#include <QList>

namespace ui {
class View;
}

// The pictures the share screens send: a picture of a card, its thumbnail and the bytes.
namespace SharePicture {

struct ScreenShotOptions {
    // Hidden while the picture is taken (a close button), then as they were.
    QList<ui::View *> hiddenSubviews;
    // A subview that does not draw itself into pictures (a map), with a picture of it that
    // is laid over it at its top left while the picture is taken.
    ui::View *overlaidSubview = nullptr;
    ui::Image overlayImage;
};

// The view with its subviews as laid out (parts scrolled away included), its bounds' size
// at the screen's scale, over the backgrounds that show through it on screen (so that it
// keeps its look as JPEG); a null image for no view.
ui::Image screenShotCreateWithView(ui::View *view, const ScreenShotOptions &options = {});

// The picture scaled by one factor to fit 200 x 200 points, never enlarged, drawn at
// `scale` pixels a point; a null image for no picture.
ui::Image thumbImageCreateWithViewImage(const ui::Image &image, double scale);

// JPEG at the highest quality (1.0), as every share sends it; empty for no picture.
QByteArray shareImageData(const ui::Image &image);
quint64 imageDataSizeMeasure(const ui::Image &image);

} // namespace SharePicture
