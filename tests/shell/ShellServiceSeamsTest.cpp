#include "band/BandNotices.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "shell/app/AppNotificationReceivers.h"
#include "shell/notice/BONoticeBar.h"
#include "support/TestWorld.h"

// The services below the shell reach it through the seams ShellServiceSeams fills at launch
// (registerAllScreens, which every test world and the program call first).
using ShellServiceSeamsTest = TestWorld;

TEST_F(ShellServiceSeamsTest, BandNoticesShowOnTheNoticeBar)
{
    BandNotices::show(QStringLiteral("The band cannot open the camera"));
    EXPECT_EQ(BONoticeBar::defaultBar()->noticeText(), QStringLiteral("The band cannot open the camera"));
}

TEST_F(ShellServiceSeamsTest, AlarmNotificationsGoToTheReconnectionManager)
{
    QZVRetrieveConnectNotifyReceiver *receiver = AppNotificationReceivers::retrieveConnectReceiver();
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver, static_cast<QZVRetrieveConnectNotifyReceiver *>(QZVBLERetrieveConnectManager::sharedManager()));
}
