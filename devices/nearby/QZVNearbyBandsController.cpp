/*
 * Holds the scanning logic shared by band-list screens. It binds itself to the shared device
 * manager as connect delegate and starts a scan the first time the view appears. The manager's
 * callbacks become rows, a count line, notices and an alert. A found band needs a name, the
 * subclass's isListed filter and no duplicate already listed before a row is appended. A tap on a
 * linkable band stops the scan, connects and shows progress, and success returns to the navigation
 * root. The delegate binding is dropped when the screen disappears or navigates back.
 */
#include "QZVNearbyBandsController.h"

#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/categories/UUIDString.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "platform/Localization.h"
#include "platform/ble/BleCentral.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>

namespace {

// Central states compared with centralState(); any value other than poweredOn stops a scan from
// starting.
constexpr qint64 poweredOn = 5;
constexpr qint64 unsupported = 2;
constexpr qint64 poweredOff = 4;

} // namespace

void QZVNearbyBandsController::localDataInitialize()
{
    m_deviceManager = QZVBLEDeviceManager::sharedManager();
    m_deviceManager->setConnectDelegate(this);
    m_deviceInfos.clear();
    // Cleared so the first viewDidAppear starts a scan.
    m_didScanStartWhileAppear = false;
    m_currentSelectedDeviceInfo.reset();
}

ui::Label *QZVNearbyBandsController::makeDeviceCountLabel(double fontSize, qint64 colour)
{
    m_deviceCountLabel = new ui::Label;
    m_deviceCountLabel->setFont(ShellFonts::textFont(fontSize));
    m_deviceCountLabel->setTextColor(Hex::colorWithHex(colour));
    refreshDeviceCountLabelWithText(LocalizedString("scan_zero_device"));
    return m_deviceCountLabel;
}

void QZVNearbyBandsController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Binds again each time the screen comes back, since viewWillDisappear unbinds it.
    m_deviceManager->setConnectDelegate(this);
}

void QZVNearbyBandsController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // Only the first appearance scans automatically; later scans come from the button or a
    // power-on callback.
    if (m_didScanStartWhileAppear)
        return;
    m_didScanStartWhileAppear = true;
    startScanPeripherals();
}

void QZVNearbyBandsController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // The delegate is cleared only if it is still this screen, so a screen above that has bound
    // itself keeps its binding.
    if (m_deviceManager->connectDelegate() == this)
        m_deviceManager->setConnectDelegate(nullptr);
}

void QZVNearbyBandsController::popBackEventWillHappen()
{
    if (m_deviceManager->connectDelegate() == this)
        m_deviceManager->setConnectDelegate(nullptr);
    // Going back also stops any scan that is running.
    m_deviceManager->cancelScanDevices();
    BaseViewController::popBackEventWillHappen();
}

bool QZVNearbyBandsController::modelAcceptsName(const QZVBLEDeviceTypeInfo &model, const QString &upperName)
{
    // Both sides are compared upper-cased, so a model named Band matches an advertised BAND. An
    // empty byname is skipped.
    return model.name().toUpper() == upperName || (!model.byname().isEmpty() && model.byname().toUpper() == upperName);
}

QString QZVNearbyBandsController::centralStateText(qint64 state, bool scanRefused)
{
    // scanRefused picks the wording for a refused start rather than a state change. Every state
    // except unsupported and poweredOff gets the generic unavailable text.
    if (state == unsupported)
        return LocalizedString(scanRefused ? "nonsupport_bluetooth_ble" : "nonsupport_bluetooth_device");
    if (state == poweredOff)
        return LocalizedString("bluetooth_deivce_close");
    return LocalizedString("bluetooth_device_not_availabel");
}

void QZVNearbyBandsController::startScanPeripherals()
{
    const qint64 state = m_deviceManager->centralState();
    // When the radio is not on, the reason goes to both the count line and a notice, and the list
    // and table are left unchanged.
    if (state != poweredOn) {
        qDebug("BlueTooth Unusful!");
        const QString reason = centralStateText(state, true);
        refreshDeviceCountLabelWithText(reason);
        setNoticeText(reason);
        return;
    }
    // The list is emptied and the table reloaded before scanning, so rows from an earlier scan
    // never mix with new ones.
    m_deviceInfos.clear();
    m_tableView->reloadData();
    if (asksForConnectedBands())
        m_deviceManager->requestConnectedDevicesForScan();
    m_deviceManager->startScanDevices();
}

void QZVNearbyBandsController::cancelScanPeripherals()
{
    m_deviceManager->cancelScanDevices();
    // scanDidEnd is called directly, so the button and the waves reset as soon as the scan is
    // cancelled.
    scanDidEnd();
}

void QZVNearbyBandsController::insertOneDevice(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    // Each listed entry is checked with isEqual, so a band found again keeps its first row.
    const bool known = std::any_of(m_deviceInfos.cbegin(), m_deviceInfos.cend(),
                                   [&](const QZVBLEDeviceInfoPtr &listed) { return listed->isEqual(deviceInfo); });
    if (deviceInfo && !known) {
        m_deviceInfos.append(deviceInfo);
        const qint64 row = m_deviceInfos.size() - 1;
        m_tableView->insertRowsAtIndexPaths({ui::IndexPath{0, row}}, ui::TableViewRowAnimation::Automatic);
        if (row >= 1)
            m_tableView->reloadRowsAtIndexPaths({ui::IndexPath{0, row - 1}}, ui::TableViewRowAnimation::None);
    }
    // The count is refreshed even when nothing was added.
    refreshDeviceCount();
}

QZVBLEDeviceInfoPtr QZVNearbyBandsController::deviceInfoAtIndexPath(const ui::IndexPath &indexPath) const
{
    if (indexPath.row < 0 || indexPath.row >= m_deviceInfos.size())
        return nullptr;
    return m_deviceInfos.at(indexPath.row);
}

void QZVNearbyBandsController::refreshDeviceCount()
{
    // Joins three parts with spaces: the localized scan word, the number, and the noun form
    // LocalizedCountString picks for that number.
    refreshDeviceCountLabelWithText(QStringLiteral("%1 %2 %3")
                                        .arg(LocalizedString("scan"))
                                        .arg(m_deviceInfos.size())
                                        .arg(LocalizedCountString("device", m_deviceInfos.size())));
}

void QZVNearbyBandsController::refreshDeviceCountLabelWithText(const QString &countText)
{
    // Until makeDeviceCountLabel runs there is no label, so the text is dropped.
    if (!m_deviceCountLabel)
        return;
    // The line keeps its origin; one font, so its height does not change.
    m_deviceCountLabel->setText(countText);
    m_deviceCountLabel->sizeToFit();
}

void QZVNearbyBandsController::setCurrentSelectedDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    if (!deviceInfo)
        return;
    // A band that fails this check goes to unlinkableBandTapped, and the current selection stays
    // as it was.
    if (!UUIDString::isEnableToConnect(deviceInfo->peripheral())) {
        unlinkableBandTapped();
        return;
    }
    m_currentSelectedDeviceInfo = deviceInfo;
    // Marks the connection as user-chosen, stops the scan, then connects. The HUD stays up until
    // the success or failure callback.
    m_deviceManager->setIsManualConnect(true);
    cancelScanPeripherals();
    m_deviceManager->connectDevice(deviceInfo);
    progressHUDShowWithText(LocalizedString("connect_device"));
}

void QZVNearbyBandsController::peripheralConnectSucceed()
{
    if (ui::NavigationController *navigation = navigationController())
        navigation->popToRootViewController(true);
}

qint64 QZVNearbyBandsController::tableViewNumberOfRowsInSection(ui::TableView *, qint64)
{
    return m_deviceInfos.size();
}

void QZVNearbyBandsController::tableViewDidSelectRowAtIndexPath(ui::TableView *tableView,
                                                                const ui::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    setCurrentSelectedDeviceInfo(deviceInfoAtIndexPath(indexPath));
}

void QZVNearbyBandsController::deviceManagerStateDidUpdate(BleCentral *central)
{
    // Uses the state of the reporting central when one is given, and otherwise asks the manager.
    const qint64 state = central ? qint64(central->state()) : m_deviceManager->centralState();
    if (state == poweredOn) {
        startScanPeripherals();
        return;
    }
    // Any state other than powered on tears everything down: the scan, the active connection, the
    // list, the HUD and the selection.
    cancelScanPeripherals();
    m_deviceManager->disconnectActiveDevice();
    m_deviceInfos.clear();
    m_tableView->reloadData();
    refreshDeviceCount();
    progressHUDHideImmediately();
    currentSelectedPeripheralClear();
    // Set last, so the count line shows the reason instead of the zero count refreshDeviceCount
    // has just written.
    refreshDeviceCountLabelWithText(centralStateText(state, false));
}

void QZVNearbyBandsController::deviceManagerDidStartScanDevices(BleCentral *)
{
    scanDidStart();
    refreshDeviceCount();
}

void QZVNearbyBandsController::deviceManagerDidStopScanDevices(BleCentral *)
{
    scanDidEnd();
    // When bands were found, only a notice is shown; when none were, an alert with a single ok
    // button appears.
    if (!m_deviceInfos.isEmpty()) {
        setNoticeText(LocalizedString("complete_scan"));
        return;
    }
    auto *alert = new ui::AlertView(LocalizedString("scan_zero_device"), LocalizedString("scan_device_notice"), nullptr,
                                    LocalizedString("ok"));
    alert->show();
}

void QZVNearbyBandsController::deviceManagerDidDiscoverDevice(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    if (!deviceInfo)
        return;
    const QString upperName = deviceInfo->deviceName().toUpper();
    qDebug("peripheralName:%s  UUID:%s", qPrintable(upperName), qPrintable(deviceInfo->deviceUUID()));
    // Bands with no advertised name are never listed.
    if (!upperName.isEmpty() && isListed(deviceInfo, upperName))
        insertOneDevice(deviceInfo);
}

void QZVNearbyBandsController::deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &)
{
    // The HUD completes later; the guarded pointer stops the completion from calling into a screen
    // that has already been destroyed.
    QPointer<QZVNearbyBandsController> screen(this);
    progressHUDShowWithCompleteText(LocalizedString("connect_success"), true, [screen] {
        if (screen)
            screen->peripheralConnectSucceed();
    });
}

void QZVNearbyBandsController::deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &)
{
    // On failure the HUD is hidden and the selection cleared, so another band can be tapped.
    progressHUDHideImmediately();
    currentSelectedPeripheralClear();
    setNoticeText(LocalizedString("connect_failed"));
}
