/*
 * Fills the service-owned hooks with callables that reach shell singletons, so the services never
 * include shell headers themselves.
 */
#include "ShellServiceSeams.h"

#include "band/BandNotices.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "shell/app/AppNotificationReceivers.h"
#include "shell/notice/BONoticeBar.h"
#include "store/datacenter/QZVDataCenter.h"

namespace ShellServiceSeams {

void install()
{
    // Each hook stores a lambda, so the bar and managers are looked up at every call, not at
    // install time.
    BandNotices::install([](const QString &text) { BONoticeBar::defaultBar()->setNoticeText(text); });
    QZVDataCenter::setRemindAlertSender([](const std::shared_ptr<QZVBLEDeviceInfo> &deviceInfo) {
        QZVBLEDeviceManager::sharedManager()->remindAlertStateSetWithDeviceInfo(deviceInfo);
    });
    AppNotificationReceivers::setRetrieveConnectReceiver([] { return QZVBLERetrieveConnectManager::sharedManager(); });
}

} // namespace ShellServiceSeams
