#pragma once

#include "platform/ble/BleUuid.h"

#include <QString>

class SimulatedBand;
class SimulatedRadio;

// The generic band the link tests script: three services in this order, battery (0x180F:
// level 0x2A19, read and notify, value 0x57), alert (0x1802: level 0x2A06, write without
// response) and command (0x1817: point 0x2A5F, write with response).
namespace ScriptedBand {

inline const BleUuid batteryService{0x180F};
inline const BleUuid batteryLevel{0x2A19};
inline const BleUuid alertService{0x1802};
inline const BleUuid alertLevel{0x2A06};
inline const BleUuid commandService{0x1817};
inline const BleUuid commandPoint{0x2A5F};

SimulatedBand *add(SimulatedRadio &radio, const QString &name);

} // namespace ScriptedBand
