/*
 * Tests the remaining BOAssistor helpers inside a TestWorld fixture: distance and hex texts,
 * random ranges, the device digest, language and build facts, fonts, text measuring, blank
 * padding, image paths, orientation correction and console dumps. Several tests change
 * process-wide state such as the data directory or the stored language list; the device test puts
 * the data directory back itself before its temporary folder goes away. Dumps are read back
 * through LogCapture, and the font test is skipped where the application fonts cannot be
 * registered.
 */
#include "store/helpers/BOAssistor.h"
#include "store/helpers/MD5Encode.h"
#include "platform/AppFonts.h"
#include "platform/DeviceIdentifier.h"
#include "platform/Environment.h"
#include "platform/UserDefaults.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <limits>

class BOAssistorTest : public TestWorld
{
};

// Metres become kilometre texts whose decimals shrink as the value grows: 9.99 m keeps three
// decimals (0.00999 km shows as 0.010), 50 and 99.4 m keep two (0.10), 500 and 999.9 m keep one
// (1.0), and from 1000 m whole kilometres are cut, not rounded (1999.99 gives 1). Less than one
// metre, negatives and NaN all show 0.0, and 1e30 is clamped to the largest qint64.
TEST_F(BOAssistorTest, DistanceTextsHaveFewerDecimalsAsTheyGrow)
{
    const struct {
        double metres;
        const char *text;
    } cases[] = {
        {0.5, "0.0"},  {0, "0.0"},     {-20, "0.0"},    {1, "0.001"},   {5, "0.005"},
        {9.99, "0.010"}, {50, "0.05"}, {99.4, "0.10"},  {500, "0.5"},   {999.9, "1.0"},
        {1000, "1"},   {5500, "5"},    {1999.99, "1"},  {42195, "42"},
        {std::numeric_limits<double>::quiet_NaN(), "0.0"},
        {1e30, "9223372036854775807"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BOAssistor::distanceStringWithDistance(c.metres), QLatin1String(c.text)) << c.metres;
}

TEST_F(BOAssistorTest, HexStringsOfBytes)
{
    // The zero byte sits inside the data, so the length, not a terminator, decides how many bytes
    // are written.
    const unsigned char bytes[] = {0x01, 0xab, 0x00, 0xff};
    // The "0x" prefix comes once, then each byte as two lowercase hex digits and a space, so two
    // bytes give "0x01 ab ".
    EXPECT_EQ(BOAssistor::charArrayToHexString(bytes, 2), QStringLiteral("0x01 ab "));
    EXPECT_EQ(BOAssistor::charArrayToHexString(bytes, 4), QStringLiteral("0x01 ab 00 ff "));
    // A zero length, a negative length and a null pointer all fall back to "0x0" without reading
    // any byte.
    EXPECT_EQ(BOAssistor::charArrayToHexString(bytes, 0), QStringLiteral("0x0"));
    EXPECT_EQ(BOAssistor::charArrayToHexString(bytes, -3), QStringLiteral("0x0"));
    EXPECT_EQ(BOAssistor::charArrayToHexString(nullptr, 4), QStringLiteral("0x0"));
}

TEST_F(BOAssistorTest, RandomNumbersStayWithinBothBoundsInEitherOrder)
{
    bool sawLower = false;
    bool sawUpper = false;
    // Bounds are inclusive and may come in either order, here 999 before 0. With 20000 draws from
    // 1000 values the chance of never seeing a given end is about (999/1000)^20000, near e^-20, so
    // a miss points at an exclusive bound rather than bad luck.
    for (int i = 0; i < 20000; ++i) {
        const qint64 value = BOAssistor::randomNumberBetweenNumber(999, 0);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 999);
        sawLower |= value == 0;
        sawUpper |= value == 999;
    }
    EXPECT_TRUE(sawLower);
    EXPECT_TRUE(sawUpper);

    EXPECT_EQ(BOAssistor::randomNumberBetweenNumber(7, 7), 7);
    for (int i = 0; i < 1000; ++i) {
        // A negative lower bound: the span -3..2 holds six values.
        const qint64 value = BOAssistor::randomNumberBetweenNumber(-3, 2);
        ASSERT_GE(value, -3);
        ASSERT_LE(value, 2);
    }
    // The widest span neither overflows nor divides by zero.
    const qint64 any = BOAssistor::randomNumberBetweenNumber(std::numeric_limits<qint64>::max(),
                                                             std::numeric_limits<qint64>::min());
    (void)any;
    // Only the top two values are possible, so the draw must be max-1 or max; a sum that wrapped
    // past the qint64 maximum into negatives would fail here.
    const qint64 high = BOAssistor::randomNumberBetweenNumber(std::numeric_limits<qint64>::max() - 1,
                                                              std::numeric_limits<qint64>::max());
    EXPECT_GE(high, std::numeric_limits<qint64>::max() - 1);
}

TEST_F(BOAssistorTest, DeviceUdidIsTheDigestOfTheKeptIdentifier)
{
    // The UDID is the MD5 hex digest of the identifier kept by DeviceIdentifier: 32 lowercase hex
    // characters, and a second call returns the same text.
    const QString udid = BOAssistor::deviceUDID();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(udid).hasMatch()) << qPrintable(udid);
    EXPECT_EQ(udid, MD5Encode::MD5String(DeviceIdentifier::identifier()));
    EXPECT_EQ(BOAssistor::deviceUDID(), udid);

    // Another device (another data folder) has another identifier.
    QTemporaryDir otherDevice;
    // The identifier follows the data directory, so an empty temporary folder yields a different
    // digest.
    Environment::setDataDirectory(otherDevice.path());
    EXPECT_NE(BOAssistor::deviceUDID(), udid);
    // Restored while otherDevice still exists; afterwards the first identifier is found again, so
    // it was kept, not regenerated.
    Environment::setDataDirectory(dataDirectory());
    EXPECT_EQ(BOAssistor::deviceUDID(), udid);
}

TEST_F(BOAssistorTest, LanguageIsTheFirstPreferredLanguage)
{
    // With no stored list the system locale name is used.
    EXPECT_EQ(BOAssistor::languageEnvironment(), QLocale::system().name());
    // Once a preferred-language list is stored under AppleLanguages, its first entry is returned
    // as written, hyphens and all, not reshaped into the locale name form.
    UserDefaults::standard().setObject(QVariantList{QStringLiteral("zh-Hans-CN"), QStringLiteral("en")},
                                       QStringLiteral("AppleLanguages"));
    EXPECT_EQ(BOAssistor::languageEnvironment(), QStringLiteral("zh-Hans-CN"));
}

TEST_F(BOAssistorTest, ApplicationFactsComeFromTheBuild)
{
    // A version of two or three dotted numbers, a positive build number, a bundle id with at least
    // two dots, non-empty URL schemes and a non-negative system version.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+(\\.\\d+)?$")).match(BOAssistor::appShortVersionString()).hasMatch());
    EXPECT_GT(BOAssistor::appVersionNumber(), 0);
    EXPECT_TRUE(BOAssistor::appBundleID().count(QLatin1Char('.')) >= 2) << qPrintable(BOAssistor::appBundleID());
    EXPECT_FALSE(BOAssistor::appUrlSchemes().isEmpty());
    for (const QString &scheme : BOAssistor::appUrlSchemes())
        EXPECT_FALSE(scheme.isEmpty());
    EXPECT_GE(BOAssistor::systemVersion(), 0.0);
}

TEST_F(BOAssistorTest, ApplicationFontsAtTheirSize)
{
    if (!AppFonts::registerApplicationFonts())
        GTEST_SKIP() << "the substitute fonts are not installed";
    const std::optional<QFont> text = BOAssistor::defaultTextStringFontWithSize(15);
    const std::optional<QFont> number = BOAssistor::defaultNumberStringFontWithSize(30);
    ASSERT_TRUE(text.has_value());
    ASSERT_TRUE(number.has_value());
    EXPECT_EQ(text->family(), QLatin1String(AppFonts::textFamily));
    EXPECT_EQ(number->family(), QLatin1String(AppFonts::numberFamily));
    // Sizes are set in pixels, so pixelSize, not pointSize, carries the requested 15 and 30.
    EXPECT_EQ(text->pixelSize(), 15);
    EXPECT_EQ(number->pixelSize(), 30);
    // The two names resolve to different installed faces.
    EXPECT_NE(QFontInfo(*text).family(), QFontInfo(*number).family());
}

TEST_F(BOAssistorTest, MeasuringWrapsWithinTheWidth)
{
    const QFont font(QStringLiteral("DejaVu Sans"), 12);
    const QString text = QStringLiteral("the quick brown fox jumps over the lazy dog");
    // Without a width the text is laid out on one line, and its width equals the font's horizontal
    // advance exactly.
    const QSizeF oneLine = BOAssistor::string(text, font);
    EXPECT_DOUBLE_EQ(oneLine.width(), QFontMetricsF(font).horizontalAdvance(text));
    EXPECT_GT(oneLine.height(), 0);

    const QSizeF wide = BOAssistor::string(text, font, 10000, Size::LineBreakMode::ByWordWrapping);
    // A third of the one-line width forces at least three lines; the 0.01 slack below absorbs
    // floating rounding of the line heights.
    const QSizeF narrow = BOAssistor::string(text, font, oneLine.width() / 3, Size::LineBreakMode::ByWordWrapping);
    EXPECT_NEAR(wide.height(), oneLine.height(), 1.0);
    EXPECT_GE(narrow.height(), 3 * wide.height() - 0.01);
    EXPECT_LE(narrow.width(), oneLine.width() / 3);
    // The line-break mode takes no part.
    EXPECT_EQ(BOAssistor::string(text, font, oneLine.width() / 3, Size::LineBreakMode::ByTruncatingTail), narrow);

    // A word longer than the width is broken inside.
    const QString longWord(60, QLatin1Char('m'));
    // Sixty "m" characters have no break point, yet the width stays within 50, so the layout
    // splits inside the word.
    EXPECT_LE(BOAssistor::string(longWord, font, 50, Size::LineBreakMode::ByWordWrapping).width(), 50);

    // A line break starts a new line.
    const QSizeF twoLines = BOAssistor::string(QStringLiteral("a\nb"), font, 10000, Size::LineBreakMode::ByWordWrapping);
    EXPECT_NEAR(twoLines.height(), 2 * wide.height(), 1.0);

    // An empty text measures 0 x 0 whatever the width, mode or font, even a default QFont.
    EXPECT_EQ(BOAssistor::string(QString(), font, 5, Size::LineBreakMode::ByWordWrapping), QSizeF(0, 0));
    EXPECT_EQ(BOAssistor::string(QString(), QFont(), 500, Size::LineBreakMode::ByClipping), QSizeF(0, 0));
}

TEST_F(BOAssistorTest, BlanksAtLeastAsWideAsAsked)
{
    const QFont font(QStringLiteral("DejaVu Sans"), 12);
    const QFontMetricsF metrics(font);
    // Returns the fewest spaces whose advance reaches the width: if a space were 4 px wide, 50 px
    // would need 13 spaces (52 px), since 12 give only 48. The two checks below bound the count
    // from both sides.
    const QString blanks = BOAssistor::replaceSpaceByBlankStringWidth(50, font);
    ASSERT_FALSE(blanks.isEmpty());
    EXPECT_EQ(blanks.trimmed(), QString());
    EXPECT_GE(metrics.horizontalAdvance(blanks), 50);
    EXPECT_LT(metrics.horizontalAdvance(blanks.left(blanks.size() - 1)), 50);

    // Any positive width, however small, gives one space; zero, a negative width and a missing
    // font give an empty text.
    EXPECT_EQ(BOAssistor::replaceSpaceByBlankStringWidth(0.5, font), QStringLiteral(" "));
    EXPECT_TRUE(BOAssistor::replaceSpaceByBlankStringWidth(0, font).isEmpty());
    EXPECT_TRUE(BOAssistor::replaceSpaceByBlankStringWidth(-5, font).isEmpty());
    EXPECT_TRUE(BOAssistor::replaceSpaceByBlankStringWidth(50, std::nullopt).isEmpty());
}

TEST_F(BOAssistorTest, ImageFilePaths)
{
    const struct {
        const char *path;
        bool image;
    } cases[] = {
        {"a.png", true}, {"dir/b.JPG", true}, {"c.jpe", true}, {"d.jpeg", true}, {"e.GIF", true},
        {"f.bmp", false}, {"g.txt", false}, {"noextension", false}, {"", false}, {"h.png.zip", false},
    };
    // Only the last suffix counts and case is ignored: png, jpg, jpe, jpeg and gif pass, bmp and
    // h.png.zip do not, and an empty path or one with no dot is no image.
    for (const auto &c : cases) {
        EXPECT_EQ(BOAssistor::isImageFilePath(QString::fromLatin1(c.path)), c.image) << c.path;
    }
}

namespace {

// A 3 x 2 picture whose pixels are all different.
QImage numberedImage()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    // Red is 10 x and green is 100 + 10 y, so each of the six pixels differs; (2, 1), for example,
    // is rgb(20, 110, 7). A pixel landing in the wrong place therefore shows in the comparison.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgba(10 * x, 100 + 10 * y, 7, 255));
    return image;
}

} // namespace

TEST_F(BOAssistorTest, OrientationFixTurnsPixelsUpright)
{
    const QImage raw = numberedImage();
    const int W = raw.width();
    const int H = raw.height();
    // For each stored orientation: where the upright pixel (u, v) is found in the stored
    // picture (the mapping of the photo orientation tags).
    const struct {
        ImageOrientation orientation;
        // True for the four orientations that swap width and height.
        bool turned;
        std::function<QPoint(int u, int v)> source;
    } cases[] = {
        {ImageOrientation::Up, false, [](int u, int v) { return QPoint(u, v); }},
        {ImageOrientation::Down, false, [&](int u, int v) { return QPoint(W - 1 - u, H - 1 - v); }},
        {ImageOrientation::Left, true, [&](int u, int v) { return QPoint(W - 1 - v, u); }},
        {ImageOrientation::Right, true, [&](int u, int v) { return QPoint(v, H - 1 - u); }},
        {ImageOrientation::UpMirrored, false, [&](int u, int v) { return QPoint(W - 1 - u, v); }},
        {ImageOrientation::DownMirrored, false, [&](int u, int v) { return QPoint(u, H - 1 - v); }},
        {ImageOrientation::LeftMirrored, true, [](int u, int v) { return QPoint(v, u); }},
        {ImageOrientation::RightMirrored, true, [&](int u, int v) { return QPoint(W - 1 - v, H - 1 - u); }},
    };
    // Each stored orientation is turned upright; turned cases swap the sides, so the 3 x 2 picture
    // becomes 2 x 3, and the pixel format is kept. For Right, the upright pixel (0, 0) is read
    // from the stored (v, H - 1 - u) = (0, 1); for Left it comes from (W - 1 - v, u) = (2, 0).
    for (const auto &c : cases) {
        const QImage upright = BOAssistor::fixOrientation(raw, c.orientation);
        const QSize expectedSize = c.turned ? QSize(H, W) : QSize(W, H);
        ASSERT_EQ(upright.size(), expectedSize) << int(c.orientation);
        EXPECT_EQ(upright.format(), raw.format()) << int(c.orientation);
        for (int v = 0; v < upright.height(); ++v)
            for (int u = 0; u < upright.width(); ++u)
                EXPECT_EQ(upright.pixel(u, v), raw.pixel(c.source(u, v))) << int(c.orientation) << " at " << u << "," << v;
    }
}

TEST_F(BOAssistorTest, ConsoleDumps)
{
    LogCapture log;
    BOAssistor::rangeShow(3, 7, QStringLiteral("range"));
    BOAssistor::rectangleShow(QRectF(1, 2.5, 320, 568.125), QStringLiteral("frame"));
    BOAssistor::pointShow(QPointF(-1.005, 2), QStringLiteral("centre"));
    BOAssistor::sizeShow(QSizeF(10, 0.5), QStringLiteral("size"));
    BOAssistor::indexPathShow(1, 12, QStringLiteral("indexPath"));
    // Each dump is one log line, the label and a colon followed by the values: ranges in round
    // brackets, index paths in angle brackets, and rectangle, point and size coordinates with two
    // decimals, the rectangle's origin and size split by a colon. -1.005 shows as -1.00 because
    // that double lies just closer to zero than -1.005.
    EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("range:(3, 7)"), QStringLiteral("frame:(1.00, 2.50: 320.00, 568.13)"),
                                        QStringLiteral("centre:(-1.00, 2.00)"), QStringLiteral("size:(10.00, 0.50)"),
                                        QStringLiteral("indexPath:<1, 12>")}));

    log.clear();
    BOAssistor::supportedFontsInfoPrint();
    // The font listing prints only a count line, not one line per family.
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().startsWith(QStringLiteral("supportedFontFamilyNamesCount:")));
}
