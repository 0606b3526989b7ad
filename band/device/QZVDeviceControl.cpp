/*
 * Sends band commands and incoming BLE data to one of two owned family controls, chosen from the
 * device name of the record given to setDeviceInfo, and passes each family control's parse reports
 * on to an optional delegate. The constructor installs both controls with this object as their
 * parse delegate and leaves no control current until a device record arrives. A step fetch sets
 * the data centre's synchronize lock and starts a one-shot silence timer. The lock is cleared when
 * the fetch reports completion, when releaseDeviceSynchronizeLock is called, or when the timer
 * fires, and each stage report restarts the timer. While no control is current, commands and parse
 * calls go nowhere.
 */
#include "QZVDeviceControl.h"

#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/device/BLECommand.h"
#include "band/device/QZVDeviceControlDelegate.h"
#include "band/orsk/QZVDeviceControlOrsk.h"
#include "band/velto/QZVDeviceControlVelto.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOOnceTimer.h"

#include <QDebug>

// The silence timer is built once, with syncSilenceTimeout as its interval and a lambda that
// captures this, and it lives exactly as long as this object.
QZVDeviceControl::QZVDeviceControl()
    : m_syncSilenceTimer(std::make_unique<BOOnceTimer>(
          QStringLiteral("syncSilenceTimer"), [this](const QVariant &) { syncSilenceTimeoutEvent(); }, QVariant(),
          syncSilenceTimeout))
{
    localDataReset();
    setControlVelto(std::make_unique<QZVDeviceControlVelto>());
    setControlOrsk(std::make_unique<QZVDeviceControlOrsk>());
    // Ends in the no-control state, which also clears m_isNeedPeripheralManager through
    // localDataReset.
    setCurrentDeviceControl(nullptr);
}

QZVDeviceControl::~QZVDeviceControl() = default;

void QZVDeviceControl::localDataReset()
{
    m_isNeedPeripheralManager = false;
}

void QZVDeviceControl::setControlVelto(std::unique_ptr<QZVBLEDeviceManagerProtocol> control)
{
    // The current control is dropped before the old unique_ptr is replaced, so
    // m_currentDeviceControl never points at a destroyed control.
    if (m_currentDeviceControl && m_currentDeviceControl == m_controlVelto.get())
        setCurrentDeviceControl(nullptr);
    m_controlVelto = std::move(control);
    if (m_controlVelto)
        m_controlVelto->setParseDelegate(this);
}

void QZVDeviceControl::setControlOrsk(std::unique_ptr<QZVBLEDeviceManagerProtocol> control)
{
    if (m_currentDeviceControl && m_currentDeviceControl == m_controlOrsk.get())
        setCurrentDeviceControl(nullptr);
    m_controlOrsk = std::move(control);
    if (m_controlOrsk)
        m_controlOrsk->setParseDelegate(this);
}

void QZVDeviceControl::setCurrentDeviceControl(QZVBLEDeviceManagerProtocol *control)
{
    // A null control resets the local flags. Handing in the control that is already current
    // changes nothing, so isNeedPeripheralManager is read only when the control actually changes.
    if (!control) {
        m_currentDeviceControl = nullptr;
        localDataReset();
    } else if (control != m_currentDeviceControl) {
        m_currentDeviceControl = control;
        m_isNeedPeripheralManager = control->isNeedPeripheralManager();
    }
}

void QZVDeviceControl::setDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    // A record equal to the one already held is ignored, so the current control is not given it or
    // the central manager again.
    if (deviceInfo == m_deviceInfo)
        return;
    m_deviceInfo = deviceInfo;
    if (!deviceInfo) {
        setCurrentDeviceControl(nullptr);
    } else {
        const qint64 family = QZVBLEDeviceTypeInfo::deviceControlTypeWithDeviceName(deviceInfo->deviceName());
        const qint64 current = m_currentDeviceControl ? m_currentDeviceControl->controlType() : BLEDeviceControlTypeNone;
        // A new band of the same family keeps the current control without a reset. Only a change
        // of family, or an unknown model (no control), switches it.
        if (family != current) {
            if (family == BLEDeviceControlTypeVelto)
                setCurrentDeviceControl(m_controlVelto.get());
            else if (family == BLEDeviceControlTypeOrsk)
                setCurrentDeviceControl(m_controlOrsk.get());
            else
                setCurrentDeviceControl(nullptr);
        }
    }
    // This runs for every change of record, including a new band of the same family, so the
    // current control gets the latest record and central manager.
    if (m_currentDeviceControl) {
        m_currentDeviceControl->setDeviceInfo(deviceInfo);
        m_currentDeviceControl->setCentralManager(m_centralManager);
    }
}

void QZVDeviceControl::sendDeviceCommand(qint64 command, const QVariant &object)
{
    if (command == BLECommandFetchSteps) {
        if (!m_currentDeviceControl) {
            // Nobody can run the fetch, so it must not hold the lock.
            qDebug("fetch dropped: no family control for the band");
            releaseDeviceSynchronizeLock();
            return;
        }
        // The lock is set and the silence timer started before the command is passed on, so a
        // fetch that never reports back still loses its lock once the band stays silent.
        QZVDataCenter::defaultCenter()->setDeviceSynchronizeLocked(true);
        m_syncSilenceTimer->onceTimerStart();
    }
    if (m_currentDeviceControl)
        m_currentDeviceControl->sendDeviceCommand(command, object);
    // The DFU flags are refreshed after link setup has been passed on to the control. With no
    // current control, both flags become false.
    if (command == BLECommandLinkSetup) {
        m_isInDfuMode = m_currentDeviceControl && m_currentDeviceControl->isInDfuMode();
        m_isOrskDfuVersionExist = m_currentDeviceControl && m_currentDeviceControl->isOrskDfuVersionExist();
    }
}

QVariant QZVDeviceControl::inquireDeviceStatusWithCommand(qint64 command)
{
    return m_currentDeviceControl ? m_currentDeviceControl->inquireDeviceStatusWithCommand(command) : QVariant();
}

void QZVDeviceControl::parseReceivedDate(const QByteArray &data)
{
    if (m_currentDeviceControl)
        m_currentDeviceControl->parseReceivedDate(data);
}

void QZVDeviceControl::parseUpdateValueForCharacteristic(const BleCharacteristicPtr &characteristic)
{
    if (m_currentDeviceControl)
        m_currentDeviceControl->parseUpdateValueForCharacteristic(characteristic);
}

void QZVDeviceControl::releaseDeviceSynchronizeLock()
{
    // Cancelling the timer keeps a stale time-out from firing after this fetch has already ended.
    m_syncSilenceTimer->onceTimerCancel();
    QZVDataCenter::defaultCenter()->setDeviceSynchronizeLocked(false);
}

void QZVDeviceControl::syncSilenceTimeoutEvent()
{
    qDebug("record fetch silent for %.0f s: deviceSynchronizeLocked released", syncSilenceTimeout);
    // The timer has already fired here, so only the lock needs clearing.
    QZVDataCenter::defaultCenter()->setDeviceSynchronizeLocked(false);
}

void QZVDeviceControl::deviceControlParseStepCountInfoComplete(bool complete)
{
    // True ends the fetch. A stage report (false) restarts the countdown only while it is running,
    // so a late stage after the lock was released does not start a new countdown.
    if (complete)
        releaseDeviceSynchronizeLock();
    else if (m_syncSilenceTimer->didTimerStart())
        m_syncSilenceTimer->onceTimerRestart(); // the fetch is still making progress
    // The delegate hears stage and completion reports after the lock has been handled.
    if (m_delegate)
        m_delegate->deviceControlParseStepCountInfoComplete(complete);
}

void QZVDeviceControl::deviceControlParseBatteryInfoComplete(quint64 battery)
{
    if (m_delegate)
        m_delegate->deviceControlParseBatteryInfoComplete(battery);
}

void QZVDeviceControl::deviceControlParseFirmwareRevisionInfoComplete(const QString &firmware, qint64 firmwareVersion)
{
    if (m_delegate)
        m_delegate->deviceControlParseFirmwareRevisionInfoComplete(firmware, firmwareVersion);
}

void QZVDeviceControl::deviceControlReceivedValueForDfu(const QByteArray &value)
{
    if (m_delegate)
        m_delegate->deviceControlReceivedValueForDfu(value);
}

void QZVDeviceControl::deviceControlReceivedValueForDfuVersion(const QByteArray &value)
{
    if (m_delegate)
        m_delegate->deviceControlReceivedValueForDfuVersion(value);
}

void QZVDeviceControl::deviceControlCameraDeviceOpen()
{
    if (m_delegate)
        m_delegate->deviceControlCameraDeviceOpen();
}

void QZVDeviceControl::deviceControlCameraDeviceTakePhoto()
{
    if (m_delegate)
        m_delegate->deviceControlCameraDeviceTakePhoto();
}

void QZVDeviceControl::deviceControlCameraDeviceClose()
{
    if (m_delegate)
        m_delegate->deviceControlCameraDeviceClose();
}
