/*
 * Pins down a DES helper that works in ECB mode with PKCS#7 padding. The tests cover known
 * answers, output length, and the padding that decryption leaves in place. They also cover how a
 * text key becomes eight key bytes and which ciphertext lengths decryption refuses. Most cases
 * share one eight-character key, so their results can be compared across tests.
 */
#include "store/helpers/DESUtil.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char *digits)
{
    // Turns hex digit text into raw bytes, so binary keys and blocks can be written readably.
    return QByteArray::fromHex(digits);
}

// Eight ASCII characters give exactly eight key bytes, so this key needs neither zero fill nor
// cutting.
const QString systemKey = QStringLiteral("k7_m3q9r");

} // namespace

TEST(DESUtilTest, KnownAnswers)
{
    // The classic single-DES example: key 133457799BBCDFF1, block 0123456789ABCDEF.
    const QByteArray cipher = DESUtil::DESEncryptWithKey(hex("0123456789abcdef"), hex("133457799bbcdff1"));
    // A full eight-byte block still gains a whole block of padding, so 8 bytes in give 16 out;
    // only the first block is compared with the known answer.
    ASSERT_EQ(cipher.size(), 16);
    EXPECT_EQ(cipher.left(8).toHex(), QByteArray("85e813540f0ab405"));

    // Text keys (answers from an independent DES-ECB/PKCS#7 implementation).
    struct Case {
        QString key;
        QByteArray plain;
        const char *cipher;
    };
    // Empty input gives one block made only of padding (eight bytes of 8), and the five-byte key
    // "abcde" checks the zero fill of short keys.
    const Case cases[] = {
        {systemKey, QByteArray("hello, band!"), "615439588e3404684a46aceb4a58d405"},
        {systemKey, QByteArray(), "2b49f735bfb1bab5"},
        {QStringLiteral("abcde"), QByteArray("12345678"), "aea71d09d7dab3c3a3d2237b27645206"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DESUtil::DESEncryptWithKey(c.plain, c.key).toHex(), QByteArray(c.cipher)) << c.plain.constData();
}

TEST(DESUtilTest, EncryptionPadsToTheNextMultipleOfEight)
{
    const struct {
        int inputLength;
        int outputLength;
    } cases[] = {{0, 8}, {1, 8}, {7, 8}, {8, 16}, {9, 16}, {16, 24}, {100, 104}};
    for (const auto &c : cases) {
        const QByteArray plain(c.inputLength, 'x');
        const QByteArray cipher = DESUtil::DESEncryptWithKey(plain, systemKey);
        EXPECT_EQ(cipher.size(), c.outputLength) << c.inputLength;

        // Decryption keeps the PKCS#7 padding: n bytes each holding n.
        const std::optional<QByteArray> decrypted = DESUtil::DESDecryptWithKey(cipher, systemKey);
        ASSERT_TRUE(decrypted.has_value());
        // For example, 9 bytes in give 16 out, so the decrypted result must end with seven bytes
        // that each hold 7.
        const int padding = c.outputLength - c.inputLength;
        EXPECT_EQ(*decrypted, plain + QByteArray(padding, char(padding))) << c.inputLength;
    }
}

TEST(DESUtilTest, DecryptionRefusesLengthsThatAreNotWholeBlocks)
{
    // Decryption needs whole eight-byte blocks, and any other length yields an empty optional.
    // Empty input is zero whole blocks, so it yields an empty result instead.
    for (int length : {1, 7, 9, 15}) {
        EXPECT_FALSE(DESUtil::DESDecryptWithKey(QByteArray(length, 'a'), systemKey).has_value()) << length;
    }
    const std::optional<QByteArray> empty = DESUtil::DESDecryptWithKey(QByteArray(), systemKey);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
}

TEST(DESUtilTest, OnlyTheFirstEightKeyBytesCount)
{
    const QByteArray plain("the envelope of a request");
    const QByteArray base = DESUtil::DESEncryptWithKey(plain, QStringLiteral("k7_m3q9r"));
    // Key bytes past the eighth are ignored, so the extra text leaves the ciphertext unchanged.
    EXPECT_EQ(DESUtil::DESEncryptWithKey(plain, QStringLiteral("k7_m3q9rEXTRA")), base);
    // A key far longer than 32 bytes behaves the same and writes nothing out of bounds.
    EXPECT_EQ(DESUtil::DESEncryptWithKey(plain, QStringLiteral("k7_m3q9r") + QString(200, QLatin1Char('z'))), base);
    // Changing only the eighth character changes the result, which shows that the last counted
    // byte still matters.
    EXPECT_NE(DESUtil::DESEncryptWithKey(plain, QStringLiteral("k7_m3q9x")), base);

    // A short key is filled up with zero bytes.
    EXPECT_EQ(DESUtil::DESEncryptWithKey(plain, QStringLiteral("abcde")),
              DESUtil::DESEncryptWithKey(plain, QByteArray("abcde\0\0\0", 8)));
    // Key bytes are the UTF-8 form of the key text.
    EXPECT_EQ(DESUtil::DESEncryptWithKey(plain, QStringLiteral("密钥ab")),
              DESUtil::DESEncryptWithKey(plain, QStringLiteral("密钥ab").toUtf8()));
}

TEST(DESUtilTest, WrongKeyDecryptsToOtherBytes)
{
    const QByteArray cipher = DESUtil::DESEncryptWithKey(QByteArray("12345678"), systemKey);
    const std::optional<QByteArray> decrypted = DESUtil::DESDecryptWithKey(cipher, QStringLiteral("other"));
    ASSERT_TRUE(decrypted.has_value());
    // A wrong key goes undetected: decryption still returns a value, and only its bytes show the
    // mismatch.
    EXPECT_FALSE(decrypted->startsWith("12345678"));
}
