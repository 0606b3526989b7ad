/*
 * Registers the devices library's screens in the shared screen registry, each under a name with an
 * argument syntax, a one-line description and a factory that receives the argument text and
 * returns a new controller. Most factories ignore the argument; the model scan, the product page
 * and the firmware update use it. The firmware-update builder is also handed to ShellScreens, so
 * the registry and the shell create that screen through the same helper.
 */
#include "DevicesScreens.h"

#include "band/QZVBLEDeviceTypeInfo.h"
#include "devices/add/QZVAddDeviceController.h"
#include "devices/alarms/QZVAntiLostEditViewController.h"
#include "devices/alarms/QZVFindPhoneController.h"
#include "devices/dfu/QZVOrskDfuViewController.h"
#include "devices/add/QZVMoreDeviceController.h"
#include "devices/models/QZVDeviceScanController.h"
#include "devices/models/QZVDeviceTypeChooseController.h"
#include "devices/paired/QZVDeviceManagerController.h"
#include "devices/product/QZVDevicesViewController.h"
#include "devices/product/QZVMachineModeController.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/ShellScreens.h"

namespace {

// The model named by the argument (either of its names, any letter case); the first model
// of the table when the name is none of them.
QZVBLEDeviceTypeInfo modelNamed(const QString &argument)
{
    // deviceTypeInfoWithDeviceName gives no value for an unknown name; then a warning is logged
    // and the scan falls back to a model instead of failing to open.
    if (std::optional<QZVBLEDeviceTypeInfo> model = QZVBLEDeviceTypeInfo::deviceTypeInfoWithDeviceName(argument))
        return *model;
    qWarning("model-scan: no band model is named \"%s\"; scanning for the first model", qPrintable(argument));
    return QZVBLEDeviceTypeInfo::deviceTypeInfoCollection().constFirst();
}

// Builds the firmware-update screen from the image address and the init-packet address; either may
// be an empty string when the caller has none.
ui::ViewController *orskDfu(const QString &mainFileUrl, const QString &datFileUrl)
{
    auto *screen = new QZVOrskDfuViewController;
    screen->setMainFileUrlString(mainFileUrl);
    screen->setDatFileUrlString(datFileUrl);
    return screen;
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
    // The text after the name goes unchanged to modelNamed, so a misspelt model still opens a
    // scan, for the table's first model.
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
                      // The argument is stored as the device name without being checked against
                      // the model table.
                      auto *page = new QZVDevicesViewController;
                      page->setDeviceName(argument);
                      return page;
                  });
    registry->add(QStringLiteral("orsk-dfu"), QStringLiteral("=IMAGE_URL[ INIT_URL]"),
                  QStringLiteral("update the current Orsk band with the firmware image (HEX or BIN) and init packet at "
                                 "these addresses"),
                  [](const QString &argument) {
                      // Runs of spaces are dropped, so "a.hex  b.dat" gives two addresses; with
                      // one address, value(1) yields an empty string, and any address past the
                      // second is ignored.
                      const QStringList urls = argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                      return orskDfu(urls.value(0), urls.value(1));
                  });
    ShellScreens::setOrskDfuFactory(orskDfu);
    registry->add(QStringLiteral("supported-phones"), QString(), QStringLiteral("the phones and system version that link to a band"),
                  [](const QString &) { return new QZVMachineModeController; });
}

} // namespace DevicesScreens
