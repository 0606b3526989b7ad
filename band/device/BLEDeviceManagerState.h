#pragma once

#include <QtGlobal>

// The device manager's link state. Screens treat Connected as linked and both
// Connecting and ScanningForConnection as a link in progress.
enum BLEDeviceManagerState : qint64 {
    BLEDeviceManagerStateIdle = 0,                  // no band linked or being linked
    BLEDeviceManagerStateConnecting = 1,            // advertising, connect tries, link check
    BLEDeviceManagerStateConnected = 2,             // link confirmed; commands pass
    BLEDeviceManagerStateScanningForConnection = 3, // searching the air for the band to link
};
