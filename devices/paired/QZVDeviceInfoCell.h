#pragma once

#include "band/QZVBLEDeviceInfo.h"
#include "platform/ui/TableViewCell.h"

class QZVDeviceInfoCellDelegate;
namespace ui {
class Control;
class ImageView;
class Label;
}

// One paired band as a card: its model picture, name, link state (or the battery level of
// the linked current band), a link icon and a bar along the right edge that shows an arrow,
// or a delete icon in edit mode. The current band's card is orange-edged, the others grey.
class QZVDeviceInfoCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    static constexpr double cellHeight = 72;
    static const QString cellIdentifier;

    QZVDeviceInfoCell();

    const QZVBLEDeviceInfoPtr &deviceInfo() const { return m_deviceInfo; }
    // Redraws the whole card for the band, its link state and whether it is current.
    void setDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo);
    bool isCurrentDevice() const { return m_isCurrentDevice; }
    void setIsCurrentDevice(bool isCurrentDevice);
    bool isEditStatus() const { return m_isEditStatus; }
    void setIsEditStatus(bool isEditStatus);
    void setDelegate(QZVDeviceInfoCellDelegate *delegate) { m_delegate = delegate; }

    ui::Control *baseView() const { return m_baseView; }
    ui::Control *operateBar() const { return m_operateBar; }
    ui::ImageView *deviceIcon() const { return m_deviceIcon; }
    ui::Label *deviceNameLabel() const { return m_deviceNameLabel; }
    ui::Label *deviceInfoLabel() const { return m_deviceInfoLabel; }
    ui::ImageView *batteryIcon() const { return m_batteryIcon; }
    ui::ImageView *connectIcon() const { return m_connectIcon; }
    ui::ImageView *operateIcon() const { return m_operateIcon; }
    // The picture names now shown (empty for none), for checks and the gallery.
    const QString &deviceIconName() const { return m_deviceIconName; }
    const QString &connectIconName() const { return m_connectIconName; }
    const QString &operateIconName() const { return m_operateIconName; }

protected:
    void layoutSubviews() override;

private:
    void baseViewTap();
    void operateBarTap();
    void setOperateIconName(const QString &name);

    bool m_isEditStatus = false;
    bool m_isCurrentDevice = false;
    QZVBLEDeviceInfoPtr m_deviceInfo;
    QZVDeviceInfoCellDelegate *m_delegate = nullptr;
    ui::Control *m_baseView = nullptr;
    ui::ImageView *m_deviceIcon = nullptr;
    ui::Label *m_deviceNameLabel = nullptr;
    ui::Label *m_deviceInfoLabel = nullptr;
    ui::ImageView *m_batteryIcon = nullptr;
    ui::ImageView *m_connectIcon = nullptr;
    ui::Control *m_operateBar = nullptr;
    ui::ImageView *m_operateIcon = nullptr;
    QString m_deviceIconName;
    QString m_connectIconName;
    QString m_operateIconName;
};
