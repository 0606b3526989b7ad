/*
 * Checks two families of base64 helpers against one fixed table and against each other. Every
 * encoder, whether given bytes or text, must give standard padded base64 with no line breaks.
 * Every decoder must return an empty optional for anything but strictly padded input. The table
 * drives the round-trip test; the other tests cover the UTF-8 form of text, long output, malformed
 * input, and decoding to text only when the bytes are valid UTF-8.
 */
#include "store/helpers/BOBase64.h"
#include "store/helpers/CommonBase64.h"

#include <gtest/gtest.h>

namespace {

// RFC 4648, section 10, plus a non-ASCII text and bytes that are not text.
const struct {
    // Raw input; the last row passes its length explicitly, so the row does not depend on where a
    // C string would end.
    QByteArray bytes;
    // Expected output: four characters for each started group of three bytes, filled with '='. For
    // example, "fooba" is 5 bytes, so it needs two groups, giving 8 characters with one '='.
    QString base64;
} rfc4648[] = {
    {QByteArray(""), QStringLiteral("")},
    {QByteArray("f"), QStringLiteral("Zg==")},
    {QByteArray("fo"), QStringLiteral("Zm8=")},
    {QByteArray("foo"), QStringLiteral("Zm9v")},
    {QByteArray("foob"), QStringLiteral("Zm9vYg==")},
    {QByteArray("fooba"), QStringLiteral("Zm9vYmE=")},
    {QByteArray("foobar"), QStringLiteral("Zm9vYmFy")},
    {QStringLiteral("步数").toUtf8(), QStringLiteral("5q2l5pWw")},
    {QByteArray("\xfb\xff\xbf", 3), QStringLiteral("+/+/")},
};

} // namespace

TEST(Base64Test, BothFamiliesEncodeStandardPaddedBase64)
{
    // Each row goes through every overload in both directions, so one overload that drifts from
    // the others fails on the same row.
    for (const auto &c : rfc4648) {
        // toLatin1 loses nothing here because base64 output is ASCII only; the byte-array
        // overloads must give the same characters as bytes.
        const QByteArray asBytes = c.base64.toLatin1();
        EXPECT_EQ(CommonBase64::base64EncodedString(c.bytes), c.base64);
        EXPECT_EQ(CommonBase64::base64EncodedData(c.bytes), asBytes);
        EXPECT_EQ(BOBase64::BOBase64EncodedStringWithData(c.bytes), c.base64);
        EXPECT_EQ(BOBase64::BOBase64EncodedDataWithData(c.bytes), asBytes);
        EXPECT_EQ(BOBase64::BOBase64EncodedString(c.bytes), c.base64);
        EXPECT_EQ(BOBase64::BOBase64EncodedData(c.bytes), asBytes);

        EXPECT_EQ(CommonBase64::base64DecodedData(c.base64), c.bytes);
        EXPECT_EQ(CommonBase64::base64DecodedData(asBytes), c.bytes);
        EXPECT_EQ(BOBase64::BOBase64DecodedData(c.base64), c.bytes);
        EXPECT_EQ(BOBase64::BOBase64DecodedData(asBytes), c.bytes);
    }
}

// Text overloads encode the UTF-8 form: two three-byte characters make six bytes, which gives
// eight characters and no padding.
TEST(Base64Test, TextsAreEncodedAsUtf8)
{
    const QString text = QStringLiteral("步数");
    EXPECT_EQ(CommonBase64::base64EncodedString(text), QStringLiteral("5q2l5pWw"));
    EXPECT_EQ(CommonBase64::base64EncodedData(text), QByteArray("5q2l5pWw"));
    EXPECT_EQ(BOBase64::BOBase64EncodedStringWithString(text), QStringLiteral("5q2l5pWw"));
    EXPECT_EQ(BOBase64::BOBase64EncodedDataWithString(text), QByteArray("5q2l5pWw"));
    EXPECT_EQ(BOBase64::BOBase64EncodedString(text), QStringLiteral("5q2l5pWw"));
    EXPECT_EQ(BOBase64::BOBase64EncodedData(text), QByteArray("5q2l5pWw"));

    EXPECT_EQ(CommonBase64::base64DecodedString(QStringLiteral("5q2l5pWw")), text);
    EXPECT_EQ(CommonBase64::base64DecodedString(QByteArray("5q2l5pWw")), text);
    EXPECT_EQ(BOBase64::BOBase64DecodedString(QStringLiteral("5q2l5pWw")), text);
    EXPECT_EQ(BOBase64::BOBase64DecodedString(QByteArray("5q2l5pWw")), text);
}

TEST(Base64Test, LongInputHasNoLineBreaks)
{
    // 300 bytes is exactly 100 groups of three, so the output must be exactly 400 characters; any
    // inserted line break would push the size past 400.
    const QString encoded = CommonBase64::base64EncodedString(QByteArray(300, 'x'));
    EXPECT_EQ(encoded.size(), 400);
    EXPECT_FALSE(encoded.contains(QLatin1Char('\n')));
    EXPECT_FALSE(encoded.contains(QLatin1Char('\r')));
}

TEST(Base64Test, DecodingRefusesAnythingButPaddedBase64)
{
    // Each entry breaks one rule: a newline or space inside, a character outside the alphabet,
    // missing or short padding, data after padding, padding at the start or too much of it, a
    // trailing line break, or the '-' and '_' of the URL-safe alphabet.
    const char *invalid[] = {"Zm9v\nYmFy", "Zm9v YmFy", "Zm9v*mFy", "Zg", "Zm8", "Zg=", "Zg==Zg==", "=Zg=", "Z===",
                             "Zm9vYmFy\r\n", "Zm9-YmF_"};
    for (const char *text : invalid) {
        EXPECT_FALSE(CommonBase64::base64DecodedData(QByteArray(text)).has_value()) << text;
        EXPECT_FALSE(CommonBase64::base64DecodedString(QString::fromLatin1(text)).has_value()) << text;
        EXPECT_FALSE(BOBase64::BOBase64DecodedData(QByteArray(text)).has_value()) << text;
    }
}

TEST(Base64Test, DecodedStringNeedsUtf8)
{
    // "+/+/" is the bytes FB FF BF, which are not UTF-8.
    EXPECT_TRUE(CommonBase64::base64DecodedData(QStringLiteral("+/+/")).has_value());
    // The same input that decodes to bytes yields no string, because decoding to text also
    // requires valid UTF-8.
    EXPECT_FALSE(CommonBase64::base64DecodedString(QStringLiteral("+/+/")).has_value());
    EXPECT_FALSE(BOBase64::BOBase64DecodedString(QByteArray("+/+/")).has_value());
}
