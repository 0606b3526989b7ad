/*
 * Runs the phone-side GATT server through a platform peripheral server, which this object owns and
 * acts as delegate for. When the server reports power on, the alert service is put into it, and a
 * successful add tells the prepare delegate the service is ready. startAdvertisingServices then
 * advertises it and reports the outcome to the advertise delegate. A write from a band ends
 * advertising, is answered with success, and its bytes reach the delegate through
 * passBackReceivedData.
 */
#include "QZVBLEPeripheralManager.h"

#include "BLEUUIDs.h"
#include "band/categories/UUIDString.h"
#include "platform/ble/BleBackend.h"
#include "platform/ble/BleCharacteristic.h"
#include "platform/ble/BleService.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

std::function<QZVBLEPeripheralManagerPrepareDelegate *()> &sharedPrepareDelegate()
{
    // Empty until setSharedPrepareDelegate is called; until then prepareDelegate has nothing to
    // create from and returns null.
    static std::function<QZVBLEPeripheralManagerPrepareDelegate *()> instance;
    return instance;
}

const BleUuid &alertLevelUuid()
{
    // Parsed once and reused by both request handlers to pick out the alert-level characteristic.
    static const BleUuid uuid = BleUuid::fromString(BLEUUIDVeltoAlertLevel);
    return uuid;
}

} // namespace

QZVBLEPeripheralManager::QZVBLEPeripheralManager()
    : m_peripheralManager(BleBackend::createPeripheralServer())
{
    m_peripheralManager->setDelegate(this);
}

QZVBLEPeripheralManager::~QZVBLEPeripheralManager()
{
    // The owned server lives on until member destruction after this body, so it is unregistered
    // here and cannot call back into a half-destroyed object.
    m_peripheralManager->setDelegate(nullptr);
}

void QZVBLEPeripheralManager::setSharedPrepareDelegate(std::function<QZVBLEPeripheralManagerPrepareDelegate *()> sharedInstance)
{
    sharedPrepareDelegate() = std::move(sharedInstance);
}

QZVBLEPeripheralManagerPrepareDelegate *QZVBLEPeripheralManager::prepareDelegate()
{
    // The shared instance is fetched once and kept. If the factory gives null, the next read tries
    // again.
    if (!m_prepareDelegate && sharedPrepareDelegate())
        m_prepareDelegate = sharedPrepareDelegate()();
    return m_prepareDelegate;
}

const BleServicePtr &QZVBLEPeripheralManager::alertService()
{
    if (!m_alertService) {
        auto alertLevel = std::make_shared<BleCharacteristic>(alertLevelUuid(), BleProperty::WriteWithoutResponse,
                                                              BlePermission::Writeable);
        m_alertService = std::make_shared<BleService>(BleUuid::fromString(BLEUUIDVeltoAlertService), true);
        m_alertService->setCharacteristics({alertLevel});
    }
    return m_alertService;
}

void QZVBLEPeripheralManager::peripheralManagerAddServices()
{
    // Removing everything first means a repeated power-on publishes the service once, not twice.
    m_peripheralManager->removeAllServices();
    m_peripheralManager->addService(alertService());
}

void QZVBLEPeripheralManager::startAdvertisingServices()
{
    // When already advertising, the delegate is told of success at once instead of restarting.
    // Otherwise the result arrives later in bleServerDidStartAdvertising.
    if (m_peripheralManager->isAdvertising()) {
        if (m_advertiseDelegate)
            m_advertiseDelegate->peripheralManagerDidStartAdvertising(true);
        return;
    }
    m_peripheralManager->startAdvertising(
        BleAdvertisementData{QStringLiteral("Service"), {BleUuid::fromString(BLEUUIDVeltoAlertService)}});
}

void QZVBLEPeripheralManager::stopAdvertisingServices()
{
    qDebug("stopAdvertisingServices");
    if (m_peripheralManager->isAdvertising())
        m_peripheralManager->stopAdvertising();
}

void QZVBLEPeripheralManager::passBackReceivedData(const QByteArray &data)
{
    if (m_delegate)
        m_delegate->peripheralManagerDidReceiveData(data);
}

void QZVBLEPeripheralManager::bleServerDidUpdateState(BlePeripheralServer *server)
{
    const BleManagerState state = server->state();
    if (state == BleManagerState::Unsupported)
        qDebug("PeripheralManager Unsupported");
    else if (state == BleManagerState::PoweredOff)
        qDebug("PeripheralManager PoweredOff");
    else if (state == BleManagerState::PoweredOn)
        qDebug("PeripheralManager PoweredOn");
    // Any state other than powered on stops advertising.
    if (state == BleManagerState::PoweredOn)
        peripheralManagerAddServices();
    else
        stopAdvertisingServices();
}

void QZVBLEPeripheralManager::bleServerDidAddService(BlePeripheralServer *, const BleServicePtr &service,
                                                     const std::optional<BleError> &error)
{
    if (error) {
        qDebug("peripheralManagerAddServiceFailed");
        return;
    }
    qDebug("peripheralManagerDidAddService:%s", qPrintable(service ? UUIDString::description(service->uuid()) : QString()));
    // A failed add returns above and never reaches the prepare delegate.
    if (QZVBLEPeripheralManagerPrepareDelegate *observer = prepareDelegate())
        observer->peripheralManagerPrepareComplete();
}

void QZVBLEPeripheralManager::bleServerDidStartAdvertising(BlePeripheralServer *, const std::optional<BleError> &error)
{
    if (error) {
        const QByteArray userInfo = QJsonDocument(QJsonObject::fromVariantMap(error->userInfo)).toJson(QJsonDocument::Compact);
        qDebug("peripheralManagerDidStartAdvertising:%s, %s", qPrintable(error->description), userInfo.constData());
    } else {
        qDebug("peripheralManagerDidStartAdvertising:noError");
    }
    if (m_advertiseDelegate)
        m_advertiseDelegate->peripheralManagerDidStartAdvertising(!error);
}

void QZVBLEPeripheralManager::bleServerDidReceiveReadRequest(BlePeripheralServer *server, const BleATTRequest &request)
{
    qDebug("peripheralManagerDidReceiveReadRequest");
    // Reads of the alert level get an empty value; reads of any other characteristic get no answer
    // here.
    if (request.characteristicUuid == alertLevelUuid()) {
        BleATTRequest answer = request;
        answer.value = QByteArray();
        server->respondToRequest(answer, BleAttResult::Success);
    }
}

void QZVBLEPeripheralManager::bleServerDidReceiveWriteRequests(BlePeripheralServer *server, const QList<BleATTRequest> &requests)
{
    qDebug("peripheralManager didReceiveWriteRequests");
    // The first write from a band ends advertising, whatever characteristic it targets.
    stopAdvertisingServices();
    for (const BleATTRequest &request : requests) {
        const QByteArray value = request.value;
        // Every request is answered with success, but only alert-level values are handed on, one
        // delegate call per request.
        server->respondToRequest(request, BleAttResult::Success);
        if (request.characteristicUuid == alertLevelUuid()) {
            qDebug("peripheralManagerDidReceiveWriteRequest");
            passBackReceivedData(value);
        }
    }
}
