/*
 * Puts a simulated Orsk band named K-Loop on the simulated radio and records it, by name and
 * identifier, as the current band. It then registers the retrieve manager, starts its
 * reconnection, and advances the stage half a second at a time, at most 120 steps or 60 virtual
 * seconds, until the device manager reports Connected. If the band never connects, the function
 * returns anyway with it unlinked.
 */
#include "GalleryBand.h"

#include "GalleryStage.h"

#include "band/QZVBLEDeviceInfo.h"
#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "peers/SimulatedOrskBand.h"
#include "platform/ble/simulation/SimulatedRadio.h"

namespace GalleryBand {

void linkSimulatedBand(GalleryStage &stage)
{
    SimulatedOrskBand *band = SimulatedRadio::instance().addBand<SimulatedOrskBand>(QStringLiteral("K-Loop"));
    auto record = std::make_shared<QZVBLEDeviceInfo>();
    record->setDeviceName(band->name());
    record->setDeviceUUID(band->identifier());
    QZVBLEDeviceInfoAssistor::sharedAssistor()->setCurrentDeviceInfo(record);
    QZVBLERetrieveConnectManager::registerSharedInstance();
    QZVBLEDeviceManager *manager = QZVBLEDeviceManager::sharedManager();
    QZVBLERetrieveConnectManager::sharedManager()->peripheralManagerPrepareComplete();
    for (int step = 0; step < 120 && manager->deviceManagerState() != BLEDeviceManagerStateConnected; ++step)
        stage.advance(0.5);
}

} // namespace GalleryBand
