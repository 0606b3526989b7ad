#pragma once

#include "QZVBLEDeviceInfo.h"

#include <QVariantMap>

// Remembers the advertised name of each Orsk-family band by identifier (user defaults
// "bleDeviceInfoOrskDicKey"), so that a band restarted into its firmware loader, which
// advertises under another name, keeps its own name. Entries are only ever added.
class QZVBLEDeviceInfoOrskAssistor
{
public:
    static QZVBLEDeviceInfoOrskAssistor *sharedAssistor();
    QZVBLEDeviceInfoOrskAssistor();

    void deviceListInit();
    // Remembers an Orsk band's name unless its identifier is known already.
    void appendOrskDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo);
    // Gives the record its remembered name; returns that name (null when none).
    QString orskDeviceInfoFix(const QZVBLEDeviceInfoPtr &deviceInfo);
    void deviceInfoDicSave();

    const QVariantMap &orskDeviceInfosDic() const { return m_orskDeviceInfosDic; }
    void setOrskDeviceInfosDic(const QVariantMap &dictionary) { m_orskDeviceInfosDic = dictionary; }

private:
    QVariantMap m_orskDeviceInfosDic;
};
