/*
 * Pins the percent-encoding and decoding of URL text. Encoding keeps the characters a host name
 * may hold and escapes everything else as UTF-8 bytes. Decoding returns nothing for a bad escape
 * or a byte sequence that is not UTF-8.
 */
#include "store/helpers/Url.h"

#include <gtest/gtest.h>

TEST(UrlTest, EncodesEverythingAHostNameMayNotHold)
{
    const struct {
        QString text;
        QString encoded;
    } cases[] = {
        {QStringLiteral("a:b;c=d"), QStringLiteral("a:b;c=d")},
        {QStringLiteral("a/b?c"), QStringLiteral("a%2Fb%3Fc")},
        {QStringLiteral("AZaz09-._~!$&'()*+,;=:[]"), QStringLiteral("AZaz09-._~!$&'()*+,;=:[]")},
        {QStringLiteral(" \"#%<>@\\^`{|}"), QStringLiteral("%20%22%23%25%3C%3E%40%5C%5E%60%7B%7C%7D")},
        {QStringLiteral("\n\t"), QStringLiteral("%0A%09")},
        {QStringLiteral("步"), QStringLiteral("%E6%AD%A5")},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Url::urlEncodedString(c.text), c.encoded) << qPrintable(c.text);
}

TEST(UrlTest, DecodesEscapesAsUtf8)
{
    const struct {
        QString encoded;
        QString text;
    } cases[] = {
        {QStringLiteral("a%2Fb%3fc"), QStringLiteral("a/b?c")},
        {QStringLiteral("a+b"), QStringLiteral("a+b")},
        {QStringLiteral("%E6%AD%A5%20"), QStringLiteral("步 ")},
        {QStringLiteral("步"), QStringLiteral("步")},
        {QStringLiteral(""), QStringLiteral("")},
    };
    for (const auto &c : cases) {
        const std::optional<QString> decoded = Url::urlDecodedString(c.encoded);
        ASSERT_TRUE(decoded.has_value()) << qPrintable(c.encoded);
        EXPECT_EQ(*decoded, c.text) << qPrintable(c.encoded);
    }
}

TEST(UrlTest, MalformedEscapesAndNonUtf8GiveNothing)
{
    // The cases are a cut-off escape, a lone '%', non-hex digits, an incomplete three-byte
    // sequence, a byte that never occurs in UTF-8, and an overlong two-byte form.
    for (const char *encoded : {"a%2", "%", "%zz", "%4g", "%E6%AD", "%FF", "%C0%AF"})
        EXPECT_FALSE(Url::urlDecodedString(QString::fromLatin1(encoded)).has_value()) << encoded;
}

TEST(UrlTest, DecodingUndoesEncoding)
{
    const QString text = QStringLiteral("name=张三&note=50% off/today?");
    // The round trip restores '%', '&', '=' and the ideographs unchanged.
    EXPECT_EQ(Url::urlDecodedString(Url::urlEncodedString(text)), text);
}
