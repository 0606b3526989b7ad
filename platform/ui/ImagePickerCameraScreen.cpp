/*
 * Draws the image picker's camera screen: a preview filled from SimulatedCamera frames, a top bar
 * with flash and camera-switch buttons, and a bottom bar with shutter and cancel. viewDidLoad
 * builds the views once. refresh reads the picker's device, flash mode, controls flag, view
 * transform and overlay, applies them and lays out. layoutControls places everything from the
 * current bounds. The buttons only write to the picker or call takePicture and cancel; they do not
 * touch the views.
 */
#include "ImagePickerCameraScreen.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/IconFont.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SimulatedCamera.h"

#include <QPainter>

namespace ui {

namespace {

// In points; the shutter bitmap is 132 pixels square.
constexpr double shutterSide = 66;
constexpr double sideMargin = 16;
constexpr char16_t boltGlyph = 0xf0e7;
constexpr char16_t switchGlyph = 0xf021;
const QColor flashOnColor(0xFF, 0xCC, 0x00);

// A white icon of the icon font, at two pixels a point.
Image glyphImage(char16_t glyph, double size)
{
    // At size 18 the bitmap is 36 pixels square and the glyph gets int(36 × 0.8) = 28 pixels,
    // which leaves a margin.
    QImage bitmap(QSize(int(size * 2), int(size * 2)), QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    QFont font(IconFont::family());
    font.setPixelSize(int(size * 2 * 0.8));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(bitmap.rect(), Qt::AlignCenter, QString(QChar(glyph)));
    return Image(bitmap, 2.0);
}

// The shutter: a white disc in a white ring.
Image shutterImage(const QColor &disc)
{
    // The 8-pixel pen is centred on a circle inset by 4, so the ring's outer edge touches the
    // bitmap edge. The disc, inset by 16, leaves an 8-pixel gap inside the ring.
    const int pixels = int(shutterSide * 2);
    QImage bitmap(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 8));
    painter.drawEllipse(QRectF(4, 4, pixels - 8, pixels - 8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(QRectF(16, 16, pixels - 32, pixels - 32));
    return Image(bitmap, 2.0);
}

QString flashTitle(ImagePickerControllerCameraFlashMode mode)
{
    switch (mode) {
    case ImagePickerControllerCameraFlashMode::On: return QStringLiteral("On");
    case ImagePickerControllerCameraFlashMode::Off: return QStringLiteral("Off");
    // Auto breaks out to the return below, which also catches any value outside the enum.
    case ImagePickerControllerCameraFlashMode::Auto: break;
    }
    return QStringLiteral("Auto");
}

} // namespace

ImagePickerCameraScreen::ImagePickerCameraScreen(ImagePickerController *picker)
    : m_picker(picker)
{
}

void ImagePickerCameraScreen::viewDidLoad()
{
    view()->setBackgroundColor(Qt::black);
    // The preview is added first, so everything added later draws above it.
    m_preview = new ImageView;
    m_preview->setContentMode(ContentMode::ScaleAspectFill);
    m_preview->setClipsToBounds(true);
    view()->addSubview(m_preview);
    m_noCamera = new Label;
    m_noCamera->setText(QStringLiteral("No camera"));
    m_noCamera->setTextColor(Qt::white);
    m_noCamera->setFont(Font::systemFont(17));
    // Sized once here; layoutControls only moves it by its centre.
    m_noCamera->sizeToFit();
    view()->addSubview(m_noCamera);
    buildControls();
    refresh();
}

void ImagePickerCameraScreen::buildControls()
{
    m_topBar = new View;
    m_topBar->setBackgroundColor(Qt::black);
    view()->addSubview(m_topBar);
    m_flash = new Button;
    m_flash->setImage(glyphImage(boltGlyph, 18));
    m_flash->setTitleColor(Qt::white);
    m_flash->titleLabel()->setFont(Font::systemFont(15));
    m_flash->addTarget(TouchUpInside, [this] { cycleFlashMode(); }, this);
    m_topBar->addSubview(m_flash);
    m_switch = new Button;
    m_switch->setImage(glyphImage(switchGlyph, 22));
    m_switch->addTarget(TouchUpInside, [this] { switchCamera(); }, this);
    m_topBar->addSubview(m_switch);

    m_bottomBar = new View;
    m_bottomBar->setBackgroundColor(Qt::black);
    view()->addSubview(m_bottomBar);
    // The shutter's size is fixed here, and layout only centres it.
    m_shutter = new Button(QRectF(0, 0, shutterSide, shutterSide));
    m_shutter->setImage(shutterImage(Qt::white));
    m_shutter->setImage(shutterImage(QColor(0xC8, 0xC8, 0xC8)), ControlStateHighlighted);
    m_shutter->addTarget(TouchUpInside, [this] { m_picker->takePicture(); }, this);
    m_bottomBar->addSubview(m_shutter);
    m_cancel = new Button;
    m_cancel->setTitle(QStringLiteral("Cancel"));
    m_cancel->setTitleColor(Qt::white);
    m_cancel->setTitleColor(Qt::gray, ControlStateHighlighted);
    m_cancel->titleLabel()->setFont(Font::systemFont(18));
    m_cancel->addTarget(TouchUpInside, [this] { m_picker->cancel(); }, this);
    m_bottomBar->addSubview(m_cancel);
}

void ImagePickerCameraScreen::refresh()
{
    // Called before the view exists, refresh does nothing; viewDidLoad calls it again.
    if (!isViewLoaded())
        return;
    const ImagePickerControllerCameraDevice device = m_picker->cameraDevice();
    const QImage frame = SimulatedCamera::shared().currentFrame(device);
    // The front camera's preview is a mirror; the shot itself is not.
    const bool front = device == ImagePickerControllerCameraDevice::Front;
    // A null frame leaves the preview empty and shows the no-camera label instead.
    m_preview->setImage(frame.isNull() ? Image() : Image(front ? frame.mirrored(true, false) : frame));
    m_preview->setTransform(m_picker->cameraViewTransform());
    m_noCamera->setHidden(!frame.isNull());

    const bool controls = m_picker->showsCameraControls();
    m_topBar->setHidden(!controls);
    m_bottomBar->setHidden(!controls);
    m_flash->setHidden(!ImagePickerController::isFlashAvailableForCameraDevice(device));
    // The leading space separates the title from the bolt icon.
    m_flash->setTitle(QLatin1Char(' ') + flashTitle(m_picker->cameraFlashMode()));
    m_flash->setTitleColor(m_picker->cameraFlashMode() == ImagePickerControllerCameraFlashMode::On ? flashOnColor : Qt::white);
    // Switching cameras is offered only when a front camera exists.
    m_switch->setHidden(!ImagePickerController::isCameraDeviceAvailable(ImagePickerControllerCameraDevice::Front));

    if (View *overlay = m_picker->cameraOverlayView()) {
        // The overlay is added once and raised on each refresh, so controls added after it never
        // cover it.
        if (overlay->superview() != view())
            view()->addSubview(overlay);
        view()->bringSubviewToFront(overlay);
    }
    layoutControls();
}

void ImagePickerCameraScreen::viewDidLayoutSubviews()
{
    layoutControls();
}

void ImagePickerCameraScreen::layoutControls()
{
    const QRectF bounds = view()->bounds();
    const double width = bounds.width();
    const bool controls = m_picker->showsCameraControls();
    // The preview keeps the picture's 3:4 at the top, under the top bar when it shows.
    // Centre and bounds rather than a frame, so the camera-view transform stays on top of it.
    const double previewHeight = width * 4 / 3;
    m_preview->setBounds(QRectF(0, 0, width, previewHeight));
    // With width 375 the preview is 500 high, centred at 250, or at 250 plus topBarHeight when the
    // controls show.
    m_preview->setCenter(QPointF(width / 2, (controls ? topBarHeight : 0) + previewHeight / 2));
    m_noCamera->setCenter(m_preview->center());
    m_topBar->setFrame(QRectF(0, 0, width, topBarHeight));
    m_bottomBar->setFrame(QRectF(0, bounds.height() - bottomBarHeight, width, bottomBarHeight));
    m_flash->sizeToFit();
    // The fitted size is widened by 8 points and centred vertically in the top bar.
    m_flash->setFrame(QRectF(sideMargin, (topBarHeight - m_flash->bounds().height()) / 2, m_flash->bounds().width() + 8,
                             m_flash->bounds().height()));
    // A 44-point-wide tap area, as tall as the bar, against the right margin.
    m_switch->setFrame(QRectF(width - sideMargin - 44, 0, 44, topBarHeight));
    m_shutter->setCenter(QPointF(width / 2, bottomBarHeight / 2));
    m_cancel->sizeToFit();
    m_cancel->setCenter(QPointF(sideMargin + m_cancel->bounds().width() / 2, bottomBarHeight / 2));
}

void ImagePickerCameraScreen::cycleFlashMode()
{
    using Mode = ImagePickerControllerCameraFlashMode;
    const Mode mode = m_picker->cameraFlashMode();
    // Cycles Auto → On → Off → Auto.
    m_picker->setCameraFlashMode(mode == Mode::Auto ? Mode::On : mode == Mode::On ? Mode::Off : Mode::Auto);
}

void ImagePickerCameraScreen::switchCamera()
{
    using Device = ImagePickerControllerCameraDevice;
    // Rear becomes Front; any other device becomes Rear.
    m_picker->setCameraDevice(m_picker->cameraDevice() == Device::Rear ? Device::Front : Device::Rear);
}

} // namespace ui
