#pragma once

class QZVDeviceInfoCell;

// What a paired-band card reports to its screen. Every method is optional.
class QZVDeviceInfoCellDelegate
{
public:
    virtual ~QZVDeviceInfoCellDelegate() = default;
    virtual void deviceInfoCellDeleteButtonTap(QZVDeviceInfoCell *) {}
    virtual void deviceInfoCellArrowButtonTap(QZVDeviceInfoCell *) {}
    virtual void deviceInfoCellInfoViewTap(QZVDeviceInfoCell *) {}
};
