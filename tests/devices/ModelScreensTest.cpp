/*
 * Tests for the model chooser and the per-model scan screen, run against simulated bands and the
 * simulated radio of the band-screens world. Each test adds bands, starts Bluetooth, shows a
 * screen and advances simulated time. It then checks the table layout, which bands are listed, the
 * scan button's title and the scan icon's animation, and the alerts, notices and HUD text that
 * follow. Tests that loop over cases, or that have a second part, call TearDown and SetUp
 * themselves so each part starts from a fresh world.
 */
#include "DevicesScreensWorld.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "devices/models/QZVDeviceScanCell.h"
#include "devices/models/QZVDeviceScanController.h"
#include "devices/models/QZVDeviceTypeCell.h"
#include "devices/models/QZVDeviceTypeChooseController.h"
#include "platform/ble/simulation/SimulatedBand.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "shell/base/BaseViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/categories/ViewGeometry.h"
#include "support/LabelFit.h"

#include <gtest/gtest.h>

namespace {

// showScan stores the shown controller in scan, and buttonTitle and animating read it, so showScan
// must run before them.
class ModelScreensTest : public DevicesScreensWorld
{
protected:
    QZVDeviceScanController *showScan(const QString &modelName)
    {
        // The lookup result is dereferenced without a check, so modelName must name a known model.
        scan = show(new QZVDeviceScanController(*QZVBLEDeviceTypeInfo::deviceTypeInfoWithDeviceName(modelName)));
        return scan;
    }
    QString buttonTitle() const { return scan->scanButton()->currentTitle(); }
    // A hidden icon counts as not animating, whatever its animation state.
    bool animating() const { return !scan->scanIcon()->isHidden() && scan->scanIcon()->isAnimatingImages(); }

    QZVDeviceScanController *scan = nullptr;
};

TEST_F(ModelScreensTest, TheModelListHasASectionPerModelAndOpensItsScan)
{
    startBluetooth();
    auto *choice = show(new QZVDeviceTypeChooseController);
    const QList<QZVBLEDeviceTypeInfo> models = QZVBLEDeviceTypeInfo::deviceTypeInfoCollection();
    ui::TableView *table = choice->tableView();
    ASSERT_EQ(table->numberOfSections(), models.size());
    // Only the first section has no header, and sections touch each other, so the gap between
    // models comes from the headers alone.
    EXPECT_EQ(table->rectForHeaderInSection(0).height(), 0);
    EXPECT_EQ(table->rectForHeaderInSection(1).height(), QZVDeviceTypeChooseController::sectionGap);
    EXPECT_EQ(table->rectForSection(1).top(), table->rectForSection(0).bottom());
    auto *row = static_cast<QZVDeviceTypeCell *>(cellAt(choice, 1, 0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->deviceNameLabel()->text(), models.at(1).name());
    EXPECT_EQ(row->deviceBriefLabel()->text(), models.at(1).briefInfo());
    EXPECT_FALSE(row->deviceIcon()->image().isNull());
    // An index one past the last section yields no model rather than a wrong one.
    EXPECT_EQ(choice->deviceTypeInfoAtIndexPath(ui::IndexPath{models.size(), 0}), std::nullopt);

    tapView(row);
    // 0.6 s lets the push animation finish before settle and the check of the top screen.
    advance(0.6);
    settle();
    auto *opened = dynamic_cast<QZVDeviceScanController *>(topScreen());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->deviceTypeInfo().name(), models.at(1).name());
}

// Every model's name and description show whole, left of the arrow, at 320 points wide in
// both languages: the Chinese description of the Orsk 3 is the longest.
TEST_F(ModelScreensTest, EveryModelRowShowsItsTextsWholeLeftOfTheArrow)
{
    // Each language shows a fresh chooser and pops it with tapBack at the end, so the second
    // language starts from the root.
    for (const char *language : {"en", "zh-Hans"}) {
        SCOPED_TRACE(language);
        TestWorld::useLanguage(QString::fromLatin1(language));
        auto *choice = show(new QZVDeviceTypeChooseController);
        ASSERT_EQ(ViewGeometry::width(choice->view()), 320);
        const QList<QZVBLEDeviceTypeInfo> models = QZVBLEDeviceTypeInfo::deviceTypeInfoCollection();
        for (qsizetype section = 0; section < models.size(); ++section) {
            SCOPED_TRACE(models.at(section).name().toStdString());
            // Each section is scrolled to the middle so its row is laid out and visible before
            // cellAt reads it.
            choice->tableView()->scrollToRowAtIndexPath(ui::IndexPath{section, 0}, ui::TableViewScrollPosition::Middle,
                                                        false);
            settle();
            auto *row = static_cast<QZVDeviceTypeCell *>(cellAt(choice, section, 0));
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->deviceBriefLabel()->text(), models.at(section).briefInfo());
            const double arrowLeft = LabelFit::windowFrame(*row->arrowIcon()).left();
            for (const ui::Label *label : {row->deviceNameLabel(), row->deviceBriefLabel()}) {
                SCOPED_TRACE(label->text().toStdString());
                EXPECT_EQ(LabelFit::overflow(*label), QString());
                EXPECT_LE(LabelFit::windowFrame(*label).right(), arrowLeft) << "runs under the arrow";
                EXPECT_GE(LabelFit::windowFrame(*label).top(), LabelFit::windowFrame(*row).top());
                EXPECT_LE(LabelFit::windowFrame(*label).bottom(), LabelFit::windowFrame(*row).bottom());
            }
            // A label shrunk to fit must not go below 10 points.
            EXPECT_GE(ui::Font::pointSize(row->deviceBriefLabel()->font()), 10) << "no smaller than the floor";
        }
        tapBack(choice);
        settle();
    }
}

TEST_F(ModelScreensTest, OnlyBandsOfTheChosenModelAreListed)
{
    // The names vary in case and prefix, and one is empty. For "Velto 1" the test expects only
    // "velto 1" and "HALDO V1", so the match ignores case and takes a second name, and Velto 3,
    // K-Loop and the unnamed band are left out.
    for (const char *name : {"K-Loop", "velto 1", "HALDO V1", "Velto 3", ""})
        addBand(QString::fromUtf8(name));
    startBluetooth();
    showScan(QStringLiteral("Velto 1"));
    advance(3);
    QStringList names = listedNames(scan);
    // Sorted so the check does not depend on the order of discovery.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("HALDO V1"), QStringLiteral("velto 1")}));
    // The count line changes form with the count: "Found 2 bands" here, and "Found 1 band" in the
    // next test.
    EXPECT_EQ(scan->deviceCountLabel()->text(), QStringLiteral("Found 2 bands"));
    auto *row = static_cast<QZVDeviceScanCell *>(cellAt(scan, 0, 0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->uuidLabel()->text(), scan->deviceInfos().at(0)->deviceUUID());
    EXPECT_TRUE(row->signalIcon()->isHidden());

    // A model without a second name takes its own name only.
    TearDown();
    SetUp();
    addBand(QStringLiteral("N7"));
    // "HALDO N7" must not match model N7, which has no second name.
    addBand(QStringLiteral("HALDO N7"));
    startBluetooth();
    showScan(QStringLiteral("N7"));
    advance(3);
    EXPECT_EQ(listedNames(scan), QStringList{QStringLiteral("N7")});
}

TEST_F(ModelScreensTest, TheButtonStopsAndStartsTheScanWithoutAnAlertOrNotice)
{
    addBand(QStringLiteral("K-Loop"));
    startBluetooth();
    showScan(QStringLiteral("K-Loop"));
    EXPECT_EQ(buttonTitle(), text("bind_pellu_stopscan"));
    EXPECT_TRUE(animating());
    advance(3);
    ASSERT_EQ(scan->deviceInfos().size(), 1);
    EXPECT_EQ(scan->deviceCountLabel()->text(), QStringLiteral("Found 1 band"));

    // The notice is cleared before the stop, so the later empty check sees only what followed the
    // tap.
    clearNotice();
    tapView(scan->scanButton());
    settle();
    EXPECT_EQ(buttonTitle(), text("bind_pellu_scan"));
    EXPECT_FALSE(animating());
    // Waiting 5 s past the scan window shows that a manual stop raises no end-of-scan alert or
    // notice later, and keeps the found band listed.
    advance(QZVBLEDeviceManager::userScanWindow + 5);
    EXPECT_TRUE(lastNotice().isEmpty());
    EXPECT_EQ(visibleAlert(), nullptr);
    EXPECT_EQ(scan->deviceInfos().size(), 1);

    // A new scan empties the list first and finds the band again.
    const QZVBLEDeviceInfoPtr first = scan->deviceInfos().at(0);
    tapView(scan->scanButton());
    settle();
    EXPECT_EQ(buttonTitle(), text("bind_pellu_stopscan"));
    advance(3);
    ASSERT_EQ(scan->deviceInfos().size(), 1);
    // A different pointer shows the list was emptied and refilled rather than kept.
    EXPECT_NE(scan->deviceInfos().at(0), first);
}

TEST_F(ModelScreensTest, TheEndOfTheScanShowsAnAlertOrANotice)
{
    for (bool withBand : {true, false}) {
        SCOPED_TRACE(withBand ? "a band found" : "none found");
        if (withBand)
            addBand(QStringLiteral("K-Loop"));
        startBluetooth();
        showScan(QStringLiteral("K-Loop"));
        clearNotice();
        // One second past the scan window the scan has ended on its own. The outcome then depends
        // on what was found: a complete_scan notice with a band, or the scan_zero_device alert
        // without one.
        advance(QZVBLEDeviceManager::userScanWindow + 1);
        EXPECT_EQ(buttonTitle(), text("bind_pellu_scan"));
        EXPECT_FALSE(animating());
        if (withBand) {
            EXPECT_EQ(lastNotice(), text("complete_scan"));
            EXPECT_EQ(visibleAlert(), nullptr);
        } else {
            ASSERT_NE(visibleAlert(), nullptr);
            EXPECT_EQ(visibleAlert()->title(), text("scan_zero_device"));
            EXPECT_EQ(visibleAlert()->message(), text("scan_device_notice"));
            EXPECT_TRUE(lastNotice().isEmpty());
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ModelScreensTest, ATapOnABandBeingLinkedIsIgnoredSilently)
{
    addBand(QStringLiteral("Velto 1"));
    startBluetooth();
    showScan(QStringLiteral("Velto 1"));
    advance(3);
    ASSERT_EQ(scan->deviceInfos().size(), 1);
    // The band is linked through the manager, not by a tap, so it is already linked when its row
    // is tapped.
    QZVBLEDeviceManager::sharedManager()->connectDevice(scan->deviceInfos().at(0));
    ASSERT_TRUE(advanceUntil([] { return linkState() == BLEDeviceManagerStateConnected; }, 60));
    clearNotice();
    tapView(cellAt(scan, 0, 0));
    settle();
    EXPECT_TRUE(lastNotice().isEmpty());
    EXPECT_TRUE(hudText().isEmpty());
    // The ignored tap selects nothing and leaves the scan running, since the button still offers
    // to stop.
    EXPECT_EQ(scan->currentSelectedDeviceInfo(), nullptr);
    EXPECT_EQ(buttonTitle(), text("bind_pellu_stopscan"));
}

TEST_F(ModelScreensTest, ATapLinksTheBandAndReturnsToTheRoot)
{
    addBand(QStringLiteral("K-Loop"));
    startBluetooth();
    showScan(QStringLiteral("K-Loop"));
    advance(3);
    tapView(cellAt(scan, 0, 0));
    settle();
    // A tap on a row stops the scan, as the button title shows, and shows the connecting HUD.
    EXPECT_EQ(hudText(), text("connect_device"));
    EXPECT_EQ(buttonTitle(), text("bind_pellu_scan"));
    // Polls every 0.1 s, for up to 60 s, for the success HUD; the extra second lets the screen pop
    // back to the root.
    ASSERT_TRUE(advanceUntil([this] { return hudText() == text("connect_success"); }, 60, 0.1));
    advance(1);
    settle();
    EXPECT_EQ(topScreen(), root);
    EXPECT_EQ(QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo()->deviceName(), QStringLiteral("K-Loop"));
}

TEST_F(ModelScreensTest, OnlyTheFirstAppearanceStartsAScan)
{
    addBand(QStringLiteral("K-Loop"));
    startBluetooth();
    showScan(QStringLiteral("K-Loop"));
    // The scan is stopped first, so a scan restarted on reappearance would show up as the stop
    // title.
    tapView(scan->scanButton());
    settle();
    ASSERT_EQ(buttonTitle(), text("bind_pellu_scan"));
    // Pushing and popping another screen makes the scan screen appear a second time.
    navigation->pushViewController(new BaseViewController, false);
    settle();
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(topScreen(), scan);
    EXPECT_EQ(buttonTitle(), text("bind_pellu_scan"));
    EXPECT_FALSE(animating());
}

TEST_F(ModelScreensTest, AModelWithoutAScanPictureStillScans)
{
    addBand(QStringLiteral("Zolt5"));
    startBluetooth();
    showScan(QStringLiteral("Zolt5"));
    // A model with no scan picture still animates the icon and lists its band.
    EXPECT_TRUE(scan->scanPictureView()->image().isNull());
    EXPECT_TRUE(animating());
    advance(3);
    EXPECT_EQ(listedNames(scan), QStringList{QStringLiteral("Zolt5")});
}

TEST_F(ModelScreensTest, LosingBluetoothResetsTheScanAndSaysWhyOnTheCountLine)
{
    addBand(QStringLiteral("K-Loop"));
    startBluetooth();
    showScan(QStringLiteral("K-Loop"));
    advance(3);
    clearNotice();
    // The phone's radio becomes unsupported in the middle of a scan.
    SimulatedRadio::instance().setPhoneState(BleManagerState::Unsupported);
    advance(0.5);
    EXPECT_TRUE(scan->deviceInfos().isEmpty());
    // The reason is shown on the count line, and no notice is raised.
    EXPECT_EQ(scan->deviceCountLabel()->text(), text("nonsupport_bluetooth_device"));
    EXPECT_TRUE(lastNotice().isEmpty());
    EXPECT_EQ(buttonTitle(), text("bind_pellu_scan"));
    // A tap while Bluetooth is unsupported puts another text on the count line and also shows it
    // as a notice.
    tapView(scan->scanButton());
    settle();
    EXPECT_EQ(scan->deviceCountLabel()->text(), text("nonsupport_bluetooth_ble"));
    EXPECT_EQ(lastNotice(), text("nonsupport_bluetooth_ble"));
}

} // namespace
