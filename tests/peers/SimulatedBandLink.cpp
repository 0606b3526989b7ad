/*
 * Drives the application's own device manager and reconnection manager against simulated bands,
 * moving the scheduler's virtual clock instead of waiting. A test adds a band, pairs its record,
 * then links it. linkAsCurrentBand registers the reconnection manager before linkCurrentBand
 * starts Bluetooth and waits for the connected state. forgetSharedInstances drops the shared
 * references afterwards.
 */
#include "SimulatedBandLink.h"

#include "SimulatedOrskBand.h"
#include "SimulatedVeltoBand.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/QZVBLEPeripheralManager.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "band/velto/QZVDeviceControlVelto.h"
#include "platform/Scheduler.h"
#include "platform/ble/simulation/SimulatedRadio.h"

namespace SimulatedBandLink {

SimulatedBand *addBand(const QString &name)
{
    // Every name that the type lookup does not place in the Orsk family becomes a Velto band.
    if (QZVBLEDeviceTypeInfo::deviceControlTypeWithDeviceName(name) == BLEDeviceControlTypeOrsk)
        return SimulatedRadio::instance().addBand<SimulatedOrskBand>(name);
    return SimulatedRadio::instance().addBand<SimulatedVeltoBand>(name);
}

QZVBLEDeviceInfoPtr pairBand(SimulatedBand *band, bool current)
{
    auto record = std::make_shared<QZVBLEDeviceInfo>();
    record->setDeviceName(band->name());
    record->setDeviceUUID(band->identifier());
    QZVBLEDeviceInfoAssistor *assistor = QZVBLEDeviceInfoAssistor::sharedAssistor();
    const QZVBLEDeviceInfoPtr previous = assistor->currentDeviceInfo();
    // The record becomes current in every case; for a band that is not current, the previous
    // record (possibly null) is put back right after.
    assistor->setCurrentDeviceInfo(record);
    // An other band: the former current one is current again.
    if (!current)
        assistor->setCurrentDeviceInfo(previous);
    return record;
}

void startBluetooth()
{
    // Calling sharedManager brings the manager up, and half a second of virtual time lets it
    // settle.
    QZVBLEDeviceManager::sharedManager();
    Scheduler::instance().advance(0.5);
}

bool advanceUntil(const std::function<bool()> &done, double limit, double step)
{
    // done is checked before each step and once more at the end: with limit 60 and step 0.5 that
    // is up to 120 advances and 121 checks.
    for (double waited = 0; waited < limit; waited += step) {
        if (done())
            return true;
        Scheduler::instance().advance(step);
    }
    return done();
}

qint64 linkState()
{
    return QZVBLEDeviceManager::sharedManager()->deviceManagerState();
}

bool linkCurrentBand()
{
    startBluetooth();
    QZVBLERetrieveConnectManager::sharedManager()->peripheralManagerPrepareComplete();
    if (!advanceUntil([] { return linkState() == BLEDeviceManagerStateConnected; }, 60))
        return false;
    // The set-up after the link (clock, records under a cover) ends before the caller goes on.
    Scheduler::instance().advance(QZVBLEDeviceManager::confirmationDelay + QZVBLEDeviceManager::orskConfirmationWait + 1);
    return advanceUntil(
        [] {
            return linkState() == BLEDeviceManagerStateConnected &&
                   !QZVBLERetrieveConnectManager::sharedManager()->clearView();
        },
        60);
}

bool linkAsCurrentBand(SimulatedBand *band)
{
    pairBand(band);
    QZVBLERetrieveConnectManager::registerSharedInstance();
    return linkCurrentBand();
}

void forgetSharedInstances()
{
    // Passing empty values releases the three shared references, so the next test's registration
    // starts without them.
    QZVBLEDeviceManager::setSharedRetrieveConnectDelegate({});
    QZVBLEPeripheralManager::setSharedPrepareDelegate({});
    QZVDeviceControlVelto::setSharedRetrieveConnectManager({});
}

} // namespace SimulatedBandLink
