#pragma once

#include "band/QZVBLECentralManager.h"
#include "band/QZVBLEDeviceInfo.h"
#include "band/QZVBLEPeripheralManager.h"
#include "band/device/QZVDeviceControlParseDelegate.h"
#include "band/velto/QZVDeviceControlVelto.h"
#include "band/velto/VeltoRetrieveConnectHooks.h"
#include "peers/SimulatedVeltoBand.h"
#include "platform/UserDefaults.h"
#include "platform/ble/BlePeripheral.h"
#include "platform/ble/BleCentral.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "store/coredata/CoreDataManager.h"
#include "store/coredata/FetchRequest.h"
#include "store/profile/QZVUserInfo.h"
#include "support/TestWorld.h"

#include <QStringList>
#include <QVariantMap>

#include <algorithm>
#include <memory>

// What the Velto control reports to its parse delegate, one line per report.
class VeltoParseRecorder : public QZVDeviceControlParseDelegate
{
public:
    QStringList events;

    QStringList take()
    {
        QStringList taken = events;
        events.clear();
        return taken;
    }

    void deviceControlParseStepCountInfoComplete(bool complete) override
    {
        events << QStringLiteral("steps %1").arg(complete ? "YES" : "NO");
    }
    void deviceControlParseBatteryInfoComplete(quint64 battery) override
    {
        events << QStringLiteral("battery %1").arg(battery);
    }
    void deviceControlParseFirmwareRevisionInfoComplete(const QString &firmware, qint64 version) override
    {
        events << QStringLiteral("firmware %1 %2").arg(firmware.isNull() ? QStringLiteral("(nil)") : firmware).arg(version);
    }
    void deviceControlCameraDeviceOpen() override { events << QStringLiteral("camera open"); }
    void deviceControlCameraDeviceTakePhoto() override { events << QStringLiteral("camera photo"); }
    void deviceControlCameraDeviceClose() override { events << QStringLiteral("camera close"); }
};

// The reconnection manager as the Velto control sees it.
class VeltoHooksRecorder : public VeltoRetrieveConnectHooks
{
public:
    bool active = true;
    QStringList events;

    bool isAppBecomeActive() const override { return active; }
    void setIsAntiLostOpen(bool open) override { events << QStringLiteral("antiLost %1").arg(open ? "YES" : "NO"); }
    void antiLostAlarmStart() override { events << QStringLiteral("alarm start"); }
    void antiLostAlarmEndIsDeviceControl(bool fromBand) override
    {
        events << QStringLiteral("alarm end %1").arg(fromBand ? "YES" : "NO");
    }
};

// A reply frame as a band writes it: code byte, 28 bytes of chip and version fields, four
// tag bytes as given, then the payload.
inline QByteArray veltoReply(quint8 codeByte, const QByteArray &tagBytes, const QByteArray &payload = QByteArray())
{
    QByteArray frame(1, char(codeByte));
    frame += QByteArray("MT2501_11C_W1418").leftJustified(20, char(0xFF));
    frame += QByteArray("1000").leftJustified(8, char(0xFF));
    frame += tagBytes;
    frame += payload;
    return frame;
}

inline QString orDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// Each stored record as one line: kind, statistics, day, start, minutes, steps, metres,
// kilocalories, sport type, source, night text ("-" for an absent text); sorted.
inline QStringList storedRecordLines()
{
    QStringList lines;
    for (const RecordedInfoEntityPtr &record : CoreDataManager::defaultManager()->fetchObjectsWithRequest(FetchRequest())) {
        lines << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11")
                     .arg(record->infoType())
                     .arg(record->statistics())
                     .arg(orDash(record->timeDate()), orDash(record->timeStart()), orDash(record->timeDuration()))
                     .arg(record->stepCount())
                     .arg(record->distance())
                     .arg(record->calorie())
                     .arg(record->sportType())
                     .arg(orDash(record->dataSource()), orDash(record->feeling()));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The paired-band record of a band as the user picked it earlier: its name and identifier,
// no peripheral yet.
inline QZVBLEDeviceInfoPtr pairedRecord(const SimulatedBand *band)
{
    auto record = std::make_shared<QZVBLEDeviceInfo>();
    record->setDeviceName(band->name());
    record->setDeviceUUID(band->identifier());
    return record;
}

// The profile as the person centre edits it.
inline void saveProfile(qint64 sex, qint64 height, qint64 weight, qint64 birthYear, qint64 stepTarget)
{
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    profile->setSex(sex);
    profile->setHeight(height);
    profile->setWeight(weight);
    profile->setBirthYear(birthYear);
    profile->setSportStepTarget(stepTarget);
    profile->saveUserInfo();
}

// A Velto control linked to a simulated Velto band through the phone's central, with the
// phone's GATT server passing the band's replies to the control, as the device manager
// does.
class VeltoLinkTest : public TestWorld, public QZVBLEPeripheralManagerDelegate
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        radio = &SimulatedRadio::instance();
        central = std::make_unique<QZVBLECentralManager>();
        server = std::make_unique<QZVBLEPeripheralManager>();
        server->setDelegate(this);
        control = std::make_unique<QZVDeviceControlVelto>();
        control->setCentralManager(central.get());
        control->setParseDelegate(&recorder);
        advance(0.1);
    }

    void TearDown() override
    {
        QZVDeviceControlVelto::setSharedRetrieveConnectManager({});
        control.reset();
        server.reset();
        central.reset();
        TestWorld::TearDown();
    }

    // Adds the band and links it; the control gets its record.
    SimulatedVeltoBand *linkBand(const QString &name)
    {
        band = SimulatedVeltoBand::add(*radio, name);
        band->setLinkedToSystem(true);
        const BlePeripheralPtr peripheral =
            central->centralManager()->retrieveConnectedPeripherals({BleUuid(0x1802)}).value(0);
        central->connectPeripheral(peripheral);
        advance(1);
        EXPECT_TRUE(band->isLinked());
        deviceInfo = std::make_shared<QZVBLEDeviceInfo>(peripheral);
        control->setDeviceInfo(deviceInfo);
        return band;
    }

    // The request frames the band took, in order, as hexadecimal texts.
    QStringList framesReceived() const
    {
        QStringList frames;
        for (const auto &write : band->receivedWrites())
            frames << QString::fromLatin1(write.value.toHex(' '));
        return frames;
    }

    void peripheralManagerDidReceiveData(const QByteArray &data) override { control->parseReceivedDate(data); }

    SimulatedRadio *radio = nullptr;
    std::unique_ptr<QZVBLECentralManager> central;
    std::unique_ptr<QZVBLEPeripheralManager> server;
    std::unique_ptr<QZVDeviceControlVelto> control;
    VeltoParseRecorder recorder;
    SimulatedVeltoBand *band = nullptr;
    QZVBLEDeviceInfoPtr deviceInfo;
};
