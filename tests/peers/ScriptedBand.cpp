/*
 * Adds a band with the three scripted services to the simulated radio and returns it. Services and
 * characteristics go on in the order the header gives, each characteristic after its own service.
 */
#include "ScriptedBand.h"

#include "platform/ble/simulation/SimulatedRadio.h"

namespace ScriptedBand {

SimulatedBand *add(SimulatedRadio &radio, const QString &name)
{
    SimulatedBand *band = radio.addBand(name);
    band->addService(batteryService);
    band->addCharacteristic(batteryService, batteryLevel, BleProperty::Read | BleProperty::Notify, QByteArray::fromHex("57"));
    band->addService(alertService);
    band->addCharacteristic(alertService, alertLevel, BleProperty::WriteWithoutResponse);
    band->addService(commandService);
    band->addCharacteristic(commandService, commandPoint, BleProperty::Write);
    return band;
}

} // namespace ScriptedBand
