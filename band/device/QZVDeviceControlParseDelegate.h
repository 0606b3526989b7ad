#pragma once

#include <QByteArray>
#include <QString>

// What a family control reports to the dispatch (QZVDeviceControl). Every method is
// optional; all are called on the main thread.
class QZVDeviceControlParseDelegate
{
public:
    virtual ~QZVDeviceControlParseDelegate() = default;

    // A record fetch (command 4) reached a stage (false) or ended, all saved (true, once).
    virtual void deviceControlParseStepCountInfoComplete(bool) {}
    // 0 to 100 per cent, 101 charging, 102 charge complete.
    virtual void deviceControlParseBatteryInfoComplete(quint64) {}
    virtual void deviceControlParseFirmwareRevisionInfoComplete(const QString &, qint64 /*firmwareVersion*/) {}
    // A control-point notification of the Orsk firmware loader.
    virtual void deviceControlReceivedValueForDfu(const QByteArray &) {}
    // The Orsk firmware loader's version characteristic was read.
    virtual void deviceControlReceivedValueForDfuVersion(const QByteArray &) {}
    // A Velto band asks for, presses or closes the remote camera (application active).
    virtual void deviceControlCameraDeviceOpen() {}
    virtual void deviceControlCameraDeviceTakePhoto() {}
    virtual void deviceControlCameraDeviceClose() {}
};
