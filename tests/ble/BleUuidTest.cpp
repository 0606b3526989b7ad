/*
 * Checks BleUuid's parsing, equality, hashing and printing. The 4-digit, 8-digit and full forms
 * built on the Bluetooth base UUID, in either case, all parse to one value that prints in short
 * upper-case form. A UUID that is not on the base keeps its full form. Malformed text gives a null
 * UUID that prints as empty.
 */
#include "platform/ble/BleUuid.h"

#include <gtest/gtest.h>

#include <QSet>

TEST(BleUuidTest, ShortAndFullFormsOfOneUuidAreEqualInAnyCase)
{
    const QStringList forms{QStringLiteral("2a06"), QStringLiteral("2A06"), QStringLiteral("00002a06"),
                            QStringLiteral("00002a06-0000-1000-8000-00805f9b34fb"),
                            QStringLiteral("00002A06-0000-1000-8000-00805F9B34FB")};
    const BleUuid reference(0x2A06);
    for (const QString &form : forms) {
        const BleUuid uuid = BleUuid::fromString(form);
        EXPECT_EQ(uuid, reference) << qPrintable(form);
        EXPECT_EQ(qHash(uuid), qHash(reference)) << qPrintable(form);
        EXPECT_EQ(uuid.toString(), QStringLiteral("2A06")) << qPrintable(form);
    }
    // The two ends of the list differ in length and in case, yet they must collapse to one set
    // entry, which needs equal hashes as well as equality.
    EXPECT_EQ(QSet<BleUuid>({BleUuid::fromString(forms.first()), BleUuid::fromString(forms.last())}).size(), 1);
}

TEST(BleUuidTest, DifferentUuidsDiffer)
{
    EXPECT_NE(BleUuid::fromString(QStringLiteral("2a06")), BleUuid::fromString(QStringLiteral("1802")));
    // Same 16 bits, but not on the Bluetooth base UUID.
    const BleUuid vendor = BleUuid::fromString(QStringLiteral("00002a06-b5a3-f393-e0a9-e50e24dcca9e"));
    EXPECT_NE(vendor, BleUuid(0x2A06));
    EXPECT_FALSE(vendor.isShort());
    EXPECT_EQ(vendor.toString(), QStringLiteral("00002A06-B5A3-F393-E0A9-E50E24DCCA9E"));
}

TEST(BleUuidTest, MalformedTextGivesNullUuid)
{
    // These inputs have three or five digits, non-hex digits, or a full form one digit short, and
    // each must fail to parse rather than yield a partial value.
    for (const char *text : {"", "2a0", "2a06f", "zz06", "00002a06-0000-1000-8000-00805f9b34f", "not a uuid at all, not at all!!!!!!"}) {
        const BleUuid uuid = BleUuid::fromString(QString::fromLatin1(text));
        EXPECT_TRUE(uuid.isNull()) << text;
        EXPECT_TRUE(uuid.toString().isEmpty()) << text;
    }
}

TEST(BleUuidTest, ThirtyTwoBitFormPrintsEightDigits)
{
    const BleUuid uuid = BleUuid::fromString(QStringLiteral("12345678"));
    EXPECT_TRUE(uuid.isShort());
    EXPECT_EQ(uuid.shortValue(), 0x12345678u);
    EXPECT_EQ(uuid.toString(), QStringLiteral("12345678"));
    // A 32-bit value on the base UUID equals its eight-digit form, so being short is not limited
    // to 16 bits.
    EXPECT_EQ(uuid, BleUuid::fromString(QStringLiteral("12345678-0000-1000-8000-00805F9B34FB")));
}
