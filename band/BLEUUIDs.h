#pragma once

#include <QString>

// One pair of UUIDs on both sides of a Velto link: the band's service that takes requests
// and the phone's own service that takes the band's replies.
inline const QString BLEUUIDVeltoAlertService = QStringLiteral("00001802-0000-1000-8000-00805f9b34fb");
inline const QString BLEUUIDVeltoAlertLevel = QStringLiteral("00002a06-0000-1000-8000-00805f9b34fb");
