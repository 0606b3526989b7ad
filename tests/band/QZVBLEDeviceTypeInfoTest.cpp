/*
 * Checks the static table that turns a band's advertised name into a model row, with its type
 * number, control family, feature flags, images and localised text. Names match whole and
 * regardless of case, with no trimming or prefix matching, and some rows answer to two names. Any
 * unknown name, empty and null included, gives type -1, family 0, every flag false, no row, and
 * empty icon and type-name strings. A second group checks that the collection holds fourteen rows
 * whose index equals their type.
 */
#include "band/QZVBLEDeviceTypeInfo.h"
#include "platform/Localization.h"
#include "support/QtPrinters.h"
#include "support/TestWorld.h"

#include <ostream>

namespace {

struct NameCase {
    // Lets the null QString be tested apart from the empty name.
    const char *name; // nullptr: no name at all
    qint64 type;
    qint64 family;
    bool sleepMode;
    bool smartAlarm;
    bool camera;
    bool antiLost;
};

void PrintTo(const NameCase &entry, std::ostream *out)
{
    *out << (entry.name ? entry.name : "(null)");
}

// Two names can reach one row: 'Velto 1' and 'HALDO V1' both give type 0, and 'Orsk 3' and 'KELM3'
// both give type 4.
const NameCase nameCases[] = {
    {"Velto 1", 0, 1, false, false, true, false},
    {"VELTO 1", 0, 1, false, false, true, false},
    {"velto 1", 0, 1, false, false, true, false},
    {"HALDO V1", 0, 1, false, false, true, false},
    {"haldo v1", 0, 1, false, false, true, false},
    {"Velto 3", 1, 1, false, false, false, false},
    {"KELM", 2, 2, true, true, false, false},
    {"KIRO", 3, 2, true, true, false, false},
    {"Orsk 3", 4, 1, true, true, true, true},
    {"KELM3", 4, 1, true, true, true, true},
    {"rx05", 5, 1, false, false, true, false},
    {"N7", 6, 1, false, false, false, false},
    {"Pivra2", 7, 1, false, false, false, false},
    {"Zolt5", 8, 1, false, false, false, false},
    {"W4", 9, 2, true, true, false, false},
    {"Fenwa-1", 10, 2, true, true, false, false},
    {"ORSK 3SE", 11, 1, true, true, true, true},
    {"orsk 3se", 11, 1, true, true, true, true},
    {"GLX-100", 12, 1, false, false, false, false},
    {"K-Loop", 13, 2, true, true, false, false},
    // No prefix matching and no trimming.
    {"KELM ", -1, 0, false, false, false, false},
    {"KELM 3", -1, 0, false, false, false, false},
    {"K-Loop2", -1, 0, false, false, false, false},
    {"Velto", -1, 0, false, false, false, false},
    {"DfuTarg", -1, 0, false, false, false, false},
    {"", -1, 0, false, false, false, false},
    {nullptr, -1, 0, false, false, false, false},
};

} // namespace

class DeviceNameTest : public TestWorld, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(DeviceNameTest, AnswersFromTheAdvertisedName)
{
    const NameCase &entry = GetParam();
    const QString name = entry.name ? QString::fromUtf8(entry.name) : QString();
    EXPECT_EQ(QZVBLEDeviceTypeInfo::deviceTypeWithDeviceName(name), entry.type);
    EXPECT_EQ(QZVBLEDeviceTypeInfo::deviceControlTypeWithDeviceName(name), entry.family);
    EXPECT_EQ(QZVBLEDeviceTypeInfo::isDeviceSupportSleepMode(name), entry.sleepMode);
    EXPECT_EQ(QZVBLEDeviceTypeInfo::isDeviceSupportSmartAlarmclockMode(name), entry.smartAlarm);
    EXPECT_EQ(QZVBLEDeviceTypeInfo::isDeviceSupportToTakePhoto(name), entry.camera);
    EXPECT_EQ(QZVBLEDeviceTypeInfo::isDeviceSupportAntiLost(name), entry.antiLost);
    // No name in the table supports sedentary reminders.
    EXPECT_FALSE(QZVBLEDeviceTypeInfo::isDeviceSupportSedentaryRemind(name));

    const auto info = QZVBLEDeviceTypeInfo::deviceTypeInfoWithDeviceName(name);
    // A row is found exactly when a non-negative type is expected.
    EXPECT_EQ(info.has_value(), entry.type >= 0);
    if (!info) {
        EXPECT_EQ(QZVBLEDeviceTypeInfo::deviceIconNameWithDeviceTypeName(name), QStringLiteral(""));
        EXPECT_EQ(QZVBLEDeviceTypeInfo::deviceDarkIconNameWithDeviceTypeName(name), QStringLiteral(""));
        EXPECT_EQ(QZVBLEDeviceTypeInfo::deviceTypeNameWithDeviceName(name), QStringLiteral(""));
    }
}

INSTANTIATE_TEST_SUITE_P(ModelTable, DeviceNameTest, ::testing::ValuesIn(nameCases));

class QZVBLEDeviceTypeInfoTest : public TestWorld
{
};

TEST_F(QZVBLEDeviceTypeInfoTest, CollectionHoldsTheFourteenRowsInTypeOrder)
{
    const QList<QZVBLEDeviceTypeInfo> rows = QZVBLEDeviceTypeInfo::deviceTypeInfoCollection();
    // The loop relies on rows being ordered by type, so row i has type i, from 0 to 13.
    ASSERT_EQ(rows.size(), 14);
    for (qint64 type = 0; type < rows.size(); ++type) {
        EXPECT_EQ(rows.at(type).type(), type);
        // Every row is found by its own name.
        EXPECT_EQ(QZVBLEDeviceTypeInfo::deviceTypeWithDeviceName(rows.at(type).name()), type);
    }
    // Row 2's byname is 'KELM', while row 5 has none and reports a null string rather than an
    // empty one.
    EXPECT_EQ(rows.at(2).byname(), QStringLiteral("KELM"));
    EXPECT_TRUE(rows.at(5).byname().isNull());
}

TEST_F(QZVBLEDeviceTypeInfoTest, RowsCarryImagesAndLocalisedDescriptions)
{
    const auto kLoop = QZVBLEDeviceTypeInfo::deviceTypeInfoWithDeviceName(QStringLiteral("K-Loop"));
    ASSERT_TRUE(kLoop);
    // K-Loop uses the kelm1 image set, and its icon and dark icon differ only by the trailing 'H'.
    EXPECT_EQ(kLoop->scanImageName(), QStringLiteral("me_deviceSearch_kelm1"));
    EXPECT_EQ(kLoop->iconName(), QStringLiteral("me_device_kelm1H"));
    EXPECT_EQ(kLoop->darkIconName(), QStringLiteral("me_device_kelm1"));

    for (const char *name : {"Zolt5", "GLX-100"}) {
        const auto row = QZVBLEDeviceTypeInfo::deviceTypeInfoWithDeviceName(QString::fromLatin1(name));
        ASSERT_TRUE(row) << name;
        // These rows have an empty but non-null scan image and reuse the Velto3 description. The
        // inequality checks that the description was translated and not left as its key.
        EXPECT_TRUE(row->scanImageName().isEmpty()) << name;
        EXPECT_FALSE(row->scanImageName().isNull()) << name;
        EXPECT_EQ(row->briefInfo(), LocalizedString(QStringLiteral("deviceInfo_Velto3"))) << name;
        EXPECT_NE(row->briefInfo(), QStringLiteral("deviceInfo_Velto3")) << name;
    }
    // Icon and type-name lookups match the name regardless of case, as 'haldo v1' and 'kiro' show;
    // 'kiro' is answered with its row's type name 'Orsk 2'.
    EXPECT_EQ(QZVBLEDeviceTypeInfo::deviceIconNameWithDeviceTypeName(QStringLiteral("haldo v1")), QStringLiteral("me_device_V1H"));
    EXPECT_EQ(QZVBLEDeviceTypeInfo::deviceDarkIconNameWithDeviceTypeName(QStringLiteral("W4")), QStringLiteral("me_device_KIROW4"));
    EXPECT_EQ(QZVBLEDeviceTypeInfo::deviceTypeNameWithDeviceName(QStringLiteral("kiro")), QStringLiteral("Orsk 2"));
}
