#pragma once

#include <QString>

// The GATT map of an Orsk band and of its firmware loader. Incoming values are told apart
// by comparing the characteristic's UUID (by value, so short and full forms match); the
// service plays no part.

// Application services.
inline const QString BLEUUIDOrskService = QStringLiteral("1817");
inline const QString BLEUUIDOrskCommandPoint = QStringLiteral("2a5f");
inline const QString BLEUUIDOrskStepSegments = QStringLiteral("6e400004-b5a3-f393-e0a9-e50e24dcca9e");
inline const QString BLEUUIDOrskStepStatistics = QStringLiteral("6e400005-b5a3-f393-e0a9-e50e24dcca9e");
inline const QString BLEUUIDOrskSleepSegments = QStringLiteral("6e400006-b5a3-f393-e0a9-e50e24dcca9e");
inline const QString BLEUUIDOrskFindPhone = QStringLiteral("6e400007-b5a3-f393-e0a9-e50e24dcca9e");

inline const QString BLEUUIDOrskTimeService = QStringLiteral("1820");
inline const QString BLEUUIDOrskTime = QStringLiteral("2a61");
inline const QString BLEUUIDOrskSmartClock = QStringLiteral("6e400002-b5a3-f393-e0a9-e50e24dcca9e");

inline const QString BLEUUIDBatteryService = QStringLiteral("180f");
inline const QString BLEUUIDBatteryLevel = QStringLiteral("2a19");
inline const QString BLEUUIDDeviceInformationService = QStringLiteral("180a");
inline const QString BLEUUIDFirmwareRevision = QStringLiteral("2a26");

inline const QString BLEUUIDOrskHeartRateService = QStringLiteral("5722");
inline const QString BLEUUIDOrskHeartRate = QStringLiteral("5723");

// The legacy DFU service of the firmware loader.
inline const QString BLEUUIDDfuService = QStringLiteral("00001530-1212-efde-1523-785feabcd123");
inline const QString BLEUUIDDfuControlPoint = QStringLiteral("00001531-1212-efde-1523-785feabcd123");
inline const QString BLEUUIDDfuPacket = QStringLiteral("00001532-1212-efde-1523-785feabcd123");
inline const QString BLEUUIDDfuVersion = QStringLiteral("00001534-1212-efde-1523-785feabcd123");
