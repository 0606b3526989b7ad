/*
 * Checks that the screen registry builds the band screens from their names, and that the
 * model-scan and Orsk firmware-update screens take their argument strings. Each case creates a
 * screen and holds it in a unique_ptr, so it is deleted at the end of its iteration; dynamic_cast
 * then checks its type. The firmware-update screen is also made through the ShellScreens seam,
 * which takes the two file addresses separately.
 */
#include "DevicesScreensWorld.h"

#include "devices/add/QZVAddDeviceController.h"
#include "devices/add/QZVMoreDeviceController.h"
#include "devices/dfu/QZVOrskDfuViewController.h"
#include "devices/models/QZVDeviceScanController.h"
#include "devices/models/QZVDeviceTypeChooseController.h"
#include "devices/paired/QZVDeviceManagerController.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/ShellScreens.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using DevicesScreensRegistryTest = DevicesScreensWorld;

TEST_F(DevicesScreensRegistryTest, TheBandScreensOpenByName)
{
    struct Case {
        const char *name;
        // A dynamic_cast that yields a non-null pointer converts to true, so each predicate checks
        // the created screen's type.
        std::function<bool(ui::ViewController *)> isExpected;
    };
    const QList<Case> cases = {
        {"paired-bands", [](ui::ViewController *s) { return dynamic_cast<QZVDeviceManagerController *>(s); }},
        {"add-band", [](ui::ViewController *s) { return dynamic_cast<QZVAddDeviceController *>(s); }},
        {"more-bands", [](ui::ViewController *s) { return dynamic_cast<QZVMoreDeviceController *>(s); }},
        {"model-choice", [](ui::ViewController *s) { return dynamic_cast<QZVDeviceTypeChooseController *>(s); }},
    };
    for (const Case &c : cases) {
        // SCOPED_TRACE tags any failure in this iteration with the case name.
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
        // ASSERT_NE ends the test on a wrong type before deviceTypeInfo is read through a null
        // pointer.
        auto *scan = dynamic_cast<QZVDeviceScanController *>(screen.get());
        ASSERT_NE(scan, nullptr);
        EXPECT_EQ(scan->deviceTypeInfo().name(), QString::fromLatin1(c.model));
    }
}

TEST_F(DevicesScreensRegistryTest, TheOrskFirmwareUpdateOpensByNameAndThroughItsSeam)
{
    struct Case {
        const char *argument;
        const char *image;
        const char *init;
    };
    // One argument holding two space-separated addresses fills both the image and the init
    // address; a single address leaves the init address empty.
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
    // The seam gets the image and init addresses as separate arguments instead of one string.
    std::unique_ptr<ui::ViewController> seam(
        ShellScreens::createOrskDfu(QStringLiteral("http://f/b.hex"), QStringLiteral("http://f/b.dat")));
    auto *dfu = dynamic_cast<QZVOrskDfuViewController *>(seam.get());
    ASSERT_NE(dfu, nullptr);
    EXPECT_EQ(dfu->mainFileUrlString(), QStringLiteral("http://f/b.hex"));
    EXPECT_EQ(dfu->datFileUrlString(), QStringLiteral("http://f/b.dat"));
}

} // namespace
