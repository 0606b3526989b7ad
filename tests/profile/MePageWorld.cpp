/*
 * Builds the world that the Me page tests share: SetUp selects English, registers the shared
 * retrieve-connect manager, starts the loopback data server peer once and points the app at it
 * through environment variables, and TearDown undoes each of these. The band helpers hand straight
 * through to SimulatedBandLink, so every test drives one shared simulated radio. showMePage puts a
 * fresh page under a BaseNavigationController as the window's root. recordOpenedScreens must run
 * before any tap that opens a screen: it swaps the real screens for named BaseViewControllers, and
 * topScreenName reads back those object names.
 */
#include "MePageWorld.h"

#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "peers/SimulatedBandLink.h"
#include "platform/Localization.h"
#include "platform/ble/simulation/SimulatedBand.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHUD.h"
#include "profile/me/QZVMeViewController.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"
#include "shell/base/DataServerChannel.h"
#include "shell/notice/BONoticeBar.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/ShellScreens.h"

namespace {

// Makes an empty screen whose object name is the only thing a test inspects.
ui::ViewController *standIn(const QString &name)
{
    auto *screen = new BaseViewController;
    screen->setObjectName(name);
    return screen;
}

} // namespace

void MePageWorld::SetUp()
{
    UiTestWorld::SetUp();
    TestWorld::useLanguage(QStringLiteral("en"));
    QZVBLERetrieveConnectManager::registerSharedInstance();
    // A case may start its world again; the peer keeps listening.
    ASSERT_TRUE(dataServer.server().port() != 0 || dataServer.start());
    qputenv("QZV_DATA_SERVER_URL", dataServer.baseUrl().toUtf8());
    qputenv("QZV_NETWORK_REACHABLE", "1");
    DataServerChannel::install();
}

void MePageWorld::TearDown()
{
    // The window may be missing if the base SetUp failed, so the root is detached only when it
    // exists, before the band links are forgotten.
    if (window)
        window->setRootViewController(nullptr);
    SimulatedBandLink::forgetSharedInstances();
    qunsetenv("QZV_DATA_SERVER_URL");
    qunsetenv("QZV_NETWORK_REACHABLE");
    UiTestWorld::TearDown();
    Localization::reload();
}

SimulatedBand *MePageWorld::addBand(const QString &name)
{
    return SimulatedBandLink::addBand(name);
}

QZVBLEDeviceInfoPtr MePageWorld::pairBand(SimulatedBand *band)
{
    return SimulatedBandLink::pairBand(band);
}

void MePageWorld::startBluetooth()
{
    SimulatedBandLink::startBluetooth();
}

bool MePageWorld::linkCurrentBand()
{
    return SimulatedBandLink::linkCurrentBand();
}

// The band is marked out of range before pairing, and the manager is told that the peripheral side
// is ready, so the reconnection starts and keeps searching. Half a second of advance lets it reach
// that seeking state before the page is shown.
SimulatedBand *MePageWorld::seekUnreachableBand()
{
    SimulatedBand *band = addBand(QStringLiteral("K-Loop"));
    band->setInRange(false);
    pairBand(band);
    startBluetooth();
    QZVBLERetrieveConnectManager::sharedManager()->peripheralManagerPrepareComplete();
    advance(0.5);
    return band;
}

bool MePageWorld::advanceUntil(const std::function<bool()> &done, double limit, double step)
{
    return SimulatedBandLink::advanceUntil(done, limit, step);
}

qint64 MePageWorld::linkState()
{
    return SimulatedBandLink::linkState();
}

QZVMeViewController *MePageWorld::showMePage()
{
    // The cast yields null if the Me slot ever builds another type. Each call builds a new page
    // and navigation stack, replacing any earlier root.
    page = dynamic_cast<QZVMeViewController *>(ShellScreens::create(ShellScreens::Slot::Me));
    navigation = new BaseNavigationController(page);
    window->setRootViewController(navigation);
    settle();
    return page;
}

void MePageWorld::recordOpenedScreens()
{
    for (const char *name : {"paired-bands", "add-band", "data-centre", "help", "drink", "sedentary", "alarms",
                             "phone-steps", "connect-health", "find-phone", "login"}) {
        const QString screen = QString::fromLatin1(name);
        ScreenRegistry::sharedRegistry()->add(screen, QString(), QStringLiteral("stand-in"),
                                              [screen](const QString &) { return standIn(screen); });
    }
    // The person centre is told apart by its flag: a sport-target open is named
    // "person-centre=target", any other open "person-centre".
    ShellScreens::setPersonCentreFactory([](bool sportTargetClick) {
        return standIn(sportTargetClick ? QStringLiteral("person-centre=target") : QStringLiteral("person-centre"));
    });
    ShellScreens::setOrskDfuFactory([](const QString &image, const QString &init) {
        return standIn(QStringLiteral("orsk-dfu=%1 %2").arg(image, init));
    });
}

QString MePageWorld::topScreenName() const
{
    ui::ViewController *top = navigation ? navigation->topViewController() : nullptr;
    // Both "no stack" and "only the page itself on top" read as an empty name, so a tap that opens
    // nothing compares equal to QString().
    return top && top != page ? top->objectName() : QString();
}

void MePageWorld::popToMePage()
{
    navigation->popToRootViewController(false);
    settle();
}

QString MePageWorld::text(const char *key)
{
    return LocalizedString(QString::fromLatin1(key));
}

QString MePageWorld::lastNotice()
{
    return BONoticeBar::defaultBar()->noticeText();
}

void MePageWorld::clearNotice()
{
    BONoticeBar::defaultBar()->setNoticeText(QString());
}

bool MePageWorld::hudShown() const
{
    for (ui::ProgressHUD *hud : window->findChildren<ui::ProgressHUD *>())
        if (hud->isShown())
            return true;
    return false;
}

bool MePageWorld::shows(const ui::ImageView *view, const char *imageName)
{
    const ui::Image expected = ui::Image::named(QString::fromLatin1(imageName));
    // A missing image asset gives a null expected image, which never matches, so a misspelt name
    // fails the check instead of matching an empty view.
    return !expected.isNull() && view->image().bitmap() == expected.bitmap();
}

QList<DataServerPeer::Message> MePageWorld::messages(quint64 code) const
{
    QList<DataServerPeer::Message> found;
    // Filters every message the peer has received by the numeric "mcd" field of its head; order is
    // kept as received.
    for (const DataServerPeer::Message &message : dataServer.messages())
        if (message.head.value(QStringLiteral("mcd")).toULongLong() == code)
            found << message;
    return found;
}
