#include "DevicesScreens.h"

#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "devices/add/QZVAddDeviceController.h"
#include "devices/alarms/QZVAntiLostEditViewController.h"
#include "devices/alarms/QZVFindPhoneController.h"
#include "devices/camera/QZVBLECameraController.h"
#include "devices/camera/QZVBLECameraScreenPresenter.h"
#include "devices/add/QZVMoreDeviceController.h"
#include "devices/models/QZVDeviceScanController.h"
#include "devices/models/QZVDeviceTypeChooseController.h"
#include "devices/paired/QZVDeviceManagerController.h"
#include "devices/product/QZVDevicesViewController.h"
#include "devices/product/QZVMachineModeController.h"
#include "shell/screens/ScreenRegistry.h"

namespace {

// The model named by the argument (either of its names, any letter case); the first model
// of the table when the name is none of them.
QZVBLEDeviceTypeInfo modelNamed(const QString &argument)
{
    if (std::optional<QZVBLEDeviceTypeInfo> model = QZVBLEDeviceTypeInfo::deviceTypeInfoWithDeviceName(argument))
        return *model;
    qWarning("model-scan: no band model is named \"%s\"; scanning for the first model", qPrintable(argument));
    return QZVBLEDeviceTypeInfo::deviceTypeInfoCollection().constFirst();
}

} // namespace

namespace DevicesScreens {

void registerScreens()
{
    ScreenRegistry *registry = ScreenRegistry::sharedRegistry();
    registry->add(QStringLiteral("paired-bands"), QString(),
                  QStringLiteral("the current and the other paired bands: link, delete, add"),
                  [](const QString &) { return new QZVDeviceManagerController; });
    registry->add(QStringLiteral("add-band"), QString(), QStringLiteral("scan for nearby bands of known models and link one"),
                  [](const QString &) { return new QZVAddDeviceController; });
    registry->add(QStringLiteral("more-bands"), QString(), QStringLiteral("help on making a band visible to the phone"),
                  [](const QString &) { return new QZVMoreDeviceController; });
    registry->add(QStringLiteral("model-choice"), QString(), QStringLiteral("the band models, each opening its scan"),
                  [](const QString &) { return new QZVDeviceTypeChooseController; });
    registry->add(QStringLiteral("model-scan"), QStringLiteral("=MODEL"),
                  QStringLiteral("scan for bands of the model named MODEL (\"K-Loop\", \"Velto 1\")"),
                  [](const QString &argument) { return new QZVDeviceScanController(modelNamed(argument)); });
    registry->add(QStringLiteral("find-phone"), QString(), QStringLiteral("the find-phone switch"),
                  [](const QString &) { return new QZVFindPhoneController; });
    registry->add(QStringLiteral("anti-loss"), QString(), QStringLiteral("the anti-loss switch and its alarm sound"),
                  [](const QString &) { return new QZVAntiLostEditViewController; });
    registry->add(QStringLiteral("product"), QStringLiteral("=NAME"),
                  QStringLiteral("the product page of the band model NAME (\"HALDO V3\", \"HALDO V1\", \"RX05\")"),
                  [](const QString &argument) {
                      auto *page = new QZVDevicesViewController;
                      page->setDeviceName(argument);
                      return page;
                  });
    // The band link opens the camera whenever a camera-capable band asks for it.
    QZVBLEDeviceManager::setCameraPresenter(std::make_shared<QZVBLECameraScreenPresenter>());
    registry->addPresented(QStringLiteral("camera"), QString(),
                           QStringLiteral("the remote camera, presented as a band opens it"), [](const QString &) {
                               auto *camera = new QZVBLECameraController;
                               // Open as far as the band link knows: a band's open request
                               // now finds it rather than opening a second one.
                               QZVBLEDeviceManager::sharedManager()->setCamerViewController(camera);
                               return camera;
                           });
    registry->add(QStringLiteral("supported-phones"), QString(), QStringLiteral("the phones and system version that link to a band"),
                  [](const QString &) { return new QZVMachineModeController; });
}

} // namespace DevicesScreens
