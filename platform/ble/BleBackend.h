#pragma once

#include "BleCentral.h"
#include "BlePeripheralServer.h"

#include <QStringList>

#include <memory>

// Chooses the radio behind the Bluetooth interfaces: the simulated radio (in process, see
// simulation/SimulatedRadio.h) or QtBluetooth over BlueZ for real bands.
//
// In this order: `--ble-simulation` on the command line or QZV_BLE=simulation picks the
// simulation, QZV_BLE=bluez the real radio; otherwise virtual time (tests) picks the
// simulation, since a real radio answers in real time; otherwise the real radio when the
// machine has a Bluetooth adapter, else the simulation.
namespace BleBackend {

enum class Kind { Simulation, BlueZ };

// Reads `--ble-simulation`; returns the arguments without it.
QStringList configureFromArguments(const QStringList &arguments);
void setKind(Kind kind);
Kind kind();

std::unique_ptr<BleCentral> createCentral();
std::unique_ptr<BlePeripheralServer> createPeripheralServer();

} // namespace BleBackend
