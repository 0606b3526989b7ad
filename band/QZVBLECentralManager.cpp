/*
 * Drives one Bluetooth LE link from scan to a fully discovered band, acting as delegate of both
 * the platform central and the current peripheral. Public calls go down to the BleCentral, and its
 * callbacks come back through the ble* methods. Those methods compare the reported peripheral with
 * m_currentPeripheral and ignore stale ones. A connect request arms the connect timer, a link arms
 * the discovery timer, and the last service's characteristic answer cancels it and reports
 * success. Every failure path ends in disconnectCurrentPeripheral, and whether the delegate then
 * hears a disconnect depends on whether the current peripheral was cleared first.
 */
#include "QZVBLECentralManager.h"

#include "band/categories/UUIDString.h"
#include "platform/ble/BleBackend.h"
#include "platform/ble/BleCharacteristic.h"
#include "platform/ble/BlePeripheral.h"
#include "platform/ble/BleService.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Both are in seconds: 15 s to get a link, then up to 15 s more to finish discovery.
constexpr double connectTimeout = 15.0;
constexpr double discoveryTimeout = 15.0;

// The line goes in as an argument to a fixed "%s" format, so a percent sign inside it is printed
// rather than read as a format directive.
void logLine(const QString &line)
{
    qDebug("%s", qPrintable(line));
}

// An absent error prints as "(null)"; otherwise code and description, e.g. code 7 with "Timed out"
// gives Error Code=7 "Timed out".
QString errorText(const std::optional<BleError> &error)
{
    if (!error)
        return QStringLiteral("(null)");
    return QStringLiteral("Error Code=%1 \"%2\"").arg(error->code).arg(error->description);
}

// Serialises the error's userInfo map as one compact JSON object so it stays on a single log line.
QString userInfoText(const std::optional<BleError> &error)
{
    if (!error)
        return QStringLiteral("(null)");
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(error->userInfo)).toJson(QJsonDocument::Compact));
}

QString peripheralText(const BlePeripheralPtr &peripheral)
{
    return peripheral ? peripheral->description() : QStringLiteral("(null)");
}

QString characteristicUuidText(const BleCharacteristicPtr &characteristic)
{
    return characteristic ? UUIDString::description(characteristic->uuid()) : QStringLiteral("(null)");
}

} // namespace

// The timers are only built here, not started; their callbacks capture this, which is why the
// manager owns them and they die with it.
QZVBLECentralManager::QZVBLECentralManager()
    : m_centralManager(BleBackend::createCentral())
    , m_connectTimeoutTimer(std::make_unique<BOOnceTimer>(
          QStringLiteral("connectTimeoutTimer"), [this](const QVariant &) { timeoutToCancelConnection(); }, QVariant(),
          connectTimeout))
    , m_discoveryTimeoutTimer(std::make_unique<BOOnceTimer>(
          QStringLiteral("discoveryTimeoutTimer"), [this](const QVariant &) { discoveryTimeoutToCancelConnection(); },
          QVariant(), discoveryTimeout))
{
    // From here on every central event, state updates included, comes back to the bleCentral*
    // methods below.
    m_centralManager->setDelegate(this);
}

QZVBLECentralManager::~QZVBLECentralManager()
{
    // Unhooks both platform objects so no late callback reaches a destroyed manager; the
    // peripheral is unhooked only if it still points here, leaving any other delegate set since
    // untouched.
    m_centralManager->setDelegate(nullptr);
    if (m_currentPeripheral && m_currentPeripheral->delegate() == this)
        m_currentPeripheral->setDelegate(nullptr);
}

void QZVBLECentralManager::scanBLEPeripherals()
{
    const BleManagerState state = m_centralManager->state();
    // Without PoweredOn the scan is refused with only a log line naming the state; the delegate is
    // not told.
    if (state != BleManagerState::PoweredOn) {
        logLine(QStringLiteral("scanBLEPeripherals Failed:%1").arg(centralManagerStateToString(qint64(state))));
        return;
    }
    logLine(QStringLiteral("scanBLEPeripherals"));
    m_centralManager->scanForPeripherals({});
}

void QZVBLECentralManager::stopScanBLEPeripherals()
{
    logLine(QStringLiteral("stopScanBLEPeripherals"));
    m_centralManager->stopScan();
}

void QZVBLECentralManager::connectPeripheral(const BlePeripheralPtr &peripheral)
{
    if (!UUIDString::isEnableToConnect(peripheral))
        return;
    logLine(QStringLiteral("connectPeripheral"));
    // A different band is dropped first; the same band simply gets a new connect call and a fresh
    // timer. The old band's later disconnect callback no longer matches the current peripheral, so
    // it is not reported.
    if (!UUIDString::isEqual(peripheral, m_currentPeripheral))
        disconnectCurrentPeripheral();
    m_currentPeripheral = peripheral;
    m_centralManager->connectPeripheral(peripheral);
    // Cancelled by the connect or fail callback; if neither comes within 15 s,
    // timeoutToCancelConnection runs.
    m_connectTimeoutTimer->onceTimerStart();
}

void QZVBLECentralManager::disconnectCurrentPeripheral()
{
    // Logged before the null check, so a call with no band still leaves a line reading (null).
    logLine(QStringLiteral("disconnectCurrentPeripheral:%1").arg(peripheralText(m_currentPeripheral)));
    if (!m_currentPeripheral)
        return;
    cancelTimeouts();
    // m_currentPeripheral stays set here; it is cleared by the disconnect callback, or beforehand
    // by callers that want that callback ignored.
    m_centralManager->cancelPeripheralConnection(m_currentPeripheral);
}

void QZVBLECentralManager::cancelTimeouts()
{
    m_connectTimeoutTimer->onceTimerCancel();
    m_discoveryTimeoutTimer->onceTimerCancel();
}

void QZVBLECentralManager::discoverAllServicesOfPeripheral(const BlePeripheralPtr &peripheral)
{
    if (!peripheral)
        return;
    // Makes this the peripheral's delegate, so service and characteristic answers arrive at the
    // blePeripheral* methods.
    peripheral->setDelegate(this);
    peripheral->discoverServices({});
}

void QZVBLECentralManager::discoverAllCharacteristicsOfPeripheral(const BlePeripheralPtr &peripheral)
{
    if (!peripheral)
        return;
    // One request per service; blePeripheralDidDiscoverCharacteristics treats the answer for the
    // last service in this list as the end of discovery.
    for (const BleServicePtr &service : peripheral->services()) {
        logLine(QStringLiteral("Fetching characteristics for service with UUID:%1").arg(UUIDString::description(service->uuid())));
        peripheral->discoverCharacteristics({}, service);
    }
}

BleServicePtr QZVBLECentralManager::findServiceWithUUID(const BleUuid &uuid, const BlePeripheralPtr &inPeripheral)
{
    return UUIDString::serviceWithUUID(inPeripheral, uuid);
}

BleCharacteristicPtr QZVBLECentralManager::findCharacteristicWithUUID(const BleUuid &uuid, const BleServicePtr &inService)
{
    // Only the given service is searched; no peripheral is passed.
    return UUIDString::characteristicWithUUID(nullptr, uuid, inService);
}

bool QZVBLECentralManager::addressesCurrent(const BleCharacteristicPtr &characteristic, const BlePeripheralPtr &peripheral) const
{
    // A null characteristic or a peripheral other than the current one turns the read, write or
    // notify call into a silent no-op.
    return characteristic && UUIDString::isEqual(peripheral, m_currentPeripheral);
}

void QZVBLECentralManager::readValueForCharacteristic(const BleCharacteristicPtr &characteristic,
                                                      const BlePeripheralPtr &toPeripheral)
{
    if (addressesCurrent(characteristic, toPeripheral))
        toPeripheral->readValue(characteristic);
}

void QZVBLECentralManager::writeValue(const QByteArray &data, const BleCharacteristicPtr &forCharacteristic, bool type,
                                      const BlePeripheralPtr &toPeripheral)
{
    if (addressesCurrent(forCharacteristic, toPeripheral))
        toPeripheral->writeValue(data, forCharacteristic, type ? BleWriteType::WithResponse : BleWriteType::WithoutResponse);
}

void QZVBLECentralManager::setNotifyValue(bool enabled, const BleCharacteristicPtr &forCharacteristic,
                                          const BlePeripheralPtr &toPeripheral)
{
    if (addressesCurrent(forCharacteristic, toPeripheral))
        toPeripheral->setNotifyValue(enabled, forCharacteristic);
}

QString QZVBLECentralManager::centralManagerStateToString(qint64 state)
{
    switch (state) {
    case 0:
        return QStringLiteral("CentralManagerStateUnknown");
    case 1:
        return QStringLiteral("CentralManagerStateResetting");
    case 2:
        return QStringLiteral("CentralManagerStateUnsupported");
    case 3:
        return QStringLiteral("CentralManagerStateUnauthorized");
    case 4:
        return QStringLiteral("CentralManagerStatePoweredOff");
    case 5:
        return QStringLiteral("CentralManagerStatePoweredOn");
    default:
        // Any number outside 0 to 5 yields this name rather than failing.
        return QStringLiteral("CentralManagerStateDefault");
    }
}

void QZVBLECentralManager::allServicesShow(const BlePeripheralPtr &peripheral)
{
    // Builds one multi-line log entry, service lines indented four spaces and their
    // characteristics eight; a null peripheral logs just the braces.
    QString text = QStringLiteral("allServicesShow\n{\n");
    if (peripheral) {
        for (const BleServicePtr &service : peripheral->services()) {
            text += QStringLiteral("    service:%1\n").arg(UUIDString::description(service->uuid()));
            for (const BleCharacteristicPtr &characteristic : service->characteristics())
                text += QStringLiteral("        characteristic:%1\n").arg(UUIDString::description(characteristic->uuid()));
        }
    }
    text += QLatin1Char('}');
    logLine(text);
}

void QZVBLECentralManager::timeoutToCancelConnection()
{
    logLine(QStringLiteral("timeoutToCancelConnection"));
    // Copied first because the next lines clear the current peripheral, and the delegate still
    // needs to know which band timed out.
    const BlePeripheralPtr timedOut = m_currentPeripheral;
    disconnectCurrentPeripheral();
    // Cleared at once, so the disconnect callback that follows no longer matches and the delegate
    // hears only the time-out, not also a disconnect.
    m_currentPeripheral = nullptr;
    if (m_delegate)
        m_delegate->peripheralConnectTimeout(timedOut);
}

void QZVBLECentralManager::discoveryTimeoutToCancelConnection()
{
    // The disconnect callback that follows clears the current peripheral and reports it.
    logLine(QStringLiteral("discoveryTimeoutToCancelConnection"));
    disconnectCurrentPeripheral();
}

void QZVBLECentralManager::peripheralConnectSucceed(const BlePeripheralPtr &peripheral)
{
    // A late answer from a band that is no longer current is ignored.
    if (!UUIDString::isEqual(peripheral, m_currentPeripheral))
        return;
    // Ends the discovery bound; the connect timer was already cancelled when the link came up.
    m_discoveryTimeoutTimer->onceTimerCancel();
    if (m_delegate)
        m_delegate->centralManagerConnectPeripheralSucceed(peripheral);
}

void QZVBLECentralManager::peripheralConnectFailed(const BlePeripheralPtr &peripheral)
{
    logLine(QStringLiteral("peripheralConnectFailed"));
    // Logged even for a stale band, which is then ignored unless it is the current one.
    if (!UUIDString::isEqual(peripheral, m_currentPeripheral))
        return;
    disconnectCurrentPeripheral();
    // As with the time-out, clearing now keeps the following disconnect callback from reporting
    // the same band a second time.
    m_currentPeripheral = nullptr;
    if (m_delegate)
        m_delegate->centralManagerConnectPeripheralFailed(peripheral);
}

void QZVBLECentralManager::bleCentralDidUpdateState(BleCentral *central)
{
    const BleManagerState state = central->state();
    logLine(QStringLiteral("centralManagerDidUpdateState:%1").arg(centralManagerStateToString(qint64(state))));
    // Any state other than PoweredOn, Resetting and Unknown included, drops the band and forgets
    // it.
    if (state != BleManagerState::PoweredOn) {
        disconnectCurrentPeripheral();
        m_currentPeripheral = nullptr;
        // Still needed when no band is current, because disconnectCurrentPeripheral cancels the
        // timers only when one is.
        cancelTimeouts();
    }
    // The delegate hears every state, PoweredOn included, and only after this clean-up.
    if (m_delegate)
        m_delegate->centralManagerStateDidUpdate(central);
}

void QZVBLECentralManager::bleCentralDidDiscover(BleCentral *, const BlePeripheralPtr &peripheral,
                                                 const BleAdvertisementData &, int)
{
    // Advertisement data and signal strength are dropped; the delegate gets only the peripheral.
    if (m_delegate)
        m_delegate->centralManagerDidDiscoverPeripheral(peripheral);
}

void QZVBLECentralManager::bleCentralDidConnect(BleCentral *, const BlePeripheralPtr &peripheral)
{
    logLine(QStringLiteral("didConnectPeripheral"));
    // Cancelled whichever band connected, but discovery is timed only for the current one.
    m_connectTimeoutTimer->onceTimerCancel();
    if (UUIDString::isEqual(peripheral, m_currentPeripheral))
        m_discoveryTimeoutTimer->onceTimerStart();
    // Discovery starts even for a band that is not current; its eventual success is then ignored
    // by peripheralConnectSucceed.
    discoverAllServicesOfPeripheral(peripheral);
}

void QZVBLECentralManager::bleCentralDidFailToConnect(BleCentral *, const BlePeripheralPtr &peripheral,
                                                      const std::optional<BleError> &error)
{
    logLine(QStringLiteral("didFailToConnectPeripheralError:%1").arg(userInfoText(error)));
    m_connectTimeoutTimer->onceTimerCancel();
    // The connect timer is cancelled first so it cannot fire after the failure has been handled.
    peripheralConnectFailed(peripheral);
}

void QZVBLECentralManager::bleCentralDidDisconnect(BleCentral *, const BlePeripheralPtr &peripheral,
                                                   const std::optional<BleError> &error)
{
    logLine(QStringLiteral("didDisconnectPeripheralError:%1, %2").arg(errorText(error), userInfoText(error)));
    // A band already dropped by connectPeripheral, a time-out or a failure no longer matches here
    // and is not reported.
    if (!UUIDString::isEqual(peripheral, m_currentPeripheral))
        return;
    cancelTimeouts();
    // Cleared before reporting, so a delegate that reconnects from this callback starts with no
    // current band.
    m_currentPeripheral = nullptr;
    if (m_delegate)
        m_delegate->centralManagerDidDisconnectPeripheral(peripheral);
}

void QZVBLECentralManager::blePeripheralDidDiscoverServices(const BlePeripheralPtr &peripheral,
                                                            const std::optional<BleError> &error)
{
    // An error and an empty service list both end the link; the resulting disconnect callback
    // clears the band and reports it.
    if (!error && !peripheral->services().isEmpty()) {
        logLine(QStringLiteral("DidDiscoverServicesOfPeripheral:%1").arg(UUIDString::UUIDString(peripheral)));
        discoverAllCharacteristicsOfPeripheral(peripheral);
        return;
    }
    logLine(QStringLiteral("ServiceDiscoverFailed:%1").arg(errorText(error)));
    disconnectCurrentPeripheral();
}

void QZVBLECentralManager::blePeripheralDidDiscoverCharacteristics(const BlePeripheralPtr &peripheral,
                                                                   const BleServicePtr &service,
                                                                   const std::optional<BleError> &error)
{
    // A failure on any one service abandons the whole link.
    if (error) {
        logLine(QStringLiteral("DiscoverCharacteristicsFailed"));
        disconnectCurrentPeripheral();
        return;
    }
    // Answers come in request order, so the last service's answer ends the discovery.
    const QList<BleServicePtr> &services = peripheral->services();
    // Only the answer whose service has the same UUID as the last listed service completes the
    // link: with services A, B and C, answers for A and B pass silently and C's answer logs the
    // tree and reports success.
    if (!services.isEmpty() && service && service->uuid() == services.last()->uuid()) {
        allServicesShow(peripheral);
        peripheralConnectSucceed(peripheral);
    }
}

void QZVBLECentralManager::blePeripheralDidUpdateValue(const BlePeripheralPtr &, const BleCharacteristicPtr &characteristic,
                                                       const std::optional<BleError> &error)
{
    // Failed reads are only logged; the delegate never hears of them.
    if (error) {
        logLine(QStringLiteral("UpdateValueForCharacteristicFailed"));
        return;
    }
    // The peripheral argument is not checked, so values are passed on from any band that has this
    // manager as its delegate.
    if (m_delegate)
        m_delegate->peripheralDidUpdateValueForCharacteristic(characteristic);
}

void QZVBLECentralManager::blePeripheralDidWriteValue(const BlePeripheralPtr &, const BleCharacteristicPtr &characteristic,
                                                      const std::optional<BleError> &error)
{
    // Write results are only logged; the delegate interface has no method for them.
    if (error)
        logLine(QStringLiteral("peripheralWriteValueForCharacteristicFailed:%1, error:%2").arg(characteristicUuidText(characteristic), errorText(error)));
    else
        logLine(QStringLiteral("peripheralDidWriteValueForCharacteristic:%1").arg(characteristicUuidText(characteristic)));
}

void QZVBLECentralManager::blePeripheralDidUpdateNotificationState(const BlePeripheralPtr &peripheral,
                                                                   const BleCharacteristicPtr &characteristic,
                                                                   const std::optional<BleError> &error)
{
    // A characteristic without a service, or no characteristic at all, logs the service as (null).
    const BleServicePtr service = characteristic ? characteristic->service() : nullptr;
    const QString serviceUuid = service ? UUIDString::description(service->uuid()) : QStringLiteral("(null)");
    // Notification switches are only logged, on success and on failure.
    if (error) {
        logLine(QStringLiteral("ErrorInSettingNotificationStateForCharacteristicWithUUID %1 serviceWithUUID %2 onPeripheralWithUUID %3 error:%4")
                    .arg(characteristicUuidText(characteristic), serviceUuid, UUIDString::UUIDString(peripheral), errorText(error)));
    } else {
        logLine(QStringLiteral("didUpdateNotificationStateForCharacteristicWithUUID %1 serviceWithUUID %2 onPeripheralWithUUID %3")
                    .arg(characteristicUuidText(characteristic), serviceUuid, UUIDString::UUIDString(peripheral)));
    }
}
