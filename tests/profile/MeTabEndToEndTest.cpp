// The running tab bar's Me tab with a paired simulated Orsk band and the loopback peers: the
// panel shows the linked band with its battery, the firmware widget checks with the data
// server and opens the update with the peer's two addresses, and the update completes on the
// band's simulated loader.

#include "MePageWorld.h"

#include "devices/dfu/BLEDfuState.h"
#include "devices/dfu/QZVOrskDfuViewController.h"
#include "peers/FirmwareFilePeer.h"
#include "peers/SimulatedOrskBand.h"
#include "platform/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "profile/me/QZVMeViewController.h"
#include "server/QZVMessageCode.h"
#include "shell/tabbar/BaseTabBarController.h"

#include <QTest>

namespace {

class MeTabEndToEndTest : public MePageWorld
{
protected:
    static void dismissAlerts()
    {
        for (ui::AlertView *alert : ui::AlertView::visibleAlertViews())
            alert->dismissWithClickedButtonIndex(0, false);
    }
};

TEST_F(MeTabEndToEndTest, TheFirmwareWidgetUpdatesALinkedOrskBand)
{
    FirmwareFilePeer files;
    ASSERT_TRUE(files.start());
    files.serveSample();
    const QString image = files.url(QString::fromLatin1(FirmwareFilePeer::sampleHexPath));
    const QString init = files.url(QString::fromLatin1(FirmwareFilePeer::sampleInitPacketPath));
    dataServer.setFirmwareCatalogue({{QStringLiteral("ORSK_BAND"),
                                      {{QStringLiteral("packageName"), QStringLiteral("orsk.band")},
                                       {QStringLiteral("versionCode"), 13},
                                       {QStringLiteral("fileUrl"), image},
                                       {QStringLiteral("batFileURL"), init}}}});
    auto *band = static_cast<SimulatedOrskBand *>(addBand(QStringLiteral("K-Loop")));
    band->setRevisionAfterUpdate(QStringLiteral("ORSK_BAND_13"));
    pairBand(band);
    ASSERT_TRUE(linkCurrentBand());

    UserDefaults::standard().setBool(true, QStringLiteral("firstTimeLaunchedMark"));
    auto *tabs = new BaseTabBarController;
    window->setRootViewController(tabs);
    settle();
    tabs->setSelectedIndex(3);
    settle();
    auto *meTab = qobject_cast<ui::NavigationController *>(tabs->selectedViewController());
    ASSERT_NE(meTab, nullptr);
    page = dynamic_cast<QZVMeViewController *>(meTab->topViewController());
    ASSERT_NE(page, nullptr) << "the Me tab's root is the Me page";

    // The panel: the linked band with its battery (87 %).
    advance(QZVMeViewController::viewRefreshInterval);
    EXPECT_EQ(page->deviceNameLabel()->text(), QStringLiteral("K-Loop"));
    EXPECT_TRUE(shows(page->connectImageView(), "me_connected"));
    EXPECT_FALSE(page->batteryIcon()->hidden());
    EXPECT_TRUE(shows(page->batteryIcon(), "me_deviceBatteryLevel_full"));

    // Scrolled to its end, the page's footer stays above the tab bar.
    ui::ScrollView *scroll = page->scrollView();
    const double end = scroll->contentSize().height() + scroll->contentInset().bottom - scroll->bounds().height();
    ASSERT_GT(end, 0);
    scroll->setContentOffset(QPointF(0, end));
    settle();
    const QRectF footer = page->daysInKOVRAlabel()->convertRectToView(page->daysInKOVRAlabel()->bounds(), nullptr);
    const QRectF bar = tabs->tabBar()->convertRectToView(tabs->tabBar()->bounds(), nullptr);
    EXPECT_LE(footer.bottom(), bar.top());
    EXPECT_GT(footer.bottom(), bar.top() - 20);
    scroll->setContentOffset(QPointF(0, 0));
    settle();

    // The check: band, then server, then the update screen with the peer's addresses.
    for (ui::Button *button : page->widgetButtons())
        if (button->tag() == QZVMeWidgetTagFirmwareUpdate)
            tapView(button);
    // The band answers in virtual time until the server has the request; the server's reply
    // comes in real time (seconds on a busy machine).
    for (int step = 0; step < 300 && messages(QZVMessageCodeFirmwareState).isEmpty(); ++step) {
        advance(0.05);
        QTest::qWait(5);
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [meTab] { return dynamic_cast<QZVOrskDfuViewController *>(meTab->topViewController()) != nullptr; }, 10000));
    auto *update = dynamic_cast<QZVOrskDfuViewController *>(meTab->topViewController());
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(messages(QZVMessageCodeFirmwareState).size(), 1);
    EXPECT_EQ(update->mainFileUrlString(), image);
    EXPECT_EQ(update->datFileUrlString(), init);
    advance(1);
    settle();
    dismissAlerts();

    // The update: download, restart into the loader, send the image, activate.
    tapView(update->roundButton());
    ASSERT_TRUE(QTest::qWaitFor([update] { return update->dfuState() != BLEDfuStateDownloading; }, 5000));
    advance(2);
    settle();
    ASSERT_EQ(update->dfuState(), BLEDfuStateUpgradeReady);
    tapView(update->roundButton());
    ASSERT_TRUE(advanceUntil([update] { return update->dfuState() == BLEDfuStateUpgradePrepareComplete; }, 10, 0.1));
    dismissAlerts();
    tapView(update->roundButton());
    ASSERT_TRUE(advanceUntil([update] { return update->dfuState() == BLEDfuStateUpgradeComplete; }, 60, 0.02));
    advance(3);
    settle();
    EXPECT_EQ(band->installedImage(), FirmwareFilePeer::sampleImage());
    EXPECT_EQ(band->firmwareRevision(), QStringLiteral("ORSK_BAND_13"));
    dismissAlerts();
}

} // namespace
