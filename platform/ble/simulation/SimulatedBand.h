#pragma once

#include "SimulatedGatt.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class SimulatedPeripheral;
class SimulatedRadio;

// A band in the simulated air (see SimulatedRadio): it advertises, accepts one link from
// the phone, serves its GATT database and answers. As it stands it is a scriptable
// generic band: declare services and characteristics, set values, watch the writes and
// react through a write handler. Band models of the two families derive from it and
// override the hooks.
//
// It also plays the phone's GATT client over the same link (writeToPhone), and it can
// restart, for example into its firmware loader, keeping its identifier.
class SimulatedBand : public QObject
{
    Q_OBJECT
public:
    // A null identifier makes a random one.
    explicit SimulatedBand(const QString &name, const QString &identifier = QString());
    ~SimulatedBand() override;

    const QString &identifier() const { return m_identifier; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    // The GATT database, in declaration order (which is the order of discovery).
    void addService(const BleUuid &uuid, bool primary = true);
    // Adds to the service declared last with that UUID.
    void addCharacteristic(const BleUuid &service, const BleUuid &uuid, quint32 properties,
                           const QByteArray &value = QByteArray());
    void clearServices();
    const QList<SimulatedService> &services() const { return m_services; }
    bool offersService(const BleUuid &service) const;
    QByteArray value(const BleUuid &characteristic) const;
    void setValue(const BleUuid &characteristic, const QByteArray &value);
    bool isSubscribed(const BleUuid &characteristic) const;

    // Advertising. A band advertises from the start, stops while linked and advertises
    // again when the link ends (as long as it is in range).
    bool isAdvertising() const { return m_advertising; }
    void startAdvertising();
    void stopAdvertising();
    // The services in the advertisement: the primary services unless set.
    QList<BleUuid> advertisedServiceUuids() const;
    void setAdvertisedServiceUuids(const QList<BleUuid> &uuids) { m_advertisedServiceUuids = uuids; }
    BleAdvertisementData advertisement() const;
    int rssi() const { return -55; }

    // Out of range the band neither advertises nor keeps a link.
    bool isInRange() const { return m_inRange; }
    void setInRange(bool inRange);

    // Linked to the phone's system (by another application, say): it does not advertise,
    // but the phone lists it among its connected devices and may connect to it.
    bool isLinkedToSystem() const { return m_linkedToSystem; }
    void setLinkedToSystem(bool linked);

    bool isLinked() const { return !m_peer.expired(); }
    // The band ends the link; the phone hears a disconnect with an error.
    void dropLink();
    // Restarts under a new name (its firmware loader, say), keeping the identifier: the
    // link drops, `rebuildServices` (when given) declares the new GATT database, and the
    // band advertises again after `delay` seconds.
    void restart(const QString &name, const std::function<void(SimulatedBand &)> &rebuildServices = {},
                 double delay = 1.0);

    // ATT MTU of the link; a write without response carries at most mtu() - 3 bytes.
    int mtu() const { return m_mtu; }
    void setMtu(int mtu) { m_mtu = mtu; }

    // Band to phone. Each returns false (with a log line) when it cannot be sent.
    bool notify(const BleUuid &characteristic, const QByteArray &value);
    // Several writes reach the phone's server as one exchange, in order.
    bool writeToPhone(const BleUuid &service, const BleUuid &characteristic, const QList<QByteArray> &values);
    bool writeToPhone(const BleUuid &service, const BleUuid &characteristic, const QByteArray &value)
    {
        return writeToPhone(service, characteristic, QList<QByteArray>{value});
    }

    // Faults.
    void setConnectFailures(int count) { m_connectFailures = count; } // the next attempts fail
    void setSilent(bool silent) { m_silent = silent; }                 // answers nothing at all
    bool isSilent() const { return m_silent; }
    void setServiceDiscoveryFails(bool fails) { m_serviceDiscoveryFails = fails; }
    bool serviceDiscoveryFails() const { return m_serviceDiscoveryFails; }
    // Discovering this service's characteristics fails.
    void setFailingService(const BleUuid &service) { m_failingService = service; }
    const BleUuid &failingService() const { return m_failingService; }
    // Reads, writes with response and notification switches of this one fail.
    void setFailingCharacteristic(const BleUuid &characteristic) { m_failingCharacteristic = characteristic; }
    const BleUuid &failingCharacteristic() const { return m_failingCharacteristic; }

    // What the phone wrote, in order.
    struct ReceivedWrite {
        BleUuid characteristic;
        QByteArray value;
        BleWriteType type;
    };
    const QList<ReceivedWrite> &receivedWrites() const { return m_receivedWrites; }
    void clearReceivedWrites() { m_receivedWrites.clear(); }

    using WriteHandler = std::function<void(SimulatedBand &, const BleUuid &, const QByteArray &)>;
    void setWriteHandler(WriteHandler handler) { m_writeHandler = std::move(handler); }

    // Used by the radio and the phone's simulated central and peripheral.
    SimulatedRadio *radio() const;
    void setRadio(SimulatedRadio *radio);
    bool acceptsConnection() const;
    bool consumeConnectFailure();
    void linkUp(const std::shared_ptr<SimulatedPeripheral> &peer);
    void linkEndedByPhone();
    QByteArray handleRead(const BleUuid &characteristic);
    void handleWrite(const BleUuid &characteristic, const QByteArray &value, BleWriteType type);
    void handleSubscription(const BleUuid &characteristic, bool subscribed);

protected:
    // Hooks for band models.
    virtual void didConnect();    // default: stop advertising
    virtual void didDisconnect(); // default: advertise again when in range
    virtual QByteArray didReceiveRead(const BleUuid &characteristic); // default: the stored value
    // Default: store the value and call the write handler.
    virtual void didReceiveWrite(const BleUuid &characteristic, const QByteArray &value, BleWriteType type);
    virtual void didChangeSubscription(const BleUuid &, bool) {}

private:
    SimulatedCharacteristic *findCharacteristic(const BleUuid &uuid);
    const SimulatedCharacteristic *findCharacteristic(const BleUuid &uuid) const;
    void endLink();
    void clearSubscriptions();

    QPointer<SimulatedRadio> m_radio;
    QString m_identifier;
    QString m_name;
    QList<SimulatedService> m_services;
    QList<BleUuid> m_advertisedServiceUuids;
    bool m_advertising = true;
    bool m_inRange = true;
    bool m_linkedToSystem = false;
    int m_mtu = 185;
    std::weak_ptr<SimulatedPeripheral> m_peer;
    int m_connectFailures = 0;
    bool m_silent = false;
    bool m_serviceDiscoveryFails = false;
    BleUuid m_failingService;
    BleUuid m_failingCharacteristic;
    QList<ReceivedWrite> m_receivedWrites;
    WriteHandler m_writeHandler;
};
