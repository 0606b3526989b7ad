#include "StoreTestSupport.h"

#include "band/QZVBLEDeviceInfo.h"
#include "support/LogCapture.h"

#include <QStringList>

#include <memory>

// The data centre sits below the band link: the sedentary reminder reaches the band through
// the sender installed at launch, and without one it is logged and dropped.
using RemindAlertSenderTest = StoreTest;

TEST_F(RemindAlertSenderTest, TheReminderGoesToTheInstalledSenderOnly)
{
    const auto band = std::make_shared<QZVBLEDeviceInfo>();
    QList<const QZVBLEDeviceInfo *> sent;
    QZVDataCenter::setRemindAlertSender(
        [&sent](const std::shared_ptr<QZVBLEDeviceInfo> &deviceInfo) { sent << deviceInfo.get(); });
    QZVDataCenter::defaultCenter()->remindAlertInfoSaveWithDeviceInfo(band);
    EXPECT_EQ(sent, QList<const QZVBLEDeviceInfo *>{band.get()});

    QZVDataCenter::setRemindAlertSender({});
    LogCapture log;
    QZVDataCenter::defaultCenter()->remindAlertInfoSaveWithDeviceInfo(band);
    EXPECT_EQ(sent.size(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Sedentary reminder not sent: no band link installed")));
}
