#pragma once

#include <QtGlobal>

// The states of the Orsk firmware update, from the first tap to the band's restart.
enum BLEDfuState : qint64 {
    BLEDfuStateNone = 0,
    BLEDfuStateDownloading = 1,
    BLEDfuStateDownloadComplete = 2,
    BLEDfuStateDownloadFailed = 3,
    BLEDfuStateUpgradeReady = 4,
    BLEDfuStateUpgradePreparing = 5,
    BLEDfuStateUpgradePrepareComplete = 6,
    BLEDfuStateUpgrading = 7,
    BLEDfuStateUpgradeComplete = 8,
    BLEDfuStateUpgradeFailed = 9,
};
