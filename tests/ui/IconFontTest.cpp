/*
 * Checks pictures that Image::named draws from the icon font. A name ending in H gives the
 * highlighted or pressed form, which must differ in colour from the plain form. Unknown names must
 * give null images.
 */
#include "support/TestWorld.h"

#include "platform/ui/IconFont.h"
#include "platform/ui/Image.h"

namespace {

class IconFontTest : public TestWorld
{
};

// The colour of the most saturated pixel: the glyph's ink, not its antialiased rim.
QColor inkOf(const ui::Image &image)
{
    const QImage bitmap = image.bitmap().convertToFormat(QImage::Format_ARGB32);
    QColor best;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const QColor c = QColor::fromRgba(bitmap.pixel(x, y));
            // Only fully opaque pixels count, so antialiased edges are skipped. If no pixel is
            // opaque, the result stays an invalid QColor.
            if (c.alpha() == 255 && (!best.isValid() || c.hsvSaturation() > best.hsvSaturation()))
                best = c;
        }
    return best;
}

TEST_F(IconFontTest, TabIconsAreDrawnFromTheFontAndTheirHighlightIsTheAccent)
{
    // Every picture below is drawn from this font, so without it none of the checks can hold.
    ASSERT_FALSE(IconFont::family().isEmpty());
    const ui::Image normal = ui::Image::named(QStringLiteral("common_tabBarMe"));
    const ui::Image highlighted = ui::Image::named(QStringLiteral("common_tabBarMeH"));
    ASSERT_FALSE(normal.isNull());
    ASSERT_FALSE(highlighted.isNull());
    // Sizes are in points; the scale of 2 means the bitmap holds 44 by 44 pixels.
    EXPECT_EQ(normal.size(), QSizeF(22, 22));
    EXPECT_EQ(normal.scale(), 2.0);
    // The highlighted form must be inked in exactly this colour, and the plain form in some other.
    EXPECT_EQ(inkOf(highlighted).rgb(), QColor(0xF4, 0x74, 0x27).rgb());
    EXPECT_NE(inkOf(normal).rgb(), inkOf(highlighted).rgb());
}

TEST_F(IconFontTest, CardsHaveADarkerPressedForm)
{
    const ui::Image card = ui::Image::named(QStringLiteral("common_btnSheetCardGreen"));
    const ui::Image pressed = ui::Image::named(QStringLiteral("common_btnSheetCardGreenH"));
    ASSERT_FALSE(card.isNull());
    const QColor middle = card.bitmap().pixelColor(card.bitmap().rect().center());
    const QColor pressedMiddle = pressed.bitmap().pixelColor(pressed.bitmap().rect().center());
    // Lower HSV value means darker, so the pressed card's centre pixel must be darker than the
    // plain one's.
    EXPECT_LT(pressedMiddle.value(), middle.value());
}

TEST_F(IconFontTest, UnknownNamesGiveNullImagesAndNoCrash)
{
    // A bare "H" and an unknown name carrying the suffix must both fail without stripping the
    // suffix into a crash.
    for (const QString &name : {QStringLiteral("no_such_icon"), QStringLiteral("H"), QStringLiteral("no_such_iconH")})
        EXPECT_TRUE(ui::Image::named(name).isNull()) << qPrintable(name);
}

} // namespace
