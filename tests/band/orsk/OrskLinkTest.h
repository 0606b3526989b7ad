#pragma once

#include "band/QZVBLECentralManager.h"
#include "band/QZVBLECentralManagerDelegate.h"
#include "band/QZVBLEDeviceInfo.h"
#include "band/device/QZVDeviceControlParseDelegate.h"
#include "band/orsk/QZVDeviceControlOrsk.h"
#include "peers/SimulatedOrskBand.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "store/coredata/RecordedInfoEntity.h"
#include "support/QtPrinters.h"
#include "support/TestWorld.h"

#include <QMap>
#include <QStringList>

#include <functional>
#include <memory>


// What the Orsk control reports, one line per report: "sync 0", "sync 1", "battery 87",
// "firmware ABC_DEF 12", "dfu 100101", "dfuVersion 0800".
class OrskReports : public QZVDeviceControlParseDelegate
{
public:
    QStringList lines;
    std::function<void(const QByteArray &)> onDfuValue; // the firmware-update screen's part

    QStringList take();
    int count(const QString &line) const { return int(lines.count(line)); }

    void deviceControlParseStepCountInfoComplete(bool complete) override;
    void deviceControlParseBatteryInfoComplete(quint64 battery) override;
    void deviceControlParseFirmwareRevisionInfoComplete(const QString &firmware, qint64 firmwareVersion) override;
    void deviceControlReceivedValueForDfu(const QByteArray &value) override;
    void deviceControlReceivedValueForDfuVersion(const QByteArray &value) override;
};

// An Orsk control linked to a simulated Orsk band through the phone's central, in virtual
// time. The central's value updates go to the control, as the device manager passes them.
class OrskLinkTest : public TestWorld, public QZVBLECentralManagerDelegate
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds the band (not linked yet).
    SimulatedOrskBand *addBand(const QString &name = QStringLiteral("Orsk 2"));
    // Scans for the band, links it, hands its record to the control; true when linked.
    bool link();
    // Hands the control a value of the characteristic as if the band had sent it.
    void receive(const QString &characteristic, const QByteArray &value);
    // Runs the record sync (command 4) until the control reports its end, or 30 s.
    void sync();
    void waitForSyncEnd();
    // The stored records of a kind, oldest first.
    static QList<RecordedInfoEntityPtr> stored(qint64 infoType);
    // A record time of the band: seconds since the record epoch.
    quint32 bandTime(qint64 timeStamp) const;
    qint64 now() const;

    void centralManagerDidDiscoverPeripheral(const BlePeripheralPtr &peripheral) override;
    void peripheralDidUpdateValueForCharacteristic(const BleCharacteristicPtr &characteristic) override;

    SimulatedRadio *radio = nullptr;
    SimulatedOrskBand *band = nullptr;
    std::unique_ptr<QZVBLECentralManager> central;
    std::unique_ptr<QZVDeviceControlOrsk> control;
    QZVBLEDeviceInfoPtr deviceInfo;
    OrskReports reports;
    QMap<QString, BlePeripheralPtr> discovered; // by identifier
};

// Record values in the band's formats, for tables of cases.
namespace OrskBytes {
QByteArray stepSegment(int index, int lastIndex, quint32 steps, quint32 start, quint32 end);
QByteArray dayTotal(int index, int lastIndex, quint32 steps, quint32 time);
QByteArray sleepRecord(int index, int lastIndex, quint32 start, quint32 end, const QByteArray &slotValues);
} // namespace OrskBytes
