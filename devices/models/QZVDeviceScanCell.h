#pragma once

#include "band/QZVBLEDeviceInfo.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}

// One band found by the model scan: its advertised name over its identifier, and a thin
// line along the bottom. The signal icon is kept hidden: no signal strength is shown.
class QZVDeviceScanCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    static constexpr double cellHeight = 60;
    static const QString cellIdentifier;

    QZVDeviceScanCell();

    const QZVBLEDeviceInfoPtr &deviceInfo() const { return m_deviceInfo; }
    void setDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo);
    ui::Label *nameLabel() const { return m_nameLabel; }
    ui::Label *uuidLabel() const { return m_uuidLabel; }
    ui::ImageView *signalIcon() const { return m_signalIcon; }

protected:
    void layoutSubviews() override;

private:
    QZVBLEDeviceInfoPtr m_deviceInfo;
    ui::Label *m_nameLabel = nullptr;
    ui::Label *m_uuidLabel = nullptr;
    ui::ImageView *m_signalIcon = nullptr;
    ui::View *m_separatorLine = nullptr;
};
