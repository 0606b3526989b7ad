/*
 * Implements the devices screen fixture. It wraps setup and teardown around the screen stack world
 * and forwards bands, pairing, Bluetooth, linking and simulated time to the simulated band link.
 * It also looks up screen parts such as table cells, notices, alerts and the HUD text.
 * advanceUntil and linkStateNow let tests wait on the simulated link.
 */
#include "DevicesScreensWorld.h"

#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "devices/models/QZVDeviceTypeChooseController.h"
#include "devices/nearby/QZVNearbyBandsController.h"
#include "devices/paired/QZVDeviceInfoCell.h"
#include "devices/paired/QZVDeviceManagerController.h"
#include "peers/SimulatedBandLink.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"
#include "shell/notice/BONoticeBar.h"

void DevicesScreensWorld::SetUp()
{
    ScreenStackWorld::SetUp();
    // The reconnection manager's shared instance is registered after the base world is up, so
    // screens made in a test can reach it.
    QZVBLERetrieveConnectManager::registerSharedInstance();
}

void DevicesScreensWorld::TearDown()
{
    // Visible alerts are dismissed without animation before the root screen is dropped.
    for (ui::AlertView *alert : ui::AlertView::visibleAlertViews())
        alert->dismissWithClickedButtonIndex(0, false);
    if (window)
        window->setRootViewController(nullptr);
    // The simulated link's shared instances are forgotten before the base teardown so that the
    // next test starts with empty air.
    SimulatedBandLink::forgetSharedInstances();
    ScreenStackWorld::TearDown();
}

SimulatedBand *DevicesScreensWorld::addBand(const QString &name)
{
    return SimulatedBandLink::addBand(name);
}

QZVBLEDeviceInfoPtr DevicesScreensWorld::pairBand(SimulatedBand *band, bool current)
{
    return SimulatedBandLink::pairBand(band, current);
}

void DevicesScreensWorld::startBluetooth()
{
    SimulatedBandLink::startBluetooth();
}

bool DevicesScreensWorld::linkCurrentBand()
{
    return SimulatedBandLink::linkCurrentBand();
}

bool DevicesScreensWorld::advanceUntil(const std::function<bool()> &done, double limit, double step)
{
    return SimulatedBandLink::advanceUntil(done, limit, step);
}

qint64 DevicesScreensWorld::linkStateNow()
{
    return SimulatedBandLink::linkState();
}

void DevicesScreensWorld::tapBack(ui::ViewController *screen)
{
    // Back buttons come from BaseScreen; a screen of any other type fails the assertion and no tap
    // is made.
    auto *base = dynamic_cast<BaseScreen<ui::ViewController> *>(screen);
    ASSERT_NE(base, nullptr);
    ASSERT_NE(base->backButton(), nullptr);
    tapView(base->backButton());
    // 0.6 s covers the pop animation.
    advance(0.6);
    settle();
}

QString DevicesScreensWorld::lastNotice()
{
    return BONoticeBar::defaultBar()->noticeText();
}

void DevicesScreensWorld::clearNotice()
{
    BONoticeBar::defaultBar()->setNoticeText(QString());
}

ui::AlertView *DevicesScreensWorld::visibleAlert()
{
    const QList<ui::AlertView *> alerts = ui::AlertView::visibleAlertViews();
    // The last entry of the visible alerts list, or null when none is shown.
    return alerts.isEmpty() ? nullptr : alerts.constLast();
}

QString DevicesScreensWorld::hudText() const
{
    // The HUD in the window that is still in sight (one hiding lets go of its text last).
    for (ui::ProgressHUD *hud : window->findChildren<ui::ProgressHUD *>())
        if (hud->isVisible())
            return hud->labelText();
    return QString();
}

ui::TableViewCell *DevicesScreensWorld::cellAt(ui::ViewController *screen, qint64 section, qint64 row)
{
    ui::TableView *table = nullptr;
    // Screens that expose their table are asked directly. Any other screen falls back to the first
    // TableView found under its view, and null is returned when there is none.
    if (auto *paired = dynamic_cast<QZVDeviceManagerController *>(screen))
        table = paired->tableView();
    else if (auto *nearby = dynamic_cast<QZVNearbyBandsController *>(screen))
        table = nearby->tableView();
    else if (auto *models = dynamic_cast<QZVDeviceTypeChooseController *>(screen))
        table = models->tableView();
    else
        table = screen->view()->findChild<ui::TableView *>();
    return table ? table->cellForRowAtIndexPath(ui::IndexPath{section, row}) : nullptr;
}

QZVDeviceInfoCell *DevicesScreensWorld::card(QZVDeviceManagerController *screen, qint64 section, qint64 row) const
{
    // Cells of the paired-bands table are treated as device cards without a type check.
    return static_cast<QZVDeviceInfoCell *>(cellAt(screen, section, row));
}

QStringList DevicesScreensWorld::listedNames(const QZVNearbyBandsController *screen)
{
    QStringList names;
    for (const QZVBLEDeviceInfoPtr &band : screen->deviceInfos())
        names << band->deviceName();
    return names;
}
