// The legacy DFU exchange of the Orsk firmware update: the restart into the loader, the link
// to it, start, size, init packet, image with packet receipts, validation and activation.
#include "QZVOrskDfuViewController.h"

#include "band/device/BLECommand.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "platform/Localization.h"
#include "platform/Scheduler.h"
#include "platform/ble/BleCentral.h"
#include "platform/ui/AlertView.h"
#include "store/helpers/BOOnceTimer.h"

#include <QDebug>

namespace {

// Compared with the central's state as a number: only this value counts as powered on, and any
// other state ends an update that is under way.
constexpr qint64 centralPoweredOn = 5;
// First byte of a loader notification; with this code, byte 1 names the request being answered and
// byte 2 carries its status.
constexpr quint8 responseToRequest = 0x10;
constexpr quint8 packetReceipt = 0x11;
// A receipt is the code byte followed by a 4-byte little-endian count of the bytes the loader
// holds.
constexpr qsizetype packetReceiptLength = 5;
constexpr quint8 statusSuccess = 1;
constexpr quint8 statusNotSupported = 3;
// First byte of the loader version read after the start; these two values pick which reset command
// is sent.
constexpr quint8 versionResetSystem = 0;
constexpr quint8 versionApplication = 1;

// Values of byte 1 in an answer to a request; processRequestedCode routes on them.
enum RequestCode : quint8 {
    StartDfuRequest = 1,
    InitializeDfuParametersRequest = 2,
    ReceiveFirmwareImageRequest = 3,
    ValidateFirmwareRequest = 4,
};

// Reads four bytes starting at offset, least significant first. The loop runs from the highest
// byte down, so bytes 78 56 34 12 give 0x12345678. The caller must make sure offset + 3 is inside
// the array.
quint32 uint32LittleEndian(const QByteArray &bytes, qsizetype offset)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(offset + i));
    return value;
}

} // namespace

// Maps failure statuses 2 to 6 to names for the log; success (1) and any unlisted value give
// UnknownError, so it is only worth calling on failure paths.
QString QZVOrskDfuViewController::responseErrorMessage(qint64 status)
{
    switch (status) {
    case 2:
        return QStringLiteral("OrskDfuOperationStatusOperationInvalidResponse");
    case 3:
        return QStringLiteral("OrskDfuOperationStatusOperationNotSupportedResponse");
    case 4:
        return QStringLiteral("OrskDfuOperationStatusDataSizeExceedsLimitResponse");
    case 5:
        return QStringLiteral("OrskDfuOperationStatusOperationCrcErrorResponse");
    case 6:
        return QStringLiteral("OrskDfuOperationStatusOperationFailedResponse");
    default:
        return QStringLiteral("UnknownError");
    }
}

void QZVOrskDfuViewController::sendCommand(qint64 command)
{
    m_deviceManager->sendDeviceCommand(command);
}

// m_oldStartTried is reset so each attempt may fall back to the old start once. A band that is
// linked but not in its loader is told to restart into it. That drops the link, and
// deviceManagerDidDisconnectDevice turns Preparing into PrepareComplete. A later call, once the
// link is gone, moves PrepareComplete to Upgrading and links again.
void QZVOrskDfuViewController::startDfu()
{
    if (m_dfuData.isEmpty()) {
        qWarning("QZVOrskDfuViewController: no firmware image; the update does not start");
        setDfuState(BLEDfuStateUpgradeFailed);
        return;
    }
    m_fileOperation.setDfuData(m_dfuData);
    m_oldStartTried = false;
    if (m_deviceManager->deviceManagerState() == BLEDeviceManagerStateConnected) {
        if (m_dfuState == BLEDfuStateUpgradeFailed)
            setDfuState(BLEDfuStateUpgradePreparing);
        // A band left in its loader by an earlier update goes on from there.
        if (m_deviceManager->isInDfuMode())
            loaderLinked(m_deviceManager->activeDevice());
        else
            openDfuMode();
        return;
    }
    if (m_dfuState == BLEDfuStateUpgradeFailed)
        setDfuState(BLEDfuStateUpgradePreparing);
    else if (m_dfuState == BLEDfuStateUpgradePrepareComplete)
        setDfuState(BLEDfuStateUpgrading);
    connectDevice();
}

void QZVOrskDfuViewController::openDfuMode()
{
    sendCommand(BLECommandDfuOpenMode);
}

// With no band remembered, the update fails at once and shows the connect-failed notice.
void QZVOrskDfuViewController::connectDevice()
{
    if (!m_currentDeviceInfo) {
        qWarning("QZVOrskDfuViewController: no band to link");
        setDfuState(BLEDfuStateUpgradeFailed);
        setNoticeText(LocalizedString("me_dfu_deviceConnectFailed"));
        return;
    }
    // Found again by its identifier: among the linked peripherals or by a scan.
    m_currentDeviceInfo->setPeripheral(nullptr);
    m_deviceManager->connectDevice(m_currentDeviceInfo);
}

// A null deviceInfo keeps the band already remembered.
void QZVOrskDfuViewController::loaderLinked(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    if (deviceInfo)
        m_currentDeviceInfo = deviceInfo;
    m_isOrskDfuVersionExist = m_deviceManager->isOrskDfuVersionExist();
    // Without its control point the loader can neither be told nor answer.
    if (!m_isOrskDfuVersionExist) {
        qWarning("QZVOrskDfuViewController: the loader offers no control point; the update fails");
        setDfuState(BLEDfuStateUpgradeFailed);
        return;
    }
    performDfu();
}

// After a completed update, the user is told to restart Bluetooth and the band; in every other
// state, to restart Bluetooth and forget the band. The alert has one OK button and no delegate.
void QZVOrskDfuViewController::restartBlueToothAlertShow()
{
    const char *message = m_dfuState == BLEDfuStateUpgradeComplete ? "me_dfu_restartBluetoothAndRestartDevice"
                                                                    : "me_dfu_restartBluetoothAndForgetDevice";
    auto *alert = new ui::AlertView(LocalizedString("me_dfu_notify"), LocalizedString(message), nullptr,
                                    LocalizedString("me_dfu_OK"));
    alert->show();
}

// Notifications are switched on before the start request so its answer is not missed. The size
// follows the start, and the version read comes last. The start's answer arrives through
// processDFUResponse.
void QZVOrskDfuViewController::performDfu()
{
    setDfuState(BLEDfuStateUpgrading);
    sendCommand(BLECommandDfuEnableControlPointNotify);
    sendCommand(BLECommandDfuStart);
    m_deviceManager->sendDeviceCommand(BLECommandDfuImageSize, qint64(m_dfuData.size()));
    if (m_isOrskDfuVersionExist)
        sendCommand(BLECommandDfuReadVersion);
    awaitLoader();
}

// Marking the old start as tried means a second NotSupported answer cancels the update instead of
// starting again.
void QZVOrskDfuViewController::performDfuOld()
{
    m_oldStartTried = true;
    setDfuState(BLEDfuStateUpgrading);
    sendCommand(BLECommandDfuEnableControlPointNotify);
    sendCommand(BLECommandDfuStartOld);
    m_deviceManager->sendDeviceCommand(BLECommandDfuImageSizeOld, qint64(m_dfuData.size()));
    awaitLoader();
}

// The metadata goes as consecutive writes of at most packetSize bytes, and mid gives a shorter
// tail. For example, with a packet size of 20, 45 bytes go as writes of 20, 20 and 5; the packet
// count is only logged.
void QZVOrskDfuViewController::sendInitFile()
{
    if (m_dfuMetaData.isEmpty()) {
        qWarning("QZVOrskDfuViewController: the loader takes an init packet but none was downloaded");
        cancelDfu();
        return;
    }
    const qsizetype size = qsizetype(packetSize);
    const qsizetype packets = (m_dfuMetaData.size() + size - 1) / size;
    qDebug("metaDataLength:%ld, numberOfPackets:%d", long(m_dfuMetaData.size()), int(packets));
    sendCommand(BLECommandDfuInitPacketStart);
    for (qsizetype offset = 0; offset < m_dfuMetaData.size(); offset += size)
        m_deviceManager->sendDeviceCommand(BLECommandDfuWritePacket, m_dfuMetaData.mid(offset, size));
    sendCommand(BLECommandDfuInitPacketEnd);
    awaitLoader();
}

// Only the first image packet is written here; each further packet waits for a matching receipt in
// processPacketNotification.
void QZVOrskDfuViewController::startSendingFile()
{
    sendCommand(BLECommandDfuPacketReceiptRequest);
    sendCommand(BLECommandDfuReceiveImage);
    m_fileOperation.writeNextPacket();
    awaitLoader();
}

void QZVOrskDfuViewController::deviceManagerReceivedValueForDfu(const QByteArray &value)
{
    processDFUResponse(value);
}

// Bytes 0 to 2 are read below, so shorter notifications are dropped. The whole notification is
// kept because a receipt's count lies in bytes 1 to 4. Every accepted notification restarts the
// answer timer before dispatch, and a cancel in the handler stops it again. Codes other than 0x10
// and 0x11 only restart the timer.
void QZVOrskDfuViewController::processDFUResponse(const QByteArray &value)
{
    if (value.size() < 3) {
        qWarning("QZVOrskDfuViewController: a loader notification of %ld bytes ignored", long(value.size()));
        return;
    }
    if (m_dfuState != BLEDfuStateUpgrading) {
        qWarning("QZVOrskDfuViewController: a loader notification outside the update ignored");
        return;
    }
    m_lastNotification = value;
    setDFUResponseStruct(value);
    awaitLoader();
    if (m_dfuResponse.responseCode == responseToRequest)
        processRequestedCode();
    else if (m_dfuResponse.responseCode == packetReceipt)
        processPacketNotification();
}

void QZVOrskDfuViewController::setDFUResponseStruct(const QByteArray &value)
{
    // Stored as code, requested code and status. For a receipt, bytes 1 and 2 belong to the count
    // and are not read through these fields.
    m_dfuResponse = DfuResponse{quint8(value.at(0)), quint8(value.at(1)), quint8(value.at(2))};
}

void QZVOrskDfuViewController::processRequestedCode()
{
    switch (m_dfuResponse.requestedCode) {
    case StartDfuRequest:
        processStartDFUResponseStatus();
        break;
    case InitializeDfuParametersRequest:
        processInitPacketResponseStatus();
        break;
    case ReceiveFirmwareImageRequest:
        processReceiveFirmwareResponseStatus();
        break;
    case ValidateFirmwareRequest:
        processValidateFirmwareResponseStatus();
        break;
    default:
        qWarning("InvalidRequestedCodeInDFUResponse %d", int(m_dfuResponse.requestedCode));
        break;
    }
}

// Success goes to the init packet when the loader has a version, otherwise straight to the image.
// For example, an answer of 10 01 03 to the new start switches to the old start; the same answer
// to the old start cancels.
void QZVOrskDfuViewController::processStartDFUResponseStatus()
{
    const quint8 status = m_dfuResponse.responseStatus;
    if (status == statusSuccess) {
        qDebug("SuccessfullyReceivedStartDFUNotification");
        if (m_isOrskDfuVersionExist)
            sendInitFile();
        else
            startSendingFile();
    } else if (status == statusNotSupported && !m_oldStartTried) {
        qDebug("DeviceHasOldDFU_switchingToOldDFU");
        performDfuOld();
    } else {
        qWarning("ErrorOnStartDFUMessage:%s", qPrintable(responseErrorMessage(status)));
        cancelDfu();
    }
}

void QZVOrskDfuViewController::processInitPacketResponseStatus()
{
    if (m_dfuResponse.responseStatus == statusSuccess) {
        qDebug("successfullyReceivedInitPacketNotification");
        startSendingFile();
        return;
    }
    qWarning("InitPacketFailed, ErrorStatus:%s", qPrintable(responseErrorMessage(m_dfuResponse.responseStatus)));
    cancelDfu();
}

void QZVOrskDfuViewController::processReceiveFirmwareResponseStatus()
{
    // The whole image has arrived, so validation is requested; its answer comes back with
    // requested code 4.
    if (m_dfuResponse.responseStatus == statusSuccess) {
        qDebug("SuccessfullyReceivedNotificationForWholeFileTransfer");
        sendCommand(BLECommandDfuValidate);
        return;
    }
    qWarning("ErrorOnReceiveFirmwareImage:%s", qPrintable(responseErrorMessage(m_dfuResponse.responseStatus)));
    cancelDfu();
}

void QZVOrskDfuViewController::processValidateFirmwareResponseStatus()
{
    // Activation restarts the band and drops the link; in the Complete state,
    // deviceManagerDidDisconnectDevice shows the restart alert.
    if (m_dfuResponse.responseStatus == statusSuccess) {
        qDebug("SuccesfullyReceivedNotificationForValidateFirmware");
        sendCommand(BLECommandDfuActivateAndReset);
        setDfuState(BLEDfuStateUpgradeComplete);
        return;
    }
    qWarning("FirmwareValidateFailed:%s", qPrintable(responseErrorMessage(m_dfuResponse.responseStatus)));
    cancelDfu();
}

// A receipt counts the bytes the loader holds; any other count means packets were lost.
void QZVOrskDfuViewController::processPacketNotification()
{
    // Bytes sent equals packets written times packetSize, capped at the image size because the
    // last packet may be short. For example, with packets of 20 and an image of 45, after 3
    // packets min(60, 45) = 45.
    const quint64 sent = qMin(m_fileOperation.writingPacketNumber() * packetSize, quint64(m_dfuData.size()));
    if (m_lastNotification.size() != packetReceiptLength || uint32LittleEndian(m_lastNotification, 1) != sent) {
        qWarning("QZVOrskDfuViewController: packet receipt %s does not match the %llu bytes sent",
                 m_lastNotification.toHex().constData(), sent);
        cancelDfu();
        return;
    }
    // After the last packet nothing more is written; the loader's 0x10 03 answer then leads to
    // validation.
    if (m_fileOperation.writingPacketNumber() < m_fileOperation.numberOfPackets())
        m_fileOperation.writeNextPacket();
}

void QZVOrskDfuViewController::deviceManagerReceivedValueForDfuVersion(const QByteArray &value)
{
    if (value.isEmpty()) {
        qWarning("QZVOrskDfuViewController: an empty loader version ignored");
        return;
    }
    // A first byte of 0 asks for a system reset, and 1 for the application to reset into DFU mode;
    // other values send nothing. The second byte is only logged.
    const int first = quint8(value.at(0));
    qDebug("deviceManagerReceivedValueForDfuVersion:(%d, %d)", first, value.size() > 1 ? int(quint8(value.at(1))) : 0);
    if (first == versionResetSystem)
        sendCommand(BLECommandDfuResetSystem);
    else if (first == versionApplication)
        sendCommand(BLECommandDfuResetAppToDfuMode);
}

void QZVOrskDfuViewController::dfuFileOperationTransferPercentage(double fraction)
{
    showProgressText("me_dfu_upgrading", fraction);
}

// Every packet is out, but the image is not yet validated: the progress stays at 100.
void QZVOrskDfuViewController::dfuFileOperationAllPacketsTranferred()
{
    // Progress is shown as full once every packet is out, even though validation is still pending.
    showProgressText("me_dfu_upgrading", 1.0);
}

// The reset restarts the band, which drops the link; dropping it at once would lose the
// reset on the way, so the link is dropped a moment later, and only when it is still the
// same one (the screen may be gone by then).
void QZVOrskDfuViewController::cancelDfu()
{
    // The timer is stopped first so loaderSilent cannot cancel a second time. The lambda captures
    // the manager and the band, not this, so it can run safely after the screen has gone.
    m_loaderAnswerTimer->onceTimerCancel();
    sendCommand(BLECommandDfuResetSystem);
    const QZVBLEDeviceInfoPtr linked = m_deviceManager->activeDevice();
    QZVBLEDeviceManager *manager = m_deviceManager;
    Scheduler::instance().scheduleOnce(resetDeliveryTime, [manager, linked] {
        if (linked && manager->activeDevice() == linked)
            manager->disconnectActiveDevice();
    });
    // The state becomes Failed before the delayed disconnect, so deviceManagerDidDisconnectDevice
    // ignores that disconnect.
    setDfuState(BLEDfuStateUpgradeFailed);
}

void QZVOrskDfuViewController::awaitLoader()
{
    // The timer is only started while the update runs, so the preparing stage has no timeout.
    if (m_dfuState == BLEDfuStateUpgrading)
        m_loaderAnswerTimer->onceTimerStart();
}

void QZVOrskDfuViewController::loaderSilent()
{
    // A late expiry after success or failure does nothing.
    if (m_dfuState != BLEDfuStateUpgrading)
        return;
    qWarning("QZVOrskDfuViewController: the loader did not answer for %.0f s; the update ends", loaderAnswerTimeout);
    cancelDfu();
}

void QZVOrskDfuViewController::deviceManagerStateDidUpdate(BleCentral *central)
{
    // A null central counts as not powered on.
    if (central && qint64(central->state()) == centralPoweredOn)
        return;
    setNoticeText(LocalizedString("bluetooth_can't_use"));
    if (m_dfuState == BLEDfuStateUpgradePreparing || m_dfuState == BLEDfuStateUpgrading)
        cancelDfu();
}

void QZVOrskDfuViewController::deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    // Links made outside the update, such as after a failure or completion, start nothing.
    if (m_dfuState != BLEDfuStateUpgradePreparing && m_dfuState != BLEDfuStateUpgradePrepareComplete
        && m_dfuState != BLEDfuStateUpgrading)
        return;
    if (m_deviceManager->isInDfuMode())
        loaderLinked(deviceInfo);
    else
        openDfuMode();
}

void QZVOrskDfuViewController::deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &)
{
    setDfuState(BLEDfuStateUpgradeFailed);
    setNoticeText(LocalizedString("me_dfu_deviceConnectFailed"));
}

void QZVOrskDfuViewController::deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &)
{
    // In Preparing, the drop is the band restarting into its loader, so the user is asked to
    // restart Bluetooth and tap again. A drop mid-transfer fails the update. Failed and other
    // states ignore the drop.
    switch (m_dfuState) {
    case BLEDfuStateUpgradePreparing:
        setDfuState(BLEDfuStateUpgradePrepareComplete);
        restartBlueToothAlertShow();
        break;
    case BLEDfuStateUpgrading:
        setDfuState(BLEDfuStateUpgradeFailed);
        setNoticeText(LocalizedString("device_connect_break"));
        break;
    case BLEDfuStateUpgradeComplete:
        restartBlueToothAlertShow();
        break;
    default:
        break;
    }
}
