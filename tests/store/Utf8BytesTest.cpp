/*
 * Checks that the chunked UTF-8 validity check agrees with a strict decoder. The cases sit around
 * the 1 MiB piece boundary, where a character or a bad byte can fall across two pieces.
 */
#include "store/helpers/Utf8Bytes.h"

#include <gtest/gtest.h>

TEST(Utf8BytesTest, WellFormedAgreesWithTheStrictDecoderAlsoAcrossItsPieces)
{
    // 1 MiB, that is 1048576 bytes. The long cases below are sized against this value.
    constexpr qsizetype piece = 1 << 20;
    const QByteArray han = QByteArray("\xe4\xb8\xad");    // a three-byte character
    const QByteArray emoji = QByteArray("\xf0\x9f\x98\x80"); // a four-byte character
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"empty", QByteArray()},
        {"ASCII lines", QByteArray("a,b,c\r\n1,2,3\r\n")},
        {"characters of every length", QByteArray("\xc3\xa9") + han + emoji},
        {"a stray continuation byte", QByteArray("ab\x80" "cd")},
        {"a byte that is never UTF-8", QByteArray("ab\xff")},
        {"a character cut at the end", QByteArray("ab") + han.left(2)},
        {"a surrogate written as UTF-8", QByteArray("\xed\xa0\x80")},
        {"a character across the first piece's end", QByteArray(piece - 1, 'a') + han + "tail"},
        {"a four-byte character across it", QByteArray(piece - 2, 'a') + emoji + "tail"},
        {"no ASCII byte in a whole piece", han.repeated(piece / 3 + 5)},
        {"a character cut across it", QByteArray(piece - 1, 'a') + han.left(2) + "tail"},
        {"a bad byte in the second piece", QByteArray(piece + 10, 'a') + "\xff"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only agreement is checked here, so the two lines after the loop pin the absolute answers
        // for the boundary cases.
        EXPECT_EQ(Utf8Bytes::isWellFormed(c.bytes), Utf8Bytes::decodeStrict(c.bytes).has_value());
    }
    EXPECT_TRUE(Utf8Bytes::isWellFormed(QByteArray(piece - 1, 'a') + han));
    // Two bytes of a three-byte character followed by ASCII is ill-formed, even when the cut falls
    // in the second piece.
    EXPECT_FALSE(Utf8Bytes::isWellFormed(QByteArray(piece - 1, 'a') + han.left(2) + "tail"));
}
