#pragma once

#include <QtGlobal>

// The first byte of a request frame the phone writes to a Velto band.
enum VeltoCommandCode : quint8 {
    VeltoCommandCodeSyncTime = 0x02,
    VeltoCommandCodeReadBattery = 0x03,
    VeltoCommandCodeReadFirmware = 0x05,
    VeltoCommandCodeDfuPacket = 0x06,
    VeltoCommandCodeAntiLostAlarmEnd = 0x15,
    VeltoCommandCodeAntiLostStatusRequest = 0x16,
    VeltoCommandCodePhotoResult = 0x51,
    VeltoCommandCodeCameraOpenResult = 0x53,
    VeltoCommandCodeCameraClosed = 0x54,
    VeltoCommandCodeRequireSteps = 0x70,
    VeltoCommandCodeUserInfo = 0x74,
    VeltoCommandCodeRequireSleep = 0x80,
    VeltoCommandCodeSedentaryRemind = 0x90,
    VeltoCommandCodeAlarmClock = 0x95,
};

// What a reply frame written by a Velto band into the phone's GATT service is about. On
// the wire the code byte is the reply code plus 0x20 (modulo 256).
enum VeltoReplyCode : quint8 {
    VeltoReplyCodeBattery = 0x03,
    VeltoReplyCodeFirmware = 0x05,
    VeltoReplyCodeStepPart = 0x71,
    VeltoReplyCodeSleepNight = 0x81,
    VeltoReplyCodeCameraOpen = 0x52,
    VeltoReplyCodeTakePhoto = 0x50,
    VeltoReplyCodeCameraClose = 0x54,
    VeltoReplyCodeAntiLostOn = 0x12,
    VeltoReplyCodeAntiLostOff = 0x13,
    VeltoReplyCodeAntiLostAlarmStart = 0x14,
    VeltoReplyCodeAntiLostAlarmEnd = 0x15,
};

// Reply code bytes and tag bytes carry their value plus this offset.
constexpr quint8 veltoByteOffset = 0x20;
