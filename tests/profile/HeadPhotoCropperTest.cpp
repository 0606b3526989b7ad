/*
 * Drives the head-photo cropper in a test window and checks where the photo sits, how it springs
 * back and what it cuts. Each test calls showCropper, which builds a cropper whose square crop
 * area spans the full screen width 44 points down, with 3 as the last constructor argument. The
 * test then acts on it through its numbered control buttons, through pinches sent straight to its
 * pinch recognizer, or through drags, and lets animations finish with advance or settle.
 * CropRecorder is the delegate and keeps every cut image and every cancelling cropper, so results
 * are read from its lists. Looping tests clear the window's root and settle between cases, so each
 * case starts with a new cropper.
 */
#include "ProfileScreensWorld.h"
#include "support/TestPictures.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "profile/avatar/QZVHeadPhotoEditDelegate.h"
#include "profile/avatar/QZVHeadPhotoEditViewController.h"

#include <QPointer>

namespace {

// Records delegate callbacks instead of acting on them. Each finished cut is appended to cuts and
// each cancel to cancels, in call order. Both lists live as long as the fixture, so a test that
// counts cuts across loop cases clears the list first.
class CropRecorder : public QObject, public QZVHeadPhotoEditDelegate
{
public:
    void editImageDidFinished(const ui::Image &image) override { cuts << image; }
    void imageCropperDidCancel(QZVHeadPhotoEditViewController *cropper) override { cancels << cropper; }
    QList<ui::Image> cuts;
    QList<QZVHeadPhotoEditViewController *> cancels;
};

// Compares two rectangles field by field within 0.01, because frames derived from divisions such
// as 800 * 320 / 600 = 426.666… never equal a written literal exactly. Only the x check prints the
// actual origin, so a failure still shows where the frame landed.
void expectNear(const QRectF &actual, const QRectF &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 0.01) << "x of " << actual.x() << "," << actual.y();
    EXPECT_NEAR(actual.y(), expected.y(), 0.01);
    EXPECT_NEAR(actual.width(), expected.width(), 0.01);
    EXPECT_NEAR(actual.height(), expected.height(), 0.01);
}

// Converts the cut's upright bitmap to ARGB32, so an equality check against a QImage built or
// copied in the test does not fail on pixel format alone.
QImage argb(const ui::Image &image)
{
    return image.uprightBitmap().convertToFormat(QImage::Format_ARGB32);
}

class HeadPhotoCropperTest : public ProfileScreensWorld
{
protected:
    // The crop square is screen-width on each side and placed 44 points down, so a 320-wide screen
    // gives the square x 0 to 320 and y 44 to 364, which the edge tests rely on. The settle call
    // finishes the first layout before any frame is read.
    QZVHeadPhotoEditViewController *showCropper(const QImage &photo, QObject *delegate)
    {
        const double width = ui::Window::screenBounds().width();
        auto *cropper = new QZVHeadPhotoEditViewController(ui::Image(photo), QRectF(0, 44, width, width), 3);
        cropper->setDelegate(delegate);
        window->setRootViewController(cropper);
        settle();
        return cropper;
    }
    // A one-finger drag across the photo, then the spring back.
    void dragPhoto(const QPointF &by)
    {
        // The start point lies inside the crop square on a 320-wide screen, so the touch lands on
        // the photo. The half-second advance lets the spring back finish before frames are read.
        const QPointF start(150, 200);
        drag(start, start + by, 20);
        advance(0.5);
    }

    // One recorder per fixture, passed as delegate to every cropper the test shows.
    CropRecorder recorder;
};

// One start case: the screen width, the photo size, the frame the photo must first take on screen,
// and the rectangle of the source photo that an immediate confirm must cut.
struct StartCase {
    double screenWidth;
    QSize photo;
    QRectF startFrame;
    QRect cut;
};

// A photo at least as high as wide starts as wide as the square; a wide one, which would leave
// the bottom of the circle empty, starts as high as the square and centred on it.
TEST_F(HeadPhotoCropperTest, StartsOverTheWholeSquareAndCutsTheSquareAtOnce)
{
    // In the first case, a 600 x 800 photo fitted to width 320 is 320 x 426.67, top at 44. The
    // square covers 320 of those points, which is 600 source pixels, so the cut is the top 600 x
    // 600. A 600 x 450 photo is fitted to height 320, making it 426.67 wide. It is centred at x =
    // (320 - 426.67) / 2 = -53.33, so the cut is 450 x 450 from source x (600 - 450) / 2 = 75.
    const QList<StartCase> cases{
        {320, {600, 800}, {0, 44, 320, 426.6667}, {0, 0, 600, 600}},
        {320, {600, 450}, {-53.3333, 44, 426.6667, 320}, {75, 0, 450, 450}},
        {320, {600, 600}, {0, 44, 320, 320}, {0, 0, 600, 600}},
        {375, {600, 800}, {0, 44, 375, 500}, {0, 0, 600, 600}},
        {375, {600, 450}, {-62.5, 44, 500, 375}, {75, 0, 450, 450}},
    };
    for (const StartCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenWidth << " wide, photo " << c.photo.width() << "x" << c.photo.height());
        // The height is picked from the width; only the width enters the expected frames.
        useScreenSize(QSizeF(c.screenWidth, c.screenWidth == 320 ? 568 : 667));
        // The fixture's recorder carries over between iterations, so earlier cuts are dropped
        // before this case expects exactly one.
        recorder.cuts.clear();
        const QImage photo = gradientPicture(c.photo.width(), c.photo.height());
        QZVHeadPhotoEditViewController *cropper = showCropper(photo, &recorder);
        expectNear(cropper->showImgView()->frame(), c.startFrame);
        // The cropper's remembered frame must already equal the shown frame before any gesture.
        expectNear(cropper->latestFrame(), c.startFrame);
        EXPECT_EQ(cropper->ratioView()->frame(), QRectF(0, 44, c.screenWidth, c.screenWidth));
        // The veil is dark except in the circle over the square.
        const QPainterPath mask = cropper->overlayView()->maskPath();
        // The mask path is the dark area. The square's centre lies outside it. A point 3 points
        // inside the square's corner lies in it, beyond the circle. A point 20 below the square
        // lies in it.
        EXPECT_FALSE(mask.contains(QPointF(c.screenWidth / 2, 44 + c.screenWidth / 2)));
        EXPECT_TRUE(mask.contains(QPointF(3, 47)));
        EXPECT_TRUE(mask.contains(QPointF(c.screenWidth / 2, 44 + c.screenWidth + 20)));

        // Button 3 confirms, and the cut reaches the delegate before the tap returns, so it is
        // counted without advancing time.
        tapView(cropper->controlButton(3));
        ASSERT_EQ(recorder.cuts.size(), 1);
        EXPECT_EQ(argb(recorder.cuts.first()), photo.copy(c.cut));
        // Removing the root and settling discards this case's cropper before the next screen size
        // is set.
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(HeadPhotoCropperTest, AZoomOutsideOneToThreeTimesSpringsBackAroundItsCentre)
{
    for (const double pinch : {4.0, 0.5, 2.0}) {
        SCOPED_TRACE(pinch);
        QZVHeadPhotoEditViewController *cropper = showCropper(gradientPicture(600, 800), &recorder);
        // oldFrame is taken before the pinch as the reference for both scale and centre.
        const QRectF start = cropper->oldFrame();
        cropper->pinchRecognizer()->pinchBy(pinch);
        // Ending the pinch starts the spring back, and advance(0.5) lets it finish before the
        // frame is read.
        cropper->pinchRecognizer()->endPinch();
        advance(0.5);
        const double kept = std::clamp(pinch, 1.0, 3.0);
        const QRectF shown = cropper->showImgView()->frame();
        EXPECT_NEAR(shown.width(), start.width() * kept, 0.01);
        EXPECT_NEAR(shown.height(), start.height() * kept, 0.01);
        EXPECT_NEAR(shown.center().x(), start.center().x(), 0.01);
        EXPECT_NEAR(shown.center().y(), start.center().y(), 0.01);
        expectNear(cropper->latestFrame(), shown);
        window->setRootViewController(nullptr);
        settle();
    }
}

// Each drag goes well past an edge of the crop square, so the spring back must set that edge
// exactly on the square's edge without resizing the photo.
TEST_F(HeadPhotoCropperTest, APanAgainstAnEdgeSpringsBackToTheSquare)
{
    struct PanCase {
        const char *what;
        QPointF by;
        // The check tests only the edge this drag pulled inside the square; the loop then checks
        // that all four edges still cover it.
        std::function<void(const QRectF &)> check;
    };
    const QList<PanCase> cases{
        {"pulled right: the left edge returns to the square's", {250, 0},
         [](const QRectF &f) { EXPECT_NEAR(f.left(), 0, 0.01); }},
        {"pulled left: the right edge returns to the square's", {-250, 0},
         [](const QRectF &f) { EXPECT_NEAR(f.right(), 320, 0.01); }},
        {"pulled down: the top returns to the square's", {0, 400},
         [](const QRectF &f) { EXPECT_NEAR(f.top(), 44, 0.01); }},
        {"pulled up: the bottom returns to the square's", {0, -500},
         [](const QRectF &f) { EXPECT_NEAR(f.bottom(), 364, 0.01); }},
    };
    for (const PanCase &c : cases) {
        SCOPED_TRACE(c.what);
        QZVHeadPhotoEditViewController *cropper = showCropper(gradientPicture(600, 800), &recorder);
        // Zoomed in a little first, so that there is room to move both ways.
        cropper->pinchRecognizer()->pinchBy(1.5);
        cropper->pinchRecognizer()->endPinch();
        advance(0.5);
        // After the 1.5 pinch the frame is 480 x 640 (320 x 426.67 times 1.5), and the pan must
        // keep that size.
        const QRectF before = cropper->showImgView()->frame();
        dragPhoto(c.by);
        const QRectF after = cropper->showImgView()->frame();
        EXPECT_EQ(after.size(), before.size());
        c.check(after);
        // Whichever edge was pulled, the photo still covers the whole square within 0.01 on every
        // side.
        EXPECT_LE(after.left(), 0.01);
        EXPECT_GE(after.right(), 319.99);
        EXPECT_LE(after.top(), 44.01);
        EXPECT_GE(after.bottom(), 363.99);
        expectNear(cropper->latestFrame(), after);
        window->setRootViewController(nullptr);
        settle();
    }
}

// A 600 x 450 photo starts exactly 320 high, as high as the square, so a 30-point drag up leaves
// no slack. It returns to its start frame, and the cut stays 450 x 450 source pixels.
TEST_F(HeadPhotoCropperTest, AWidePhotoStaysOverTheWholeSquareAfterAPan)
{
    QZVHeadPhotoEditViewController *cropper = showCropper(gradientPicture(600, 450), &recorder);
    dragPhoto(QPointF(0, -30));
    expectNear(cropper->showImgView()->frame(), QRectF(-53.3333, 44, 426.6667, 320));
    tapView(cropper->controlButton(3));
    ASSERT_EQ(recorder.cuts.size(), 1);
    EXPECT_EQ(recorder.cuts.first().size(), QSizeF(450, 450));
}

// Buttons 1 and 2 each turn the photo a quarter. Odd turns give 80 x 60 and even turns 60 x 80,
// and after four turns the image must equal the source pixel for pixel.
TEST_F(HeadPhotoCropperTest, FourQuarterTurnsGiveBackThePhoto)
{
    const QImage photo = gradientPicture(60, 80);
    for (const int button : {1, 2}) {
        SCOPED_TRACE(button == 1 ? "anticlockwise" : "clockwise");
        QZVHeadPhotoEditViewController *cropper = showCropper(photo, &recorder);
        for (int turn = 1; turn <= 4; ++turn) {
            tapView(cropper->controlButton(button));
            // Each turn's animation is allowed to end before the next tap.
            advance(0.3);
            const QSizeF expected = turn % 2 ? QSizeF(80, 60) : QSizeF(60, 80);
            EXPECT_EQ(cropper->originalImage().size(), expected) << "after turn " << turn;
        }
        EXPECT_EQ(argb(cropper->originalImage()), photo);
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(HeadPhotoCropperTest, AConfirmAfterATurnCutsThePhotoAsShown)
{
    // Left half red, right half blue: turned clockwise, red is on top.
    QZVHeadPhotoEditViewController *cropper = showCropper(redBlueHalves(600, 800), &recorder);
    // Button 2 turns the 600 x 800 photo clockwise to 800 x 600. Fitted to the 320 square's
    // height, it shows as 426.67 x 320.
    tapView(cropper->controlButton(2));
    advance(0.3);
    const QRectF turned = cropper->showImgView()->frame();
    EXPECT_NEAR(turned.width(), 426.67, 0.01);
    EXPECT_NEAR(turned.height(), 320, 0.01);
    expectNear(cropper->latestFrame(), turned);
    tapView(cropper->controlButton(3));
    ASSERT_EQ(recorder.cuts.size(), 1);
    const QImage cut = argb(recorder.cuts.first());
    ASSERT_FALSE(cut.isNull());
    // Top centre, bottom centre and a point on the left a quarter down show that the cut followed
    // the turn.
    EXPECT_TRUE(nearColour(cut.pixelColor(cut.width() / 2, 5), Qt::red));
    EXPECT_TRUE(nearColour(cut.pixelColor(cut.width() / 2, cut.height() - 5), Qt::blue));
    EXPECT_TRUE(nearColour(cut.pixelColor(5, cut.height() / 4), Qt::red)) << "no blue on the left any more";
}

TEST_F(HeadPhotoCropperTest, AfterAQuarterTurnTheEdgeAndZoomLimitsHoldTurned)
{
    struct TurnCase {
        const char *what;
        double pinch;
        QSizeF size;
    };
    // The photo 600 x 800 turned lies 426.67 x 320; the limits are 1 to 3 times that.
    const QList<TurnCase> cases{
        {"no pinch", 0, {426.6667, 320}},
        {"pinched to half", 0.5, {426.6667, 320}},
        {"pinched to four times", 4, {1280, 960}},
        {"pinched to twice", 2, {853.3333, 640}},
    };
    for (const TurnCase &c : cases) {
        SCOPED_TRACE(c.what);
        QZVHeadPhotoEditViewController *cropper = showCropper(gradientPicture(600, 800), &recorder);
        tapView(cropper->controlButton(2));
        advance(0.3);
        if (c.pinch > 0) {
            cropper->pinchRecognizer()->pinchBy(c.pinch);
            cropper->pinchRecognizer()->endPinch();
            advance(0.5);
        }
        const QRectF shown = cropper->showImgView()->frame();
        EXPECT_NEAR(shown.width(), c.size.width(), 0.01);
        EXPECT_NEAR(shown.height(), c.size.height(), 0.01);
        // The crop frame must lie inside the shown photo after every pinch, with 0.01 allowed for
        // rounding.
        EXPECT_TRUE(shown.adjusted(-0.01, -0.01, 0.01, 0.01).contains(cropper->cropFrame()))
            << shown.x() << "," << shown.y();
        expectNear(cropper->latestFrame(), shown);
        recorder.cuts.clear();
        tapView(cropper->controlButton(3));
        ASSERT_EQ(recorder.cuts.size(), 1);
        const QSizeF cut = recorder.cuts.first().size();
        EXPECT_EQ(cut.width(), cut.height());
        // The cut's side in source pixels is the square's 320 points times the source pixels per
        // shown point. The turned photo is 800 pixels wide over c.size.width points, so 1x gives
        // 320 * 800 / 426.67 = 600 and 3x gives 320 * 800 / 1280 = 200, within one pixel.
        EXPECT_NEAR(cut.width(), 320 * 800 / c.size.width(), 1);
        window->setRootViewController(nullptr);
        settle();
    }
}

// Button 0 cancels. The cancel must name this cropper and produce no cut. A plain QObject delegate
// that lacks the protocol must get nothing from either cancel or confirm.
TEST_F(HeadPhotoCropperTest, CancelSendsOnlyTheCancelAndADelegateWithoutTheProtocolHearsNothing)
{
    QZVHeadPhotoEditViewController *cropper = showCropper(gradientPicture(600, 800), &recorder);
    tapView(cropper->controlButton(0));
    ASSERT_EQ(recorder.cancels.size(), 1);
    EXPECT_EQ(recorder.cancels.first(), cropper);
    EXPECT_TRUE(recorder.cuts.isEmpty());
    // The cancel callback is the only effect: the view stays visible until the test removes it.
    EXPECT_TRUE(cropper->view()->isVisible()) << "the cropper never closes itself";

    QObject stranger;
    // QPointer turns null if the cropper is deleted, so the later ASSERT_TRUE proves the taps did
    // not destroy it.
    QPointer<QZVHeadPhotoEditViewController> other = showCropper(gradientPicture(600, 800), &stranger);
    tapView(other->controlButton(0));
    tapView(other->controlButton(3));
    settle();
    ASSERT_TRUE(other);
    // The recorder still holds only the first cropper's cancel, so nothing from the second cropper
    // reached it.
    EXPECT_EQ(recorder.cancels.size(), 1);
    EXPECT_TRUE(recorder.cuts.isEmpty());
}

} // namespace
