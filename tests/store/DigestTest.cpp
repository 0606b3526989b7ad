/*
 * Checks the MD5 and SHA-1 helpers, which return digests as lower-case hexadecimal text, against
 * fixed tables of inputs and expected digests. The string entry points hash their text as UTF-8
 * and stop at the first zero character. The data entry point hashes every byte it is given, and
 * the UTF-16 entry point hashes the string's little-endian code units. The last two tests pin the
 * byte-to-hex formatting and the exact, case-sensitive digest comparison.
 */
#include "store/helpers/MD5Encode.h"
#include "store/helpers/SHAEncode.h"

#include <gtest/gtest.h>

namespace {

// One vector: the input text and the digest it must give, as 32 or 40 lower-case hex digits.
struct DigestCase {
    const char *text;
    const char *digest;
};

// RFC 1321, appendix A.5.
const DigestCase md5Suite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

// FIPS 180 examples.
const DigestCase sha1Suite[] = {
    {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
};

} // namespace

TEST(DigestTest, MD5StringMatchesTheRfc1321Suite)
{
    for (const DigestCase &c : md5Suite) {
        // For these ASCII texts the string path and the raw-byte path must agree, because the
        // UTF-8 form of ASCII is the bytes themselves.
        EXPECT_EQ(MD5Encode::MD5String(QString::fromLatin1(c.text)), QLatin1String(c.digest)) << c.text;
        EXPECT_EQ(MD5Encode::MD5StringForData(QByteArray(c.text)), QLatin1String(c.digest)) << c.text;
    }
}

TEST(DigestTest, SHA1StringMatchesTheFips180Examples)
{
    for (const DigestCase &c : sha1Suite)
        EXPECT_EQ(SHAEncode::SHA1String(QString::fromLatin1(c.text)), QLatin1String(c.digest)) << c.text;
    // A million-character input runs through many 64-byte blocks, which the short vectors never
    // reach.
    EXPECT_EQ(SHAEncode::SHA1String(QString(1000000, QLatin1Char('a'))),
              QLatin1String("34aa973cd4c4daa4f61eeb2bdbad27316534016f"));
}

TEST(DigestTest, TextsAreHashedAsUtf8UpToTheFirstZero)
{
    // Non-ASCII text must be encoded as UTF-8 before hashing, so the expected digest differs from
    // the digest of any other encoding of the same text.
    EXPECT_EQ(MD5Encode::MD5String(QStringLiteral("中文")), QLatin1String("a7bac2239fcdcb3a067903d8077c4a07"));
    EXPECT_EQ(SHAEncode::SHA1String(QStringLiteral("中文")), QLatin1String("7be2d2d20c106eee0836c9bc2b939890a78e8fb3"));

    const QString withZero = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
    // The string path stops at the zero character, so "ab", zero, "cd" hashes like "ab" alone.
    EXPECT_EQ(MD5Encode::MD5String(withZero), MD5Encode::MD5String(QStringLiteral("ab")));
    EXPECT_EQ(SHAEncode::SHA1String(withZero), SHAEncode::SHA1String(QStringLiteral("ab")));
    // Data digests take every byte.
    EXPECT_NE(MD5Encode::MD5StringForData(QByteArray("ab\0cd", 5)), MD5Encode::MD5String(QStringLiteral("ab")));
}

TEST(DigestTest, MD5StringForUTF16HashesLittleEndianCodeUnits)
{
    EXPECT_EQ(MD5Encode::MD5StringForUTF16(QStringLiteral("abc")), QLatin1String("ce1473cf80c6b3fda8e3dfc006adc315"));
    // "abc" as little-endian UTF-16 is the six bytes a, 0, b, 0, c, 0, so both calls must give the
    // same digest.
    EXPECT_EQ(MD5Encode::MD5StringForUTF16(QStringLiteral("abc")),
              MD5Encode::MD5StringForData(QByteArray("a\0b\0c\0", 6)));
    EXPECT_NE(MD5Encode::MD5StringForUTF16(QStringLiteral("abc")), MD5Encode::MD5String(QStringLiteral("abc")));
    EXPECT_EQ(MD5Encode::MD5StringForUTF16(QStringLiteral("中文")), QLatin1String("73c6c8cd2f94355ef015e5265d5e65b1"));
}

TEST(DigestTest, MD5CStringJointWritesTwoLowerCaseDigitsPerByte)
{
    const unsigned char digest[16] = {0x00, 0x01, 0x0a, 0xff, 0x10, 0xab, 0xcd, 0xef,
                                      0x7f, 0x80, 0x99, 0xfe, 0x02, 0x20, 0x3c, 0xc3};
    // Each byte becomes two lower-case digits with its leading zero kept, so 0x0a gives "0a" and
    // 0xff gives "ff".
    EXPECT_EQ(MD5Encode::MD5CStringJoint(digest), QLatin1String("00010aff10abcdef7f8099fe02203cc3"));
}

TEST(DigestTest, IsMD5EqualToIsCaseSensitive)
{
    const QString digest = MD5Encode::MD5String(QStringLiteral("password1"));
    EXPECT_TRUE(MD5Encode::isMD5EqualTo(QStringLiteral("password1"), digest));
    // The text is compared exactly, so an upper-case rendering of the right digest is refused.
    EXPECT_FALSE(MD5Encode::isMD5EqualTo(QStringLiteral("password1"), digest.toUpper()));
    EXPECT_FALSE(MD5Encode::isMD5EqualTo(QStringLiteral("password2"), digest));
}
