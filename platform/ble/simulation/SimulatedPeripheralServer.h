/*
 * Declares the phone's simulated GATT server: the BlePeripheralServer calls used by the app,
 * read-only accessors for tests, and the hooks the radio and bands use. It is a QObject so that
 * delayed radio deliveries can use it as their context.
 */
#pragma once

#include "platform/ble/BlePeripheralServer.h"

#include <QObject>
#include <QPointer>

class SimulatedRadio;

// The phone's own GATT server on the simulated radio. Linked bands write into the
// characteristics it publishes (SimulatedBand::writeToPhone).
class SimulatedPeripheralServer : public QObject, public BlePeripheralServer
{
    Q_OBJECT
public:
    SimulatedPeripheralServer();
    ~SimulatedPeripheralServer() override;

    BleManagerState state() const override { return m_state; }
    void addService(const BleServicePtr &service) override;
    void removeAllServices() override;
    void startAdvertising(const BleAdvertisementData &advertisement) override;
    void stopAdvertising() override;
    bool isAdvertising() const override { return m_advertising; }
    void respondToRequest(const BleATTRequest &request, int result) override;

    // What a test may look at.
    const QList<BleServicePtr> &publishedServices() const { return m_services; }
    const BleAdvertisementData &advertisement() const { return m_advertisement; }
    // One recorded respondToRequest call: the request's id and the result passed.
    struct Response {
        quint64 requestId = 0;
        int result = 0;
    };
    const QList<Response> &responses() const { return m_responses; }
    int advertisingRequests() const { return m_advertisingRequests; }

    // Used by the radio and the bands.
    void applyRadioState(BleManagerState state);
    // Returns whether a band may write the characteristic in a published service.
    bool acceptsWrite(const BleUuid &service, const BleUuid &characteristic) const;
    void receiveWrites(const QString &client, const BleUuid &service, const BleUuid &characteristic,
                       const QList<QByteArray> &values);

private:
    bool dropUnlessPoweredOn(const char *operation) const;

    // Reads null once the radio is destroyed; each use checks it.
    QPointer<SimulatedRadio> m_radio;
    // Stays Unknown until the first delivered state report.
    BleManagerState m_state = BleManagerState::Unknown;
    // Filled only by a successful delayed addService, and cleared on power loss or
    // removeAllServices.
    QList<BleServicePtr> m_services;
    bool m_advertising = false;
    BleAdvertisementData m_advertisement;
    // Counts startAdvertising calls that passed the power check.
    int m_advertisingRequests = 0;
    QList<Response> m_responses;
    // Starts at 1, so the first write request gets id 1.
    quint64 m_nextRequestId = 1;
};
