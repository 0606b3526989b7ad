/*
 * Screen listing paired bands in up to two sections, the current band and then the assistor's full
 * list, with an add button in the table header and an edit toggle in the navigation bar. It keeps
 * a snapshot of the current band and the list, and rebuilds it and the table when Bluetooth, link
 * or foreground events arrive through the device manager's delegates while the screen is shown. A
 * card tap either links that band or is refused while a link is under way; in edit mode it deletes
 * the record, asking first when it is the current band. Back and add are refused during a link.
 */
#include "QZVDeviceManagerController.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "devices/add/QZVAddDeviceController.h"
#include "devices/paired/QZVDeviceInfoCell.h"
#include "platform/Localization.h"
#include "platform/ble/BleCentral.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"

#include <QDebug>

namespace {

constexpr qint64 deviceManagerPoweredOn = 5;
constexpr qint64 editHighlightedColour = 0xB2B2B2;
constexpr double editFontSize = 16;
constexpr double deviceManagerHeaderHeight = 60;
constexpr double addButtonInset = 12;
constexpr double addButtonHeight = 40;
constexpr qint64 addButtonColour = 0xF47424;
constexpr double addButtonCornerRadius = 3;
constexpr double addButtonFontSize = 18;
constexpr double deviceManagerFooterHeight = 20;
constexpr double sectionTitleLeft = 11;
constexpr double sectionTitleFontSize = 12;

} // namespace

void QZVDeviceManagerController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    localDataInitialize();
    navigationBarItemsLoad();
    subviewsLoad();
}

// Edit mode starts off and no band is waiting for delete confirmation before the first snapshot is
// taken.
void QZVDeviceManagerController::localDataInitialize()
{
    m_deviceInfoAssistor = QZVBLEDeviceInfoAssistor::sharedAssistor();
    m_deviceManager = QZVBLEDeviceManager::sharedManager();
    m_isInEditState = false;
    m_deviceInfoTemple.reset();
    deviceInfoVariableInitReset();
}

void QZVDeviceManagerController::navigationBarItemsLoad()
{
    setTitleText(LocalizedString("equip_manager"));
    m_naviEditButton = new ui::Button;
    m_naviEditButton->setTitle(LocalizedString("bt_edit"));
    m_naviEditButton->setTitleColor(Hex::colorWithHex(editHighlightedColour), ui::ControlStateHighlighted);
    m_naviEditButton->titleLabel()->setFont(ShellFonts::textFont(editFontSize));
    m_naviEditButton->sizeToFit();
    m_naviEditButton->addTarget(ui::TouchUpInside, [this] { editButtonTap(); }, this);
    navigationItem()->setRightBarButtonItem(new ui::BarButtonItem(m_naviEditButton));
}

void QZVDeviceManagerController::subviewsLoad()
{
    tableViewLoad();
    tableHeaderViewLoad();
    tableFooterViewLoad();
}

void QZVDeviceManagerController::tableViewLoad()
{
    // The table fills the view and resizes with it; header and footer are built after it because
    // their widths come from its bounds.
    m_tableView = new ui::TableView(view()->bounds(), ui::TableViewStyle::Plain);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setAutoresizingMask(ui::FlexibleHeight | ui::FlexibleWidth);
    m_tableView->registerCell(QZVDeviceInfoCell::cellIdentifier, [] { return new QZVDeviceInfoCell; });
    m_tableView->setDataSource(this);
    m_tableView->setTableDelegate(this);
    view()->addSubview(m_tableView);
}

void QZVDeviceManagerController::tableHeaderViewLoad()
{
    const double width = m_tableView->bounds().width();
    auto *header = new ui::View(QRectF(0, 0, width, deviceManagerHeaderHeight));
    header->setBackgroundColor(Qt::transparent);
    // The add button sits at the bottom of the 60-high header, 12 in from each side: on a 375-wide
    // table it is at y 20 and 351 wide.
    m_addDeviceButton = new ui::Button(QRectF(addButtonInset, deviceManagerHeaderHeight - addButtonHeight,
                                              width - 2 * addButtonInset, addButtonHeight));
    m_addDeviceButton->setBackgroundColor(Hex::colorWithHex(addButtonColour));
    m_addDeviceButton->setCornerRadius(addButtonCornerRadius);
    m_addDeviceButton->setImage(ui::Image::named(QStringLiteral("me_device_add")));
    m_addDeviceButton->setTitle(LocalizedString("add_device_activity"));
    m_addDeviceButton->titleLabel()->setFont(ShellFonts::textFont(addButtonFontSize));
    m_addDeviceButton->setTitleColor(Qt::white);
    m_addDeviceButton->setTitleColor(Qt::gray, ui::ControlStateHighlighted);
    m_addDeviceButton->addTarget(ui::TouchUpInside, [this] { addDeviceButtonTap(); }, this);
    header->addSubview(m_addDeviceButton);
    m_tableView->setTableHeaderView(header);
}

void QZVDeviceManagerController::tableFooterViewLoad()
{
    auto *footer = new ui::View(QRectF(0, 0, m_tableView->bounds().width(), deviceManagerFooterHeight));
    footer->setBackgroundColor(Qt::transparent);
    m_tableView->setTableFooterView(footer);
}

void QZVDeviceManagerController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The screen takes the manager's connect and battery delegates each time it appears, including
    // on return from a pushed screen.
    m_deviceManager->setConnectDelegate(this);
    m_deviceManager->setBatteryDelegate(this);
}

void QZVDeviceManagerController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // Each delegate is cleared only if it still points here, so a screen that has taken it in the
    // meantime keeps it.
    if (m_deviceManager->connectDelegate() == this)
        m_deviceManager->setConnectDelegate(nullptr);
    if (m_deviceManager->batteryDelegate() == this)
        m_deviceManager->setBatteryDelegate(nullptr);
}

bool QZVDeviceManagerController::isLinkInProgress() const
{
    const qint64 state = m_deviceManager->deviceManagerState();
    // Connecting and ScanningForConnection both count as a link under way.
    return state == BLEDeviceManagerStateConnecting || state == BLEDeviceManagerStateScanningForConnection;
}

void QZVDeviceManagerController::popBackEventWillHappen()
{
    // Leaving during a link shows a notice and skips the base back handling.
    if (isLinkInProgress()) {
        setNoticeText(LocalizedString("connecting_device_notice"));
        return;
    }
    BaseViewController::popBackEventWillHappen();
}

void QZVDeviceManagerController::applicationDidBecomeActive()
{
    // Coming back to the foreground rebuilds the snapshot, not just the cards.
    tableViewReloadData();
}

void QZVDeviceManagerController::deviceInfoVariableInitReset()
{
    m_currentDeviceInfo = m_deviceInfoAssistor->currentDeviceInfo();
    m_usedDeviceInfos = m_deviceInfoAssistor->allDeviceInfos();
    // One section for a current band and one for a non-empty list: a current band with an empty
    // list gives 1, no current band with three records gives 1, and both give 2.
    m_deviceInfoSectionCount = (m_currentDeviceInfo ? 1 : 0) + (m_usedDeviceInfos.isEmpty() ? 0 : 1);
}

void QZVDeviceManagerController::tableViewReloadData()
{
    deviceInfoVariableInitReset();
    // With nothing left to show, edit mode is switched off instead; setIsInEditState reloads the
    // table itself, so the table is reloaded once either way.
    if (m_deviceInfoSectionCount == 0 && m_isInEditState)
        setIsInEditState(false);
    else
        m_tableView->reloadData();
}

qint64 QZVDeviceManagerController::rowCountForSection(qint64 section) const
{
    // Section 0 is the current band when there is one and the list otherwise; section 1 is the
    // list only when both sections exist. With no current band and 3 records, section 0 has 3
    // rows.
    if (section == 0 && m_currentDeviceInfo)
        return 1;
    if (section == 0 || (section == 1 && m_deviceInfoSectionCount == 2))
        return m_usedDeviceInfos.size();
    return 0;
}

QZVBLEDeviceInfoPtr QZVDeviceManagerController::deviceInfoAtIndexPath(const ui::IndexPath &indexPath) const
{
    // Row lookups follow the same layout; any row past the single current band or past the list
    // gives null, which the card draws as empty and not connected.
    if (indexPath.section == 0 && m_currentDeviceInfo)
        return indexPath.row == 0 ? m_currentDeviceInfo : nullptr;
    if (indexPath.row < 0 || indexPath.row >= m_usedDeviceInfos.size())
        return nullptr;
    return m_usedDeviceInfos.at(indexPath.row);
}

void QZVDeviceManagerController::setIsInEditState(bool isInEditState)
{
    if (m_isInEditState == isInEditState)
        return;
    // A change reloads every card so each shows the delete or arrow icon, and the edit button's
    // title switches between its edit and done texts and is refitted.
    m_isInEditState = isInEditState;
    m_tableView->reloadData();
    m_naviEditButton->setTitle(LocalizedString(isInEditState ? "it_is_ok" : "bt_edit"));
    m_naviEditButton->sizeToFit();
}

void QZVDeviceManagerController::editButtonTap()
{
    qDebug("editButtonTap");
    setIsInEditState(!m_isInEditState);
}

void QZVDeviceManagerController::addDeviceButtonTap()
{
    qDebug("addDeviceButtonTap");
    // Adding is refused during a link; otherwise edit mode ends before the add screen is pushed,
    // so the list is not in delete mode on return.
    if (isLinkInProgress()) {
        setNoticeText(LocalizedString("connecting_device_notice"));
        return;
    }
    setIsInEditState(false);
    // Pushes only when the screen is inside a navigation stack.
    if (ui::NavigationController *navigation = navigationController())
        navigation->pushViewController(new QZVAddDeviceController, true);
}

qint64 QZVDeviceManagerController::numberOfSectionsInTableView(ui::TableView *)
{
    // Zero when there is neither a current band nor any record, leaving only the header and
    // footer.
    return m_deviceInfoSectionCount;
}

qint64 QZVDeviceManagerController::tableViewNumberOfRowsInSection(ui::TableView *, qint64 section)
{
    return rowCountForSection(section);
}

ui::TableViewCell *QZVDeviceManagerController::tableViewCellForRowAtIndexPath(ui::TableView *tableView,
                                                                             const ui::IndexPath &indexPath)
{
    // The factory registered in tableViewLoad makes QZVDeviceInfoCell for this identifier, which
    // is what the cast relies on.
    auto *cell =
        static_cast<QZVDeviceInfoCell *>(tableView->dequeueReusableCellWithIdentifier(QZVDeviceInfoCell::cellIdentifier));
    cell->setDelegate(this);
    // Each reused cell is pointed at this screen and redrawn in full for its row and the current
    // mode.
    cell->setDeviceInfo(deviceInfoAtIndexPath(indexPath));
    cell->setIsEditStatus(m_isInEditState);
    return cell;
}

double QZVDeviceManagerController::tableViewHeightForRowAtIndexPath(ui::TableView *, const ui::IndexPath &)
{
    return QZVDeviceInfoCell::cellHeight;
}

double QZVDeviceManagerController::tableViewHeightForHeaderInSection(ui::TableView *, qint64)
{
    return sectionHeaderHeight;
}

ui::View *QZVDeviceManagerController::tableViewViewForHeaderInSection(ui::TableView *tableView, qint64 section)
{
    auto *header = new ui::View(QRectF(0, 0, tableView->bounds().width(), sectionHeaderHeight));
    header->setBackgroundColor(Qt::transparent);
    auto *label = new ui::Label;
    label->setFont(ShellFonts::textFont(sectionTitleFontSize));
    label->setTextColor(Qt::gray);
    // Section 0 is titled as the current band only when one exists; every other section gets the
    // records title.
    const bool current = section == 0 && m_currentDeviceInfo;
    label->setText(LocalizedString(current ? "current_device" : "connect_device_records"));
    label->sizeToFit();
    ViewGeometry::setLeft(label, sectionTitleLeft);
    ViewGeometry::setYCenter(label, sectionHeaderHeight / 2);
    header->addSubview(label);
    return header;
}

void QZVDeviceManagerController::deviceManagerStateDidUpdate(BleCentral *central)
{
    // Uses the state the central reports, or the manager's own when no central is passed; any
    // state other than powered on posts a notice, and the list is reloaded either way.
    const qint64 state = central ? qint64(central->state()) : m_deviceManager->centralState();
    if (state != deviceManagerPoweredOn)
        setNoticeText(LocalizedString("bluetooth_can't_use"));
    tableViewReloadData();
}

void QZVDeviceManagerController::deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &)
{
    // Success and failure each post a notice and rebuild the snapshot, since the current band or
    // its link state can change with either.
    setNoticeText(LocalizedString("connect_success"));
    tableViewReloadData();
}

void QZVDeviceManagerController::deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &)
{
    setNoticeText(LocalizedString("connect_failed"));
    tableViewReloadData();
}

void QZVDeviceManagerController::deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &)
{
    tableViewReloadData();
}

void QZVDeviceManagerController::deviceBatteryInfoUpdated(quint64)
{
    // The cards redraw from the snapshots; the lists are not read again.
    m_tableView->reloadData();
}

void QZVDeviceManagerController::deviceInfoCellDeleteButtonTap(QZVDeviceInfoCell *cell)
{
    qDebug("deviceInfoCellDeleteButtonTap");
    // A card without a band ignores the tap. The current band, matched by shared pointer against
    // the snapshot, is held in m_deviceInfoTemple until the alert is answered; any other record is
    // removed at once.
    const QZVBLEDeviceInfoPtr deviceInfo = cell->deviceInfo();
    if (!deviceInfo)
        return;
    if (deviceInfo == m_currentDeviceInfo) {
        m_deviceInfoTemple = deviceInfo;
        // This screen is the alert's delegate, so alertViewClickedButtonAtIndex finishes the
        // delete.
        auto *alert = new ui::AlertView(LocalizedString("gps_notify"), LocalizedString("delete_current_device"), this,
                                        LocalizedString("test_cancel"), {LocalizedString("ok")});
        alert->show();
        return;
    }
    m_deviceInfoAssistor->removeDeviceInfo(deviceInfo);
    tableViewReloadData();
}

void QZVDeviceManagerController::deviceInfoCellArrowButtonTap(QZVDeviceInfoCell *)
{
    qDebug("deviceInfoCellArrowButtonTap");
}

void QZVDeviceManagerController::deviceInfoCellInfoViewTap(QZVDeviceInfoCell *cell)
{
    qDebug("deviceInfoCellInfoViewTap");
    const QZVBLEDeviceInfoPtr deviceInfo = cell->deviceInfo();
    if (!deviceInfo)
        return;
    // Linking from a card needs the central powered on, and is refused while a link is under way.
    if (m_deviceManager->centralState() != deviceManagerPoweredOn) {
        setNoticeText(LocalizedString("bluetooth_not_open"));
        return;
    }
    switch (m_deviceManager->deviceManagerState()) {
    case BLEDeviceManagerStateConnecting:
    case BLEDeviceManagerStateScanningForConnection:
        setNoticeText(LocalizedString("connecting_device_notice"));
        return;
    case BLEDeviceManagerStateConnected: {
        const QZVBLEDeviceInfoPtr &current = m_deviceInfoAssistor->currentDeviceInfo();
        // Tapping the band that is already linked does nothing.
        if (current && current->isEqual(deviceInfo))
            return;
        // The application drops the old link itself, so no disconnect event comes: the
        // cards redraw now.
        m_deviceManager->setIsManualConnect(true);
        m_deviceManager->disconnectActiveDevice();
        // The tapped band becomes current before connectDevice runs, so the reload draws it in the
        // current section.
        m_deviceInfoAssistor->setCurrentDeviceInfo(deviceInfo);
        m_deviceManager->connectDevice(deviceInfo);
        tableViewReloadData();
        return;
    }
    default:
        // With no link, the tapped band is made current and connected, with the manual flag set as
        // in the linked case.
        m_deviceInfoAssistor->setCurrentDeviceInfo(deviceInfo);
        m_deviceManager->setIsManualConnect(true);
        m_deviceManager->connectDevice(deviceInfo);
        tableViewReloadData();
        return;
    }
}

void QZVDeviceManagerController::alertViewClickedButtonAtIndex(ui::AlertView *alert, qint64 buttonIndex)
{
    // Alerts are told apart by their message; only the delete-current alert is handled here.
    if (alert->message() != LocalizedString("delete_current_device"))
        return;
    // Only the confirm button, the first other button, deletes: the link is dropped, the held band
    // removed and the retrieve manager's timer cancelled before the reload.
    if (buttonIndex == alert->firstOtherButtonIndex()) {
        m_deviceManager->disconnectActiveDevice();
        m_deviceInfoAssistor->removeDeviceInfo(m_deviceInfoTemple);
        QZVBLERetrieveConnectManager::sharedManager()->timerRetrieveConnectCancel();
        tableViewReloadData();
    }
    // The held band is released whichever button was pressed.
    m_deviceInfoTemple.reset();
}
