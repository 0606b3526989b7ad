#pragma once

#include "ui/UiTestSupport.h"

#include "peers/DataServerPeer.h"

#include "band/QZVBLEDeviceInfo.h"

#include <QString>
#include <QStringList>

#include <functional>

class BaseNavigationController;
class QZVMeViewController;
class SimulatedBand;
namespace ui {
class ImageView;
class ViewController;
}

// The Me page as the root of its navigation stack in the phone's window, on English texts,
// with the band link on the simulated radio (Bluetooth on), the data server peer on
// loopback and the network usable. The screens the page opens are stand-ins that record
// how they were opened: the registry's names as they are, the person centre as
// "person-centre" or "person-centre=target", the firmware update as "orsk-dfu=IMAGE INIT".
class MePageWorld : public UiTestWorld
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A simulated band in the air: the Orsk family for Orsk model names, else Velto.
    static SimulatedBand *addBand(const QString &name);
    // A paired record of the band, made current.
    static QZVBLEDeviceInfoPtr pairBand(SimulatedBand *band);
    // Bluetooth up: the device manager made, the reconnection not started.
    void startBluetooth();
    // Starts the reconnection and waits until the current band is linked and set up.
    bool linkCurrentBand();
    // A K-Loop paired and out of reach: the reconnection keeps seeking it.
    SimulatedBand *seekUnreachableBand();
    bool advanceUntil(const std::function<bool()> &done, double limit, double step = 0.25);
    static qint64 linkState();

    // Builds the page on its stack and lets it appear.
    QZVMeViewController *showMePage();
    // The stand-ins in place of the real screens the page opens.
    void recordOpenedScreens();
    // What the page opened, as recordOpenedScreens names it; empty when nothing is on top.
    QString topScreenName() const;
    // Back to the page (not animated).
    void popToMePage();

    static QString text(const char *key);
    static QString lastNotice();
    static void clearNotice();
    bool hudShown() const;
    static bool shows(const ui::ImageView *view, const char *imageName);

    // Messages of a code that reached the data server.
    QList<DataServerPeer::Message> messages(quint64 code) const;

    DataServerPeer dataServer;
    QZVMeViewController *page = nullptr;
    BaseNavigationController *navigation = nullptr;
};
