#pragma once

#include "band/QZVBLEDeviceTypeInfo.h"
#include "platform/ui/TableViewCell.h"

#include <optional>

namespace ui {
class ImageView;
class Label;
}

// One band model of the model list: its picture, name, description and an arrow; the name
// and the description fit the room left of the arrow (the description on two lines at most).
class QZVDeviceTypeCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    static constexpr double cellHeight = 68;
    static const QString cellIdentifier;

    QZVDeviceTypeCell();

    const std::optional<QZVBLEDeviceTypeInfo> &deviceTypeInfo() const { return m_deviceTypeInfo; }
    void setDeviceTypeInfo(const std::optional<QZVBLEDeviceTypeInfo> &deviceTypeInfo);
    ui::ImageView *deviceIcon() const { return m_deviceIcon; }
    ui::Label *deviceNameLabel() const { return m_deviceNameLabel; }
    ui::Label *deviceBriefLabel() const { return m_deviceBriefLabel; }
    ui::ImageView *arrowIcon() const { return m_arrowIcon; }

protected:
    void layoutSubviews() override;

private:
    std::optional<QZVBLEDeviceTypeInfo> m_deviceTypeInfo;
    ui::ImageView *m_deviceIcon = nullptr;
    ui::Label *m_deviceNameLabel = nullptr;
    ui::Label *m_deviceBriefLabel = nullptr;
    ui::ImageView *m_arrowIcon = nullptr;
};
