/*
 * Builds and sends request frames to Velto bands. sendDeviceCommand maps each generic device
 * command to one request method. Each method fills the frame's two value fields and passes them,
 * with the model's chip name, to VeltoRequestFrame. The frame is then written to the band's
 * alert-level characteristic. setDeviceInfo sets the model flags that choose the chip name, and
 * every request is dropped while the device, its peripheral or the central manager is missing. The
 * reconnection manager is reached through a getter registered once and held in a function-local
 * static.
 */
#include "QZVDeviceControlVelto.h"

#include "VeltoCodes.h"
#include "VeltoRequestFrame.h"
#include "band/BLEUUIDs.h"
#include "band/QZVBLECentralManager.h"
#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/categories/UUIDString.h"
#include "band/device/BLECommand.h"
#include "platform/Clock.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/profile/QZVUserInfo.h"

#include <QDateTime>
#include <QDebug>

namespace {

// Stays empty until setSharedRetrieveConnectManager registers a getter.
std::function<VeltoRetrieveConnectHooks *()> &sharedRetrieveConnectManager()
{
    static std::function<VeltoRetrieveConnectHooks *()> instance;
    return instance;
}

constexpr QZVBLEDeviceType modelTypeOrsk3 = 4;
constexpr QZVBLEDeviceType modelTypeZolt5 = 8;

} // namespace

QZVDeviceControlVelto::QZVDeviceControlVelto()
    : m_controlType(BLEDeviceControlTypeVelto)
{
}

QZVDeviceControlVelto::~QZVDeviceControlVelto() = default;

void QZVDeviceControlVelto::setSharedRetrieveConnectManager(std::function<VeltoRetrieveConnectHooks *()> sharedInstance)
{
    sharedRetrieveConnectManager() = std::move(sharedInstance);
}

VeltoRetrieveConnectHooks *QZVDeviceControlVelto::retrieveConnectManager()
{
    // Null when no getter is registered, or when the getter itself returns null.
    return sharedRetrieveConnectManager() ? sharedRetrieveConnectManager()() : nullptr;
}

void QZVDeviceControlVelto::sendDeviceCommand(qint64 command, const QVariant &object)
{
    switch (command) {
    case BLECommandSyncTime:
        synchronizeDeviceTime();
        break;
    case BLECommandLinkSetup:
        // The check clears the DFU flag, so link setup is always followed by the time and
        // user-info requests.
        dfuModeOpenStatusCheck();
        if (!m_isInDfuMode) {
            synchronizeDeviceTime();
            synchronizeUserInfo();
        }
        break;
    case BLECommandReadBattery:
        readDeviceBatteryInfo();
        break;
    case BLECommandFetchSteps:
        requireDeviceStepCount();
        break;
    case BLECommandReadFirmware:
        readFirmwareRevision();
        break;
    case BLECommandSedentaryRemind:
        sedentaryRemindAlertSetWithParameters(object.toString());
        break;
    case BLECommandAlarmClock:
        writeSmartClockStateInfo(object.toString());
        break;
    case BLECommandPhotoResult:
        cameraTakePhotoResultReport(object);
        break;
    case BLECommandCameraOpenResult:
        cameraOpenResultReport(object);
        break;
    case BLECommandCameraClosed:
        cameraClosed();
        break;
    case BLECommandDfuWritePacket:
        dfuWritePacketData(object.toByteArray());
        break;
    case BLECommandAntiLostStatusRequest:
        antiLostStatusRequestParameters();
        break;
    case BLECommandAntiLostAlarmEnd:
        antiLostAlarmEndParameters();
        break;
    default:
        break; // the Orsk family's commands
    }
}

// No state is kept for queries; the answer is always an invalid QVariant.
QVariant QZVDeviceControlVelto::inquireDeviceStatusWithCommand(qint64)
{
    return QVariant();
}

void QZVDeviceControlVelto::setDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    m_deviceInfo = deviceInfo;
    // Both flags are cleared first, so a null device or any other name leaves both false.
    m_isDeviceOrsk3 = false;
    m_isDeviceZolt5 = false;
    if (!deviceInfo)
        return;
    const QZVBLEDeviceType type = QZVBLEDeviceTypeInfo::deviceTypeWithDeviceName(deviceInfo->deviceName());
    m_isDeviceOrsk3 = type == modelTypeOrsk3;
    m_isDeviceZolt5 = type == modelTypeZolt5;
}

QString QZVDeviceControlVelto::veltoDetailChipName() const
{
    // Only the Zolt5 flag changes the chip name; every other model gets the second string.
    return m_isDeviceZolt5 ? QStringLiteral("MT2502_11C_W1418") : QStringLiteral("MT2501_11C_W1418");
}

QString QZVDeviceControlVelto::deviceInfoString() const
{
    return m_deviceInfo ? m_deviceInfo->description() : QString();
}

void QZVDeviceControlVelto::communicateInfoCreateWithCommandCode(quint8 code, const QByteArray &valueField1Value,
                                                                 const QByteArray &valueField2Value)
{
    // Without a band, peripheral or central manager, the request is dropped without any report.
    if (!hasPeripheral())
        return;
    const std::optional<QByteArray> frame = VeltoRequestFrame::requestFrame(code, veltoDetailChipName().toUtf8(),
                                                                            valueField1Value, valueField2Value);
    // When the frame builder returns no frame, nothing is written.
    if (frame)
        writeFrame(*frame);
}

void QZVDeviceControlVelto::dfuWritePacketData(const QByteArray &packet)
{
    qDebug("dfuWritePacketData");
    if (hasPeripheral())
        writeFrame(VeltoRequestFrame::dfuFrame(veltoDetailChipName().toUtf8(), packet));
}

bool QZVDeviceControlVelto::hasPeripheral() const
{
    return m_deviceInfo && m_deviceInfo->peripheral() && m_centralManager;
}

void QZVDeviceControlVelto::writeFrame(const QByteArray &frame)
{
    // The central drops the write unless the band is its current peripheral and the
    // characteristic was discovered.
    const BlePeripheralPtr &peripheral = m_deviceInfo->peripheral();
    // The characteristic is looked up again on every write, from the current peripheral's
    // discovered services.
    const BleCharacteristicPtr alertLevel = UUIDString::characteristicWithUUID(
        peripheral, BleUuid::fromString(BLEUUIDVeltoAlertLevel), BleUuid::fromString(BLEUUIDVeltoAlertService));
    m_centralManager->writeValue(frame, alertLevel, false, peripheral);
}

void QZVDeviceControlVelto::dfuModeOpenStatusCheck()
{
    qDebug("dfuModeOpenStatusCheck");
    m_isInDfuMode = false;
}

void QZVDeviceControlVelto::synchronizeDeviceTime()
{
    qDebug("synchronizeDeviceTime");
    // Clock::now gives seconds as a double; times 1000 gives the milliseconds QDateTime expects.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(qint64(Clock::now() * 1000));
    QString clockText = BOTimeStampAssistor::timeStringWithDate(now);
    // Every colon is removed, so "10:05" becomes "1005".
    clockText.remove(QLatin1Char(':'));
    communicateInfoCreateWithCommandCode(VeltoCommandCodeSyncTime, QByteArray(), clockText.toUtf8());
}

void QZVDeviceControlVelto::synchronizeUserInfo()
{
    qDebug("synchronizeUserInfo");
    // toLongLong gives 0 for text that is not a number, so an unset birth year makes the age equal
    // to the current year.
    const qint64 age = BOTimeStampAssistor::getCurrentYearString().toLongLong() - QZVUserInfo::sharedUserInfo()->birthYear().toLongLong();
    // Sex 1 is sent as "0" and every other value as "1". For example, sex 1, height 170, weight
    // 60, age 30 and target 8000 give "0|170|60|30|8000||".
    const QString userInfoText = QStringLiteral("%1|%2|%3|%4|%5||")
                                     .arg(QZVUserInfo::sharedUserInfo()->sex().toLongLong() == 1 ? QStringLiteral("0") : QStringLiteral("1"))
                                     .arg(QZVUserInfo::sharedUserInfo()->height().toLongLong())
                                     .arg(QZVUserInfo::sharedUserInfo()->weight().toLongLong())
                                     .arg(age)
                                     .arg(QZVUserInfo::sharedUserInfo()->sportStepTarget().toLongLong());
    communicateInfoCreateWithCommandCode(VeltoCommandCodeUserInfo, QByteArray(), userInfoText.toUtf8());
}

void QZVDeviceControlVelto::readDeviceBatteryInfo()
{
    communicateInfoCreateWithCommandCode(VeltoCommandCodeReadBattery, QByteArray(), QByteArray());
}

void QZVDeviceControlVelto::readFirmwareRevision()
{
    communicateInfoCreateWithCommandCode(VeltoCommandCodeReadFirmware, QByteArray(), QByteArray());
}

void QZVDeviceControlVelto::requireDeviceStepCount()
{
    qDebug("requireDeviceStepCount");
    communicateInfoCreateWithCommandCode(VeltoCommandCodeRequireSteps, QByteArray(), QByteArray());
}

void QZVDeviceControlVelto::requireDeviceSleepInfo()
{
    qDebug("requireDeviceSleepInfo");
    communicateInfoCreateWithCommandCode(VeltoCommandCodeRequireSleep, QByteArray(), QByteArray());
}

void QZVDeviceControlVelto::sedentaryRemindAlertSetWithParameters(const QString &text)
{
    // The caller's text goes unchanged into the second value field.
    communicateInfoCreateWithCommandCode(VeltoCommandCodeSedentaryRemind, QByteArray(), text.toUtf8());
}

void QZVDeviceControlVelto::writeSmartClockStateInfo(const QString &text)
{
    qDebug("alertInfoString %s", qPrintable(text));
    communicateInfoCreateWithCommandCode(VeltoCommandCodeAlarmClock, QByteArray(), text.toUtf8());
}

void QZVDeviceControlVelto::cameraResultReport(quint8 code, const QVariant &result)
{
    // The result number's low byte: 255 success, 1 failure.
    const char resultByte = char(result.toLongLong() & 0xFF);
    // Unlike the other requests, the result travels in the first value field and the second stays
    // empty.
    communicateInfoCreateWithCommandCode(code, QByteArray(1, resultByte), QByteArray());
}

void QZVDeviceControlVelto::cameraTakePhotoResultReport(const QVariant &result)
{
    cameraResultReport(VeltoCommandCodePhotoResult, result);
}

void QZVDeviceControlVelto::cameraOpenResultReport(const QVariant &result)
{
    cameraResultReport(VeltoCommandCodeCameraOpenResult, result);
}

void QZVDeviceControlVelto::cameraClosed()
{
    communicateInfoCreateWithCommandCode(VeltoCommandCodeCameraClosed, QByteArray(), QByteArray());
}

void QZVDeviceControlVelto::antiLostStatusRequestParameters()
{
    // The status request carries no value fields; the band's answer arrives as a reply frame.
    communicateInfoCreateWithCommandCode(VeltoCommandCodeAntiLostStatusRequest, QByteArray(), QByteArray());
}

void QZVDeviceControlVelto::antiLostAlarmEndParameters()
{
    communicateInfoCreateWithCommandCode(VeltoCommandCodeAntiLostAlarmEnd, QByteArray(), QByteArray());
}
