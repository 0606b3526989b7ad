#pragma once

#include "QZVBLEPeripheralManagerAdvertiseDelegate.h"
#include "QZVBLEPeripheralManagerDelegate.h"
#include "QZVBLEPeripheralManagerPrepareDelegate.h"
#include "platform/ble/BlePeripheralServer.h"
#include "platform/ble/BlePeripheralServerDelegate.h"

#include <functional>
#include <memory>

// The phone's own GATT server. Velto bands answer by writing into a characteristic the
// phone serves (0x2A06 in service 0x1802, write without response only); this object
// publishes that service whenever Bluetooth is on, advertises it while a band is being
// linked, answers every write with success and hands the bytes to its delegate.
class QZVBLEPeripheralManager : public BlePeripheralServerDelegate
{
public:
    QZVBLEPeripheralManager();
    ~QZVBLEPeripheralManager() override;
    QZVBLEPeripheralManager(const QZVBLEPeripheralManager &) = delete;
    QZVBLEPeripheralManager &operator=(const QZVBLEPeripheralManager &) = delete;

    QZVBLEPeripheralManagerDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVBLEPeripheralManagerDelegate *delegate) { m_delegate = delegate; }
    QZVBLEPeripheralManagerAdvertiseDelegate *advertiseDelegate() const { return m_advertiseDelegate; }
    void setAdvertiseDelegate(QZVBLEPeripheralManagerAdvertiseDelegate *delegate) { m_advertiseDelegate = delegate; }
    // Read while empty, it becomes the shared reconnection manager (see setSharedPrepareDelegate).
    QZVBLEPeripheralManagerPrepareDelegate *prepareDelegate();
    void setPrepareDelegate(QZVBLEPeripheralManagerPrepareDelegate *delegate) { m_prepareDelegate = delegate; }
    BlePeripheralServer *peripheralManager() const { return m_peripheralManager.get(); }

    // The reconnection manager registers how to reach its shared instance; the getter
    // above creates it through this on first read.
    static void setSharedPrepareDelegate(std::function<QZVBLEPeripheralManagerPrepareDelegate *()> sharedInstance);

    // Built on first read and kept.
    const BleServicePtr &alertService();
    void setAlertService(const BleServicePtr &service) { m_alertService = service; }

    void peripheralManagerAddServices();
    void startAdvertisingServices();
    void stopAdvertisingServices();
    void passBackReceivedData(const QByteArray &data);

    // Platform callbacks.
    void bleServerDidUpdateState(BlePeripheralServer *server) override;
    void bleServerDidAddService(BlePeripheralServer *server, const BleServicePtr &service,
                                const std::optional<BleError> &error) override;
    void bleServerDidStartAdvertising(BlePeripheralServer *server, const std::optional<BleError> &error) override;
    void bleServerDidReceiveReadRequest(BlePeripheralServer *server, const BleATTRequest &request) override;
    void bleServerDidReceiveWriteRequests(BlePeripheralServer *server, const QList<BleATTRequest> &requests) override;

private:
    QZVBLEPeripheralManagerDelegate *m_delegate = nullptr;
    QZVBLEPeripheralManagerAdvertiseDelegate *m_advertiseDelegate = nullptr;
    QZVBLEPeripheralManagerPrepareDelegate *m_prepareDelegate = nullptr;
    std::unique_ptr<BlePeripheralServer> m_peripheralManager;
    BleServicePtr m_alertService;
};
