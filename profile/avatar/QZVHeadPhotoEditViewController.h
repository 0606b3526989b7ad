#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

namespace ui {
class Button;
class ImageView;
class PanGestureRecognizer;
class PinchGestureRecognizer;
class View;
}
class QZVHeadPhotoEditDelegate;

// Fits a photo into a circle: the photo lies under a dark veil with a round hole over the
// crop square; one finger moves it, a pinch zooms it (between 1 and `limitRatio` times its
// starting size), two buttons turn it by quarter turns, and the bar's outer buttons cancel
// or cut the square under the hole. It never closes itself: its owner removes it.
class QZVHeadPhotoEditViewController : public ui::ViewController
{
    Q_OBJECT
public:
    QZVHeadPhotoEditViewController(const ui::Image &image, const QRectF &cropFrame, qint64 limitScaleRatio);

    // Not owned. The cropper talks to it only when it implements QZVHeadPhotoEditDelegate.
    QObject *delegate() const { return m_delegate; }
    void setDelegate(QObject *delegate) { m_delegate = delegate; }

    const ui::Image &originalImage() const { return m_originalImage; }
    QRectF cropFrame() const { return m_cropFrame; }
    double limitRatio() const { return m_limitRatio; }
    QRectF oldFrame() const { return m_oldFrame; }
    QRectF largeFrame() const { return m_largeFrame; }
    QRectF latestFrame() const { return m_latestFrame; }
    ui::ImageView *showImgView() const { return m_showImgView; }
    ui::View *overlayView() const { return m_overlayView; }
    ui::View *ratioView() const { return m_ratioView; }
    ui::PinchGestureRecognizer *pinchRecognizer() const { return m_pinch; }
    ui::PanGestureRecognizer *panRecognizer() const { return m_pan; }
    // The bar's buttons, left to right: cancel, turn left, turn right, confirm.
    ui::Button *controlButton(int index) const { return m_buttons.value(index); }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void cancel();
    void anticlockwise();
    void clockwise();
    void confirm();
    void pinchView();
    void panView();

    // The zoom limits (the size kept between the starting and the largest size, both turned
    // with the photo, the centre kept) and the edge limits (no gap between the photo and the
    // crop square).
    QRectF handleScaleOverflow(const QRectF &frame) const;
    QRectF handleBorderOverflow(const QRectF &frame) const;
    // A copy of the photo turned by `angle` radians (clockwise on screen).
    static ui::Image imageRotatedByDegrees(double angle, const ui::Image &image);
    // The square under the hole, cut out of the photo as the last gesture or turn left it.
    ui::Image getSubImage() const;

private:
    void initView();
    void overlayClipping();
    void controlBarLoad();
    void turn(double angle);
    void settlePhoto(const QRectF &frame);
    // The frame grown about its centre to the smallest size that covers the crop square.
    QRectF coveringFrame(const QRectF &frame) const;
    QZVHeadPhotoEditDelegate *editDelegate() const;

    QPointer<QObject> m_delegate;
    ui::Image m_originalImage;
    QRectF m_cropFrame;
    double m_limitRatio = 1;
    QRectF m_oldFrame;
    QRectF m_largeFrame;
    QRectF m_latestFrame;
    // Whether the photo lies across its first orientation (an odd number of quarter turns).
    bool m_quarterTurned = false;
    ui::ImageView *m_showImgView = nullptr;
    ui::View *m_overlayView = nullptr;
    ui::View *m_ratioView = nullptr;
    ui::PinchGestureRecognizer *m_pinch = nullptr;
    ui::PanGestureRecognizer *m_pan = nullptr;
    QList<ui::Button *> m_buttons;
};
