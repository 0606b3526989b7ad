/*
 * Fixture support for linking a simulated Orsk band to an Orsk control in virtual time, plus
 * builders for band record bytes. SetUp makes this fixture the central's delegate, then connects
 * the control to the central and to OrskReports, which turns each parse callback into one text
 * line. addBand must come before link, which scans, connects and hands the device record to the
 * control. Values reach the control either through the central's notifications or directly through
 * receive. The OrskBytes helpers write two index bytes, then integers most significant byte first.
 */
#include "OrskLinkTest.h"

#include "band/device/BLECommand.h"
#include "platform/ble/BleCharacteristic.h"
#include "platform/ble/BlePeripheral.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "store/coredata/CoreDataManager.h"
#include "store/helpers/BOTimeStampAssistor.h"

// Returns the lines gathered so far and empties the list, so each check sees only the reports
// since the previous take.
QStringList OrskReports::take()
{
    QStringList taken = lines;
    lines.clear();
    return taken;
}

void OrskReports::deviceControlParseStepCountInfoComplete(bool complete)
{
    lines << QStringLiteral("sync %1").arg(int(complete));
}

void OrskReports::deviceControlParseBatteryInfoComplete(quint64 battery)
{
    lines << QStringLiteral("battery %1").arg(battery);
}

void OrskReports::deviceControlParseFirmwareRevisionInfoComplete(const QString &firmware, qint64 firmwareVersion)
{
    // A null firmware name prints as (none), so a missing name can be told apart from a name that
    // was read.
    lines << QStringLiteral("firmware %1 %2").arg(firmware.isNull() ? QStringLiteral("(none)") : firmware).arg(firmwareVersion);
}

void OrskReports::deviceControlReceivedValueForDfu(const QByteArray &value)
{
    lines << QStringLiteral("dfu %1").arg(QString::fromLatin1(value.toHex()));
    // The line is logged before the callback runs, so any answers the callback provokes are listed
    // after it.
    if (onDfuValue)
        onDfuValue(value);
}

void OrskReports::deviceControlReceivedValueForDfuVersion(const QByteArray &value)
{
    lines << QStringLiteral("dfuVersion %1").arg(QString::fromLatin1(value.toHex()));
}

void OrskLinkTest::SetUp()
{
    TestWorld::SetUp();
    radio = &SimulatedRadio::instance();
    central = std::make_unique<QZVBLECentralManager>();
    // The central reports discoveries and value updates to this fixture, which keeps the
    // peripherals and forwards the values to the control.
    central->setDelegate(this);
    control = std::make_unique<QZVDeviceControlOrsk>();
    control->setParseDelegate(&reports);
    control->setCentralManager(central.get());
    // Lets the simulated radio settle before a test adds bands.
    advance(0.1);
}

void OrskLinkTest::TearDown()
{
    // The control was given the central only as central.get(), so the control is destroyed first.
    control.reset();
    central.reset();
    TestWorld::TearDown();
}

SimulatedOrskBand *OrskLinkTest::addBand(const QString &name)
{
    band = radio->addBand<SimulatedOrskBand>(name);
    return band;
}

bool OrskLinkTest::link()
{
    central->scanBLEPeripherals();
    // Scans for 0.2 s of virtual time; discoveries land in discovered through
    // centralManagerDidDiscoverPeripheral.
    advance(0.2);
    central->stopScanBLEPeripherals();
    const BlePeripheralPtr peripheral = discovered.value(band->identifier());
    if (!peripheral)
        return false;
    central->connectPeripheral(peripheral);
    // Allows one second of virtual time for the connection; any state other than Connected counts
    // as a failed link.
    advance(1);
    if (peripheral->state() != BlePeripheralState::Connected)
        return false;
    deviceInfo = std::make_shared<QZVBLEDeviceInfo>(peripheral);
    control->setDeviceInfo(deviceInfo);
    // Emptying the band's log here means later exchange checks see only what is sent after
    // linking.
    band->clearExchange();
    return true;
}

void OrskLinkTest::receive(const QString &characteristic, const QByteArray &value)
{
    // Wraps the value in a fresh notify characteristic and bypasses the radio, so this works even
    // when no band is linked.
    auto updated = std::make_shared<BleCharacteristic>(BleUuid::fromString(characteristic), BleProperty::Notify);
    updated->setValue(value);
    control->parseUpdateValueForCharacteristic(updated);
}

void OrskLinkTest::sync()
{
    control->sendDeviceCommand(BLECommandFetchSteps, QVariant());
    waitForSyncEnd();
}

void OrskLinkTest::waitForSyncEnd()
{
    // Polls in 0.1 s steps, at most 300 of them (30 s virtual), and returns quietly on timeout;
    // the caller must check the lines.
    for (int step = 0; step < 300 && !reports.lines.contains(QStringLiteral("sync 1")); ++step)
        advance(0.1);
}

QList<RecordedInfoEntityPtr> OrskLinkTest::stored(qint64 infoType)
{
    FetchRequest request;
    request.predicate = Predicate::equal(RecordAttribute::infoType, infoType);
    // Sorted by day, then by start time, both ascending.
    request.sortDescriptors = {{RecordAttribute::timeDate, true}, {RecordAttribute::timeStart, true}};
    return CoreDataManager::defaultManager()->fetchObjectsWithRequest(request);
}

quint32 OrskLinkTest::bandTime(qint64 timeStamp) const
{
    // Example: at 1462852801 with the epoch 1262275200, this gives 200577601.
    return quint32(timeStamp - control->basicTimeIntervalSince20100101());
}

qint64 OrskLinkTest::now() const
{
    return qint64(BOTimeStampAssistor::getCurrentTime());
}

void OrskLinkTest::centralManagerDidDiscoverPeripheral(const BlePeripheralPtr &peripheral)
{
    // insert replaces an earlier peripheral with the same identifier, so relinking a band that
    // restarted under that identifier picks the newest one.
    discovered.insert(peripheral->identifier(), peripheral);
}

void OrskLinkTest::peripheralDidUpdateValueForCharacteristic(const BleCharacteristicPtr &characteristic)
{
    control->parseUpdateValueForCharacteristic(characteristic);
}

namespace OrskBytes {

namespace {

void append32(QByteArray &bytes, quint32 value)
{
    // Writes the most significant byte first: 0x01020304 appends 01 02 03 04.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
}

QByteArray indexBytes(int index, int lastIndex)
{
    QByteArray bytes;
    // Index and last index take one byte each; any value above 255 keeps only its low byte.
    bytes.append(char(index));
    bytes.append(char(lastIndex));
    return bytes;
}

} // namespace

QByteArray stepSegment(int index, int lastIndex, quint32 steps, quint32 start, quint32 end)
{
    // 14 bytes: two index bytes, then steps, start and end.
    QByteArray bytes = indexBytes(index, lastIndex);
    append32(bytes, steps);
    append32(bytes, start);
    append32(bytes, end);
    return bytes;
}

QByteArray dayTotal(int index, int lastIndex, quint32 steps, quint32 time)
{
    // 10 bytes: two index bytes, then steps and time.
    QByteArray bytes = indexBytes(index, lastIndex);
    append32(bytes, steps);
    append32(bytes, time);
    return bytes;
}

QByteArray sleepRecord(int index, int lastIndex, quint32 start, quint32 end, const QByteArray &slotValues)
{
    QByteArray bytes = indexBytes(index, lastIndex);
    // A zero byte at offset 2 comes before the times; the record reader does not count it as part
    // of them.
    bytes.append('\0');
    append32(bytes, start);
    append32(bytes, end);
    // 11 header bytes plus at most 29 slot values; a shorter slot list is zero-filled up to 40
    // bytes.
    bytes.append(slotValues.left(29));
    bytes.append(QByteArray(40 - bytes.size(), '\0'));
    return bytes;
}

} // namespace OrskBytes
