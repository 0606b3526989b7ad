/*
 * Tests SharePicture's screenshots of a view, its thumbnails, and its JPEG bytes for sharing. The
 * fixture puts a white 100 x 60 card in the window with a red close button and a grey map on it,
 * and pixels are read by point position scaled to the image. Options hide chosen subviews, or
 * cover one with an image, only while the picture is taken. Clear parts take the colour shown
 * behind the view on screen, a thumbnail fits within 200 points, and the shared bytes are JPEG at
 * the highest quality.
 */
#include "ui/UiTestSupport.h"

#include "platform/ui/Window.h"
#include "shell/categories/ImageData.h"
#include "shell/categories/SharePicture.h"

#include <QBuffer>
#include <QImageReader>

#include <cmath>

namespace {

ui::Image solid(const QColor &color, const QSize &size)
{
    QImage pixels(size, QImage::Format_ARGB32);
    pixels.fill(color);
    return ui::Image(pixels);
}

ui::View *box(ui::View *parent, const QRectF &frame, const QColor &color)
{
    auto *view = new ui::View(frame);
    view->setBackgroundColor(color);
    parent->addSubview(view);
    return view;
}

class SharePictureTest : public UiTestWorld
{
protected:
    // A card 100 x 60 in white with a close button (red) and a map (grey) on it.
    void SetUp() override
    {
        UiTestWorld::SetUp();
        card = box(window.get(), QRectF(10, 10, 100, 60), Qt::white);
        closeButton = box(card, QRectF(80, 0, 20, 20), Qt::red);
        map = box(card, QRectF(0, 30, 40, 30), Qt::gray);
        settle();
    }

    // Points become pixels through the image's scale: at scale 2, point (90, 10) reads pixel (180,
    // 20), and int() truncates.
    QColor pixelAt(const ui::Image &image, double x, double y) const
    {
        return image.bitmap().pixelColor(int(x * image.scale()), int(y * image.scale()));
    }

    ui::View *card = nullptr;
    ui::View *closeButton = nullptr;
    ui::View *map = nullptr;
};

TEST_F(SharePictureTest, PictureOfTheViewAtTheScreenScale)
{
    // A null view gives a null image.
    EXPECT_TRUE(SharePicture::screenShotCreateWithView(nullptr).isNull());
    const ui::Image picture = SharePicture::screenShotCreateWithView(card);
    EXPECT_EQ(picture.size(), QSizeF(100, 60));
    EXPECT_EQ(picture.scale(), ui::Window::screenScale());
    // The sample points fall inside the close button (80–100, 0–20), inside the map (0–40, 30–60),
    // and on bare card.
    EXPECT_EQ(pixelAt(picture, 90, 10), QColor(Qt::red));
    EXPECT_EQ(pixelAt(picture, 10, 40), QColor(Qt::gray));
    EXPECT_EQ(pixelAt(picture, 50, 10), QColor(Qt::white));
}

TEST_F(SharePictureTest, ChosenSubviewsAreHiddenWhileThePictureIsTakenOnly)
{
    // A subview that was hidden before is listed too. Each listed view returns to its own earlier
    // state afterwards, not simply to shown.
    auto *hiddenBefore = box(card, QRectF(50, 0, 20, 20), Qt::blue);
    hiddenBefore->setHidden(true);
    SharePicture::ScreenShotOptions options;
    options.hiddenSubviews = {closeButton, hiddenBefore};
    const ui::Image picture = SharePicture::screenShotCreateWithView(card, options);
    EXPECT_EQ(pixelAt(picture, 90, 10), QColor(Qt::white)) << "no close button in the picture";
    EXPECT_FALSE(closeButton->hidden()) << "shown again";
    EXPECT_TRUE(hiddenBefore->hidden()) << "left as it was";
}

TEST_F(SharePictureTest, OverlayPictureCoversTheSubviewWhileThePictureIsTaken)
{
    const qsizetype subviews = card->subviews().size();
    SharePicture::ScreenShotOptions options;
    options.overlaidSubview = map;
    options.overlayImage = solid(Qt::green, QSize(40, 30));
    const ui::Image picture = SharePicture::screenShotCreateWithView(card, options);
    // The map covers 0–40 by 30–60 on the card: (2, 32) and (38, 58) lie just inside its corners,
    // and (42, 40) lies just to its right.
    EXPECT_EQ(pixelAt(picture, 2, 32), QColor(Qt::green));
    EXPECT_EQ(pixelAt(picture, 38, 58), QColor(Qt::green));
    EXPECT_EQ(pixelAt(picture, 42, 40), QColor(Qt::white)) << "only over the map";
    EXPECT_EQ(card->subviews().size(), subviews) << "the overlay is gone again";
    // A later picture taken without options shows the grey map again.
    EXPECT_EQ(pixelAt(SharePicture::screenShotCreateWithView(card), 10, 40), QColor(Qt::gray));
}

// JPEG keeps no transparency: where a view is clear, its picture shows what the screen shows
// behind it, so that the bytes sent look like the screen.
TEST_F(SharePictureTest, ClearPartsShowTheBackgroundBehindTheViewOnScreen)
{
    // screen is the backdrop colour. between is a view laid over it: invalid QColor() gives no
    // background, transparent gives a clear one, and 50% blue half covers it. expected is the
    // colour that should show through the clear card. For the half-covered case, 0xF8 at about
    // half weight under blue at 128/255 gives red and green ≈ 248 × 0.498 ≈ 123 (0x7B), and blue ≈
    // 123 + 255 × 0.502 ≈ 251 (0xFB).
    struct BackdropCase {
        const char *what;
        QColor screen;
        QColor between;
        QColor expected;
    };
    const QList<BackdropCase> cases{
        {"the screen's grey", QColor(0xF8, 0xF8, 0xF8), QColor(), QColor(0xF8, 0xF8, 0xF8)},
        {"a coloured card under a clear scroller", QColor(0x41, 0x36, 0x6F), Qt::transparent, QColor(0x41, 0x36, 0x6F)},
        {"a half-covered grey", QColor(0xF8, 0xF8, 0xF8), QColor(0, 0, 255, 128), QColor(0x7B, 0x7B, 0xFB)},
    };
    for (const BackdropCase &c : cases) {
        SCOPED_TRACE(c.what);
        ui::View *screen = box(window.get(), QRectF(0, 100, 200, 200), c.screen);
        ui::View *between = box(screen, QRectF(0, 0, 200, 200), c.between);
        ui::View *clearCard = box(between, QRectF(20, 20, 100, 60), QColor());
        box(clearCard, QRectF(10, 10, 20, 20), Qt::red);
        settle();
        const QImage flat =
            SharePicture::screenShotCreateWithView(clearCard).bitmap().convertToFormat(QImage::Format_ARGB32);
        // The capture and its JPEG round trip are both checked, so the bytes sent show the same
        // backdrop.
        const QImage sent = QImage::fromData(SharePicture::shareImageData(ui::Image(flat)));
        ASSERT_FALSE(sent.isNull());
        for (const QImage &picture : {flat, sent}) {
            for (const QPoint &corner : {QPoint(1, 1), QPoint(picture.width() - 2, picture.height() - 2)}) {
                const QColor shown = picture.pixelColor(corner);
                // A tolerance of 4 allows for JPEG rounding.
                EXPECT_NEAR(shown.red(), c.expected.red(), 4) << shown.name().toStdString();
                EXPECT_NEAR(shown.green(), c.expected.green(), 4) << shown.name().toStdString();
                EXPECT_NEAR(shown.blue(), c.expected.blue(), 4) << shown.name().toStdString();
            }
            // One fifth of the width and one third of the height is point (20, 20) at any scale,
            // inside the red box at 10–30.
            EXPECT_GE(picture.pixelColor(picture.width() / 5, picture.height() / 3).red(), 240) << "the red box";
        }
        // Deleting the backdrop removes the case's views before the next case.
        delete screen;
    }
    // A view on no screen has nothing behind it: white.
    ui::View alone(QRectF(0, 0, 40, 40));
    alone.setBackgroundColor(QColor());
    EXPECT_EQ(SharePicture::screenShotCreateWithView(&alone).bitmap().pixelColor(2, 2), QColor(Qt::white));
}

TEST(SharePicture, ThumbnailFitsTwoHundredPointsAndIsNeverEnlarged)
{
    struct Case {
        QSize picture;
        double scale;
        QSizeF points;
    };
    // Sizes are fitted so the longer side is at most 200 points, keeping the aspect ratio and
    // never enlarging. For example, 375 x 812 becomes 375 × 200 / 812 ≈ 92.36 x 200, with a bitmap
    // width of ceil(92.36 × 2) = 185. 150 x 100 already fits and stays as it is, and 600 x 200
    // becomes 200 x 66.7.
    const Case cases[] = {
        {QSize(375, 812), 2.0, QSizeF(375 * 200.0 / 812, 200)},
        {QSize(150, 100), 2.0, QSizeF(150, 100)},
        {QSize(400, 400), 1.0, QSizeF(200, 200)},
        {QSize(600, 200), 1.0, QSizeF(200, 200.0 / 3)},
        {QSize(200, 200), 3.0, QSizeF(200, 200)},
    };
    for (const Case &c : cases) {
        const ui::Image thumbnail = SharePicture::thumbImageCreateWithViewImage(solid(Qt::blue, c.picture), c.scale);
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height());
        // A tolerance of one pixel, expressed in points.
        EXPECT_NEAR(thumbnail.size().width(), c.points.width(), 1.0 / c.scale);
        EXPECT_NEAR(thumbnail.size().height(), c.points.height(), 1.0 / c.scale);
        EXPECT_EQ(thumbnail.scale(), c.scale);
        // The small subtraction keeps an exact product such as 200 × 3 from rounding up to 601
        // through floating-point error.
        EXPECT_EQ(thumbnail.bitmap().width(), int(std::ceil(c.points.width() * c.scale - 1e-9)));
        EXPECT_EQ(thumbnail.bitmap().pixelColor(thumbnail.bitmap().width() / 2, thumbnail.bitmap().height() / 2),
                  QColor(Qt::blue));
    }
    EXPECT_TRUE(SharePicture::thumbImageCreateWithViewImage(ui::Image(), 2.0).isNull());
}

TEST(SharePicture, SharedBytesAreJpegAtTheHighestQuality)
{
    // A busy pattern makes the size of the encoded bytes depend on the JPEG quality.
    QImage pixels(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            pixels.setPixelColor(x, y, QColor((x * 37) % 256, (y * 91) % 256, (x * y) % 256));
    const ui::Image picture(pixels);
    const QByteArray data = SharePicture::shareImageData(picture);
    ASSERT_GT(data.size(), 2);
    // 0xFF 0xD8 is the JPEG start-of-image marker.
    EXPECT_EQ(quint8(data.at(0)), 0xFF);
    EXPECT_EQ(quint8(data.at(1)), 0xD8);
    QBuffer buffer;
    buffer.setData(data);
    EXPECT_EQ(QImageReader(&buffer, "jpeg").read().size(), QSize(64, 64));
    // The bytes are larger than an encoding at quality 0.9, which shows the higher quality.
    EXPECT_GT(data.size(), ImageData::jpgDataWithCompressionQuality(picture, 0.9).size());
    // The measured size is exactly the length of the share bytes; a null image measures 0 and
    // gives no bytes.
    EXPECT_EQ(SharePicture::imageDataSizeMeasure(picture), quint64(data.size()));
    EXPECT_EQ(SharePicture::imageDataSizeMeasure(ui::Image()), 0u);
    EXPECT_TRUE(SharePicture::shareImageData(ui::Image()).isEmpty());
}

} // namespace
