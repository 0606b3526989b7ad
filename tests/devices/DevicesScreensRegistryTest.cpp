#include "DevicesScreensWorld.h"

#include "band/device/QZVBLEDeviceManager.h"
#include "devices/add/QZVAddDeviceController.h"
#include "devices/add/QZVMoreDeviceController.h"
#include "devices/camera/QZVBLECameraController.h"
#include "devices/dfu/QZVOrskDfuViewController.h"
#include "devices/dfu/QZVVeltoDfuViewController.h"
#include "devices/models/QZVDeviceScanController.h"
#include "devices/models/QZVDeviceTypeChooseController.h"
#include "devices/paired/QZVDeviceManagerController.h"
#include "platform/ble/BleBackend.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/PlaceholderScreen.h"
#include "shell/tabbar/ShellScreens.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using DevicesScreensRegistryTest = DevicesScreensWorld;

TEST_F(DevicesScreensRegistryTest, TheBandScreensOpenByName)
{
    struct Case {
        const char *name;
        std::function<bool(ui::ViewController *)> isExpected;
    };
    const QList<Case> cases = {
        {"paired-bands", [](ui::ViewController *s) { return dynamic_cast<QZVDeviceManagerController *>(s); }},
        {"add-band", [](ui::ViewController *s) { return dynamic_cast<QZVAddDeviceController *>(s); }},
        {"more-bands", [](ui::ViewController *s) { return dynamic_cast<QZVMoreDeviceController *>(s); }},
        {"model-choice", [](ui::ViewController *s) { return dynamic_cast<QZVDeviceTypeChooseController *>(s); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ui::ViewController> screen(ScreenRegistry::sharedRegistry()->create(QString::fromLatin1(c.name)));
        EXPECT_TRUE(c.isExpected(screen.get()));
    }
}

TEST_F(DevicesScreensRegistryTest, TheModelScanTakesTheModelByEitherName)
{
    struct Case {
        const char *argument;
        const char *model;
    };
    // An unknown name falls back to the first model of the table, with a log line.
    const QList<Case> cases = {{"K-Loop", "K-Loop"}, {"haldo v3", "Velto 3"}, {"Zebra", "Velto 1"}, {"", "Velto 1"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.argument);
        std::unique_ptr<ui::ViewController> screen(
            ScreenRegistry::sharedRegistry()->create(QStringLiteral("model-scan"), QString::fromLatin1(c.argument)));
        auto *scan = dynamic_cast<QZVDeviceScanController *>(screen.get());
        ASSERT_NE(scan, nullptr);
        EXPECT_EQ(scan->deviceTypeInfo().name(), QString::fromLatin1(c.model));
    }
}

TEST_F(DevicesScreensRegistryTest, TheCameraOpensAsPresentedAndTheVeltoUpdateOnlyOnSimulatedBands)
{
    ScreenRegistry *registry = ScreenRegistry::sharedRegistry();
    ASSERT_NE(registry->entry(QStringLiteral("camera")), nullptr);
    EXPECT_TRUE(registry->entry(QStringLiteral("camera"))->presented);
    std::unique_ptr<ui::ViewController> camera(registry->create(QStringLiteral("camera")));
    EXPECT_NE(dynamic_cast<QZVBLECameraController *>(camera.get()), nullptr);
    // The band link counts it as the open camera.
    EXPECT_EQ(QZVBLEDeviceManager::sharedManager()->camerViewController(),
              dynamic_cast<QZVBLEDeviceManagerCameraDelegate *>(camera.get()));

    EXPECT_FALSE(registry->entry(QStringLiteral("velto-dfu"))->presented);
    std::unique_ptr<ui::ViewController> update(registry->create(QStringLiteral("velto-dfu")));
    EXPECT_NE(dynamic_cast<QZVVeltoDfuViewController *>(update.get()), nullptr);
    // The packaged image is not firmware: against the real radio only a placeholder opens.
    const BleBackend::Kind kind = BleBackend::kind();
    BleBackend::setKind(BleBackend::Kind::BlueZ);
    LogCapture log;
    std::unique_ptr<ui::ViewController> refused(registry->create(QStringLiteral("velto-dfu")));
    BleBackend::setKind(kind);
    EXPECT_NE(dynamic_cast<PlaceholderScreen *>(refused.get()), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("velto-dfu: the packaged image is no firmware")));
}

TEST_F(DevicesScreensRegistryTest, TheOrskFirmwareUpdateOpensByNameAndThroughItsSeam)
{
    struct Case {
        const char *argument;
        const char *image;
        const char *init;
    };
    const QList<Case> cases = {{"http://f/a.HEX http://f/a.dat", "http://f/a.HEX", "http://f/a.dat"},
                               {"http://f/a.bin", "http://f/a.bin", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.argument);
        std::unique_ptr<ui::ViewController> screen(
            ScreenRegistry::sharedRegistry()->create(QStringLiteral("orsk-dfu"), QString::fromLatin1(c.argument)));
        auto *dfu = dynamic_cast<QZVOrskDfuViewController *>(screen.get());
        ASSERT_NE(dfu, nullptr);
        EXPECT_EQ(dfu->mainFileUrlString(), QString::fromLatin1(c.image));
        EXPECT_EQ(dfu->datFileUrlString(), QString::fromLatin1(c.init));
    }
    std::unique_ptr<ui::ViewController> seam(
        ShellScreens::createOrskDfu(QStringLiteral("http://f/b.hex"), QStringLiteral("http://f/b.dat")));
    auto *dfu = dynamic_cast<QZVOrskDfuViewController *>(seam.get());
    ASSERT_NE(dfu, nullptr);
    EXPECT_EQ(dfu->mainFileUrlString(), QStringLiteral("http://f/b.hex"));
    EXPECT_EQ(dfu->datFileUrlString(), QStringLiteral("http://f/b.dat"));
}

} // namespace
