/*
 * Fixture methods for the Orsk DFU screen tests. SetUp starts the firmware file peer on top of the
 * DFU world. openScreen builds the screen through ShellScreens, shows it and dismisses the tips
 * alert. The download helpers tap the button and wait, and linkLoaderUnderScreen reboots the band
 * into its loader and links it.
 */
#include "OrskDfuScreenWorld.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "devices/dfu/QZVOrskDfuViewController.h"
#include "peers/SimulatedOrskBand.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "shell/tabbar/ShellScreens.h"

#include <QTest>

void OrskDfuScreenWorld::SetUp()
{
    DfuWorld::SetUp();
    files = std::make_unique<FirmwareFilePeer>();
    // If the peer fails to start, the ASSERT ends SetUp before the sample files are served.
    ASSERT_TRUE(files->start());
    files->serveSample();
}

QZVOrskDfuViewController *OrskDfuScreenWorld::openScreen(const QString &imageUrl, const QString &initUrl)
{
    // openScreen returns null and leaves screen null when the shell builds a different type.
    screen = dynamic_cast<QZVOrskDfuViewController *>(ShellScreens::createOrskDfu(imageUrl, initUrl));
    if (!screen)
        return nullptr;
    show(screen);
    dismissAlerts();
    return screen;
}

bool OrskDfuScreenWorld::downloadWith(QZVOrskDfuViewController *dfu)
{
    tapView(dfu->roundButton());
    // Waits up to 5 s of real time and returns false on timeout. It returns true at once if the
    // tap did not put the screen into Downloading.
    return QTest::qWaitFor([dfu] { return dfu->dfuState() != BLEDfuStateDownloading; }, 5000);
}

bool OrskDfuScreenWorld::makeReady(QZVOrskDfuViewController *dfu)
{
    if (!downloadWith(dfu))
        return false;
    // Two seconds of virtual time cover the spin that leads to UpgradeReady.
    advance(2);
    settle();
    return dfu->dfuState() == BLEDfuStateUpgradeReady;
}

bool OrskDfuScreenWorld::advanceUntilState(QZVOrskDfuViewController *dfu, qint64 state, double limit)
{
    return advanceUntil([dfu, state] { return dfu->dfuState() == state; }, limit, 0.1);
}

void OrskDfuScreenWorld::dismissAlerts()
{
    for (ui::AlertView *alert : ui::AlertView::visibleAlertViews())
        alert->dismissWithClickedButtonIndex(0, false);
}

QString OrskDfuScreenWorld::alertMessage()
{
    const QList<ui::AlertView *> alerts = ui::AlertView::visibleAlertViews();
    return alerts.isEmpty() ? QString() : alerts.constLast()->message();
}

bool OrskDfuScreenWorld::linkLoaderUnderScreen()
{
    orskBand->restartIntoLoader();
    startBluetooth();
    advance(1.5);
    QZVBLEDeviceManager *manager = QZVBLEDeviceManager::sharedManager();
    // A manual connect is started only when the manager is idle; otherwise a link attempt is
    // already under way.
    if (manager->deviceManagerState() == BLEDeviceManagerStateIdle) {
        manager->setIsManualConnect(true);
        manager->connectDevice(QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo());
    }
    // Polls every 0.1 s for up to 40 s of virtual time until the manager is connected and in DFU
    // mode.
    return advanceUntil(
        [manager] { return manager->deviceManagerState() == BLEDeviceManagerStateConnected && manager->isInDfuMode(); },
        40, 0.1);
}
