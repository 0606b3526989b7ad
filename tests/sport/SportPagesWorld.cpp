#include "SportPagesWorld.h"

#include "band/QZVBLEDeviceInfo.h"
#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/QZVBLEPeripheralManager.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "band/velto/QZVDeviceControlVelto.h"
#include "peers/SimulatedOrskBand.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "platform/ui/Button.h"
#include "shell/app/AppNotificationReceivers.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"

void SportPagesWorld::SetUp()
{
    UiTestWorld::SetUp();
    useLanguage(QStringLiteral("en"));
    navigation = new BaseNavigationController(new BaseViewController);
    window->setRootViewController(navigation);
    settle();
}

void SportPagesWorld::TearDown()
{
    if (window)
        window->setRootViewController(nullptr);
    QZVBLEDeviceManager::setSharedRetrieveConnectDelegate({});
    QZVBLEPeripheralManager::setSharedPrepareDelegate({});
    QZVDeviceControlVelto::setSharedRetrieveConnectManager({});
    AppNotificationReceivers::setRetrieveConnectReceiver({});
    UiTestWorld::TearDown();
    Localization::reload();
}

void SportPagesWorld::useLanguage(const QString &language)
{
    UserDefaults::standard().setObject(QVariantList{language}, QStringLiteral("AppleLanguages"));
    Localization::reload();
}

QString SportPagesWorld::text(const char *key)
{
    return LocalizedString(QLatin1String(key));
}

void SportPagesWorld::push(ui::ViewController *screen)
{
    navigation->pushViewController(screen, false);
    settle();
    advance(0.5);
}

ui::ViewController *SportPagesWorld::topScreen() const
{
    return navigation->topViewController();
}

void SportPagesWorld::tapBack()
{
    auto *screen = dynamic_cast<BaseScreen<ui::ViewController> *>(topScreen());
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->backButton(), nullptr);
    tapView(screen->backButton());
    advance(0.6);
    settle();
}

ui::AlertView *SportPagesWorld::alert()
{
    const QList<ui::AlertView *> alerts = ui::AlertView::visibleAlertViews();
    return alerts.isEmpty() ? nullptr : alerts.constLast();
}

bool SportPagesWorld::linkBand()
{
    QZVBLERetrieveConnectManager::registerSharedInstance();
    auto *band = SimulatedRadio::instance().addBand<SimulatedOrskBand>(QStringLiteral("Orsk 2"));
    auto record = std::make_shared<QZVBLEDeviceInfo>();
    record->setDeviceName(band->name());
    record->setDeviceUUID(band->identifier());
    QZVBLEDeviceInfoAssistor::sharedAssistor()->setCurrentDeviceInfo(record);
    QZVBLEDeviceManager::sharedManager();
    QZVBLERetrieveConnectManager::sharedManager()->peripheralManagerPrepareComplete();
    return advanceUntil(
        [] { return QZVBLEDeviceManager::sharedManager()->deviceManagerState() == BLEDeviceManagerStateConnected; }, 60);
}

bool SportPagesWorld::advanceUntil(const std::function<bool()> &done, double limit)
{
    for (double waited = 0; waited < limit; waited += 0.5) {
        if (done())
            return true;
        advance(0.5);
    }
    return done();
}
