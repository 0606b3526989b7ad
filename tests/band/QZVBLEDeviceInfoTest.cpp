/*
 * Checks how paired-band records are parsed, ordered, stored, removed and matched, and also covers
 * their battery display and the Orsk name memory. The assistor keeps its list as one '|'-separated
 * text of 'name:identifier' entries in user defaults, and the first entry is the current band.
 * Tests seed that text with store(), act through the shared assistor, and read the text back with
 * stored(). Records that need a real peripheral get one from peripheralOf, which adds a simulated
 * band to the radio and finds it through the fixture's central. restartApplication drops every
 * singleton, so the next sharedAssistor call rebuilds its state only from the stored text.
 */
#include "band/QZVBLEDeviceInfo.h"
#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/QZVBLEDeviceInfoOrskAssistor.h"
#include "platform/Localization.h"
#include "platform/Singletons.h"
#include "platform/UserDefaults.h"
#include "platform/ble/BlePeripheral.h"
#include "platform/ble/simulation/SimulatedBand.h"
#include "platform/ble/simulation/SimulatedCentral.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"
#include "support/TestWorld.h"

#include <ostream>

namespace {

// Tests write and read the assistor's stored list under this key directly, without going through
// the assistor, so the expectations hold only while it matches the key the assistor itself uses.
const QString storedKey = QStringLiteral("bleDeviceInfosKey");

// Turns records into their description() text, which is the 'name:identifier' stored form, so
// whole lists can be compared as strings in their original order.
QStringList namesOf(const QList<QZVBLEDeviceInfoPtr> &infos)
{
    QStringList names;
    for (const auto &info : infos)
        names << info->description();
    return names;
}

} // namespace

class QZVBLEDeviceInfoTest : public TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // The central is made after the base world is set up, and TearDown releases it before the
        // world is torn down, reversing this order.
        central = std::make_unique<SimulatedCentral>();
    }

    void TearDown() override
    {
        central.reset();
        TestWorld::TearDown();
    }

    // A band linked to the phone, as the phone's central reports it.
    BlePeripheralPtr peripheralOf(const QString &name, const QString &identifier, SimulatedCentral *through = nullptr)
    {
        // Because the band already registered under the identifier is reused, a second call with
        // the same identifier renames that band instead of adding another. The tests use this to
        // model a band renamed in the air or a loader advertising under another name.
        SimulatedRadio &radio = SimulatedRadio::instance();
        SimulatedBand *band = radio.bandWithIdentifier(identifier);
        if (!band) {
            band = radio.addBand(name, identifier);
            // A new band gets the 0x180F service and is marked as linked to the system, which is
            // what lets retrieveConnectedPeripherals below report it.
            band->addService(BleUuid(0x180F));
            band->setLinkedToSystem(true);
        }
        band->setName(name);
        // Asking a second central yields a different peripheral object for the same band, which
        // the equality test needs; by default the fixture's own central is asked.
        for (const auto &peripheral : (through ? through : central.get())->retrieveConnectedPeripherals({BleUuid(0x180F)})) {
            if (peripheral->identifier() == identifier)
                return peripheral;
        }
        // Reached only when the chosen central reports no band with this identifier.
        return nullptr;
    }

    static void store(const QString &text)
    {
        // Writes raw text, so tests can seed lists the assistor would never write itself, such as
        // malformed entries.
        UserDefaults::standard().setObject(text, storedKey);
    }

    static QString stored()
    {
        return UserDefaults::standard().stringForKey(storedKey);
    }

    // The next start of the application: fresh singletons (radio included) that read
    // what was stored.
    void restartApplication()
    {
        // Stored values are synchronized before the singletons are dropped, so the rebuilt
        // assistor reads what the previous run wrote.
        UserDefaults::standard().synchronize();
        central.reset();
        Singletons::resetAll();
        // The central is recreated after the reset so that it belongs to the fresh singletons and
        // not to the dropped ones.
        central = std::make_unique<SimulatedCentral>();
    }

    QZVBLEDeviceInfoAssistor *restarted()
    {
        // Any assistor pointer taken before this call came from the dropped singletons, so callers
        // reassign their variable from the return value.
        restartApplication();
        return QZVBLEDeviceInfoAssistor::sharedAssistor();
    }

    std::unique_ptr<SimulatedCentral> central;
};

// One stored text, the descriptions the assistor should list for it in order, and the description
// of the band that should be current.
struct StoredListCase {
    const char *stored;
    QStringList list;
    const char *current; // nullptr: no current band
};

// Lets the test framework name a failing case by its stored text instead of dumping raw bytes.
void PrintTo(const StoredListCase &entry, std::ostream *out)
{
    *out << entry.stored;
}

class StoredListTest : public QZVBLEDeviceInfoTest, public ::testing::WithParamInterface<StoredListCase>
{
};

TEST_P(StoredListTest, ReadsTheListAndTheCurrentBand)
{
    store(QString::fromUtf8(GetParam().stored));
    QZVBLEDeviceInfoAssistor *assistor = QZVBLEDeviceInfoAssistor::sharedAssistor();
    // The list is read straight after seeding, so it reflects only the parsing of the stored text.
    EXPECT_EQ(namesOf(assistor->deviceInfosArray()), GetParam().list);
    if (GetParam().current) {
        ASSERT_TRUE(assistor->currentDeviceInfo());
        EXPECT_EQ(assistor->currentDeviceInfo()->description(), QString::fromUtf8(GetParam().current));
    } else {
        EXPECT_FALSE(assistor->currentDeviceInfo());
    }
}

// The first entry is the current band. An empty first entry ('|name2:uuid2') or an unusable one
// ('junk|...') leaves no current band but keeps the rest. Entries with no colon, or with an empty
// name or identifier, are dropped. 'name5:uuid5:extra' is kept as name5:uuid5, with its third part
// ignored.
INSTANTIATE_TEST_SUITE_P(
    PairedBands, StoredListTest,
    ::testing::Values(StoredListCase{"name1:uuid1|name2:uuid2", {"name1:uuid1", "name2:uuid2"}, "name1:uuid1"},
                      StoredListCase{"|name2:uuid2", {"name2:uuid2"}, nullptr},
                      StoredListCase{"", {}, nullptr},
                      StoredListCase{"junk|name2:uuid2", {"name2:uuid2"}, nullptr},
                      StoredListCase{"name1:uuid1|noColon|:uuid3|name4:|name5:uuid5:extra",
                                     {"name1:uuid1", "name5:uuid5"}, "name1:uuid1"}));

TEST_F(QZVBLEDeviceInfoTest, MakingABandCurrentStoresItFirstAndKeepsItLastInMemory)
{
    store(QStringLiteral("name1:uuid1|name2:uuid2"));
    QZVBLEDeviceInfoAssistor *assistor = QZVBLEDeviceInfoAssistor::sharedAssistor();
    // allDeviceInfos leaves out the current band (see the last check below), so with name1 current
    // its first entry is name2.
    assistor->setCurrentDeviceInfo(assistor->allDeviceInfos().first());
    // In the stored text the new current band moves to the front, while in memory it stays at the
    // end of the list. Only a restart brings the memory order into line with the stored one.
    EXPECT_EQ(stored(), QStringLiteral("name2:uuid2|name1:uuid1"));
    EXPECT_EQ(namesOf(assistor->deviceInfosArray()), (QStringList{"name1:uuid1", "name2:uuid2"}));
    EXPECT_EQ(namesOf(assistor->allDeviceInfos()), QStringList{"name1:uuid1"});

    assistor = restarted();
    EXPECT_EQ(assistor->currentDeviceInfo()->description(), QStringLiteral("name2:uuid2"));
    EXPECT_EQ(namesOf(assistor->deviceInfosArray()), (QStringList{"name2:uuid2", "name1:uuid1"}));
}

TEST_F(QZVBLEDeviceInfoTest, ANewRecordOfAPairedBandReplacesTheOldOne)
{
    store(QStringLiteral("name1:uuid1|name2:uuid2"));
    QZVBLEDeviceInfoAssistor *assistor = QZVBLEDeviceInfoAssistor::sharedAssistor();
    // The new record carries identifier uuid2, so it takes the place of the stored name2 entry
    // instead of adding a third band.
    assistor->setCurrentDeviceInfo(std::make_shared<QZVBLEDeviceInfo>(peripheralOf(QStringLiteral("renamed"), QStringLiteral("uuid2"))));
    EXPECT_EQ(namesOf(assistor->deviceInfosArray()), (QStringList{"name1:uuid1", "renamed:uuid2"}));
    EXPECT_EQ(stored(), QStringLiteral("renamed:uuid2|name1:uuid1"));
}

TEST_F(QZVBLEDeviceInfoTest, ClearingTheCurrentBandKeepsItPaired)
{
    store(QStringLiteral("name1:uuid1|name2:uuid2"));
    // Passing nullptr clears only the current choice: the stored text gains an empty first entry
    // and the former current band stays paired.
    QZVBLEDeviceInfoAssistor::sharedAssistor()->setCurrentDeviceInfo(nullptr);
    EXPECT_EQ(stored(), QStringLiteral("|name1:uuid1|name2:uuid2"));
    EXPECT_EQ(restarted()->deviceInfosArray().size(), 2);
}

TEST_F(QZVBLEDeviceInfoTest, ForgettingTheCurrentBandDropsItAndItsSedentaryReminder)
{
    store(QStringLiteral("name1:uuid1|name2:uuid2|name3:uuid3"));
    const QVariantList reminder{3600, 28800, 79200, true};
    // Sedentary reminders are kept per identifier. Only their keys are checked below, so the
    // values are arbitrary.
    UserDefaults::standard().setObject(QVariantMap{{"uuid1", reminder}, {"uuid2", reminder}}, QStringLiteral("remindAlertMarkKey"));
    QZVBLEDeviceInfoAssistor *assistor = QZVBLEDeviceInfoAssistor::sharedAssistor();
    // Removing the current band clears the current choice, leaves an empty first entry in the
    // stored text, and drops the band's reminder entry.
    assistor->removeDeviceInfo(assistor->currentDeviceInfo());
    EXPECT_FALSE(assistor->currentDeviceInfo());
    EXPECT_EQ(stored(), QStringLiteral("|name2:uuid2|name3:uuid3"));
    EXPECT_EQ(UserDefaults::standard().dictionaryForKey(QStringLiteral("remindAlertMarkKey")).keys(), QStringList{"uuid2"});

    // The last non-current record is name3. Removing nullptr afterwards must leave the list as it
    // is.
    assistor->removeDeviceInfo(assistor->allDeviceInfos().last());
    assistor->removeDeviceInfo(nullptr);
    EXPECT_EQ(stored(), QStringLiteral("|name2:uuid2"));
    EXPECT_EQ(namesOf(restarted()->deviceInfosArray()), QStringList{"name2:uuid2"});
}

TEST_F(QZVBLEDeviceInfoTest, ForgettingABandLeavesAMissingReminderListMissing)
{
    store(QStringLiteral("name1:uuid1"));
    QZVBLEDeviceInfoAssistor *assistor = QZVBLEDeviceInfoAssistor::sharedAssistor();
    assistor->removeDeviceInfo(assistor->currentDeviceInfo());
    // Forgetting a band must not create the reminder dictionary when none was stored.
    EXPECT_FALSE(UserDefaults::standard().hasKey(QStringLiteral("remindAlertMarkKey")));
    // With the only band gone, the text is empty instead of a lone separator.
    EXPECT_EQ(stored(), QStringLiteral(""));
}

TEST_F(QZVBLEDeviceInfoTest, NamesThatWouldBreakTheStoredTextAreStoredWithThoseCharactersReplaced)
{
    QZVBLEDeviceInfoAssistor *assistor = QZVBLEDeviceInfoAssistor::sharedAssistor();
    auto odd = std::make_shared<QZVBLEDeviceInfo>(peripheralOf(QStringLiteral("My:Band|2"), QStringLiteral("ID-1")));
    auto plain = std::make_shared<QZVBLEDeviceInfo>(peripheralOf(QStringLiteral("Velto 1"), QStringLiteral("ID-2")));
    // Making plain current after odd puts plain first in the stored text and odd after it.
    assistor->setCurrentDeviceInfo(odd);
    assistor->setCurrentDeviceInfo(plain);
    // ':' and '|' would split the stored text, so each becomes '_' in the description, while the
    // name itself keeps them.
    EXPECT_EQ(odd->description(), QStringLiteral("My_Band_2:ID-1"));
    EXPECT_EQ(odd->deviceName(), QStringLiteral("My:Band|2")); // only the stored form changes
    EXPECT_EQ(stored(), QStringLiteral("Velto 1:ID-2|My_Band_2:ID-1"));
    EXPECT_EQ(namesOf(restarted()->deviceInfosArray()), (QStringList{"Velto 1:ID-2", "My_Band_2:ID-1"}));
}

TEST_F(QZVBLEDeviceInfoTest, ReportedPeripheralJoinsItsPairedRecordKeepingTheNameOfTheLoader)
{
    store(QStringLiteral("Orsk 1:ID-1"));
    QZVBLEDeviceInfoAssistor *assistor = QZVBLEDeviceInfoAssistor::sharedAssistor();
    const QZVBLEDeviceInfoPtr paired = assistor->currentDeviceInfo();
    // A battery reading is set so that the join below can be seen to reset it to 0.
    paired->setDeviceBatteryValue(55);
    const BlePeripheralPtr loader = peripheralOf(QStringLiteral("DfuTarg"), QStringLiteral("ID-1"));
    // The loader matches the paired record by identifier, so the existing record is returned and
    // takes over the peripheral. The record keeps its stored name 'Orsk 1' instead of taking
    // 'DfuTarg'.
    EXPECT_EQ(assistor->didDiscoverPeripheral(loader), paired);
    EXPECT_EQ(paired->peripheral(), loader);
    EXPECT_EQ(paired->deviceName(), QStringLiteral("Orsk 1"));
    EXPECT_EQ(paired->deviceUUID(), QStringLiteral("ID-1"));
    EXPECT_EQ(paired->deviceBatteryValue(), 0u);
    // An unknown identifier or a null peripheral matches nothing and yields a null record.
    EXPECT_FALSE(assistor->didDiscoverPeripheral(peripheralOf(QStringLiteral("Other"), QStringLiteral("ID-2"))));
    EXPECT_FALSE(assistor->didDiscoverPeripheral(nullptr));

    // A band renamed in the air takes its new name; a nameless one clears it.
    assistor->didDiscoverPeripheral(peripheralOf(QStringLiteral("K-Loop"), QStringLiteral("ID-1")));
    EXPECT_EQ(paired->deviceName(), QStringLiteral("K-Loop"));
    assistor->didDiscoverPeripheral(peripheralOf(QString(), QStringLiteral("ID-1")));
    EXPECT_TRUE(paired->deviceName().isNull());
}

TEST_F(QZVBLEDeviceInfoTest, RecordsAreEqualBySamePeripheralOrSameIdentifier)
{
    SimulatedCentral otherCentral;
    auto byPeripheral = std::make_shared<QZVBLEDeviceInfo>(peripheralOf(QStringLiteral("Band"), QStringLiteral("ID-1")));
    auto byOtherObject = std::make_shared<QZVBLEDeviceInfo>(peripheralOf(QStringLiteral("Band"), QStringLiteral("ID-1"), &otherCentral));
    // The second central must hand out a different object, so the equality below can only come
    // from the shared identifier.
    ASSERT_NE(byPeripheral->peripheral(), byOtherObject->peripheral());
    EXPECT_TRUE(byPeripheral->isEqual(byOtherObject));

    auto stored = QZVBLEDeviceInfo::deviceInfoStringToInstance(QStringLiteral("Band:ID-1"));
    auto storedTwice = QZVBLEDeviceInfo::deviceInfoStringToInstance(QStringLiteral("Renamed:ID-1"));
    // Records built from stored text compare by identifier alone, whatever their names.
    EXPECT_TRUE(stored->isEqual(storedTwice));
    EXPECT_TRUE(byPeripheral->isEqual(stored));
    EXPECT_TRUE(stored->isEqual(byPeripheral));
    EXPECT_FALSE(stored->isEqual(QZVBLEDeviceInfo::deviceInfoStringToInstance(QStringLiteral("Band:ID-2"))));

    auto empty = std::make_shared<QZVBLEDeviceInfo>();
    // A record with neither peripheral nor identifier equals nothing, not even itself, and no
    // record equals a null pointer.
    EXPECT_FALSE(empty->isEqual(empty));
    EXPECT_FALSE(empty->isEqual(std::make_shared<QZVBLEDeviceInfo>()));
    EXPECT_FALSE(stored->isEqual(QZVBLEDeviceInfoPtr()));
}

TEST_F(QZVBLEDeviceInfoTest, BatteryTextAndIcon)
{
    const QString remaining = LocalizedString(QStringLiteral("remaining_battery"));
    // Without segment text the value alone decides. 150 is shown as 100% with the full icon, 5
    // still shows level 0, 6 shows the first level, 74 the third and 75 full. 101 means charging
    // and 102 charging complete, whatever the segments say.
    struct Case {
        quint64 value;
        // Segment text of two parts picks the icon over the value: 90 with '4-2' shows level 2,
        // with '3-0' level 0, and '3-7' and '5-2' show full.
        const char *segments;
        QString text;
        const char *icon;
    } const cases[] = {
        {57, "", remaining + QStringLiteral("\uFF1A57%"), "me_deviceBatteryLevel_4_3"},
        {150, "", remaining + QStringLiteral("\uFF1A100%"), "me_deviceBatteryLevel_full"},
        {0, "", remaining + QStringLiteral("\uFF1A0%"), "me_deviceBatteryLevel_0"},
        {5, "", remaining + QStringLiteral("\uFF1A5%"), "me_deviceBatteryLevel_0"},
        {6, "", remaining + QStringLiteral("\uFF1A6%"), "me_deviceBatteryLevel_4_1"},
        {25, "", remaining + QStringLiteral("\uFF1A25%"), "me_deviceBatteryLevel_4_2"},
        {74, "", remaining + QStringLiteral("\uFF1A74%"), "me_deviceBatteryLevel_4_3"},
        {75, "", remaining + QStringLiteral("\uFF1A75%"), "me_deviceBatteryLevel_full"},
        {101, "4-2", LocalizedString(QStringLiteral("charging")), "me_deviceBatteryLevelCharging"},
        {102, "", LocalizedString(QStringLiteral("charging_complete")), "me_deviceBatteryLevelChargeFull"},
        {90, "4-2", remaining + QStringLiteral("\uFF1A90%"), "me_deviceBatteryLevel_4_2"},
        {90, "3-0", remaining + QStringLiteral("\uFF1A90%"), "me_deviceBatteryLevel_0"},
        {10, "3-7", remaining + QStringLiteral("\uFF1A10%"), "me_deviceBatteryLevel_full"},
        {10, "4--1", remaining + QStringLiteral("\uFF1A10%"), "me_deviceBatteryLevel_4_1"}, // three parts: by value
        {90, "5-2", remaining + QStringLiteral("\uFF1A90%"), "me_deviceBatteryLevel_full"},
        {30, "abc-2", remaining + QStringLiteral("\uFF1A30%"), "me_deviceBatteryLevel_4_2"},
    };
    // Each case uses a fresh record, so no reading or segment text carries over from the previous
    // case.
    for (const Case &entry : cases) {
        QZVBLEDeviceInfo info;
        info.setDeviceBatteryValue(entry.value);
        info.setDeviceBatterySegmentInfo(QString::fromLatin1(entry.segments));
        EXPECT_EQ(info.deviceBatteryInfoText(), entry.text) << entry.value << " " << entry.segments;
        EXPECT_EQ(info.deviceBatteryLevelIconName(), QString::fromLatin1(entry.icon)) << entry.value << " " << entry.segments;
    }
    // If the key came back untranslated, the text expectations above would still hold on both
    // sides and prove nothing, so this checks the translation was found.
    EXPECT_NE(remaining, QStringLiteral("remaining_battery"));
}

TEST_F(QZVBLEDeviceInfoTest, CurrentBandBuiltFromAPeripheralTakesBatteryReadings)
{
    QZVBLEDeviceInfoAssistor *assistor = QZVBLEDeviceInfoAssistor::sharedAssistor();
    const BlePeripheralPtr peripheral = peripheralOf(QStringLiteral("Velto 1"), QStringLiteral("ID-1"));
    assistor->setCurrentDeviceInfoWithPeripheral(peripheral);
    // Setting the current band from nullptr is ignored, so Velto 1 stays current and stored.
    assistor->setCurrentDeviceInfoWithPeripheral(nullptr);
    EXPECT_EQ(stored(), QStringLiteral("Velto 1:ID-1"));
    // A battery reading is applied to the current band only when it comes from that band's
    // peripheral, so the reading of 11 from ID-2 must not overwrite 88.
    assistor->deviceInfoWithPeripheral(peripheral, 88);
    assistor->deviceInfoWithPeripheral(peripheralOf(QStringLiteral("Other"), QStringLiteral("ID-2")), 11);
    EXPECT_EQ(assistor->currentDeviceInfo()->deviceBatteryValue(), 88u);
}

TEST_F(QZVBLEDeviceInfoTest, OrskNamesAreRememberedOnceAndRestored)
{
    LogCapture log;
    QZVBLEDeviceInfoOrskAssistor *orsk = QZVBLEDeviceInfoOrskAssistor::sharedAssistor();
    // Creating the shared Orsk assistor logs its remembered names, which are empty on a first run.
    EXPECT_TRUE(log.contains(QStringLiteral("OrskDeviceInfoDic:{}")));
    // The first name recorded for an identifier stays: KIRO does not replace K-Loop. Velto 1 is
    // not recorded at all, while W4 is.
    orsk->appendOrskDeviceInfo(QZVBLEDeviceInfo::deviceInfoStringToInstance(QStringLiteral("K-Loop:ID-1")));
    orsk->appendOrskDeviceInfo(QZVBLEDeviceInfo::deviceInfoStringToInstance(QStringLiteral("KIRO:ID-1")));
    orsk->appendOrskDeviceInfo(QZVBLEDeviceInfo::deviceInfoStringToInstance(QStringLiteral("Velto 1:ID-2")));
    orsk->appendOrskDeviceInfo(QZVBLEDeviceInfo::deviceInfoStringToInstance(QStringLiteral("W4:ID-3")));
    EXPECT_EQ(orsk->orskDeviceInfosDic(), (QVariantMap{{"ID-1", "K-Loop"}, {"ID-3", "W4"}}));

    restartApplication();
    orsk = QZVBLEDeviceInfoOrskAssistor::sharedAssistor();
    auto loader = std::make_shared<QZVBLEDeviceInfo>(peripheralOf(QStringLiteral("DfuTarg"), QStringLiteral("ID-1")));
    // After a restart, a record advertising as the loader is renamed to the remembered name, and
    // that name is also returned.
    EXPECT_EQ(orsk->orskDeviceInfoFix(loader), QStringLiteral("K-Loop"));
    EXPECT_EQ(loader->deviceName(), QStringLiteral("K-Loop"));

    auto unknown = std::make_shared<QZVBLEDeviceInfo>(peripheralOf(QStringLiteral("Velto 1"), QStringLiteral("ID-2")));
    // An identifier with no remembered name yields a null string and leaves the record's name
    // untouched.
    EXPECT_TRUE(orsk->orskDeviceInfoFix(unknown).isNull());
    EXPECT_EQ(unknown->deviceName(), QStringLiteral("Velto 1"));
}
