#include "MePageWorld.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/QZVBLEPeripheralManager.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "band/velto/QZVDeviceControlVelto.h"
#include "peers/SimulatedOrskBand.h"
#include "peers/SimulatedVeltoBand.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHUD.h"
#include "profile/me/QZVMeViewController.h"
#include "server/DataServerChannel.h"
#include "shell/app/AppNotificationReceivers.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"
#include "shell/notice/BONoticeBar.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/ShellScreens.h"

namespace {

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
    UserDefaults::standard().setObject(QVariantList{QStringLiteral("en")}, QStringLiteral("AppleLanguages"));
    Localization::reload();
    QZVBLERetrieveConnectManager::registerSharedInstance();
    // A case may start its world again; the peer keeps listening.
    ASSERT_TRUE(dataServer.server().port() != 0 || dataServer.start());
    qputenv("QZV_DATA_SERVER_URL", dataServer.baseUrl().toUtf8());
    qputenv("QZV_NETWORK_REACHABLE", "1");
    DataServerChannel::install();
}

void MePageWorld::TearDown()
{
    if (window)
        window->setRootViewController(nullptr);
    QZVBLEDeviceManager::setSharedRetrieveConnectDelegate({});
    QZVBLEPeripheralManager::setSharedPrepareDelegate({});
    QZVDeviceControlVelto::setSharedRetrieveConnectManager({});
    AppNotificationReceivers::setRetrieveConnectReceiver({});
    qunsetenv("QZV_DATA_SERVER_URL");
    qunsetenv("QZV_NETWORK_REACHABLE");
    UiTestWorld::TearDown();
    Localization::reload();
}

SimulatedBand *MePageWorld::addBand(const QString &name)
{
    if (QZVBLEDeviceTypeInfo::deviceControlTypeWithDeviceName(name) == BLEDeviceControlTypeOrsk)
        return SimulatedRadio::instance().addBand<SimulatedOrskBand>(name);
    return SimulatedRadio::instance().addBand<SimulatedVeltoBand>(name);
}

QZVBLEDeviceInfoPtr MePageWorld::pairBand(SimulatedBand *band)
{
    auto record = std::make_shared<QZVBLEDeviceInfo>();
    record->setDeviceName(band->name());
    record->setDeviceUUID(band->identifier());
    QZVBLEDeviceInfoAssistor::sharedAssistor()->setCurrentDeviceInfo(record);
    return record;
}

void MePageWorld::startBluetooth()
{
    QZVBLEDeviceManager::sharedManager();
    advance(0.5);
}

bool MePageWorld::linkCurrentBand()
{
    startBluetooth();
    QZVBLERetrieveConnectManager::sharedManager()->peripheralManagerPrepareComplete();
    if (!advanceUntil([] { return linkState() == BLEDeviceManagerStateConnected; }, 60))
        return false;
    // The set-up after the link (clock, records under a cover) ends before the test goes on.
    advance(QZVBLEDeviceManager::confirmationDelay + QZVBLEDeviceManager::orskConfirmationWait + 1);
    return advanceUntil(
        [] {
            return linkState() == BLEDeviceManagerStateConnected &&
                   !QZVBLERetrieveConnectManager::sharedManager()->clearView();
        },
        60);
}

bool MePageWorld::advanceUntil(const std::function<bool()> &done, double limit, double step)
{
    for (double waited = 0; waited < limit; waited += step) {
        if (done())
            return true;
        advance(step);
    }
    return done();
}

qint64 MePageWorld::linkState()
{
    return QZVBLEDeviceManager::sharedManager()->deviceManagerState();
}

QZVMeViewController *MePageWorld::showMePage()
{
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
    return !expected.isNull() && view->image().bitmap() == expected.bitmap();
}

QList<DataServerPeer::Message> MePageWorld::messages(quint64 code) const
{
    QList<DataServerPeer::Message> found;
    for (const DataServerPeer::Message &message : dataServer.messages())
        if (message.head.value(QStringLiteral("mcd")).toULongLong() == code)
            found << message;
    return found;
}
