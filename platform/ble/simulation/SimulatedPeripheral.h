#pragma once

#include "platform/ble/BlePeripheral.h"

#include <QPointer>

#include <functional>

class SimulatedBand;
class SimulatedCentral;

// A simulated band as the phone's central sees it. Requests travel to the band over the
// link and the answers come back after the radio's latency, in request order; whatever is
// still under way when the link ends is lost, as on a real radio.
class SimulatedPeripheral : public BlePeripheral
{
public:
    SimulatedPeripheral(SimulatedCentral *central, const QString &identifier);

    void discoverServices(const QList<BleUuid> &serviceUuids) override;
    void discoverCharacteristics(const QList<BleUuid> &characteristicUuids, const BleServicePtr &service) override;
    void readValue(const BleCharacteristicPtr &characteristic) override;
    void writeValue(const QByteArray &data, const BleCharacteristicPtr &characteristic, BleWriteType type) override;
    void setNotifyValue(bool enabled, const BleCharacteristicPtr &characteristic) override;
    int maximumWriteValueLength(BleWriteType type) const override;

    // Used by the simulated central and the band.
    SimulatedCentral *central() const;
    SimulatedBand *band() const;
    void updateName(const QString &name) { setName(name); }
    void beginConnecting();
    void linkUp(SimulatedBand *band);
    // The link ends without a report (the phone's radio went off, or the phone cancelled).
    void endLink();
    // The band ended the link: the central reports the disconnect with an error.
    void linkLostByBand();
    void receiveNotification(const BleUuid &characteristic, const QByteArray &value);

private:
    using LinkWork = std::function<void(SimulatedPeripheral &self, SimulatedBand &band)>;
    // Runs `work` after the radio's latency, only if the same link is still up.
    void deliverOnLink(LinkWork work);
    bool belongsHere(const BleCharacteristicPtr &characteristic, const char *operation) const;
    BleCharacteristicPtr discoveredCharacteristic(const BleUuid &uuid) const;
    std::shared_ptr<SimulatedPeripheral> sharedSelf();

    QPointer<SimulatedCentral> m_central;
    QPointer<SimulatedBand> m_band;
    quint64 m_linkId = 0;
};
