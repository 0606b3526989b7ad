/*
 * Holds the process-wide simulated air that every central, server and band shares. It owns the
 * bands, keeps the phone's power state, and hands each delayed report to the Scheduler with the
 * radio's latency and a context object. Centrals and servers register themselves and get power
 * changes from here; centrals also get notice of bands becoming reachable.
 */
#include "SimulatedRadio.h"

#include "SimulatedCentral.h"
#include "SimulatedPeripheralServer.h"
#include "platform/Scheduler.h"
#include "platform/Singletons.h"

SimulatedRadio &SimulatedRadio::instance()
{
    return *SingletonHolder<SimulatedRadio>::instance();
}

SimulatedRadio::SimulatedRadio() = default;

// Centrals and servers are dropped first, and shutting down turns deliver into a no-op, before the
// bands are destroyed.
SimulatedRadio::~SimulatedRadio()
{
    // Bands leaving now would schedule reports to a radio that is going away.
    m_centrals.clear();
    m_servers.clear();
    m_shuttingDown = true;
    m_bands.clear();
}

void SimulatedRadio::setPhoneState(BleManagerState state)
{
    // The state is stored at once, so objects created now read it, while registered objects get it
    // after the latency.
    m_phoneState = state;
    for (const auto &central : std::as_const(m_centrals)) {
        // The target may be destroyed before the callback runs; the QPointer then reads null.
        QPointer<SimulatedCentral> target = central;
        deliver(target, [target, state] {
            if (target)
                target->applyRadioState(state);
        });
    }
    for (const auto &server : std::as_const(m_servers)) {
        QPointer<SimulatedPeripheralServer> target = server;
        deliver(target, [target, state] {
            if (target)
                target->applyRadioState(state);
        });
    }
}

void SimulatedRadio::adopt(std::unique_ptr<SimulatedBand> band)
{
    SimulatedBand *added = band.get();
    m_bands.push_back(std::move(band));
    // The band gets its radio before any central hears about it.
    added->setRadio(this);
    if (added->isAdvertising() || added->isLinkedToSystem())
        bandBecameReachable(added);
}

void SimulatedRadio::removeBand(SimulatedBand *band)
{
    // The radio owns bands through unique_ptr, so removing one destroys it.
    std::erase_if(m_bands, [band](const auto &owned) { return owned.get() == band; });
}

QList<SimulatedBand *> SimulatedRadio::bands() const
{
    QList<SimulatedBand *> list;
    for (const auto &band : m_bands)
        list.append(band.get());
    return list;
}

SimulatedBand *SimulatedRadio::bandWithIdentifier(const QString &identifier) const
{
    for (const auto &band : m_bands) {
        if (band->identifier() == identifier)
            return band.get();
    }
    return nullptr;
}

void SimulatedRadio::deliver(QObject *context, std::function<void()> work)
{
    deliverAfter(m_latency, context, std::move(work));
}

void SimulatedRadio::deliverAfter(double seconds, QObject *context, std::function<void()> work)
{
    // Work with a null context, or any work during shutdown, is dropped.
    if (m_shuttingDown || !context)
        return;
    Scheduler::instance().scheduleOnce(seconds, std::move(work), context);
}

void SimulatedRadio::registerCentral(SimulatedCentral *central)
{
    m_centrals.append(central);
}

void SimulatedRadio::unregisterCentral(SimulatedCentral *central)
{
    m_centrals.removeAll(central);
}

void SimulatedRadio::registerServer(SimulatedPeripheralServer *server)
{
    m_servers.append(server);
}

void SimulatedRadio::unregisterServer(SimulatedPeripheralServer *server)
{
    m_servers.removeAll(server);
}

QList<SimulatedPeripheralServer *> SimulatedRadio::servers() const
{
    QList<SimulatedPeripheralServer *> list;
    for (const auto &server : m_servers) {
        // Entries whose server was destroyed read null and are skipped.
        if (server)
            list.append(server.data());
    }
    return list;
}

void SimulatedRadio::bandBecameReachable(SimulatedBand *band)
{
    for (const auto &central : std::as_const(m_centrals)) {
        // Entries whose central was destroyed read null and are skipped.
        if (central)
            central->bandBecameReachable(band);
    }
}
