#pragma once

#include "DevicesScreensWorld.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

class SimulatedOrskBand;

// The band screens' world with an Orsk band ("K-Loop") paired as the current band, for the
// firmware update: link it running its application, or restarted into its loader.
class DfuWorld : public DevicesScreensWorld
{
protected:
    SimulatedOrskBand *addOrskBand();
    // Links the current band by hand; true once it is linked and set up.
    bool linkByHand(double limit = 40);
    // Restarts the band into its loader and links the loader; true when the device manager
    // reports it in DFU mode.
    bool linkLoader();

    // The bytes written to the loader's packet characteristic, in order.
    QList<QByteArray> packetWrites() const;
    // The control point requests the loader received (hex), in order.
    QStringList controlPointRequests() const;

    SimulatedOrskBand *orskBand = nullptr;
};
