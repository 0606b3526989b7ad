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
    EXPECT_TRUE(SharePicture::screenShotCreateWithView(nullptr).isNull());
    const ui::Image picture = SharePicture::screenShotCreateWithView(card);
    EXPECT_EQ(picture.size(), QSizeF(100, 60));
    EXPECT_EQ(picture.scale(), ui::Window::screenScale());
    EXPECT_EQ(pixelAt(picture, 90, 10), QColor(Qt::red));
    EXPECT_EQ(pixelAt(picture, 10, 40), QColor(Qt::gray));
    EXPECT_EQ(pixelAt(picture, 50, 10), QColor(Qt::white));
}

TEST_F(SharePictureTest, ChosenSubviewsAreHiddenWhileThePictureIsTakenOnly)
{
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
    EXPECT_EQ(pixelAt(picture, 2, 32), QColor(Qt::green));
    EXPECT_EQ(pixelAt(picture, 38, 58), QColor(Qt::green));
    EXPECT_EQ(pixelAt(picture, 42, 40), QColor(Qt::white)) << "only over the map";
    EXPECT_EQ(card->subviews().size(), subviews) << "the overlay is gone again";
    EXPECT_EQ(pixelAt(SharePicture::screenShotCreateWithView(card), 10, 40), QColor(Qt::gray));
}

TEST(SharePicture, ThumbnailFitsTwoHundredPointsAndIsNeverEnlarged)
{
    struct Case {
        QSize picture;
        double scale;
        QSizeF points;
    };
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
        EXPECT_NEAR(thumbnail.size().width(), c.points.width(), 1.0 / c.scale);
        EXPECT_NEAR(thumbnail.size().height(), c.points.height(), 1.0 / c.scale);
        EXPECT_EQ(thumbnail.scale(), c.scale);
        EXPECT_EQ(thumbnail.bitmap().width(), int(std::ceil(c.points.width() * c.scale - 1e-9)));
        EXPECT_EQ(thumbnail.bitmap().pixelColor(thumbnail.bitmap().width() / 2, thumbnail.bitmap().height() / 2),
                  QColor(Qt::blue));
    }
    EXPECT_TRUE(SharePicture::thumbImageCreateWithViewImage(ui::Image(), 2.0).isNull());
}

TEST(SharePicture, SharedBytesAreJpegAtTheHighestQuality)
{
    QImage pixels(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            pixels.setPixelColor(x, y, QColor((x * 37) % 256, (y * 91) % 256, (x * y) % 256));
    const ui::Image picture(pixels);
    const QByteArray data = SharePicture::shareImageData(picture);
    ASSERT_GT(data.size(), 2);
    EXPECT_EQ(quint8(data.at(0)), 0xFF);
    EXPECT_EQ(quint8(data.at(1)), 0xD8);
    QBuffer buffer;
    buffer.setData(data);
    EXPECT_EQ(QImageReader(&buffer, "jpeg").read().size(), QSize(64, 64));
    EXPECT_GT(data.size(), ImageData::jpgDataWithCompressionQuality(picture, 0.9).size());
    EXPECT_EQ(SharePicture::imageDataSizeMeasure(picture), quint64(data.size()));
    EXPECT_EQ(SharePicture::imageDataSizeMeasure(ui::Image()), 0u);
    EXPECT_TRUE(SharePicture::shareImageData(ui::Image()).isEmpty());
}

} // namespace
