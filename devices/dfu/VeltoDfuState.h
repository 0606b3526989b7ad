/*
 * Numbers the phases a firmware update moves through, downloading then installing, with a failure
 * state for each phase and zero meaning no update.
 */
#pragma once

#include <QtGlobal>

// The Velto firmware update screen's states.
enum VeltoDfuState : qint64 {
    VeltoDfuStateNone = 0,
    VeltoDfuStateDownloading = 1,
    VeltoDfuStateDownloadComplete = 2,
    VeltoDfuStateDownloadFailed = 3,
    VeltoDfuStateUpgradeReady = 4,
    VeltoDfuStateUpgradePreparing = 5,
    VeltoDfuStateUpgrading = 6,
    VeltoDfuStateUpgradeComplete = 7,
    VeltoDfuStateUpgradeFailed = 8,
};
