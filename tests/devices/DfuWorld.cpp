/*
 * Helpers for DFU tests built on the band-screens world. addOrskBand adds a band named K-Loop and
 * pairs it as the current band. linkByHand and linkLoader drive the shared device manager to link
 * that band, either running its application or restarted into its loader. packetWrites and
 * controlPointRequests read back what the simulated band recorded, so they need orskBand, which
 * addOrskBand sets.
 */
#include "DfuWorld.h"

#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/QZVBLEDeviceInfoAssistor.h"
#include "peers/SimulatedOrskBand.h"

namespace {

// Matched inside the band's exchange log lines of the form "write <uuid> <hex>".
const QString packetCharacteristic = QStringLiteral("00001532-1212-EFDE-1523-785FEABCD123");

} // namespace

SimulatedOrskBand *DfuWorld::addOrskBand()
{
    orskBand = static_cast<SimulatedOrskBand *>(addBand(QStringLiteral("K-Loop")));
    pairBand(orskBand, true);
    return orskBand;
}

bool DfuWorld::linkByHand(double limit)
{
    startBluetooth();
    QZVBLEDeviceManager *manager = QZVBLEDeviceManager::sharedManager();
    manager->setIsManualConnect(true);
    manager->connectDevice(QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo());
    // Polls every 0.1 s, for at most limit seconds (40 by default), until the shared manager
    // reports it is connected.
    const bool linked = advanceUntil([manager] { return manager->deviceManagerState() == BLEDeviceManagerStateConnected; },
                                     limit, 0.1);
    // The link setup runs after the confirmation delay.
    advance(QZVBLEDeviceManager::confirmationDelay + QZVBLEDeviceManager::orskConfirmationWait + 0.5);
    // The state is checked again after the extra wait, so a link that drops during setup counts as
    // not linked.
    return linked && manager->deviceManagerState() == BLEDeviceManagerStateConnected;
}

bool DfuWorld::linkLoader()
{
    orskBand->restartIntoLoader();
    // Gives the band half a second to restart before the manual link starts.
    advance(0.5);
    return linkByHand() && QZVBLEDeviceManager::sharedManager()->isInDfuMode();
}

QList<QByteArray> DfuWorld::packetWrites() const
{
    QList<QByteArray> writes;
    const QString prefix = QStringLiteral("write %1 ").arg(packetCharacteristic);
    // Lines for other characteristics are skipped, and the text after the prefix is decoded from
    // hex into bytes.
    for (const QString &line : orskBand->exchange())
        if (line.startsWith(prefix))
            writes.append(QByteArray::fromHex(line.mid(prefix.size()).toLatin1()));
    return writes;
}

QStringList DfuWorld::controlPointRequests() const
{
    QStringList requests;
    for (const QByteArray &request : orskBand->loader().controlPointRequests())
        requests.append(QString::fromLatin1(request.toHex()));
    return requests;
}
