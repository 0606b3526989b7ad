// The Me page's firmware check: the band's firmware revision, the data server's firmware
// for it, and the Orsk update when the server offers another version. One check at a time;
// the band's first answer to a check ends its wait, a later one is not taken.

#include "QZVMeViewController.h"

#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/device/BLECommand.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "platform/CheckedNumber.h"
#include "platform/Localization.h"
#include "platform/ui/NavigationController.h"
#include "server/QZVMessageCode.h"
#include "shell/tabbar/ShellScreens.h"
#include "store/helpers/BOOnceTimer.h"
#include "store/helpers/JsonParse.h"

#include <QDebug>
#include <QPointer>

namespace {

bool isOrskBand(const QZVBLEDeviceInfoPtr &band)
{
    // A null band, or one whose name maps to another control type, is not Orsk.
    return band && QZVBLEDeviceTypeInfo::deviceControlTypeWithDeviceName(band->deviceName()) == BLEDeviceControlTypeOrsk;
}

// A reply that could not be read, or one whose "result" says the server failed.
bool isFailedReply(const QVariant &body)
{
    // Anything other than a map, such as a list or unparsed text, counts as failed.
    if (body.typeId() != QMetaType::QVariantMap)
        return true;
    const QVariantMap reply = body.toMap();
    // A reply without "result" is not failed; it is then read for its "bluetooth" part.
    if (!reply.contains(QStringLiteral("result")))
        return false;
    // A result of 0 passes, and any other number fails; a result that is no number yields an empty
    // value, which is also unequal to 0.
    return CheckedNumber::toInteger(reply.value(QStringLiteral("result")), "firmware reply result") != 0;
}

bool isFirmwareImageUrl(const QString &url)
{
    const QString upper = url.toUpper();
    // Case-insensitive suffix test: "fw.hex" and "FW.BIN" pass, "fw.zip" and "" do not.
    return !url.isEmpty() && (upper.endsWith(QLatin1String("HEX")) || upper.endsWith(QLatin1String("BIN")));
}

} // namespace

void QZVMeViewController::readFirmwareRevisionInfo()
{
    // The guards run in order: idle, then connecting, then band type; only a connected Orsk band
    // gets its firmware read.
    const qint64 state = m_deviceManager->deviceManagerState();
    if (state == BLEDeviceManagerStateIdle) {
        setNoticeText(LocalizedString("not_connected"));
        return;
    }
    if (state == BLEDeviceManagerStateConnecting || state == BLEDeviceManagerStateScanningForConnection) {
        setNoticeText(LocalizedString("connecting_device_notice"));
        return;
    }
    if (!isOrskBand(m_deviceManager->activeDevice())) {
        setNoticeText(LocalizedString("me_dfu_notSupport"));
        return;
    }
    // The server is already asked for this check; its answer ends it.
    if (m_firmwareCheck == FirmwareCheck::WaitingForServer)
        return;
    // A new tap while waiting for the band starts the wait again: the HUD is shown, the timer
    // started and the read command sent once more.
    m_firmwareCheck = FirmwareCheck::WaitingForBand;
    progressHUDShowWithText(QString());
    // The once-timer bounds the wait for the band's answer.
    m_requestDeviceInfoTimeoutTimer->onceTimerStart();
    m_deviceManager->sendDeviceCommand(BLECommandReadFirmware);
}

void QZVMeViewController::requestDeviceInfoTimeoutEvent()
{
    // The check stays open: an answer after this still goes on to the server.
    progressHUDHideImmediately();
    // Only the HUD and a notice change; the state stays WaitingForBand.
    setNoticeText(LocalizedString("fw_request_failed"));
}

void QZVMeViewController::requestDeviceInfoTimeoutTimerInvalidate()
{
    // Without the link no answer comes any more.
    if (m_firmwareCheck == FirmwareCheck::WaitingForBand)
        m_firmwareCheck = FirmwareCheck::None;
    // The HUD is hidden only when the timer reports it had started.
    if (!m_requestDeviceInfoTimeoutTimer->didTimerStart())
        return;
    m_requestDeviceInfoTimeoutTimer->onceTimerCancel();
    progressHUDHideImmediately();
}

void QZVMeViewController::deviceManagerRequireDeviceFirmwareRevisionInfoComplete(const QString &firmware,
                                                                                 qint64 firmwareVersion)
{
    // Answers are taken only while waiting for the band, so an unrequested or repeated answer
    // cannot send a second server request.
    if (m_firmwareCheck != FirmwareCheck::WaitingForBand) {
        qInfo("QZVMeViewController: firmware answer %s %lld without a check waiting for it", qPrintable(firmware),
              qlonglong(firmwareVersion));
        return;
    }
    m_requestDeviceInfoTimeoutTimer->onceTimerCancel();
    // An empty revision string counts as a failed read.
    if (firmware.isEmpty()) {
        firmwareCheckFailed();
        return;
    }
    // The HUD stays up across the server request.
    requestBinStateForDfu(firmware, firmwareVersion);
}

void QZVMeViewController::firmwareCheckFailed()
{
    m_firmwareCheck = FirmwareCheck::None;
    progressHUDHideImmediately();
    setNoticeText(LocalizedString("fw_request_failed"));
}

void QZVMeViewController::requestBinStateForDfu(const QString &firmware, qint64 version)
{
    // Kept for comparison with the server's versionCode in requestBinStateForDfuComplete.
    m_fwVersionValue = version;
    // The body pairs the band's numeric version with its revision string, e.g. {"ver": 12, "dev":
    // <firmware>}.
    const QVariantMap body{{QStringLiteral("ver"), version}, {QStringLiteral("dev"), firmware}};
    qDebug("requestBinStateForDfu:%s", qPrintable(JsonParse::jsonStringFromObject(body)));
    // Without network the wrapper only shows its notice: the check ends here.
    m_firmwareCheck = networkIsValid() ? FirmwareCheck::WaitingForServer : FirmwareCheck::None;
    // The guarded pointer drops a reply that arrives after the controller is destroyed.
    QPointer<QZVMeViewController> self(this);
    postUrlRequestWithMessageCode(QZVMessageCodeFirmwareState, QString(), body, [self](const QVariant &reply) {
        if (self)
            self->requestBinStateForDfuComplete(reply);
    });
}

void QZVMeViewController::postUrlRequestFailed(quint64 messageCode, const DataServerRequestError &error)
{
    // Only the firmware request's failure ends the check; other codes pass straight to the base
    // class.
    if (messageCode == QZVMessageCodeFirmwareState)
        m_firmwareCheck = FirmwareCheck::None;
    BaseViewController::postUrlRequestFailed(messageCode, error);
}

void QZVMeViewController::requestBinStateForDfuComplete(const QVariant &body)
{
    // Cleared first, so every path through the reply ends the check.
    m_firmwareCheck = FirmwareCheck::None;
    qDebug("requestBinStateForDfuComplete:%s", qPrintable(JsonParse::jsonStringFromObject(body)));
    progressHUDHideImmediately();
    if (isFailedReply(body)) {
        setNoticeText(LocalizedString("fw_request_failed"));
        return;
    }
    // A reply without a "bluetooth" map has nothing to offer.
    const QVariant bluetoothValue = body.toMap().value(QStringLiteral("bluetooth"));
    if (bluetoothValue.typeId() != QMetaType::QVariantMap) {
        setNoticeText(LocalizedString("FirmwareIsLatest"));
        return;
    }
    const QVariantMap bluetooth = bluetoothValue.toMap();
    qDebug("packageName:%s", qPrintable(bluetooth.value(QStringLiteral("packageName")).toString()));
    // A missing version reads as 0; so does one that is no number.
    const QVariant versionCode = bluetooth.value(QStringLiteral("versionCode"));
    const qint64 offered =
        versionCode.isValid() ? CheckedNumber::toInteger(versionCode, "firmware versionCode").value_or(0) : 0;
    // Any difference counts as an offer: band 12 with server 11 still goes on, while band 0 with
    // no versionCode reads as latest.
    if (m_fwVersionValue == offered) {
        setNoticeText(LocalizedString("FirmwareIsLatest"));
        return;
    }
    m_dfuFileUrlString = bluetooth.value(QStringLiteral("fileUrl")).toString();
    m_dfuDatFileUrlString = bluetooth.value(QStringLiteral("batFileURL")).toString();
    // The package opens only when fileUrl looks like a firmware image; otherwise the firmware is
    // reported as latest.
    if (isFirmwareImageUrl(m_dfuFileUrlString))
        startToDFU();
    else
        setNoticeText(LocalizedString("FirmwareIsLatest"));
}

void QZVMeViewController::startToDFU()
{
    // The active band is checked again because the server's answer comes after the first check.
    if (!isOrskBand(m_deviceManager->activeDevice())) {
        setNoticeText(LocalizedString("me_dfu_notSupport"));
        return;
    }
    ui::NavigationController *navigation = navigationController();
    // The update opens only while the page is visible and on top of the navigation stack;
    // otherwise it is logged and skipped.
    if (!m_isVisible || !navigation || navigation->topViewController() != this) {
        qInfo("QZVMeViewController: the firmware update is not opened, the page is no longer in sight");
        return;
    }
    // Both URLs come from the last server reply; the dat URL may be empty when "batFileURL" is
    // absent.
    navigation->pushViewController(ShellScreens::createOrskDfu(m_dfuFileUrlString, m_dfuDatFileUrlString), true);
}
