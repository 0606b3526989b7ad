// Commands, requests, routing of the band's values and the three-phase record sync.

#include "QZVDeviceControlOrsk.h"

#include "band/QZVBLECentralManager.h"
#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/categories/UUIDString.h"
#include "band/device/BLECommand.h"
#include "band/device/QZVDeviceControlParseDelegate.h"
#include "band/orsk/OrskGattMap.h"
#include "platform/Scheduler.h"
#include "platform/ble/BleCharacteristic.h"
#include "store/helpers/BOOnceTimer.h"
#include "store/helpers/BOTimeStampAssistor.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Bytes of the command point.
const QByteArray confirmConnectionCommand = QByteArray::fromHex("02");
// These command bytes, like the one above, are all written with response to the Orsk command point
// by the methods below; the two call forms are chosen by m_isDeviceOrsk1.
const QByteArray heartRateOnCommand = QByteArray::fromHex("99");
const QByteArray heartRateOffCommand = QByteArray::fromHex("15");
const QByteArray orsk1CallIncomingCommand = QByteArray::fromHex("05");
const QByteArray callIncomingCommand = QByteArray::fromHex("0701010101");
const QByteArray callHangupCommand = QByteArray::fromHex("11");

// Classifies a band by the device type its advertised name resolves to; three type values count as
// Orsk 1. Both the cached m_isDeviceOrsk1 flag and the delayed clock path use it.
bool isOrsk1Name(const QString &deviceName)
{
    const QZVBLEDeviceType type = QZVBLEDeviceTypeInfo::deviceTypeWithDeviceName(deviceName);
    return type == 2 || type == 10 || type == 13;
}

// Dereferences the characteristic, so callers must rule out null first, as
// parseUpdateValueForCharacteristic does.
bool hasUuid(const BleCharacteristicPtr &characteristic, const QString &uuid)
{
    return characteristic->uuid() == BleUuid::fromString(uuid);
}

} // namespace

// The 2010-01-01 epoch is computed once here, so a later change of the phone's time zone does not
// move it. The silence timer is built stopped, with syncSilenceTimeout as its delay; only
// enterSyncState and the phase-complete handlers start, restart or cancel it.
QZVDeviceControlOrsk::QZVDeviceControlOrsk()
    : m_basicTimeIntervalSince20100101(qint64(BOTimeStampAssistor::getTimeStampWithDateString(QStringLiteral("2010-01-01"))))
    , m_syncTimeoutTimer(std::make_unique<BOOnceTimer>(
          QStringLiteral("syncTimeoutTimer"), [this](const QVariant &) { syncTimeoutEvent(); }, QVariant(),
          syncSilenceTimeout))
{
}

QZVDeviceControlOrsk::~QZVDeviceControlOrsk() = default;

qint64 QZVDeviceControlOrsk::controlType() const
{
    return BLEDeviceControlTypeOrsk;
}

void QZVDeviceControlOrsk::setDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    // A half sleep record of another band must not pair with this band's records.
    if (!deviceInfo || !deviceInfo->isEqual(m_deviceInfo))
        m_sleepInfoTempleData.reset();
    // A null device info also clears the Orsk 1 flag, so the call commands fall back to the longer
    // forms.
    m_deviceInfo = deviceInfo;
    m_isDeviceOrsk1 = deviceInfo && isOrsk1Name(deviceInfo->deviceName());
}

QString QZVDeviceControlOrsk::deviceInfoString() const
{
    return m_deviceInfo ? m_deviceInfo->description() : QString();
}

QVariant QZVDeviceControlOrsk::inquireDeviceStatusWithCommand(qint64)
{
    return QVariant();
}

// Each command known to this family maps to one method. Everything else goes to sendDfuCommand,
// which silently ignores commands it does not know either.
void QZVDeviceControlOrsk::sendDeviceCommand(qint64 command, const QVariant &object)
{
    switch (command) {
    case BLECommandSyncTime:
        synchronizeDeviceTime();
        break;
    case BLECommandLinkSetup:
        linkSetup();
        break;
    case BLECommandConfirmConnection:
        confirmConnection();
        break;
    case BLECommandFetchSteps:
        fetchStepInfo();
        break;
    case BLECommandReadFirmware:
        readFirmwareRevision();
        break;
    case BLECommandAlarmClock:
        smartClockStateInfoSetWithParameters(object);
        break;
    case BLECommandHeartRateOn:
        enableHeartRate();
        break;
    case BLECommandHeartRateOff:
        disableHeartRate();
        break;
    default:
        // The battery arrives by notification, the sedentary reminder is not an Orsk
        // function and the camera and anti-loss commands belong to the other family.
        sendDfuCommand(command, object);
        break;
    }
}

// Requests ------------------------------------------------------------------------------

BleCharacteristicPtr QZVDeviceControlOrsk::bandCharacteristic(const QString &characteristic, const QString &service) const
{
    // Looks the characteristic up afresh on every request, on the peripheral of the current device
    // info, or on null when there is none.
    const BlePeripheralPtr peripheral = m_deviceInfo ? m_deviceInfo->peripheral() : nullptr;
    return UUIDString::characteristicWithUUID(peripheral, BleUuid::fromString(characteristic), BleUuid::fromString(service));
}

void QZVDeviceControlOrsk::writeValue(const QByteArray &data, const BleCharacteristicPtr &characteristic, bool withResponse)
{
    // Without a central manager or device info the write is dropped without notice; every band
    // write funnels through here.
    if (m_centralManager && m_deviceInfo)
        m_centralManager->writeValue(data, characteristic, withResponse, m_deviceInfo->peripheral());
}

void QZVDeviceControlOrsk::writeBand(const QByteArray &data, const QString &characteristic, const QString &service)
{
    // Band writes always ask for a response; only the loader's packet writes in the DFU file skip
    // it.
    writeValue(data, bandCharacteristic(characteristic, service), true);
}

void QZVDeviceControlOrsk::readBand(const QString &characteristic, const QString &service)
{
    if (m_centralManager && m_deviceInfo)
        m_centralManager->readValueForCharacteristic(bandCharacteristic(characteristic, service), m_deviceInfo->peripheral());
}

void QZVDeviceControlOrsk::notifyBand(bool enable, const QString &characteristic, const QString &service)
{
    if (m_centralManager && m_deviceInfo)
        m_centralManager->setNotifyValue(enable, bandCharacteristic(characteristic, service), m_deviceInfo->peripheral());
}

void QZVDeviceControlOrsk::notifyDeviceBatteryEnable(bool enable)
{
    notifyBand(enable, BLEUUIDBatteryLevel, BLEUUIDBatteryService);
}

void QZVDeviceControlOrsk::notifyFindPhoneEnable(bool enable)
{
    notifyBand(enable, BLEUUIDOrskFindPhone, BLEUUIDOrskService);
}

void QZVDeviceControlOrsk::notifyDeviceSleepSegmentsEnable(bool enable)
{
    notifyBand(enable, BLEUUIDOrskSleepSegments, BLEUUIDOrskService);
}

void QZVDeviceControlOrsk::notifyDeviceStepSegmentsEnable(bool enable)
{
    notifyBand(enable, BLEUUIDOrskStepSegments, BLEUUIDOrskService);
}

void QZVDeviceControlOrsk::notifyDeviceStepStatisticsEnable(bool enable)
{
    notifyBand(enable, BLEUUIDOrskStepStatistics, BLEUUIDOrskService);
}

void QZVDeviceControlOrsk::notifyHeartRateEnable(bool enable)
{
    notifyBand(enable, BLEUUIDOrskHeartRate, BLEUUIDOrskHeartRateService);
}

// Commands ------------------------------------------------------------------------------

void QZVDeviceControlOrsk::synchronizeDeviceTime()
{
    qDebug("synchronizeDeviceTime");
    // The band keeps Shanghai wall-clock time; the shift makes it show the local time.
    const qint32 t = qint32(qint64(std::trunc(BOTimeStampAssistor::currentTimeWithTimeZoneOffset())));
    // The time goes out big-endian, so t = 0x12345678 is written as the bytes 12 34 56 78.
    QByteArray bytes(4, '\0');
    bytes[0] = char(t >> 24);
    bytes[1] = char(t >> 16);
    bytes[2] = char(t >> 8);
    bytes[3] = char(t);
    writeBand(bytes, BLEUUIDOrskTime, BLEUUIDOrskTimeService);
}

void QZVDeviceControlOrsk::synchronizeDeviceTimeEvent()
{
    // Checks the name rather than m_isDeviceOrsk1, so it follows the current device info. The
    // delayed call is tied to m_delayedCallContext, so it is dropped if the control is destroyed
    // first.
    if (m_deviceInfo && isOrsk1Name(m_deviceInfo->deviceName())) {
        Scheduler::instance().scheduleOnce(orsk1ClockDelay, [this] { synchronizeDeviceTimeEventWithDelay(); },
                                           &m_delayedCallContext);
        return;
    }
    synchronizeDeviceTime();
}

void QZVDeviceControlOrsk::synchronizeDeviceTimeEventWithDelay()
{
    // The link may have dropped during the delay, so the clock is only written to a band that is
    // still connected.
    if (m_deviceInfo && UUIDString::didConnect(m_deviceInfo->peripheral()))
        synchronizeDeviceTime();
}

void QZVDeviceControlOrsk::linkSetup()
{
    // A band that is running its firmware loader gets none of the normal setup, because the loader
    // lacks the Orsk services.
    dfuModeOpenStatusCheck();
    if (m_isInDfuMode)
        return;
    clearDfuReferences();
    // A new link starts the sleep stream afresh.
    m_sleepInfoTempleData.reset();
    // The clock goes first, then the battery read, then the battery and find-phone notifications.
    // Their answers come back through parseUpdateValueForCharacteristic.
    synchronizeDeviceTimeEvent();
    readBatteryInfo();
    notifyDeviceBatteryEnable(true);
    notifyFindPhoneEnable(true);
}

void QZVDeviceControlOrsk::confirmConnection()
{
    qDebug("confirmConnection");
    writeBand(confirmConnectionCommand, BLEUUIDOrskCommandPoint, BLEUUIDOrskService);
}

void QZVDeviceControlOrsk::readBatteryInfo()
{
    readBand(BLEUUIDBatteryLevel, BLEUUIDBatteryService);
}

void QZVDeviceControlOrsk::readFirmwareRevision()
{
    readBand(BLEUUIDFirmwareRevision, BLEUUIDDeviceInformationService);
}

QString QZVDeviceControlOrsk::fixClockString(const QString &text)
{
    // For example, "a|b|c|1100000|e" becomes "a|b|c|0000011|e". Texts without five fields, or with
    // an empty fourth field, come back as they are.
    const QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() != 5)
        return text;
    const QString dayFlags = parts.at(3);
    if (dayFlags.isEmpty())
        return text;
    QString reversed;
    if (dayFlags.size() == 7)
        std::reverse_copy(dayFlags.cbegin(), dayFlags.cend(), std::back_inserter(reversed));
    return QString(text).replace(dayFlags, reversed);
}

void QZVDeviceControlOrsk::smartClockStateInfoSetWithParameters(const QVariant &parameters)
{
    // Only a QString variant is accepted; other variant types are not converted, even when they
    // could be.
    if (parameters.typeId() != QMetaType::QString) {
        qWarning("smartClockStateInfoSetWithParameters: the alarm is not a text; nothing written");
        return;
    }
    const QString text = parameters.toString();
    qDebug("string1 %s", qPrintable(text));
    const QString fixed = fixClockString(text);
    qDebug("string1 %s", qPrintable(fixed));
    // The fixed alarm text goes out as UTF-8 on the smart clock characteristic, which sits in the
    // time service.
    writeBand(fixed.toUtf8(), BLEUUIDOrskSmartClock, BLEUUIDOrskTimeService);
}

void QZVDeviceControlOrsk::enableHeartRate()
{
    // The heart rate manager is opened before the band is told to start, and closed before it is
    // told to stop, as in disableHeartRate.
    m_heartRateManager->openHeartRate();
    writeBand(heartRateOnCommand, BLEUUIDOrskCommandPoint, BLEUUIDOrskService);
}

void QZVDeviceControlOrsk::disableHeartRate()
{
    m_heartRateManager->closeHeartRate();
    writeBand(heartRateOffCommand, BLEUUIDOrskCommandPoint, BLEUUIDOrskService);
}

void QZVDeviceControlOrsk::callIncomingRemaind()
{
    // Orsk 1 bands take the one-byte call command, and other bands the five-byte form.
    writeBand(m_isDeviceOrsk1 ? orsk1CallIncomingCommand : callIncomingCommand, BLEUUIDOrskCommandPoint,
              BLEUUIDOrskService);
}

void QZVDeviceControlOrsk::callHangupRemaind()
{
    // Only non-Orsk 1 bands are sent a hang-up; for Orsk 1 the call ends without a command.
    if (!m_isDeviceOrsk1)
        writeBand(callHangupCommand, BLEUUIDOrskCommandPoint, BLEUUIDOrskService);
}

// Routing of values -----------------------------------------------------------------------

void QZVDeviceControlOrsk::parseUpdateValueForCharacteristic(const BleCharacteristicPtr &characteristic)
{
    if (!characteristic)
        return;
    const QByteArray value = characteristic->value();
    // The value is routed by the characteristic's UUID, checked in this order. Anything unmatched,
    // including the loader's answers, goes to routeDfuValue, which drops it unless the band is in
    // DFU mode.
    if (hasUuid(characteristic, BLEUUIDBatteryLevel))
        parseBatteryData(value);
    else if (hasUuid(characteristic, BLEUUIDOrskStepSegments))
        parseStepSegmentsData(value);
    else if (hasUuid(characteristic, BLEUUIDOrskStepStatistics))
        parseStepStatisticsData(value);
    else if (hasUuid(characteristic, BLEUUIDOrskSleepSegments))
        receiveSleepSegmentsData(value);
    else if (hasUuid(characteristic, BLEUUIDFirmwareRevision))
        parseFirmwareRevisionData(value);
    else if (hasUuid(characteristic, BLEUUIDOrskFindPhone))
        receiveFindPhoneCommand(value);
    else if (hasUuid(characteristic, BLEUUIDOrskHeartRate))
        parseHeartRateData(value);
    else
        routeDfuValue(characteristic);
}

// The record sync -------------------------------------------------------------------------

void QZVDeviceControlOrsk::fetchStepInfo()
{
    qDebug("fetchStepInfo");
    // A half record left from an earlier sync would pair with this sync's first half.
    m_sleepInfoTempleData.reset();
    enterSyncState(OrskSyncStateSleepSegments);
}

// Switches to the phase's stream and guards the phase with the silence timer, whichever
// way it was entered, so that a band with nothing to send on a stream cannot hold the
// sync (and the device-sync lock) for ever.
void QZVDeviceControlOrsk::enterSyncState(OrskSyncState state)
{
    m_syncState = state;
    // Each phase switches off only the stream of the phase before it. The phases must therefore be
    // entered in the order sleep, step segments, step statistics, idle, which fetchStepInfo and
    // the handlers below keep.
    switch (state) {
    case OrskSyncStateSleepSegments:
        m_syncTimeoutTimer->onceTimerStart();
        notifyDeviceSleepSegmentsEnable(true);
        break;
    case OrskSyncStateStepSegments:
        m_syncTimeoutTimer->onceTimerStart();
        notifyDeviceSleepSegmentsEnable(false);
        notifyDeviceStepSegmentsEnable(true);
        break;
    case OrskSyncStateStepStatistics:
        m_syncTimeoutTimer->onceTimerStart();
        notifyDeviceStepSegmentsEnable(false);
        notifyDeviceStepStatisticsEnable(true);
        break;
    case OrskSyncStateIdle:
        m_syncTimeoutTimer->onceTimerCancel();
        notifyDeviceStepStatisticsEnable(false);
        // Step segments and day totals reach the data center only here, at the end of a finished
        // or timed-out sync.
        saveTempleInfosToDataCenter();
        break;
    }
}

void QZVDeviceControlOrsk::parseSleepSegmentsInfoComplete(bool complete)
{
    // Every record batch restarts the silence window. A complete stream then moves on; an
    // incomplete one waits for more records or for the timeout.
    m_syncTimeoutTimer->onceTimerRestart();
    if (complete)
        enterSyncState(OrskSyncStateStepSegments);
    // The delegate hears "not complete" after every sleep and step-segment batch; only the
    // statistics phase can report completion.
    passBackParseStepInfoComplete(false);
}

void QZVDeviceControlOrsk::parseStepCountInfoComplete(bool complete)
{
    m_syncTimeoutTimer->onceTimerRestart();
    if (complete)
        enterSyncState(OrskSyncStateStepStatistics);
    passBackParseStepInfoComplete(false);
}

void QZVDeviceControlOrsk::parseStepStatisticsComplete(bool complete)
{
    // On the last statistics record the sync goes idle before the delegate hears completion, so
    // the steps are already saved by then.
    if (complete) {
        enterSyncState(OrskSyncStateIdle);
        passBackParseStepInfoComplete(true);
        return;
    }
    m_syncTimeoutTimer->onceTimerRestart();
    passBackParseStepInfoComplete(false);
}

void QZVDeviceControlOrsk::syncTimeoutEvent()
{
    // A silent stream skips to the next phase. For example, a band with no sleep records moves to
    // step segments 2 s after the sync starts.
    switch (m_syncState) {
    case OrskSyncStateSleepSegments:
        enterSyncState(OrskSyncStateStepSegments);
        break;
    case OrskSyncStateStepSegments:
        enterSyncState(OrskSyncStateStepStatistics);
        break;
    case OrskSyncStateStepStatistics:
        enterSyncState(OrskSyncStateIdle);
        // A timeout in the last phase ends the sync exactly as a complete statistics stream does,
        // so the delegate is always told.
        passBackParseStepInfoComplete(true);
        break;
    case OrskSyncStateIdle:
        break;
    }
}

void QZVDeviceControlOrsk::passBackParseStepInfoComplete(bool complete)
{
    // With no delegate set, the progress is simply not reported.
    if (m_parseDelegate)
        m_parseDelegate->deviceControlParseStepCountInfoComplete(complete);
}
