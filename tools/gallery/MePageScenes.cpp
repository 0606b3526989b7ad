// Scenes of the Me tab: logged out without a band, logged in with a linked band, a band
// being sought or paired and not linked, the widget grid without the health store, and the
// titles in both languages.

#include "GalleryScene.h"
#include "GalleryStage.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "peers/SimulatedBandLink.h"
#include "platform/ble/simulation/SimulatedBand.h"
#include "platform/UserDefaults.h"
#include "platform/health/SimulatedHealthStore.h"
#include "shell/tabbar/BaseTabBarController.h"
#include "store/profile/QZVUserInfo.h"

namespace {

// No band paired and nobody logged in: the scenes share the data folder.
void freshInstallation()
{
    UserDefaults::standard().removeObjectForKey(QStringLiteral("bleDeviceInfosKey"));
    QZVBLEDeviceInfoAssistor::sharedAssistor()->deviceListInit();
    QZVUserInfo::sharedUserInfo()->logout();
    SimulatedHealthStore::shared().setHealthDataAvailable(true);
}

// The tab bar past the first launch with the Me tab selected.
void showMeTab(GalleryStage &stage)
{
    UserDefaults::standard().setBool(true, QStringLiteral("firstTimeLaunchedMark"));
    auto *tabs = new BaseTabBarController;
    stage.show(tabs);
    tabs->setSelectedIndex(3);
    stage.advance(1.5);
}

// A K-Loop paired as the current band; in reach or not.
void pairKLoop(bool inRange)
{
    SimulatedBand *band = SimulatedBandLink::addBand(QStringLiteral("K-Loop"));
    band->setInRange(inRange);
    SimulatedBandLink::pairBand(band);
}

// Bluetooth on and the reconnection started, for at most `seconds`.
void startBandLink(double seconds)
{
    QZVBLERetrieveConnectManager::registerSharedInstance();
    SimulatedBandLink::startBluetooth();
    QZVBLERetrieveConnectManager::sharedManager()->peripheralManagerPrepareComplete();
    SimulatedBandLink::advanceUntil([] { return SimulatedBandLink::linkState() == BLEDeviceManagerStateConnected; },
                                    seconds);
}

void logIn()
{
    QZVUserInfo *user = QZVUserInfo::sharedUserInfo();
    user->setUserID(QStringLiteral("13800000000"));
    user->setUsername(QStringLiteral("Lin Yue"));
    user->setSignature(QStringLiteral("Ten thousand steps before dinner"));
    user->setAvatarID(203);
}

const GalleryRegistration loggedOut{{
    QStringLiteral("profile_me_loggedOut"),
    QStringLiteral("the Me tab of a fresh installation: the log-in prompt, the add-band cover, ten widgets"),
    [](GalleryStage &stage) {
        freshInstallation();
        startBandLink(1);
        showMeTab(stage);
    },
}};

const GalleryRegistration linked{{
    QStringLiteral("profile_me_linked"),
    QStringLiteral("the Me tab logged in with a linked K-Loop: name, signature, avatar, the band with its battery"),
    [](GalleryStage &stage) {
        freshInstallation();
        logIn();
        pairKLoop(true);
        startBandLink(60);
        stage.advance(8); // the set-up after the link and its notices
        showMeTab(stage);
        stage.advance(3);
    },
}};

const GalleryRegistration connecting{{
    QStringLiteral("profile_me_connecting"),
    QStringLiteral("the Me tab while the paired band is sought: the connecting text"),
    [](GalleryStage &stage) {
        freshInstallation();
        pairKLoop(false);
        startBandLink(1);
        showMeTab(stage);
    },
}};

const GalleryRegistrationInBothLanguages notLinked{{
    QStringLiteral("profile_me_notLinked"),
    QStringLiteral("the Me tab with a paired band that is not linked: the whole text left of the link icon"),
    [](GalleryStage &stage) {
        freshInstallation();
        pairKLoop(false); // no link sought: the link stays idle
        showMeTab(stage);
    },
}};

const GalleryRegistration withoutHealth{{
    QStringLiteral("profile_me_withoutHealthStore"),
    QStringLiteral("the Me tab on a phone without the health store: nine widgets, help alone on the third row"),
    [](GalleryStage &stage) {
        freshInstallation();
        SimulatedHealthStore::shared().setHealthDataAvailable(false);
        startBandLink(1);
        showMeTab(stage);
    },
}};

const GalleryRegistrationInBothLanguages largestTitles{{
    QStringLiteral("profile_me_largest_titles"),
    QStringLiteral("the Me tab with a long name: every widget title fits its column, clear of its neighbours"),
    [](GalleryStage &stage) {
        freshInstallation();
        logIn();
        QZVUserInfo::sharedUserInfo()->setUsername(QStringLiteral("Alexandrina Wolfeschlegel"));
        startBandLink(1);
        showMeTab(stage);
    },
}};

} // namespace
