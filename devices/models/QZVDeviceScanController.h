#pragma once

#include "band/QZVBLEDeviceTypeInfo.h"
#include "devices/nearby/QZVNearbyBandsController.h"

namespace ui {
class Button;
class ImageView;
class View;
}

// Bands of one chosen model found nearby, under the model's scan picture. A button starts
// and stops the 60 s scan while three frames of waves run behind the picture; a tap on a
// band links it, and a band that cannot be linked is passed over without a word.
class QZVDeviceScanController : public QZVNearbyBandsController
{
    Q_OBJECT
public:
    static constexpr double scanFrameSeconds = 1.5;

    explicit QZVDeviceScanController(const QZVBLEDeviceTypeInfo &deviceTypeInfo);

    const QZVBLEDeviceTypeInfo &deviceTypeInfo() const { return m_deviceTypeInfo; }
    ui::View *topDeviceView() const { return m_topDeviceView; }
    ui::ImageView *scanIcon() const { return m_scanIcon; }
    ui::ImageView *scanPictureView() const { return m_scanPictureView; }
    ui::Button *scanButton() const { return m_scanButton; }
    ui::View *bottomFuncView() const { return m_bottomFuncView; }

    void viewDidLoad() override;

    void scanButtonTap();
    void problemButtonTap();
    void scanViewSetAnimate(bool animate);

    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;

protected:
    bool isListed(const QZVBLEDeviceInfoPtr &deviceInfo, const QString &upperName) const override;
    bool asksForConnectedBands() const override { return false; }
    void scanDidStart() override;
    void scanDidEnd() override;

private:
    void topDeviceViewLoad();
    void bottomFuncViewLoad();
    void tableViewLoad();

    const QZVBLEDeviceTypeInfo m_deviceTypeInfo;
    ui::View *m_topDeviceView = nullptr;
    ui::ImageView *m_scanIcon = nullptr;
    ui::ImageView *m_scanPictureView = nullptr;
    ui::Button *m_scanButton = nullptr;
    ui::View *m_bottomFuncView = nullptr;
};
