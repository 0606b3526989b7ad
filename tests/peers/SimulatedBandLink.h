#pragma once

#include "band/QZVBLEDeviceInfo.h"

#include <QString>

#include <functional>

class SimulatedBand;

// Bands on the simulated radio linked the way the application links them, for test worlds
// and gallery scenes that show band screens. Time moves through the scheduler's virtual clock.
namespace SimulatedBandLink {

// A simulated band in the air: the Orsk family for Orsk model names ("K-Loop"), else Velto.
SimulatedBand *addBand(const QString &name);
// A paired record of the band; made current when asked (else the current band stays).
QZVBLEDeviceInfoPtr pairBand(SimulatedBand *band, bool current = true);
// The device manager up with Bluetooth on, its reconnection not started.
void startBluetooth();
// Moves virtual time in steps until `done` holds or `limit` seconds passed.
bool advanceUntil(const std::function<bool()> &done, double limit, double step = 0.5);
// Starts the reconnection and waits until the current band is linked and set up.
bool linkCurrentBand();
qint64 linkState();
// Pairs the band as the current one and links it the way the application does at start,
// registering the reconnection manager first. False when it did not link.
bool linkAsCurrentBand(SimulatedBand *band);
// Lets go of the shared instances the reconnection manager registered.
void forgetSharedInstances();

} // namespace SimulatedBandLink
