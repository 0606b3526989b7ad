/*
 * Pins the text helpers' behaviour: trimming and blank checks, counting ideographs, pinyin, image
 * extensions, bundle paths and text size. Each test feeds edge inputs, such as null strings,
 * characters just outside a range, or surrogate pairs, and compares the results with fixed
 * expected values.
 */
#include "store/helpers/BOAssistor.h"
#include "store/helpers/BundleResource.h"
#include "store/helpers/Chinese.h"
#include "store/helpers/ResourcePath.h"
#include "store/helpers/Size.h"
#include "store/helpers/Trim.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

TEST(TextCategoriesTest, Trimming)
{
    EXPECT_EQ(Trim::trimmedString(QStringLiteral(" \t a b \n\r")), QStringLiteral("a b"));
    // Trimming also removes the ideographic space and the line separator, not only ASCII
    // whitespace.
    EXPECT_EQ(BOAssistor::stringTrim(QStringLiteral("\u3000昵称\u2028")), QStringLiteral("昵称"));
    EXPECT_TRUE(Trim::isBlankString(QStringLiteral(" \n\t")));
    // A null string counts as blank. An empty string counts as empty while a single space does
    // not.
    EXPECT_TRUE(Trim::isBlankString(QString()));
    EXPECT_FALSE(Trim::isBlankString(QStringLiteral(" x ")));
    EXPECT_TRUE(Trim::isEmptyString(QString()));
    EXPECT_TRUE(Trim::isEmptyString(QStringLiteral("")));
    EXPECT_FALSE(Trim::isEmptyString(QStringLiteral(" ")));
}

TEST(TextCategoriesTest, IdeographsCountTwiceInTheWeightedLength)
{
    const struct {
        QString text;
        quint64 ideographs;
        quint64 weighted;
    } cases[] = {
        {QString(), 0, 0},
        {QStringLiteral("abc"), 0, 3},
        {QStringLiteral("a张b三"), 2, 6},
        {QStringLiteral("\u4E00\u9FA5"), 2, 4},              // both ends of the range
        {QStringLiteral("\u9FA6\u3400\u3002"), 0, 3},        // just outside, extension A, punctuation
        {QStringLiteral("😀"), 0, 2},                         // two code units, no ideograph
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Chinese::comprisedChineseCharactersCount(c.text), c.ideographs) << qPrintable(c.text);
        EXPECT_EQ(BOAssistor::chineseCharactersLengthInString(c.text), c.weighted) << qPrintable(c.text);
    }
}

TEST(TextCategoriesTest, PinyinRunsTheSyllablesTogether)
{
    // pyString keeps the tone marks and pyPhoneticString drops them. Both join the syllables with
    // no space between.
    EXPECT_EQ(Chinese::pyString(QStringLiteral("中国")), QStringLiteral("zhōngguó"));
    EXPECT_EQ(Chinese::pyPhoneticString(QStringLiteral("中国")), QStringLiteral("zhongguo"));
    // Spaces and newlines are removed, while Latin letters pass through unchanged.
    EXPECT_EQ(Chinese::pyPhoneticString(QStringLiteral("步数 Band\n统计")), QStringLiteral("bushuBandtongji"));
    EXPECT_EQ(Chinese::pyString(QString()), QString());
}

TEST(TextCategoriesTest, NormalImageFilePaths)
{
    const struct {
        const char *path;
        bool image;
    } cases[] = {
        {"a.png", true}, {"b.JPEG", true}, {"c.jpe", true}, {"d.gif", true}, {"e.Bmp", true},
        {"f.tiff", false}, {"g", false}, {"", false}, {"dir.png/file", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ResourcePath::isNormalImageFilePath(QString::fromLatin1(c.path)), c.image) << c.path;
}

TEST(TextCategoriesTest, BundleResourcePaths)
{
    const QString plain = BundleResource::bundleResourcePathWithBundleName(QStringLiteral("Icons"), QStringLiteral("a.png"));
    EXPECT_EQ(plain, QStringLiteral(":/Icons.bundle/a.png"));
    // ".bundle" is added only when the name lacks it, so both forms give the same path.
    EXPECT_EQ(BundleResource::bundleResourcePathWithBundleName(QStringLiteral("Icons.bundle"), QStringLiteral("a.png")), plain);
    EXPECT_TRUE(BundleResource::bundleResourcePathWithBundleName(QString(), QStringLiteral("a.png")).isEmpty());
    EXPECT_TRUE(BundleResource::bundleResourcePathWithBundleName(QStringLiteral("Icons"), QString()).isEmpty());

    // A missing image, or empty names, gives a null image rather than an error.
    EXPECT_TRUE(BundleResource::imageWithBundleName(QStringLiteral("Icons"), QStringLiteral("missing.png")).isNull());
    EXPECT_TRUE(BundleResource::imageWithBundleName(QString(), QString()).isNull());
}

TEST(TextCategoriesTest, SizeWithAttributesUsesTheFontAttribute)
{
    const QFont large(QStringLiteral("DejaVu Sans"), 30);
    const QString text = QStringLiteral("12345");
    // The font given under the font attribute must be measured exactly as a direct font call would
    // measure it.
    EXPECT_EQ(Size::stringSizeWithAttributes(text, {{QLatin1String(Size::fontAttributeName), large}}),
              Size::stringSizeWithFont(text, large));
    // With no attributes, the size is measured in a default-constructed QFont.
    EXPECT_EQ(Size::stringSizeWithAttributes(text, {}), Size::stringSizeWithFont(text, QFont()));
}
