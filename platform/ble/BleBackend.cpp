/*
 * Chooses between the BlueZ radio and the simulated one, and builds the matching central and
 * peripheral server. The choice goes in this order: a kind set explicitly through setKind or the
 * --ble-simulation argument, then the QZV_BLE variable, then virtual time in the scheduler, then
 * whether any Bluetooth adapter exists. With none of these deciding, it falls back to BlueZ.
 */
#include "BleBackend.h"

#include "bluez/QtBleCentral.h"
#include "bluez/QtBlePeripheralServer.h"
#include "platform/Scheduler.h"
#include "simulation/SimulatedCentral.h"
#include "simulation/SimulatedPeripheralServer.h"

#include <QBluetoothLocalDevice>
#include <QDebug>

#include <optional>

namespace {

std::optional<BleBackend::Kind> &chosenKind()
{
    // A function-local static keeps the choice for the life of the process; it stays empty until
    // setKind is called.
    static std::optional<BleBackend::Kind> kind;
    return kind;
}

std::optional<BleBackend::Kind> kindFromEnvironment()
{
    // The value is lowercased, so "Simulation" also selects the simulation.
    const QByteArray value = qgetenv("QZV_BLE").toLower();
    if (value == "simulation")
        return BleBackend::Kind::Simulation;
    if (value == "bluez")
        return BleBackend::Kind::BlueZ;
    if (!value.isEmpty())
        qWarning("QZV_BLE=%s is neither simulation nor bluez; ignored", value.constData());
    return std::nullopt;
}

} // namespace

namespace BleBackend {

QStringList configureFromArguments(const QStringList &arguments)
{
    QStringList rest;
    for (const QString &argument : arguments) {
        // The flag is taken out of the list so later parsing does not see it; every other argument
        // keeps its order.
        if (argument == QLatin1String("--ble-simulation"))
            setKind(Kind::Simulation);
        else
            rest.append(argument);
    }
    return rest;
}

void setKind(Kind kind)
{
    chosenKind() = kind;
}

// Only setKind is remembered: without it, each call reads the variable and the adapter list again.
Kind kind()
{
    if (chosenKind())
        return *chosenKind();
    if (const auto fromEnvironment = kindFromEnvironment())
        return *fromEnvironment;
    if (Scheduler::instance().isVirtualTime())
        return Kind::Simulation;
    if (QBluetoothLocalDevice::allDevices().isEmpty()) {
        qInfo("No Bluetooth adapter: using the simulated radio");
        return Kind::Simulation;
    }
    return Kind::BlueZ;
}

std::unique_ptr<BleCentral> createCentral()
{
    if (kind() == Kind::BlueZ)
        return std::make_unique<QtBleCentral>();
    return std::make_unique<SimulatedCentral>();
}

std::unique_ptr<BlePeripheralServer> createPeripheralServer()
{
    if (kind() == Kind::BlueZ)
        return std::make_unique<QtBlePeripheralServer>();
    return std::make_unique<SimulatedPeripheralServer>();
}

} // namespace BleBackend
