/*
 * Tests the Image and Label types: looking up named resources, nine-part resizing, orientation,
 * PNG and JPEG encoding, label sizing, and per-range text colours. The pictures are drawn with
 * QPainter into plain QImages or rendered through a label in the test window, and single pixels
 * are then compared. One test runs in a forked child process, because it needs a process in which
 * no Qt picture format plugin has been loaded yet.
 */
#include "ui/UiTestSupport.h"

#include "support/LogCapture.h"

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <QFile>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

using namespace ui;

namespace {

class ImageAndTextTest : public UiTestWorld
{
};

// Whether one of Qt's picture format plugins (gif, ico, jpeg, svg) is loaded in this process.
bool pictureFormatPluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    // Looks for the plugin's library among the file mappings of this process; where the maps file
    // cannot be opened, the answer is false.
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("imageformats/libq");
}

TEST_F(ImageAndTextTest, NamedImagesComeFromTheResourcesAndAMissingNameGivesANullImage)
{
    const Image back = Image::named(QStringLiteral("common_naviBackBtn"));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSizeF(24, 24));
    EXPECT_EQ(back.scale(), 2.0) << "vector images are drawn at twice the point size";
    LogCapture log;
    const Image missing = Image::named(QStringLiteral("no_such_picture"));
    EXPECT_TRUE(missing.isNull());
    // A lookup that fails must also write a log line naming the missing picture.
    EXPECT_TRUE(log.contains(QStringLiteral("no_such_picture")));
}

// Vector pictures and icon-font pictures have no bitmap file. Asking the image reader for the
// missing bitmap made it try the name with every format's suffix, which loads every format
// plugin: a few milliseconds of a launch's first frame.
TEST_F(ImageAndTextTest, PicturesWithoutABitmapFileLoadNoPictureFormatPlugin)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, with no plugin loaded yet
    // The block runs in a child process and reports through its exit code: 2 if a plugin was
    // already present, 1 if a lookup failed or loaded a plugin, and 0 otherwise. std::_Exit ends
    // the child without running destructors, and the empty pattern accepts any stderr output.
    EXPECT_EXIT(
        {
            if (pictureFormatPluginLoaded()) {
                std::fputs("a picture format plugin was loaded before the pictures\n", stderr);
                std::_Exit(2);
            }
            const bool found = !Image::named(QStringLiteral("common_naviBackBtn")).isNull() &&
                               !Image::named(QStringLiteral("common_tabBarMainPage")).isNull();
            if (pictureFormatPluginLoaded())
                std::fputs("looking for the pictures loaded a picture format plugin\n", stderr);
            std::_Exit(found && !pictureFormatPluginLoaded() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(ImageAndTextTest, ResizableImageKeepsItsCapsAndStretchesItsMiddle)
{
    // 10 x 10: a red 3-point frame around a blue middle.
    QImage pixels(10, 10, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::red);
    QPainter(&pixels).fillRect(3, 3, 4, 4, Qt::blue);
    // The insets keep 3 points at each edge. Drawn into 100 by 40, the red caps cover columns 0-2
    // and 97-99 and rows 37-39, while the blue middle stretches over columns 3-96.
    const Image image = Image(pixels).resizableImage({3, 3, 3, 3}, ImageResizingMode::Stretch);
    QImage canvas(100, 40, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    image.draw(painter, QRectF(0, 0, 100, 40));
    painter.end();
    EXPECT_EQ(canvas.pixelColor(1, 20), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(3, 20), QColor(Qt::blue)) << "the left cap stays 3 points wide";
    EXPECT_EQ(canvas.pixelColor(96, 20), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(98, 20), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(50, 38), QColor(Qt::red));
}

TEST_F(ImageAndTextTest, OrientationTurnsTheStoredPixelsForDisplay)
{
    QImage pixels(200, 100, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::white);
    QPainter(&pixels).fillRect(0, 0, 20, 20, Qt::red); // top-left corner as stored
    const Image right(pixels, 1.0, ImageOrientation::Right);
    // A Right orientation swaps the displayed sides, so 200 by 100 stored pixels show as 100 by
    // 200.
    EXPECT_EQ(right.size(), QSizeF(100, 200));
    const QImage upright = right.uprightBitmap();
    ASSERT_EQ(upright.size(), QSize(100, 200));
    // The stored 20 by 20 red corner ends up in columns 80-99 and rows 0-19 of the upright bitmap.
    EXPECT_EQ(upright.pixelColor(95, 5), QColor(Qt::red)) << "turned a quarter clockwise: top-left goes top-right";
}

TEST_F(ImageAndTextTest, EncodedDataDecodesToTheSamePicture)
{
    QImage pixels(8, 4, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(QColor(10, 200, 30));
    const Image image(pixels);
    // A PNG round trip must bring back the exact colour. JPEG quality 0.0 must give fewer bytes
    // than 1.0, and a null image encodes to no bytes.
    const Image fromPng = Image::withData(image.pngData());
    ASSERT_FALSE(fromPng.isNull());
    EXPECT_EQ(fromPng.bitmap().pixelColor(3, 2), QColor(10, 200, 30));
    EXPECT_LT(image.jpegData(0.0).size(), image.jpegData(1.0).size());
    EXPECT_TRUE(Image().pngData().isEmpty());
}

TEST_F(ImageAndTextTest, LabelFitsOneLineOrWrapsWithinAWidth)
{
    Label label;
    label.setFont(Font::systemFont(12));
    label.setText(QStringLiteral("Synchronisation complete"));
    // An empty size asks for the natural size of a single line.
    const QSizeF line = label.sizeThatFits(QSizeF());
    EXPECT_GT(line.width(), 100);
    EXPECT_EQ(line.width(), std::ceil(line.width())) << "sizes are whole points";
    // Zero lines allows any number of them, so the text wraps to fit the width of 80 and takes at
    // least two lines' height.
    label.setNumberOfLines(0);
    const QSizeF wrapped = label.sizeThatFits(QSizeF(80, 0));
    EXPECT_LE(wrapped.width(), 80);
    EXPECT_GE(wrapped.height(), 2 * line.height());
    label.setText(QStringLiteral("one\ntwo"));
    EXPECT_GE(label.sizeThatFits(QSizeF(300, 0)).height(), 2 * line.height()) << "a line end breaks the line";
    label.setText(QString());
    EXPECT_EQ(label.sizeThatFits(QSizeF(300, 0)), QSizeF(0, 0));
}

TEST_F(ImageAndTextTest, StyledTextDrawsEachRangeInItsOwnColour)
{
    auto *label = new Label(QRectF(0, 0, 200, 40));
    label->setBackgroundColor(Qt::white);
    AttributedString text(QStringLiteral("MMMM WWWW"), Font::boldSystemFont(24), Qt::black);
    // Recolours 4 characters from index 5, which is the word WWWW; MMMM and the space stay black.
    text.setColor(Qt::red, 5, 4);
    label->setAttributedText(text);
    window->addSubview(label);
    const QImage image = label->renderedImage();
    auto countRed = [&](int fromX, int toX) {
        int red = 0;
        for (int x = fromX; x < toX; ++x)
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(x, y);
                // Counts only strongly red pixels; the white background and the black glyphs do
                // not pass this check.
                red += c.red() > 200 && c.green() < 80 ? 1 : 0;
            }
        return red;
    };
    // The width of "MMMM " in the same font marks where the red word starts. The 2 columns stopped
    // short of it leave slack at that boundary.
    const int firstWordEnd = int(TextBox{AttributedString(QStringLiteral("MMMM "), Font::boldSystemFont(24), Qt::black),
                                         Font::boldSystemFont(24)}
                                     .measure(0)
                                     .width());
    EXPECT_EQ(countRed(0, firstWordEnd - 2), 0);
    EXPECT_GT(countRed(firstWordEnd, image.width()), 20);
    EXPECT_EQ(label->text(), QStringLiteral("MMMM WWWW"));
}

} // namespace
