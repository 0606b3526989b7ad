/*
 * Lets the user fit a photo under a circular crop. The photo sits in an image view beneath a dark
 * veil with a hole and a yellow ring over the crop square, and can be dragged, pinched and turned
 * in quarter turns. Three frames steer it: m_oldFrame is the starting frame and smallest size,
 * m_largeFrame that size times the limit ratio, and m_latestFrame the settled frame the cut is
 * taken from. Each ended gesture and each turn runs the frame through the size and border limits,
 * and a turn also turns m_originalImage so the bitmap matches the view.
 */
#include "QZVHeadPhotoEditViewController.h"

#include "QZVHeadPhotoEditDelegate.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "shell/categories/ImageContext.h"
#include "shell/categories/ImageCreation.h"

#include <QDebug>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double veilAlpha = 0.6;
constexpr double ringWidth = 1.0;
// The veil's hole is drawn this far down from the top, at the left edge, with the ring's radius.
constexpr double holeTop = 44;
constexpr double barWidth = 320;
constexpr double barHeight = 72;
constexpr double buttonSide = 44;
constexpr double firstButtonLeft = 18;
constexpr double buttonGap = 36;
constexpr double turnDuration = 0.25;
constexpr double springDuration = 0.3;

// Sizes that are whole up to rounding noise (a quarter turn's bounding box) become whole.
double snapped(double value)
{
    // For example, 399.9999999 becomes 400, while 399.5 stays as it is.
    const double whole = std::round(value);
    return std::abs(value - whole) < 1e-6 ? whole : value;
}

} // namespace

QZVHeadPhotoEditViewController::QZVHeadPhotoEditViewController(const ui::Image &image, const QRectF &cropFrame,
                                                               qint64 limitScaleRatio)
    : m_originalImage(image)
    , m_cropFrame(cropFrame)
    , m_limitRatio(double(limitScaleRatio))
{
}

void QZVHeadPhotoEditViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::black);
    initView();
    overlayClipping();
    controlBarLoad();
}

void QZVHeadPhotoEditViewController::viewDidLayoutSubviews()
{
    // The hole follows the screen's size.
    overlayClipping();
}

void QZVHeadPhotoEditViewController::initView()
{
    const QSizeF photo = m_originalImage.size();
    // The photo's height when its width equals the square's: a 1000 × 750 photo on a 300-wide
    // square gives 225, and a photo of zero width gives 0.
    const double height = photo.width() > 0 ? photo.height() * m_cropFrame.width() / photo.width() : 0;
    // As wide as the square with its top-left corner on the square's; a wide photo, which would
    // leave the bottom of the circle empty, starts as high as the square and centred on it.
    const QRectF asWideAsTheSquare(m_cropFrame.x(), m_cropFrame.y(), m_cropFrame.width(), height);
    // Traced with the square at (0, 44, 300, 300): the 300 × 225 frame grows to 400 × 300 about
    // its centre, giving (-50, 6.5). The bottom is then pulled down to 344 and the wide photo is
    // centred, ending at (-50, 44, 400, 300).
    m_oldFrame = handleBorderOverflow(coveringFrame(asWideAsTheSquare));
    m_latestFrame = m_oldFrame;
    // Only the size matters here: with a limit ratio of 3, that frame allows up to 1200 × 900.
    m_largeFrame = QRectF(0, 0, m_limitRatio * m_oldFrame.width(), m_limitRatio * m_oldFrame.height());

    m_showImgView = new ui::ImageView(m_oldFrame);
    m_showImgView->setImage(m_originalImage);
    m_showImgView->setMultipleTouchEnabled(true);
    m_showImgView->setUserInteractionEnabled(true);
    view()->addSubview(m_showImgView);

    // Both gestures sit on the whole view, so a touch anywhere moves the photo; the veil and the
    // ring take no touches.
    m_pinch = new ui::PinchGestureRecognizer([this] { pinchView(); });
    view()->addGestureRecognizer(m_pinch);
    m_pan = new ui::PanGestureRecognizer([this] { panView(); });
    view()->addGestureRecognizer(m_pan);

    m_overlayView = new ui::View(view()->bounds());
    m_overlayView->setBackgroundColor(Qt::black);
    m_overlayView->setAlpha(veilAlpha);
    m_overlayView->setUserInteractionEnabled(false);
    m_overlayView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    view()->addSubview(m_overlayView);

    m_ratioView = new ui::View(m_cropFrame);
    m_ratioView->setBackgroundColor(QColor());
    m_ratioView->setBorderColor(Qt::yellow);
    m_ratioView->setBorderWidth(ringWidth);
    m_ratioView->setCornerRadius(m_cropFrame.width() / 2);
    m_ratioView->setUserInteractionEnabled(false);
    view()->addSubview(m_ratioView);
}

void QZVHeadPhotoEditViewController::overlayClipping()
{
    if (!m_overlayView)
        return;
    const double r = m_ratioView->frame().width() / 2;
    QPainterPath path;
    path.addRect(m_overlayView->bounds());
    path.addEllipse(QPointF(r, holeTop + r), r, r);
    // The circle inside the rectangle is left out of the veil.
    path.setFillRule(Qt::OddEvenFill);
    m_overlayView->setMaskPath(path);
}

void QZVHeadPhotoEditViewController::controlBarLoad()
{
    const double screenHeight = view()->bounds().height();
    auto *bar = new ui::View(QRectF(0, screenHeight - barHeight, barWidth, barHeight));
    bar->setBackgroundColor(Qt::black);
    bar->setAutoresizingMask(ui::FlexibleTopMargin);
    struct Item {
        const char *image;
        void (QZVHeadPhotoEditViewController::*action)();
    };
    const Item items[] = {
        {"me_PhotoEditCancle", &QZVHeadPhotoEditViewController::cancel},
        {"me_PhotoLeftRotate", &QZVHeadPhotoEditViewController::anticlockwise},
        {"me_PhotoRightRotate", &QZVHeadPhotoEditViewController::clockwise},
        {"me_PhotoEditOK", &QZVHeadPhotoEditViewController::confirm},
    };
    for (int i = 0; i < 4; ++i) {
        const QString name = QString::fromLatin1(items[i].image);
        ui::Button *button = ImageCreation::initWithImageName(name, name + QLatin1Char('H'));
        button->setFrame(QRectF(0, 0, buttonSide, buttonSide));
        // The centres fall at 40, 120, 200 and 280 across the 320-wide bar.
        button->setCenter(QPointF(firstButtonLeft + buttonSide / 2 + i * (buttonGap + buttonSide), barHeight / 2));
        const auto action = items[i].action;
        button->addTarget(ui::TouchUpInside, [this, action] { (this->*action)(); }, this);
        bar->addSubview(button);
        m_buttons << button;
    }
    view()->addSubview(bar);
}

QZVHeadPhotoEditDelegate *QZVHeadPhotoEditViewController::editDelegate() const
{
    // A delegate that does not implement QZVHeadPhotoEditDelegate, or no delegate at all, yields
    // null, and cancel and confirm then do nothing.
    return dynamic_cast<QZVHeadPhotoEditDelegate *>(m_delegate.data());
}

void QZVHeadPhotoEditViewController::cancel()
{
    if (QZVHeadPhotoEditDelegate *delegate = editDelegate())
        delegate->imageCropperDidCancel(this);
}

void QZVHeadPhotoEditViewController::confirm()
{
    if (QZVHeadPhotoEditDelegate *delegate = editDelegate())
        delegate->editImageDidFinished(getSubImage());
}

void QZVHeadPhotoEditViewController::anticlockwise()
{
    turn(-M_PI_2);
}

void QZVHeadPhotoEditViewController::clockwise()
{
    turn(M_PI_2);
}

void QZVHeadPhotoEditViewController::turn(double angle)
{
    // The flag records an odd number of quarter turns in either direction, which
    // handleScaleOverflow uses to swap its limits.
    m_quarterTurned = !m_quarterTurned;
    ui::Animation::animate(turnDuration, [this, angle] {
        m_showImgView->setTransform(m_showImgView->transform().rotated(angle));
        // The turned photo turns about its centre: it is brought back over the square.
        const QRectF held = handleBorderOverflow(coveringFrame(m_showImgView->frame()));
        m_showImgView->setFrame(held);
        m_latestFrame = held;
        // The photo later cut must match what is shown.
        m_originalImage = imageRotatedByDegrees(angle, m_originalImage);
    });
}

void QZVHeadPhotoEditViewController::pinchView()
{
    switch (m_pinch->state()) {
    case ui::GestureRecognizer::State::Began:
    case ui::GestureRecognizer::State::Changed:
        // The scale is applied as a step and reset to 1, so each change multiplies only by what
        // the fingers did since the last one.
        m_showImgView->setTransform(m_showImgView->transform().scaled(m_pinch->scale(), m_pinch->scale()));
        m_pinch->setScale(1);
        break;
    case ui::GestureRecognizer::State::Ended:
        // On release the size is brought within the limits first, then the position, and the photo
        // springs there.
        settlePhoto(handleBorderOverflow(handleScaleOverflow(m_showImgView->frame())));
        break;
    default:
        break;
    }
}

void QZVHeadPhotoEditViewController::panView()
{
    switch (m_pan->state()) {
    case ui::GestureRecognizer::State::Began:
    case ui::GestureRecognizer::State::Changed: {
        // The photo follows the finger less the further its centre is from the crop centre,
        // and the less it is zoomed.
        const QPointF cropCentre = m_cropFrame.center();
        const QRectF frame = m_showImgView->frame();
        // k is the zoom against the square. A 600-wide photo on a 300-wide square centred at x
        // 150, with its centre 60 off, gives ax = 1 - 60 / 300 = 0.8, so a 10-point drag moves it
        // 8.
        const double k = frame.width() / m_cropFrame.width();
        const double ax = 1 - std::abs(cropCentre.x() - frame.center().x()) / (k * cropCentre.x());
        const double ay = 1 - std::abs(cropCentre.y() - frame.center().y()) / (k * cropCentre.y());
        const QPointF t = m_pan->translationInView(m_showImgView->superview());
        m_showImgView->setCenter(m_showImgView->center() + QPointF(t.x() * ax, t.y() * ay));
        m_pan->setTranslation(QPointF(), m_showImgView->superview());
        break;
    }
    case ui::GestureRecognizer::State::Ended:
        settlePhoto(handleBorderOverflow(m_showImgView->frame()));
        break;
    default:
        break;
    }
}

void QZVHeadPhotoEditViewController::settlePhoto(const QRectF &frame)
{
    ui::Animation::animate(springDuration, [this, frame] { m_showImgView->setFrame(frame); });
    // The frame counts as settled at once, so a confirm during the animation cuts from where the
    // photo is going.
    m_latestFrame = frame;
}

QRectF QZVHeadPhotoEditViewController::handleScaleOverflow(const QRectF &frame) const
{
    // A photo turned a quarter is measured against the starting and largest sizes turned.
    const bool turned = m_quarterTurned;
    // After an odd number of turns the limits are transposed: a 400 × 300 start becomes 300 × 400.
    const QSizeF smallest = turned ? m_oldFrame.size().transposed() : m_oldFrame.size();
    const QSizeF largest = turned ? m_largeFrame.size().transposed() : m_largeFrame.size();
    QSizeF size = frame.size();
    // Only widths are compared, and the whole limit size replaces the frame's, which keeps the
    // starting shape; the result is centred where the frame was.
    if (size.width() < smallest.width())
        size = smallest;
    if (size.width() > largest.width())
        size = largest;
    QRectF limited(QPointF(), size);
    limited.moveCenter(frame.center());
    return limited;
}

QRectF QZVHeadPhotoEditViewController::coveringFrame(const QRectF &frame) const
{
    // An empty frame has no side to grow and is returned as it is.
    if (frame.width() <= 0 || frame.height() <= 0)
        return frame;
    const double acrossGrowth = m_cropFrame.width() / frame.width();
    const double downGrowth = m_cropFrame.height() / frame.height();
    if (acrossGrowth <= 1 && downGrowth <= 1)
        return frame;
    // The side that falls short becomes exactly the square's.
    const QSizeF size = acrossGrowth >= downGrowth ? QSizeF(m_cropFrame.width(), frame.height() * acrossGrowth)
                                                   : QSizeF(frame.width() * downGrowth, m_cropFrame.height());
    QRectF covering(QPointF(), size);
    covering.moveCenter(frame.center());
    return covering;
}

QRectF QZVHeadPhotoEditViewController::handleBorderOverflow(const QRectF &frame) const
{
    QRectF limited = frame;
    const QRectF &c = m_cropFrame;
    // The photo is moved, never resized; a left edge inside the square is pulled back to the
    // square's left.
    if (limited.x() > c.x())
        limited.moveLeft(c.x());
    if (limited.x() + limited.width() < c.width())
        limited.moveLeft(c.width() - limited.width());
    if (limited.y() > c.y())
        limited.moveTop(c.y());
    if (limited.y() + limited.height() < c.y() + c.height())
        limited.moveTop(c.y() + c.height() - limited.height());
    // A wide photo too low to fill the square is centred on it.
    const QRectF shown = m_showImgView ? m_showImgView->frame() : frame;
    // The shape tested is the photo's current frame on screen when the image view exists,
    // otherwise the given frame.
    if (shown.width() > shown.height() && limited.height() <= c.height())
        limited.moveTop(c.y() + (c.height() - limited.height()) / 2);
    return limited;
}

ui::Image QZVHeadPhotoEditViewController::imageRotatedByDegrees(double angle, const ui::Image &image)
{
    const QImage source = image.uprightBitmap();
    if (source.isNull())
        return {};
    double degrees = qRadiansToDegrees(angle);
    // Quarter turns exactly and without smoothing, so that four of them give back the same pixels.
    const bool quarterTurn = std::abs(degrees / 90 - std::round(degrees / 90)) < 1e-9;
    if (quarterTurn)
        degrees = std::round(degrees / 90) * 90;
    QTransform turn;
    turn.rotate(degrees);
    // A quarter turn swaps the sides: a 1000 × 750 photo needs a 750 × 1000 canvas, snapped to
    // whole pixels.
    const QRectF box = turn.mapRect(QRectF(QPointF(), QSizeF(source.size())));
    const QSizeF size(snapped(box.width()), snapped(box.height()));
    QImage context = makeImageContext(size);
    if (context.isNull())
        return {};
    QPainter painter(&context);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !quarterTurn);
    painter.translate(size.width() / 2, size.height() / 2);
    painter.rotate(degrees);
    painter.drawImage(QRectF(-source.width() / 2.0, -source.height() / 2.0, source.width(), source.height()), source);
    painter.end();
    return ui::Image(context);
}

ui::Image QZVHeadPhotoEditViewController::getSubImage() const
{
    const QImage bitmap = m_originalImage.uprightBitmap();
    const double iw = bitmap.width();
    const double ih = bitmap.height();
    const QRectF &l = m_latestFrame;
    const QRectF &c = m_cropFrame;
    // Nothing can be cut from a missing bitmap or from a photo shown with no width.
    if (bitmap.isNull() || l.width() <= 0)
        return {};
    // s is points shown per bitmap pixel, and r is the square in pixels. A 1000 × 750 photo shown
    // at (-50, 44, 400, 300) over the (0, 44, 300, 300) square gives s = 0.4 and r = (125, 0, 750,
    // 750).
    const double s = l.width() / iw;
    QRectF r((c.x() - l.x()) / s, (c.y() - l.y()) / s, c.width() / s, c.width() / s);
    // A photo narrower than the square is cut across its full width, as a square of that side
    // centred vertically on the mapped square.
    if (l.width() < c.width()) {
        r.moveTop(r.y() + (r.height() - iw) / 2);
        r = QRectF(0, r.y(), iw, iw);
    }
    if (l.height() < c.height()) {
        r.moveLeft(r.x() + (r.width() - ih) / 2);
        r = QRectF(r.x(), 0, ih, ih);
    }
    // Always a square inside the photo: the photo covers the square, so only rounding can
    // reach past an edge, and the cut is moved back rather than shortened.
    const int side = std::min({qRound(r.width()), bitmap.width(), bitmap.height()});
    if (side <= 0)
        return {};
    // In the traced case the side is 750, x stays at 125 within 0 to 250, and y is held at 0.
    const int x = std::clamp(qRound(r.x()), 0, bitmap.width() - side);
    const int y = std::clamp(qRound(r.y()), 0, bitmap.height() - side);
    return ui::Image(bitmap.copy(QRect(x, y, side, side)));
}
