#pragma once

#include "band/QZVBLEDeviceInfo.h"
#include "band/device/QZVBLEDeviceManagerConnectDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/base/BaseViewController.h"

#include <QList>

class QZVBLEDeviceManager;
class QZVBLEDeviceTypeInfo;
namespace ui {
class Label;
class TableView;
}

// What the add-band and model-scan screens share: scan for bands, list the ones the screen
// admits in the order they are found (each once), count them, tell how the scan ended, and
// link the band the user taps, returning to the root of the stack once it is linked. The
// first scan starts on the first appearance. Losing Bluetooth stops everything and empties
// the list; Bluetooth coming back starts a new scan.
//
// Each screen says which bands it lists, whether it first asks for bands already connected
// to the phone, what a tap on a band that cannot be linked does, and how its scan control
// looks while scanning and after.
class QZVNearbyBandsController : public BaseViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public QZVBLEDeviceManagerConnectDelegate
{
    Q_OBJECT
public:
    const QList<QZVBLEDeviceInfoPtr> &deviceInfos() const { return m_deviceInfos; }
    const QZVBLEDeviceInfoPtr &currentSelectedDeviceInfo() const { return m_currentSelectedDeviceInfo; }
    bool didScanStartWhileAppear() const { return m_didScanStartWhileAppear; }
    ui::Label *deviceCountLabel() const { return m_deviceCountLabel; }
    ui::TableView *tableView() const { return m_tableView; }

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void popBackEventWillHappen() override;

    void startScanPeripherals();
    void cancelScanPeripherals();
    void insertOneDevice(const QZVBLEDeviceInfoPtr &deviceInfo);
    QZVBLEDeviceInfoPtr deviceInfoAtIndexPath(const ui::IndexPath &indexPath) const;
    void refreshDeviceCount();
    void refreshDeviceCountLabelWithText(const QString &text);
    // The tap on a row: links the band when it can be linked.
    void setCurrentSelectedDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo);
    void currentSelectedPeripheralClear() { m_currentSelectedDeviceInfo.reset(); }
    void peripheralConnectSucceed();

    qint64 tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;

    void deviceManagerStateDidUpdate(BleCentral *central) override;
    void deviceManagerDidStartScanDevices(BleCentral *central) override;
    void deviceManagerDidStopScanDevices(BleCentral *central) override;
    void deviceManagerDidDiscoverDevice(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    void deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &deviceInfo) override;
    void deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &deviceInfo) override;

protected:
    QZVNearbyBandsController() = default;

    // Takes the device manager, becomes its connect delegate and starts with an empty list.
    void localDataInitialize();
    // The count line, showing "scan_zero_device" until the first count.
    ui::Label *makeDeviceCountLabel(double fontSize, qint64 colour);
    void setTableView(ui::TableView *tableView) { m_tableView = tableView; }
    QZVBLEDeviceManager *deviceManager() const { return m_deviceManager; }

    // A model admits a name (upper case) equal to its name or to its second name, if any.
    static bool modelAcceptsName(const QZVBLEDeviceTypeInfo &model, const QString &upperName);
    // Whether a reported band belongs in the list (its name already upper-cased).
    virtual bool isListed(const QZVBLEDeviceInfoPtr &deviceInfo, const QString &upperName) const = 0;
    // Whether a scan first lists the bands already connected to the phone.
    virtual bool asksForConnectedBands() const = 0;
    // A tapped band whose peripheral is not free to link.
    virtual void unlinkableBandTapped() {}
    // The scan control while scanning, and once the scan is over however it ended.
    virtual void scanDidStart() {}
    virtual void scanDidEnd() {}

private:
    // The text of a central state that refuses a scan; the unsupported state reads
    // differently when a scan is refused and when the state changes.
    static QString centralStateText(qint64 state, bool scanRefused);

    QZVBLEDeviceManager *m_deviceManager = nullptr;
    QList<QZVBLEDeviceInfoPtr> m_deviceInfos;
    QZVBLEDeviceInfoPtr m_currentSelectedDeviceInfo;
    bool m_didScanStartWhileAppear = false;
    ui::Label *m_deviceCountLabel = nullptr;
    ui::TableView *m_tableView = nullptr;
};
