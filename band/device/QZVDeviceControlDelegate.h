#pragma once

#include <QByteArray>
#include <QString>

// What the dispatch (QZVDeviceControl) passes on to the device manager: the family
// controls' reports under the same names. Every method is optional; main thread only.
class QZVDeviceControlDelegate
{
public:
    virtual ~QZVDeviceControlDelegate() = default;

    virtual void deviceControlParseStepCountInfoComplete(bool) {}
    virtual void deviceControlParseBatteryInfoComplete(quint64) {}
    virtual void deviceControlParseFirmwareRevisionInfoComplete(const QString &, qint64 /*firmwareVersion*/) {}
    virtual void deviceControlReceivedValueForDfu(const QByteArray &) {}
    virtual void deviceControlReceivedValueForDfuVersion(const QByteArray &) {}
    virtual void deviceControlCameraDeviceOpen() {}
    virtual void deviceControlCameraDeviceTakePhoto() {}
    virtual void deviceControlCameraDeviceClose() {}
};
