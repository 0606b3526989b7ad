#pragma once

#include "SimulatedBand.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class SimulatedCentral;
class SimulatedPeripheralServer;

// The air between the phone and simulated bands, in process. The phone's central and GATT
// server (SimulatedCentral, SimulatedPeripheralServer) and the bands meet here. Every answer
// travels through the platform scheduler after `latency()` seconds, in the order it was
// sent, so a test in virtual time sees the same sequence on every run.
//
// The radio owns its bands; a test or a band model adds them with addBand().
class SimulatedRadio : public QObject
{
    Q_OBJECT
public:
    static SimulatedRadio &instance();
    SimulatedRadio();
    ~SimulatedRadio() override;

    // The phone's Bluetooth switch, shared by the central and the GATT server.
    BleManagerState phoneState() const { return m_phoneState; }
    void setPhoneState(BleManagerState state);

    double latency() const { return m_latency; }
    void setLatency(double seconds) { m_latency = seconds; }

    template <typename Band = SimulatedBand, typename... Args>
    Band *addBand(Args &&...args)
    {
        auto band = std::make_unique<Band>(std::forward<Args>(args)...);
        Band *added = band.get();
        adopt(std::move(band));
        return added;
    }
    // The band leaves the air: its link drops and it is deleted.
    void removeBand(SimulatedBand *band);
    QList<SimulatedBand *> bands() const;
    SimulatedBand *bandWithIdentifier(const QString &identifier) const;

    // Faults of the phone's own GATT server.
    void setAddServiceFails(bool fails) { m_addServiceFails = fails; }
    bool addServiceFails() const { return m_addServiceFails; }
    void setAdvertisingFails(bool fails) { m_advertisingFails = fails; }
    bool advertisingFails() const { return m_advertisingFails; }

    // For the simulated roles and bands.
    void deliver(QObject *context, std::function<void()> work);
    void deliverAfter(double seconds, QObject *context, std::function<void()> work);
    void registerCentral(SimulatedCentral *central);
    void unregisterCentral(SimulatedCentral *central);
    void registerServer(SimulatedPeripheralServer *server);
    void unregisterServer(SimulatedPeripheralServer *server);
    QList<SimulatedPeripheralServer *> servers() const;
    // A band began to advertise or became linked to the phone's system: scans report it
    // and pending connections to it go ahead.
    void bandBecameReachable(SimulatedBand *band);

private:
    void adopt(std::unique_ptr<SimulatedBand> band);

    BleManagerState m_phoneState = BleManagerState::PoweredOn;
    double m_latency = 0.02;
    bool m_addServiceFails = false;
    bool m_advertisingFails = false;
    bool m_shuttingDown = false;
    std::vector<std::unique_ptr<SimulatedBand>> m_bands;
    QList<QPointer<SimulatedCentral>> m_centrals;
    QList<QPointer<SimulatedPeripheralServer>> m_servers;
};
