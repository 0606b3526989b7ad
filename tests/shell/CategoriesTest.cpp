/*
 * Tests for the shell category helpers: view frame setters and getters, proportional shrinking,
 * hex colours, plain-colour images, scaling and cropping, orientation fixing, image encoding,
 * buttons built from image pairs and view snapshots. Each test builds small inputs, often with the
 * stripes helper, calls one helper and compares the result with numbers worked out by hand. The
 * UiTestWorld fixture provides the UI environment the views and images need.
 */
#include "ui/UiTestSupport.h"

#include "support/LogCapture.h"

#include "platform/ui/Button.h"
#include "shell/categories/ColorCreation.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ImageCreation.h"
#include "shell/categories/ImageData.h"
#include "shell/categories/OrientationFix.h"
#include "shell/categories/RectGetCenter.h"
#include "shell/categories/ScaleExt.h"
#include "shell/categories/ViewCreation.h"
#include "shell/categories/ViewGeometry.h"

#include <QPainter>

namespace {

class CategoriesTest : public UiTestWorld
{
};

// Builds a test image whose colour tells which part of the source a result pixel came from; for
// width 200 the red band covers x 0 to 49 and the blue band x 150 to 199.
ui::Image stripes(int width, int height)
{
    // Left quarter red, right quarter blue, green between; the top row white.
    QImage pixels(width, height, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::green);
    QPainter painter(&pixels);
    painter.fillRect(0, 0, width / 4, height, Qt::red);
    painter.fillRect(width - width / 4, 0, width / 4, height, Qt::blue);
    // The painter is still open on pixels when the bitmap is wrapped, so the painted bands are
    // taken as they stand at this point.
    return ui::Image(pixels);
}

// Every case starts from the frame (10, 20, 100, 50); for example setRight 320 gives x = 320 - 100
// = 220, and setXCenter 0 gives x = 0 - 100 / 2 = -50.
TEST_F(CategoriesTest, GeometrySettersMoveOnlyWhatTheyName)
{
    struct Case {
        const char *name;
        std::function<void(ui::View *)> set;
        QRectF expected;
    };
    const Case cases[] = {
        {"setRight 320", [](ui::View *v) { ViewGeometry::setRight(v, 320); }, QRectF(220, 20, 100, 50)},
        {"setBottomRight (320, 480)", [](ui::View *v) { ViewGeometry::setBottomRight(v, {320, 480}); },
         QRectF(220, 430, 100, 50)},
        {"setTopRight (200, 5)", [](ui::View *v) { ViewGeometry::setTopRight(v, {200, 5}); }, QRectF(100, 5, 100, 50)},
        {"setBottomLeft (0, 100)", [](ui::View *v) { ViewGeometry::setBottomLeft(v, {0, 100}); }, QRectF(0, 50, 100, 50)},
        {"setBottom 100", [](ui::View *v) { ViewGeometry::setBottom(v, 100); }, QRectF(10, 50, 100, 50)},
        {"setWidth 30", [](ui::View *v) { ViewGeometry::setWidth(v, 30); }, QRectF(10, 20, 30, 50)},
        {"setXCenter 0", [](ui::View *v) { ViewGeometry::setXCenter(v, 0); }, QRectF(-50, 20, 100, 50)},
        {"moveBy (5, -5)", [](ui::View *v) { ViewGeometry::moveBy(v, {5, -5}); }, QRectF(15, 15, 100, 50)},
        {"scaleBy 1.5", [](ui::View *v) { ViewGeometry::scaleBy(v, 1.5); }, QRectF(10, 20, 150, 75)},
    };
    for (const Case &c : cases) {
        // A fresh view per case keeps one setter's change from leaking into the next case.
        ui::View view(QRectF(10, 20, 100, 50));
        c.set(&view);
        EXPECT_EQ(view.frame(), c.expected) << c.name;
    }
    ui::View view(QRectF(10, 20, 100, 50));
    // innerCenter is in the view's own coordinates (100 / 2, 50 / 2), while bottomRight and
    // RectGetCenter use the frame's origin: (10 + 100, 20 + 50) and (10 + 50, 20 + 25).
    EXPECT_EQ(ViewGeometry::innerCenter(&view), QPointF(50, 25));
    EXPECT_EQ(ViewGeometry::bottomRight(&view), QPointF(110, 70));
    EXPECT_EQ(RectGetCenter(QRectF(10, 20, 100, 50)), QPointF(60, 45));
}

// The limit is 100 x 100: 200 x 100 halves to 100 x 50, 100 x 300 shrinks by a third to 33.3 x
// 100, and 50 x 50 already fits and is left alone.
TEST_F(CategoriesTest, FitInSizeShrinksInProportion)
{
    struct Case {
        QSizeF from;
        QSizeF expected;
    };
    const Case cases[] = {
        {{200, 100}, {100, 50}},
        {{100, 300}, {100.0 / 3, 100}},
        {{50, 50}, {50, 50}},
        {{200, 0}, {100, 0}}, // no height: only the width step
    };
    for (const Case &c : cases) {
        ui::View view(QRectF(QPointF(7, 9), c.from));
        ViewGeometry::fitInSize(&view, QSizeF(100, 100));
        // The values are compared with a tolerance because 100.0 / 3 cannot be stored exactly.
        EXPECT_NEAR(view.frame().width(), c.expected.width(), 1e-9);
        EXPECT_NEAR(view.frame().height(), c.expected.height(), 1e-9);
        // Shrinking changes only the size; the origin (7, 9) must stay put.
        EXPECT_EQ(view.frame().topLeft(), QPointF(7, 9));
    }
}

TEST_F(CategoriesTest, HexColoursUseTheLow24Bits)
{
    // 0xF47427 splits into bytes 0xF4 = 244, 0x74 = 116 and 0x27 = 39, with full alpha by default.
    const QColor accent = Hex::colorWithHex(0xF47427);
    EXPECT_EQ(accent.red(), 244);
    EXPECT_EQ(accent.green(), 116);
    EXPECT_EQ(accent.blue(), 39);
    EXPECT_EQ(accent.alphaF(), 1.0f);
    // The 0x7F above the low 24 bits is ignored, so it neither changes the colour nor becomes the
    // alpha.
    EXPECT_EQ(Hex::colorWithHex(0x7FF47427LL), accent);
    // Alpha is a separate argument; it is compared with a tolerance because the colour keeps it at
    // limited precision.
    EXPECT_NEAR(Hex::colorWithHex(0, 0.4f).alphaF(), 0.4, 1e-3);
    EXPECT_EQ(ColorCreation::colorWithHexValue(0xF47427), accent);
}

TEST_F(CategoriesTest, PlainColourImageIsFourByFourAndStretchesFromItsMiddle)
{
    const ui::Image image = ColorCreation::imageWithColor(Qt::red);
    EXPECT_EQ(image.size(), QSizeF(4, 4));
    EXPECT_TRUE(image.isResizable());
    EXPECT_EQ(image.resizingMode(), ui::ImageResizingMode::Stretch);
    // Each inset is (4 - 1) / 2 = 1.5, leaving a one-pixel middle to stretch.
    EXPECT_EQ(image.capInsets(), (ui::EdgeInsets{1.5, 1.5, 1.5, 1.5}));
    // For 10 x 7 the top and bottom insets are (7 - 1) / 2 = 3 and the sides (10 - 1) / 2 = 4.5.
    EXPECT_EQ(ColorCreation::imageWithColorHexValue(0x00FF00, QSizeF(10, 7)).capInsets(),
              (ui::EdgeInsets{3, 4.5, 3, 4.5}));
}

TEST_F(CategoriesTest, ScalingAndCroppingCutsTheOverflowEvenly)
{
    // 200 x 100 into 100 x 100: height decides (factor 1), drawn at x = -50: no red, no blue.
    const ui::Image wide = ScaleExt::imageByScalingAndCroppingForSize(stripes(200, 100), QSizeF(100, 100));
    ASSERT_EQ(wide.bitmap().size(), QSize(100, 100));
    // Result x 1 maps to source x 51 and result x 98 to source x 148, both inside the green band.
    EXPECT_EQ(wide.bitmap().pixelColor(1, 50), QColor(Qt::green));
    EXPECT_EQ(wide.bitmap().pixelColor(98, 50), QColor(Qt::green));
    // 100 x 100 stays as it is.
    const ui::Image same = ScaleExt::imageByScalingAndCroppingForSize(stripes(100, 100), QSizeF(100, 100));
    // With no overflow there is no offset, so x 1 still lies in the red band.
    EXPECT_EQ(same.bitmap().pixelColor(1, 50), QColor(Qt::red));
    // Scaling stretches without keeping the aspect ratio; a null image gives nothing.
    const ui::Image stretched = ScaleExt::scaleToSize(stripes(100, 100), QSizeF(40, 10));
    EXPECT_EQ(stretched.bitmap().size(), QSize(40, 10));
    EXPECT_EQ(ScaleExt::resizeWithQuality(stripes(100, 100), ScaleExt::InterpolationHigh, 0.5).bitmap().size(), QSize(50, 50));
    // The capture collects log output so the failure message for the null image can be checked
    // below.
    LogCapture log;
    EXPECT_TRUE(ScaleExt::imageByScalingAndCroppingForSize(ui::Image(), QSizeF(0, 0)).isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("could not scale image")));
}

TEST_F(CategoriesTest, OrientationFixDrawsTheLookUpright)
{
    const ui::Image up = stripes(20, 10);
    // An image already marked Up is handed back as the very same image.
    EXPECT_TRUE(OrientationFix::fixImageOrientationToOrientationUp(up).isSameImage(up));
    for (auto orientation : {ui::ImageOrientation::Right, ui::ImageOrientation::Left, ui::ImageOrientation::Down,
                             ui::ImageOrientation::UpMirrored, ui::ImageOrientation::RightMirrored}) {
        // The same stripes bitmap is tagged with each orientation; uprightBitmap gives the
        // reference look the fix must reproduce.
        const ui::Image turned(stripes(200, 100).bitmap(), 1.0, orientation);
        const ui::Image fixed = OrientationFix::fixImageOrientationToOrientationUp(turned);
        EXPECT_EQ(fixed.orientation(), ui::ImageOrientation::Up);
        ASSERT_EQ(fixed.bitmap().size(), turned.uprightBitmap().size()) << int(orientation);
        // Two pixels inset from opposite corners catch both a horizontal and a vertical flip.
        for (QPoint p : {QPoint(2, 2), QPoint(fixed.bitmap().width() - 3, fixed.bitmap().height() - 3)})
            EXPECT_EQ(fixed.bitmap().pixelColor(p), turned.uprightBitmap().pixelColor(p)) << int(orientation);
    }
}

TEST_F(CategoriesTest, JpegQualityIsClampedAndPngIsPreferred)
{
    const ui::Image image = stripes(64, 64);
    // A quality below 0 is clamped to 0, giving identical bytes.
    EXPECT_EQ(ImageData::jpgDataWithCompressionQuality(image, -0.5), ImageData::jpgDataWithCompressionQuality(image, 0));
    // A quality above 1 is clamped and then encodes the same as jpgData.
    EXPECT_EQ(ImageData::jpgDataWithCompressionQuality(image, 2), ImageData::jpgData(image));
    EXPECT_EQ(ImageData::imageData(image), ImageData::pngData(image));
    // A null image gives empty data instead of an encoding.
    EXPECT_TRUE(ImageData::imageData(ui::Image()).isEmpty());
}

TEST_F(CategoriesTest, ButtonsFromImagePairsTakeTheLargerSize)
{
    const ui::Image small = stripes(20, 30), large = stripes(40, 10);
    // The frame takes the larger width and the larger height of the two images: 20 x 30 and 40 x
    // 10 give 40 x 30.
    std::unique_ptr<ui::Button> plain(ImageCreation::initWithImage(small, large));
    EXPECT_EQ(plain->frame(), QRectF(0, 0, 40, 30));
    EXPECT_TRUE(plain->image(ui::ControlStateHighlighted).isSameImage(large));
    EXPECT_TRUE(plain->backgroundImage().isNull()) << "without a title: foreground images";

    // With a title the images become background images; the missing highlighted image counts as 0
    // x 0, so the frame is the normal image's 20 x 30.
    std::unique_ptr<ui::Button> titled(ImageCreation::initWithImage(small, ui::Image(), QStringLiteral("Go")));
    EXPECT_EQ(titled->frame(), QRectF(0, 0, 20, 30)) << "a missing highlighted image counts as 0 x 0";
    EXPECT_TRUE(titled->backgroundImage().isSameImage(small));
    EXPECT_EQ(titled->title(), QStringLiteral("Go"));

    // An explicit size of 120 x 44 replaces the image-derived size, and the insets make the
    // background images resizable.
    std::unique_ptr<ui::Button> stretched(ImageCreation::initWithImage(small, large, ui::EdgeInsets{2, 2, 2, 2},
                                                                       QSizeF(120, 44), QStringLiteral("Save"),
                                                                       std::nullopt, Qt::black));
    EXPECT_EQ(stretched->frame(), QRectF(0, 0, 120, 44));
    EXPECT_TRUE(stretched->backgroundImage(ui::ControlStateHighlighted).isResizable());
    EXPECT_EQ(stretched->titleColor(), QColor(Qt::black));

    // The frame follows the size of the image loaded by name, 24 x 24 here.
    std::unique_ptr<ui::Button> named(ImageCreation::initWithImageName(QStringLiteral("common_naviBackBtn")));
    EXPECT_EQ(named->frame(), QRectF(0, 0, 24, 24));
}

TEST_F(CategoriesTest, SnapshotOfAViewNeedsAViewWithArea)
{
    // A null view, and a view with zero width, both give a null snapshot instead of an empty
    // bitmap.
    EXPECT_TRUE(ViewCreation::imageWithView(nullptr).isNull());
    ui::View empty(QRectF(0, 0, 0, 10));
    EXPECT_TRUE(ViewCreation::imageWithView(&empty).isNull());
    ui::View view(QRectF(0, 0, 30, 20));
    view.setBackgroundColor(Qt::red);
    const ui::Image snapshot = ViewCreation::imageWithView(&view);
    EXPECT_EQ(snapshot.size(), QSizeF(30, 20));
    EXPECT_EQ(snapshot.bitmap().pixelColor(5, 5), QColor(Qt::red));
}

} // namespace
