#pragma once

#include <QtGlobal>

// The numbered device commands, the one way anything reaches a band. Each family maps the
// numbers it knows to its own writes; a number it does not map does nothing there.
// Argument objects (QVariant): a text for 6 and 7, a number for 8, 9, 19 and 20, a byte
// buffer for 14, none for every other command.
enum BLECommand : qint64 {
    BLECommandSyncTime = 0,
    BLECommandLinkSetup = 1,
    BLECommandConfirmConnection = 2,
    BLECommandReadBattery = 3,
    BLECommandFetchSteps = 4,
    BLECommandReadFirmware = 5,
    BLECommandSedentaryRemind = 6,
    BLECommandAlarmClock = 7,
    BLECommandPhotoResult = 8,
    BLECommandCameraOpenResult = 9,
    BLECommandCameraClosed = 10,
    BLECommandHeartRateOn = 11,
    BLECommandHeartRateOff = 12,
    BLECommandDfuOpenMode = 13,
    BLECommandDfuWritePacket = 14,
    BLECommandDfuEnableControlPointNotify = 15,
    BLECommandDfuPacketReceiptRequest = 16,
    BLECommandDfuStart = 17,
    BLECommandDfuStartOld = 18,
    BLECommandDfuImageSize = 19,
    BLECommandDfuImageSizeOld = 20,
    BLECommandDfuReceiveImage = 21,
    BLECommandDfuValidate = 22,
    BLECommandDfuActivateAndReset = 23,
    BLECommandDfuResetSystem = 24,
    BLECommandDfuResetAppToDfuMode = 25,
    BLECommandDfuReadVersion = 26,
    BLECommandDfuInitPacketStart = 27,
    BLECommandDfuInitPacketEnd = 28,
    BLECommandAntiLostStatusRequest = 29,
    BLECommandAntiLostAlarmEnd = 30,
};
