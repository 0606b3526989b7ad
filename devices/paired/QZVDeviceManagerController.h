/*
 * Declares the paired-band screen's controller, which is at once the data source and delegate of
 * its own table, the band manager's link and battery delegate, the delegate of the band cards'
 * buttons, and the delegate of its alerts. The table callbacks and the cell and alert handlers
 * share the stored snapshot fields: the current band, the used bands and the section count. Those
 * fields and the rows on screen therefore have to be refreshed together. At construction the edit
 * state is false and every view and helper pointer is null; the defaulted constructor sets nothing
 * else.
 */
#pragma once

#include "band/QZVBLEDeviceInfo.h"
#include "band/device/QZVBLEDeviceManagerBatteryDelegate.h"
#include "band/device/QZVBLEDeviceManagerConnectDelegate.h"
#include "devices/paired/QZVDeviceInfoCellDelegate.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/base/BaseViewController.h"

#include <QList>

class QZVBLEDeviceInfoAssistor;
class QZVBLEDeviceManager;
namespace ui {
class Button;
class TableView;
}

// The paired bands: the current band in a section of its own, every other band that was
// ever linked in a second one. A tap on a card links that band (making it current), edit
// mode deletes bands (the current one only after an alert), and the header's button opens
// the add-band screen. The table shows snapshots of the band list, taken again only when the
// screen redraws after a link event, a tap or the application becoming active.
class QZVDeviceManagerController : public BaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public ui::AlertViewDelegate,
                                   public QZVBLEDeviceManagerConnectDelegate,
                                   public QZVBLEDeviceManagerBatteryDelegate,
                                   public QZVDeviceInfoCellDelegate
{
    Q_OBJECT
public:
    static constexpr double sectionHeaderHeight = 30;

    QZVDeviceManagerController() = default;

    // Plain read of the flag; changes go through setIsInEditState, which is declared separately
    // from the field so that setting the state can do more than store it.
    bool isInEditState() const { return m_isInEditState; }
    void setIsInEditState(bool isInEditState);
    ui::Button *naviEditButton() const { return m_naviEditButton; }
    ui::TableView *tableView() const { return m_tableView; }
    ui::Button *addDeviceButton() const { return m_addDeviceButton; }
    // Returns a reference bound to the member. Its contents change when the snapshot is taken
    // again, so a caller that needs a fixed value must copy it.
    const QZVBLEDeviceInfoPtr &currentDeviceInfo() const { return m_currentDeviceInfo; }
    // Same binding as currentDeviceInfo: the list seen through this reference is replaced in place
    // when the screen redraws.
    const QList<QZVBLEDeviceInfoPtr> &usedDeviceInfos() const { return m_usedDeviceInfos; }
    // A stored count rather than one computed on demand, so it matches the last snapshot and not
    // the band list as it stands now.
    qint64 deviceInfoSectionCount() const { return m_deviceInfoSectionCount; }
    const QZVBLEDeviceInfoPtr &deviceInfoTemple() const { return m_deviceInfoTemple; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void popBackEventWillHappen() override;
    void applicationDidBecomeActive() override;

    // Public, so the snapshot fields can be reset from outside the view's life-cycle calls.
    void deviceInfoVariableInitReset();
    // Public entry point for redrawing the table, kept separate from the data-source callbacks.
    void tableViewReloadData();
    // Public counterpart of the data-source row count, so it can be asked without going through a
    // table.
    qint64 rowCountForSection(qint64 section) const;
    QZVBLEDeviceInfoPtr deviceInfoAtIndexPath(const ui::IndexPath &indexPath) const;
    void editButtonTap();
    void addDeviceButtonTap();

    qint64 numberOfSectionsInTableView(ui::TableView *tableView) override;
    qint64 tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section) override;
    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    ui::View *tableViewViewForHeaderInSection(ui::TableView *tableView, qint64 section) override;

    void deviceManagerStateDidUpdate(BleCentral *central) override;
    void deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    void deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    void deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    void deviceBatteryInfoUpdated(quint64 battery) override;

    void deviceInfoCellDeleteButtonTap(QZVDeviceInfoCell *cell) override;
    void deviceInfoCellArrowButtonTap(QZVDeviceInfoCell *cell) override;
    void deviceInfoCellInfoViewTap(QZVDeviceInfoCell *cell) override;

    void alertViewClickedButtonAtIndex(ui::AlertView *alert, qint64 buttonIndex) override;

private:
    void localDataInitialize();
    void navigationBarItemsLoad();
    void subviewsLoad();
    void tableViewLoad();
    void tableHeaderViewLoad();
    void tableFooterViewLoad();
    bool isLinkInProgress() const;

    bool m_isInEditState = false;
    ui::Button *m_naviEditButton = nullptr;
    ui::TableView *m_tableView = nullptr;
    ui::Button *m_addDeviceButton = nullptr;
    // Plain pointer, null at construction; no smart pointer here manages its lifetime.
    QZVBLEDeviceInfoAssistor *m_deviceInfoAssistor = nullptr;
    // Plain pointer, null at construction, like the assistor above.
    QZVBLEDeviceManager *m_deviceManager = nullptr;
    QZVBLEDeviceInfoPtr m_currentDeviceInfo;
    QList<QZVBLEDeviceInfoPtr> m_usedDeviceInfos;
    qint64 m_deviceInfoSectionCount = 0;
    QZVBLEDeviceInfoPtr m_deviceInfoTemple;
};
