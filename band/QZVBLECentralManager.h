/*
 * Declares the link layer as delegate of both the platform central and its peripherals, so it sits
 * between BleCentral and one QZVBLECentralManagerDelegate. Requests go down through the public
 * methods, and platform callbacks come up through the overrides. They reach the delegate filtered
 * to the current peripheral. Its state is m_currentPeripheral plus two owned one-shot timers,
 * which the connect and discovery paths arm and cancel in turn.
 */
#pragma once

#include "QZVBLECentralManagerDelegate.h"
#include "platform/ble/BleCentral.h"
#include "platform/ble/BleCentralDelegate.h"
#include "platform/ble/BlePeripheralDelegate.h"
#include "store/helpers/BOOnceTimer.h"

#include <QByteArray>

#include <memory>

// The phone's one Bluetooth LE central. It keeps exactly one peripheral, the current band:
// connects it (15 s time-out), discovers all its services and their characteristics, and
// only then reports it connected. Reads, writes and notification switches pass through
// here and are dropped unless they address the current peripheral.
//
// Discovery is bounded as well: a band that stops answering during discovery would
// otherwise leave the link connecting for ever, so after 15 s the link is dropped and the
// disconnect reported.
class QZVBLECentralManager : public BleCentralDelegate, public BlePeripheralDelegate
{
public:
    QZVBLECentralManager();
    ~QZVBLECentralManager() override;
    // Copies are forbidden: the timers' callbacks and the platform objects hold this object's
    // address.
    QZVBLECentralManager(const QZVBLECentralManager &) = delete;
    QZVBLECentralManager &operator=(const QZVBLECentralManager &) = delete;

    // The delegate is not owned and may be null; every report checks it first.
    QZVBLECentralManagerDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVBLECentralManagerDelegate *delegate) { m_delegate = delegate; }
    BleCentral *centralManager() const { return m_centralManager.get(); }
    const BlePeripheralPtr &currentPeripheral() const { return m_currentPeripheral; }
    // Replaces the band directly, without connecting, disconnecting or touching either timer.
    void setCurrentPeripheral(const BlePeripheralPtr &peripheral) { m_currentPeripheral = peripheral; }
    // Only the connect timer is exposed; the discovery timer stays private.
    BOOnceTimer *connectTimeoutTimer() const { return m_connectTimeoutTimer.get(); }

    void scanBLEPeripherals();
    void stopScanBLEPeripherals();
    void connectPeripheral(const BlePeripheralPtr &peripheral);
    void disconnectCurrentPeripheral();
    void discoverAllServicesOfPeripheral(const BlePeripheralPtr &peripheral);
    void discoverAllCharacteristicsOfPeripheral(const BlePeripheralPtr &peripheral);
    // Both only search through UUIDString; neither starts any discovery.
    BleServicePtr findServiceWithUUID(const BleUuid &uuid, const BlePeripheralPtr &inPeripheral);
    BleCharacteristicPtr findCharacteristicWithUUID(const BleUuid &uuid, const BleServicePtr &inService);
    // Read, write and notify requests are dropped without notice unless the peripheral is the
    // current one and the characteristic is non-null.
    void readValueForCharacteristic(const BleCharacteristicPtr &characteristic, const BlePeripheralPtr &toPeripheral);
    // type: true writes with response, false without.
    void writeValue(const QByteArray &data, const BleCharacteristicPtr &forCharacteristic, bool type,
                    const BlePeripheralPtr &toPeripheral);
    void setNotifyValue(bool enabled, const BleCharacteristicPtr &forCharacteristic, const BlePeripheralPtr &toPeripheral);
    // Static and stateless, so a state can be named without a manager.
    static QString centralManagerStateToString(qint64 state);
    void allServicesShow(const BlePeripheralPtr &peripheral);

    // These four are public but normally driven by the timers and callbacks; calling one directly
    // acts on the current band as if that event had happened.
    void timeoutToCancelConnection();
    void discoveryTimeoutToCancelConnection();
    void peripheralConnectSucceed(const BlePeripheralPtr &peripheral);
    void peripheralConnectFailed(const BlePeripheralPtr &peripheral);

    // Platform callbacks.
    void bleCentralDidUpdateState(BleCentral *central) override;
    void bleCentralDidDiscover(BleCentral *central, const BlePeripheralPtr &peripheral,
                               const BleAdvertisementData &advertisement, int rssi) override;
    void bleCentralDidConnect(BleCentral *central, const BlePeripheralPtr &peripheral) override;
    void bleCentralDidFailToConnect(BleCentral *central, const BlePeripheralPtr &peripheral,
                                    const std::optional<BleError> &error) override;
    void bleCentralDidDisconnect(BleCentral *central, const BlePeripheralPtr &peripheral,
                                 const std::optional<BleError> &error) override;
    void blePeripheralDidDiscoverServices(const BlePeripheralPtr &peripheral, const std::optional<BleError> &error) override;
    void blePeripheralDidDiscoverCharacteristics(const BlePeripheralPtr &peripheral, const BleServicePtr &service,
                                                 const std::optional<BleError> &error) override;
    void blePeripheralDidUpdateValue(const BlePeripheralPtr &peripheral, const BleCharacteristicPtr &characteristic,
                                     const std::optional<BleError> &error) override;
    void blePeripheralDidWriteValue(const BlePeripheralPtr &peripheral, const BleCharacteristicPtr &characteristic,
                                    const std::optional<BleError> &error) override;
    void blePeripheralDidUpdateNotificationState(const BlePeripheralPtr &peripheral,
                                                 const BleCharacteristicPtr &characteristic,
                                                 const std::optional<BleError> &error) override;

private:
    // True only for a non-null characteristic on the current peripheral.
    bool addressesCurrent(const BleCharacteristicPtr &characteristic, const BlePeripheralPtr &peripheral) const;
    // Cancels both one-shot timers together.
    void cancelTimeouts();

    // Not owned; while null, events are still handled but not reported.
    QZVBLECentralManagerDelegate *m_delegate = nullptr;
    // Owns the platform central, created by BleBackend.
    std::unique_ptr<BleCentral> m_centralManager;
    // The one band this layer acts on, null between links; callbacks for any other peripheral are
    // ignored.
    BlePeripheralPtr m_currentPeripheral;
    // Armed by connectPeripheral, cancelled when the link comes up or fails.
    std::unique_ptr<BOOnceTimer> m_connectTimeoutTimer;
    // Armed when the current band links, cancelled on success, disconnect or loss of the
    // powered-on state.
    std::unique_ptr<BOOnceTimer> m_discoveryTimeoutTimer;
};
