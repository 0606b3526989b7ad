/*
 * Declares the row the add-band table uses for each band found: the table registers and dequeues
 * it by cellIdentifier, sizes each row to cellHeight, and fills it through setDeviceInfo.
 */
#pragma once

#include "band/QZVBLEDeviceInfo.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}

// One band found nearby: its model picture, advertised name and identifier.
class QZVAddDeviceCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    // Also the height of the add-band footer's tappable band, so that band matches the rows.
    static constexpr double cellHeight = 68;
    static const QString cellIdentifier;

    QZVAddDeviceCell();

    const QZVBLEDeviceInfoPtr &deviceInfo() const { return m_deviceInfo; }
    void setDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo);
    ui::ImageView *deviceIcon() const { return m_deviceIcon; }
    ui::Label *deviceNameLabel() const { return m_deviceNameLabel; }
    ui::Label *deviceBriefLabel() const { return m_deviceBriefLabel; }
    const QString &deviceIconName() const { return m_deviceIconName; }

protected:
    void layoutSubviews() override;

private:
    QZVBLEDeviceInfoPtr m_deviceInfo;
    ui::ImageView *m_deviceIcon = nullptr;
    ui::Label *m_deviceNameLabel = nullptr;
    ui::Label *m_deviceBriefLabel = nullptr;
    QString m_deviceIconName;
};
