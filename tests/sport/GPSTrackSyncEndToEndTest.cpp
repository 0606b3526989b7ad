// One account on two phones: a workout walked on the first phone reaches the second through
// the cloud sync without its track; there its card shows that the route picture is not in
// this phone's album, and opening it as the main page does fetches the track, which the
// screen draws when it is shown again.

#include "GPSScreenWorld.h"

#include "peers/FileServicePeer.h"
#include "support/EventLoopWait.h"

#include "mainpage/QZVMainViewController.h"
#include "platform/UserDefaults.h"
#include "platform/map/MapView.h"
#include "platform/map/Polyline.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "server/cloudsync/LoginCloudSynchronizeCloudTimerDelegate.h"
#include "server/cloudsync/QZVFileResourceManager.h"
#include "server/cloudsync/QZVFileResourceManagerDelegate.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/tabbar/ShellScreens.h"
#include "sport/gps/GPSTrackSmoothing.h"
#include "sport/gps/QZVGPSSportTableViewCell.h"
#include "store/datacenter/QZVDataCenter.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Tells when a sync the test started has ended.
class SyncEnd : public QObject, public QZVFileResourceManagerDelegate, public LoginCloudSynchronizeCloudTimerDelegate
{
public:
    void normalCloudSynchronizeEventComplete(bool success) override { ended(success); }
    void loginCloudSynchronizeCloudTimerCreate(bool success) override { ended(success); }
    bool done = false;
    bool succeeded = false;

private:
    void ended(bool success)
    {
        done = true;
        succeeded = success;
    }
};

} // namespace

class GPSTrackSyncEndToEndTest : public GPSScreenWorld
{
protected:
    void SetUp() override
    {
        GPSScreenWorld::SetUp();
        ASSERT_TRUE(fileService.start());
        qputenv("QZV_FILE_SERVICE_URL", fileService.baseUrl().toUtf8());
        signIn();
    }

    void TearDown() override
    {
        qunsetenv("QZV_FILE_SERVICE_URL");
        GPSScreenWorld::TearDown();
    }

    static void signIn()
    {
        UserDefaults::standard().setObject(QVariantMap{{QStringLiteral("userIDKey"), QStringLiteral("u1001")}},
                                           QStringLiteral("userInfoDicKey"));
    }

    // Runs a sync to its end: the first phone's upload, or the second phone's login sync.
    static bool sync(bool login)
    {
        SyncEnd end;
        QZVFileResourceManager *manager = QZVFileResourceManager::defaultManager();
        manager->setDelegate(&end);
        manager->setLoginTimerDelegate(&end);
        if (login)
            manager->cloudSynchronizeWhenUserLogin();
        else
            manager->cloudSynchronize();
        const bool ended = QTest::qWaitFor([&end] { return end.done; }, 10000);
        manager->setDelegate(nullptr);
        manager->setLoginTimerDelegate(nullptr);
        return ended && end.succeeded;
    }

    // Another phone: its own data folder, fresh singletons and a new window.
    void switchToSecondPhone()
    {
        ASSERT_TRUE(secondFolder.isValid());
        switchToAnotherPhone(secondFolder.path());
        navigation = new BaseNavigationController(new ui::ViewController);
        window->setRootViewController(navigation);
        settle();
        signIn();
    }

    FileServicePeer fileService;
    QTemporaryDir secondFolder;
};

TEST_F(GPSTrackSyncEndToEndTest, AWorkoutFromAnotherPhoneGetsItsTrackWhenOpened)
{
    openScreen();
    const QString infoKey = screen->record().infoKey;
    pushFix(home);
    walkNorth(home, 14, 12.15, 4);
    advance(80);
    tapFinish();
    letSaveFinish();
    const auto walked = QZVDataCenter::defaultCenter()->gpsInfoWithInfoKey(infoKey);
    ASSERT_TRUE(walked.has_value());
    ASSERT_TRUE(sync(false));

    switchToSecondPhone();
    ASSERT_TRUE(sync(true));
    const auto arrived = QZVDataCenter::defaultCenter()->gpsInfoWithInfoKey(infoKey);
    ASSERT_TRUE(arrived.has_value());
    EXPECT_FALSE(QZVMainViewController::isNeedDownloadGPSInfo(arrived->imgCloud)) << "the track stays behind";
    EXPECT_EQ(arrived->imgUrl, walked->imgUrl);

    // The card of the day table: this phone's album has no such picture.
    std::unique_ptr<ui::TableViewCell> cell(ShellScreens::createGPSSportCell());
    auto *card = dynamic_cast<QZVGPSSportTableViewCell *>(cell.get());
    ASSERT_NE(card, nullptr);
    card->setGPSRecordedInfo(*arrived);
    ASSERT_TRUE(waitUntil([card] { return !card->label()->hidden(); }));
    EXPECT_EQ(card->mapImageView()->image().bitmap(), ui::Image::named("mainPage_loadFail").bitmap());

    // Opened as the main page opens it: the track download starts and is not waited for.
    const qsizetype downloadsBefore = fileService.calls(FileServicePeer::Step::TrackDownload).size();
    QZVMainViewController::openGPSRecord(navigation, *arrived);
    advance(0.6);
    settle();
    screen = dynamic_cast<QZVGPSSportViewController *>(navigation->topViewController());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return fileService.calls(FileServicePeer::Step::TrackDownload).size() == downloadsBefore + 1; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&infoKey] {
            return QZVMainViewController::isNeedDownloadGPSInfo(
                QZVDataCenter::defaultCenter()->gpsInfoWithInfoKey(infoKey)->imgCloud);
        },
        10000));

    // Shown again, the screen draws the downloaded track, smoothed.
    navigation->pushViewController(new ui::ViewController, false);
    settle();
    navigation->popViewController(false);
    settle();
    const QString track = QZVDataCenter::defaultCenter()->gpsInfoWithInfoKey(infoKey)->imgCloud;
    const QList<LocationCoordinate2D> expected =
        GPSTrackSmoothing::coordinates(GPSTrackSmoothing::parseLocationPointInfoWithArray(GPSTrackSmoothing::storedPoints(track)));
    ASSERT_FALSE(expected.isEmpty());
    QList<LocationCoordinate2D> drawn;
    for (const auto &overlay : screen->mapView()->overlays())
        if (const auto line = std::dynamic_pointer_cast<Polyline>(overlay))
            drawn = line->coordinates();
    ASSERT_EQ(drawn.size(), expected.size());
    for (qsizetype index = 0; index < drawn.size(); ++index) {
        // The track comes back from the file service's point file: the same walk to the metre.
        EXPECT_NEAR(drawn.at(index).latitude, expected.at(index).latitude, 1e-5) << index;
        EXPECT_NEAR(drawn.at(index).longitude, expected.at(index).longitude, 1e-5) << index;
    }
    EXPECT_NE(screen->time()->text(), "00:00:00");
}
