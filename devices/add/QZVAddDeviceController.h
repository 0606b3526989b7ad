#pragma once

#include "band/QZVBLEDeviceTypeInfo.h"
#include "devices/nearby/QZVNearbyBandsController.h"

namespace ui {
class RefreshControl;
class View;
}

// Nearby bands of every known model that are free to link, found by a 60 s scan (bands
// already connected to the phone first); a pull-down starts the scan afresh. A tap links
// the band; the band under the list opens the more-bands help page.
class QZVAddDeviceController : public QZVNearbyBandsController
{
    Q_OBJECT
public:
    static constexpr double headerHeight = 31;
    static constexpr double footerHeight = 200;

    QZVAddDeviceController() = default;

    const QList<QZVBLEDeviceTypeInfo> &deviceInfosArray() const { return m_deviceInfosArray; }
    ui::RefreshControl *refreshHeader() const { return m_refreshHeader; }
    // The white band under the list that opens the more-bands page.
    ui::View *moreDeviceView() const { return m_moreDeviceView; }

    void viewDidLoad() override;

    void tableviewHeaderRefreshing();
    void headerRefreshEvent();
    void moreDeviceViewClick();

    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;

protected:
    bool isListed(const QZVBLEDeviceInfoPtr &deviceInfo, const QString &upperName) const override;
    bool asksForConnectedBands() const override { return true; }
    void unlinkableBandTapped() override;

private:
    void subviewsLoad();
    void tableViewLoad();
    void tableFooterViewLoad();
    void tableHeaderViewLoad();

    QList<QZVBLEDeviceTypeInfo> m_deviceInfosArray;
    ui::RefreshControl *m_refreshHeader = nullptr;
    ui::View *m_moreDeviceView = nullptr;
};
