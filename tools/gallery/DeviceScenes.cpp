// Scenes of the band screens: the paired bands with a linked current band and two others
// (also in edit mode, and empty), the add-band screen with bands found, the more-bands page
// (also scrolled to its end), the model list and the model scan while scanning, the
// find-phone and anti-loss settings, the product pages and the supported phones, and the
// Orsk firmware update in its states.

#include "GalleryScene.h"
#include "GalleryStack.h"
#include "GalleryStage.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "devices/add/QZVMoreDeviceController.h"
#include "devices/alarms/QZVAntiLostEditViewController.h"
#include "devices/dfu/QZVOrskDfuViewController.h"
#include "devices/paired/QZVDeviceManagerController.h"
#include "peers/SimulatedBandLink.h"
#include "platform/UserDefaults.h"
#include "platform/ble/simulation/SimulatedRadio.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"

using GalleryStack::showStack;

namespace {

using SimulatedBandLink::addBand;

// Takes a band returned by addBand and pairs it through SimulatedBandLink, so a scene can write
// pair(addBand(name)).
void pair(SimulatedBand *band)
{
    SimulatedBandLink::pairBand(band);
}

// No band paired yet: the scenes share the data folder.
void forgetPairedBands()
{
    // The stored key is removed first and deviceListInit runs after it, so the assistor sets up
    // its list from a store that holds no paired band.
    UserDefaults::standard().removeObjectForKey(QStringLiteral("bleDeviceInfosKey"));
    QZVBLEDeviceInfoAssistor::sharedAssistor()->deviceListInit();
}

// Bluetooth on, the reconnection started: the current band (if any) links.
void startBandLink(GalleryStage &stage)
{
    // The retrieve manager is registered before Bluetooth starts, because sharedManager() is
    // called on it two lines below.
    QZVBLERetrieveConnectManager::registerSharedInstance();
    SimulatedBandLink::startBluetooth();
    QZVBLERetrieveConnectManager::sharedManager()->peripheralManagerPrepareComplete();
    // Runs the simulation until either no current band is recorded or the link reports Connected,
    // with 60 passed as the limit. With nothing paired, the first test is already true, so the
    // wait ends at once.
    SimulatedBandLink::advanceUntil(
        [] {
            return !QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo() ||
                   SimulatedBandLink::linkState() == BLEDeviceManagerStateConnected;
        },
        60);
    // A zero advance moves no time but gives the stage a turn before a screen is shown.
    stage.advance(0);
}

// Two other paired bands and a linked K-Loop as the current band.
void pairThreeBands(GalleryStage &stage)
{
    // The stored bands are cleared first, so exactly these three are paired. K-Loop is paired
    // last, and the startBandLink wait then covers its link.
    forgetPairedBands();
    pair(addBand(QStringLiteral("Velto 1")));
    pair(addBand(QStringLiteral("Orsk 2")));
    SimulatedBand *current = addBand(QStringLiteral("K-Loop"));
    pair(current);
    startBandLink(stage);
}

// The Orsk firmware update over a root screen, its tips alert closed unless asked for.
QZVOrskDfuViewController *orskDfuScreen(GalleryStage &stage, bool keepTips = false)
{
    // The only screen is the Orsk update, whose argument is two space-separated firmware
    // locations. showStack has already advanced half a second, so an alert opened by the screen is
    // up when the loop looks for it.
    showStack(stage, {{QStringLiteral("orsk-dfu"), QStringLiteral("http://127.0.0.1:8082/firmware/K-Loop_V13.HEX "
                                                                  "http://127.0.0.1:8082/firmware/K-Loop_V13.dat")}});
    if (!keepTips) {
        // Each visible alert is closed with button 0 and no animation. With keepTips they stay up.
        for (ui::AlertView *alert : ui::AlertView::visibleAlertViews())
            alert->dismissWithClickedButtonIndex(0, false);
    }
    // Half a second more lets the dismissal finish before the screen is looked up.
    stage.advance(0.5);
    // Both casts are dynamic and checked, so a root that is not a navigation controller, or
    // another top screen, yields nullptr. Every caller tests the result before using it.
    auto *navigation = dynamic_cast<ui::NavigationController *>(ui::Window::keyWindow()->rootViewController());
    return navigation ? dynamic_cast<QZVOrskDfuViewController *>(navigation->topViewController()) : nullptr;
}

QZVDeviceManagerController *pairedScreenOnTop()
{
    // The paired-bands screen is looked up the same way: nullptr unless the key window's root is a
    // navigation controller with a QZVDeviceManagerController on top.
    auto *navigation = dynamic_cast<ui::NavigationController *>(ui::Window::keyWindow()->rootViewController());
    return navigation ? dynamic_cast<QZVDeviceManagerController *>(navigation->topViewController()) : nullptr;
}

// Each GalleryRegistration adds its scene to the registry during static initialisation. The first
// string is the picture's name and the second is what it shows.
const GalleryRegistration pairedLinked{{
    QStringLiteral("devices_pairedBands_linked"),
    QStringLiteral("the paired bands: K-Loop current and linked with its battery, Velto 1 and Orsk 2 among the others"),
    [](GalleryStage &stage) {
        pairThreeBands(stage);
        showStack(stage, {{QStringLiteral("paired-bands"), QString()}});
        stage.advance(4); // the notices of the link fade
    },
}};

const GalleryRegistration pairedEditing{{
    QStringLiteral("devices_pairedBands_editing"),
    QStringLiteral("the same paired bands in edit mode: delete icons on the cards, the button reads Done"),
    [](GalleryStage &stage) {
        pairThreeBands(stage);
        showStack(stage, {{QStringLiteral("paired-bands"), QString()}});
        // editButtonTap runs only if the lookup finds the screen. Otherwise the picture shows the
        // screen out of edit mode.
        if (QZVDeviceManagerController *screen = pairedScreenOnTop())
            screen->editButtonTap();
        stage.advance(4);
    },
}};

const GalleryRegistration pairedEmpty{{
    QStringLiteral("devices_pairedBands_empty"),
    QStringLiteral("the paired bands of a fresh installation: only the add button"),
    [](GalleryStage &stage) {
        forgetPairedBands();
        // startBandLink still runs with nothing paired. Its wait ends immediately because no
        // current band is recorded.
        startBandLink(stage);
        showStack(stage, {{QStringLiteral("paired-bands"), QString()}});
    },
}};

const GalleryRegistration addFound{{
    QStringLiteral("devices_addBand_found"),
    QStringLiteral("the add-band screen while scanning: K-Loop, Velto 1 and HALDO V3 found, an unknown band left out"),
    [](GalleryStage &stage) {
        forgetPairedBands();
        // Four bands are put on the radio but none is paired. The description has the add-band
        // screen leave one of them out as unknown.
        for (const char *name : {"K-Loop", "Velto 1", "Zebra", "HALDO V3"})
            addBand(QString::fromUtf8(name));
        startBandLink(stage);
        // paired-bands lies under add-band, and the three seconds afterwards give the scan time to
        // list the bands.
        showStack(stage, {{QStringLiteral("paired-bands"), QString()}, {QStringLiteral("add-band"), QString()}});
        stage.advance(3);
    },
}};

const GalleryRegistration addBluetoothOff{{
    QStringLiteral("devices_addBand_bluetoothOff"),
    QStringLiteral("the add-band screen with Bluetooth off: the reason on the count line and in a notice"),
    [](GalleryStage &stage) {
        // The phone's radio is set to powered off before startBandLink, so Bluetooth starts in
        // that state and the add-band screen opens with it off.
        SimulatedRadio::instance().setPhoneState(BleManagerState::PoweredOff);
        startBandLink(stage);
        showStack(stage, {{QStringLiteral("add-band"), QString()}});
        stage.advance(0.5);
    },
}};

const GalleryRegistration moreBands{{
    QStringLiteral("devices_moreBands_page"),
    QStringLiteral("the more-bands help page"),
    [](GalleryStage &stage) { showStack(stage, {{QStringLiteral("more-bands"), QString()}}); },
}};

const GalleryRegistration moreBandsEnd{{
    QStringLiteral("devices_moreBands_end"),
    QStringLiteral("the more-bands help page scrolled to its end: the whole button under the advice"),
    [](GalleryStage &stage) {
        showStack(stage, {{QStringLiteral("more-bands"), QString()}});
        // Unlike the other lookups, these casts are static: they rely on showStack having made the
        // root a navigation controller with QZVMoreDeviceController on top.
        auto *navigation = static_cast<ui::NavigationController *>(stage.window()->rootViewController());
        ui::ScrollView *scrollView = static_cast<QZVMoreDeviceController *>(navigation->topViewController())->scrollView();
        // Setting the offset to maximumContentOffset shows the bottom of the page. The half second
        // afterwards lets it settle.
        scrollView->setContentOffset(scrollView->maximumContentOffset());
        stage.advance(0.5);
    },
}};

// Registered in both languages, so this yields devices_modelChoice_list_en and
// devices_modelChoice_list_zh.
const GalleryRegistrationInBothLanguages modelList{{
    QStringLiteral("devices_modelChoice_list"),
    QStringLiteral("the band models, one section each: names and descriptions fit left of the arrows"),
    [](GalleryStage &stage) { showStack(stage, {{QStringLiteral("model-choice"), QString()}}); },
}};

const GalleryRegistration modelScanning{{
    QStringLiteral("devices_modelScan_scanning"),
    QStringLiteral("the scan for Velto 1 bands: two found (one by its second name), a K-Loop left out"),
    [](GalleryStage &stage) {
        for (const char *name : {"Velto 1", "K-Loop", "HALDO V1"})
            addBand(QString::fromUtf8(name));
        startBandLink(stage);
        // model-scan gets the model name Velto 1 as its argument. Of the three bands added, the
        // description expects two to match and K-Loop to be left out.
        showStack(stage, {{QStringLiteral("model-choice"), QString()}, {QStringLiteral("model-scan"), QStringLiteral("Velto 1")}});
        stage.advance(3);
    },
}};

const GalleryRegistration findPhone{{
    QStringLiteral("devices_findPhone_on"),
    QStringLiteral("the find-phone switch, on"),
    [](GalleryStage &stage) {
        // The flag is stored and the retrieve manager registered before the screen is created, so
        // the switch opens on.
        UserDefaults::standard().setBool(true, QStringLiteral("isAllowConnectBackStatekey"));
        QZVBLERetrieveConnectManager::registerSharedInstance();
        showStack(stage, {{QStringLiteral("find-phone"), QString()}});
    },
}};

const GalleryRegistration antiLossChosen{{
    QStringLiteral("devices_antiLoss_chosen"),
    QStringLiteral("the anti-loss switch on with ringtone 3 chosen"),
    [](GalleryStage &stage) {
        // bellState 1 and bellIndex 3 are stored before the screen is built. The description reads
        // them as the switch on with ringtone 3.
        UserDefaults::standard().setInteger(1, QStringLiteral("bellState"));
        UserDefaults::standard().setInteger(3, QStringLiteral("bellIndex"));
        showStack(stage, {{QStringLiteral("anti-loss"), QString()}});
    },
}};

const GalleryRegistration antiLossUnlinked{{
    QStringLiteral("devices_antiLoss_unlinked"),
    QStringLiteral("the anti-loss switch moved with no band linked: the notice, the switch back off"),
    [](GalleryStage &stage) {
        // Both keys are removed so the screen starts with no stored choice.
        UserDefaults::standard().removeObjectForKey(QStringLiteral("bellState"));
        UserDefaults::standard().removeObjectForKey(QStringLiteral("bellIndex"));
        showStack(stage, {{QStringLiteral("anti-loss"), QString()}});
        auto *navigation = dynamic_cast<ui::NavigationController *>(ui::Window::keyWindow()->rootViewController());
        if (auto *screen = navigation ? dynamic_cast<QZVAntiLostEditViewController *>(navigation->topViewController()) : nullptr) {
            // setOn puts the switch in the moved position first, so antiLostSwitchChange sees it
            // on. With no band linked, the description expects a notice and the switch back off.
            screen->antiLostSwitch()->setOn(true);
            screen->antiLostSwitchChange();
        }
        stage.advance(0.5);
    },
}};

const GalleryRegistration productHaldoV3{{
    QStringLiteral("devices_product_haldoV3"), QStringLiteral("the HALDO V3 product page"),
    [](GalleryStage &stage) { showStack(stage, {{QStringLiteral("product"), QStringLiteral("HALDO V3")}}); },
}};

const GalleryRegistration productHaldoV1{{
    QStringLiteral("devices_product_haldoV1"), QStringLiteral("the HALDO V1 product page"),
    [](GalleryStage &stage) { showStack(stage, {{QStringLiteral("product"), QStringLiteral("HALDO V1")}}); },
}};

const GalleryRegistration productRx05{{
    QStringLiteral("devices_product_rx05"), QStringLiteral("the RX05 product page"),
    [](GalleryStage &stage) { showStack(stage, {{QStringLiteral("product"), QStringLiteral("RX05")}}); },
}};

// This argument differs from the HALDO V3 scene's only in letter case. The description expects no
// entry for it, so the page shows only its title.
const GalleryRegistration productUnknown{{
    QStringLiteral("devices_product_unknown"), QStringLiteral("the product page of a name with no entry: title only"),
    [](GalleryStage &stage) { showStack(stage, {{QStringLiteral("product"), QStringLiteral("haldo v3")}}); },
}};

// Registered in both languages, as devices_supportedPhones_page_en and
// devices_supportedPhones_page_zh.
const GalleryRegistrationInBothLanguages supportedPhones{{
    QStringLiteral("devices_supportedPhones_page"),
    QStringLiteral("the system version and the supported phones, separated as the language separates a list"),
    [](GalleryStage &stage) { showStack(stage, {{QStringLiteral("supported-phones"), QString()}}); },
}};

const GalleryRegistration orskDfuTips{{
    QStringLiteral("devices_orskDfu_tips"),
    QStringLiteral("the Orsk firmware update as it opens: the tips alert over the first state"),
    [](GalleryStage &stage) { orskDfuScreen(stage, true); },
}};

const GalleryRegistration orskDfuDownloading{{
    QStringLiteral("devices_orskDfu_downloading"),
    QStringLiteral("the image download part-way: the ring and the text at 38 per cent, the arrows moving down"),
    [](GalleryStage &stage) {
        QZVOrskDfuViewController *screen = orskDfuScreen(stage);
        // When the lookup fails, the scene keeps the plain screen and sets no state.
        if (!screen)
            return;
        // The state is set first; then the response announces 2053 bytes with status 200, and one
        // chunk of 800 bytes arrives. 800 / 2053 ≈ 0.3897, which the description pictures as 38
        // per cent.
        screen->setDfuState(BLEDfuStateDownloading);
        // What the image download reports: 800 of 2053 bytes.
        URLResponse response;
        response.statusCode = 200;
        response.expectedContentLength = 2053;
        screen->connectionDidReceiveResponse(nullptr, response);
        screen->connectionDidReceiveData(nullptr, QByteArray(800, char(0xFF)));
        // One second lets the ring and the arrows animate.
        stage.advance(1);
    },
}};

const GalleryRegistration orskDfuReady{{
    QStringLiteral("devices_orskDfu_ready"),
    QStringLiteral("the download complete and the up arrow in the button: ready to update"),
    [](GalleryStage &stage) {
        // The result is checked, as in every Orsk scene, before the state is set.
        if (QZVOrskDfuViewController *screen = orskDfuScreen(stage))
            screen->setDfuState(BLEDfuStateUpgradeReady);
    },
}};

const GalleryRegistration orskDfuUpgrading{{
    QStringLiteral("devices_orskDfu_upgrading"),
    QStringLiteral("the update running: the arrows moving up, 62 per cent of the image sent"),
    [](GalleryStage &stage) {
        QZVOrskDfuViewController *screen = orskDfuScreen(stage);
        if (!screen)
            return;
        screen->setDfuState(BLEDfuStateUpgrading);
        // 0.62 is the fraction of the image sent, shown as 62 per cent. The 0.7 s advance lets the
        // arrows move.
        screen->dfuFileOperationTransferPercentage(0.62);
        stage.advance(0.7);
    },
}};

const GalleryRegistration orskDfuComplete{{
    QStringLiteral("devices_orskDfu_complete"),
    QStringLiteral("the update complete: the check mark, a tap leaves"),
    [](GalleryStage &stage) {
        // Only the state changes here; no progress is reported.
        if (QZVOrskDfuViewController *screen = orskDfuScreen(stage))
            screen->setDfuState(BLEDfuStateUpgradeComplete);
    },
}};

const GalleryRegistration orskDfuFailed{{
    QStringLiteral("devices_orskDfu_failed"),
    QStringLiteral("the update failed: the retry arrow, a tap starts again"),
    [](GalleryStage &stage) {
        // Same as the complete scene, with the failed state.
        if (QZVOrskDfuViewController *screen = orskDfuScreen(stage))
            screen->setDfuState(BLEDfuStateUpgradeFailed);
    },
}};

} // namespace
