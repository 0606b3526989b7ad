#pragma once

#include "support/ScreenStackWorld.h"

#include "band/QZVBLEDeviceInfo.h"

#include <QString>

#include <functional>

class QZVDeviceInfoCell;
class QZVDeviceManagerController;
class QZVNearbyBandsController;
class SimulatedBand;
namespace ui {
class AlertView;
class TableViewCell;
class ViewController;
}

// The band screens on a screen stack, with the device manager and the reconnection manager on
// the simulated radio (Bluetooth on): a test puts simulated bands in the air, pairs some of
// them, opens a screen over the root screen and drives it with taps.
class DevicesScreensWorld : public ScreenStackWorld
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A simulated band in the air: the Orsk family for Orsk model names ("K-Loop"), else Velto.
    SimulatedBand *addBand(const QString &name);
    // A paired record of the band (made current when asked).
    static QZVBLEDeviceInfoPtr pairBand(SimulatedBand *band, bool current);
    // The device manager up with Bluetooth on, its reconnection not started.
    void startBluetooth();
    // Starts the reconnection and waits until the current band is linked and set up.
    bool linkCurrentBand();
    bool advanceUntil(const std::function<bool()> &done, double limit, double step = 0.5);
    static qint64 linkState() { return linkStateNow(); }

public:
    static qint64 linkStateNow();

protected:
    void tapBack(ui::ViewController *screen);

    static QString lastNotice();
    static void clearNotice();
    static ui::AlertView *visibleAlert();
    // The HUD's text while it is shown, else empty.
    QString hudText() const;

    // Table rows of a screen.
    static ui::TableViewCell *cellAt(ui::ViewController *screen, qint64 section, qint64 row);
    QZVDeviceInfoCell *card(QZVDeviceManagerController *screen, qint64 section, qint64 row) const;
    // The listed bands' names, in list order.
    static QStringList listedNames(const QZVNearbyBandsController *screen);
};
