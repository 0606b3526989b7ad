// The Me page's life cycle, refreshers, taps, widget dispatch and band events.

#include "QZVMeViewController.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/categories/UUIDString.h"
#include "band/device/BLECommand.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "platform/Localization.h"
#include "platform/app/Application.h"
#include "platform/ble/BleCentral.h"
#include "platform/social/SocialKits.h"
#include "platform/social/WeChatKit.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "server/ServerEndpoints.h"
#include "shell/categories/Hex.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/ShellScreens.h"
#include "shell/views/AvatarRules.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/profile/QZVUserInfo.h"

#include <QDebug>
#include <QThread>
#include <QUrl>

namespace {

// Compared with the manager's centralState() in tapOnAddDeviceView and tapOnArrowView; any other
// value counts as Bluetooth being off for those notices.
constexpr qint64 poweredOn = 5;
// Sent as the profileType of the WeChat profile-jump request built in wechatRankRequest.
constexpr qint64 wechatProfileType = 1;
// The band product's device ticket in its QR link, and the maker's official account.
constexpr const char *deviceTicket = "Jm3QpT8vWcX2-hRkYe9Lu_0sNbGz6aFoDi4VtE1r";
// Appended to the endpoint's official-account prefix to form the jump request's username.
constexpr const char *officialAccountSuffix = "c93e0a417f28";
// Escaped beside the characters that are never allowed in a link.
constexpr const char *reservedCharacters = "!*'();:@&=+$,/?%#[]";
// Applied as the navigation bar tint on every viewWillAppear.
const QColor meEventsAccentColour(244, 116, 39);

// No picture for an empty name (no band, no battery reading yet).
ui::Image imageNamed(const QString &name)
{
    // ui::Image() leaves the image view blank, so no asset lookup is made for an empty name.
    return name.isEmpty() ? ui::Image() : ui::Image::named(name);
}

// Connecting and scanning-for-connection both count as a link under way; callers then show a
// connecting notice instead of acting.
bool isConnecting(qint64 state)
{
    return state == BLEDeviceManagerStateConnecting || state == BLEDeviceManagerStateScanningForConnection;
}

} // namespace

QString QZVMeViewController::wechatRankLink(const QString &userID)
{
    const QString link = QStringLiteral("http://%1/d/%2#%3")
                             .arg(QLatin1String(ServerEndpoints::wechatDeviceQrHost), QLatin1String(deviceTicket), userID);
    return QString::fromLatin1(QUrl::toPercentEncoding(link, QByteArray(), reservedCharacters));
}

void QZVMeViewController::viewWillAppear(bool animated)
{
    qDebug("QZVMeViewController viewWillAppear");
    BaseViewController::viewWillAppear(animated);
    // startToDFU pushes the update screen only while this flag is set, so it must be true before
    // any firmware reply can arrive.
    m_isVisible = true;
    Application *application = Application::sharedApplication();
    // The connections are kept so viewWillDisappear can drop them and clear the list; a fresh pair
    // is added on each appearance.
    m_applicationObservers << connect(application, &Application::didBecomeActive, this,
                                      &QZVMeViewController::didBecomeActiveNotification)
                           << connect(application, &Application::willResignActive, this,
                                      &QZVMeViewController::willResignActiveNotification);
    if (ui::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
    setNavigationBarTintColor(meEventsAccentColour);
    // Taking all three delegate slots makes this page receive link, battery and firmware callbacks
    // while it is on screen, replacing whoever held them.
    m_deviceManager->setConnectDelegate(this);
    m_deviceManager->setBatteryDelegate(this);
    m_deviceManager->setDeviceInfoDelegate(this);
    // The current band is re-read on each appearance; the refreshers below use this cached pointer
    // until the next one.
    m_currentDeviceInfo = QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo();
    m_scrollView->setContentOffset(QPointF(0, 0));
    daysInKovraRefresh();
    // The battery read only sends a command; the reply comes back through
    // deviceBatteryInfoUpdated, which redraws the panel again.
    readDeviceBatteryInfo();
    userAccountStateCheck();
    deviceStatusInfoShow();
    // startViewRefreshTimer cancels any task it already holds first, so appearing again never
    // doubles the tick.
    startViewRefreshTimer();
}

void QZVMeViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    m_isVisible = false;
    for (const QMetaObject::Connection &observer : std::as_const(m_applicationObservers))
        disconnect(observer);
    m_applicationObservers.clear();
    // A delegate is cleared only if it is still this page, so a screen that took it over in the
    // meantime keeps it.
    if (m_deviceManager->connectDelegate() == this)
        m_deviceManager->setConnectDelegate(nullptr);
    if (m_deviceManager->batteryDelegate() == this)
        m_deviceManager->setBatteryDelegate(nullptr);
    // The device-info delegate stays: a firmware answer after leaving still ends its check.
    viewRefreshTimerInvalidate();
}

void QZVMeViewController::daysInKovraRefresh()
{
    // Calendar days from the oldest record's day to today, both counted.
    const qint64 today = qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
    // The day count runs from the day of the data centre's oldest saved item.
    const qint64 oldest = qint64(QZVDataCenter::defaultCenter()->firstInfoItemSavedDateTimeStamp());
    // Both ends count: an oldest item saved today gives 0 + 1 = 1 day, and one from yesterday
    // gives 2.
    const qint64 days = LocalCalendar::calendarDaysBetween(oldest, today) + 1;
    // An oldest item dated after today gives a negative count, e.g. -3 + 1 = -2, which is clamped
    // to 0.
    m_daysInKovraNumber = quint64(std::max<qint64>(days, 0));
    m_daysInKOVRAlabel->setAttributedText(getDaysInKovraNumber(m_daysInKovraNumber));
    // The label is resized because the number of digits changes its width.
    m_daysInKOVRAlabel->sizeToFit();
}

void QZVMeViewController::userAccountStateCheck()
{
    QZVUserInfo *user = QZVUserInfo::sharedUserInfo();
    const bool loggedIn = user->isUserAccountEnable();
    m_userNameLabel->setText(loggedIn ? user->username().toString() : LocalizedString("click_to_login"));
    // The name label takes taps only when logged out, which is also when it shows the login
    // prompt.
    m_userNameLabel->setUserInteractionEnabled(!loggedIn);
    AvatarRules::show(AvatarRules::profileAvatar(user->avatarID(), user->avatarPath().toString(), loggedIn),
                      m_avatarImageView);
    const QString signature = user->signature().toString();
    m_userDescriptionLabel->setText(signature.isEmpty() ? LocalizedString("no_signature") : signature);
}

void QZVMeViewController::readDeviceBatteryInfo()
{
    // The command is sent only for a chosen band whose peripheral is connected; otherwise nothing
    // is asked and the panel keeps its last battery text.
    if (m_currentDeviceInfo && UUIDString::didConnect(m_currentDeviceInfo->peripheral()))
        m_deviceManager->sendDeviceCommand(BLECommandReadBattery);
}

void QZVMeViewController::deviceStatusInfoShow()
{
    // On the controller's own thread the panel is drawn at once, so callers there see it updated
    // on return.
    if (QThread::currentThread() == thread()) {
        deviceStatusInfoShowEvent();
        return;
    }
    // From any other thread the draw is queued to this object's thread, so the views are touched
    // only there.
    QMetaObject::invokeMethod(this, &QZVMeViewController::deviceStatusInfoShowEvent, Qt::QueuedConnection);
}

void QZVMeViewController::deviceStatusInfoShowEvent()
{
    const QZVBLEDeviceInfoPtr &band = m_currentDeviceInfo;
    // The add-device cover is shown only when no band is chosen.
    m_deviceAddButtonBaseView->setHidden(band != nullptr);
    const QString name = band ? band->deviceName() : QString();
    m_deviceNameLabel->setText(name);
    // With no band the name is empty, so imageNamed leaves the device picture blank.
    m_deviceImageView->setImage(imageNamed(QZVBLEDeviceTypeInfo::deviceIconNameWithDeviceTypeName(name)));
    const qint64 state = m_deviceManager->deviceManagerState();
    const bool connected = state == BLEDeviceManagerStateConnected;
    m_connectImageView->setImage(ui::Image::named(connected ? QStringLiteral("me_connected") : QStringLiteral("me_unconnect")));
    // The battery icon and m_leftElectricLabel are shown in turn: the icon only when exactly
    // Connected, the label in every other state.
    m_batteryIcon->setHidden(!connected);
    m_leftElectricLabel->setHidden(connected);
    if (connected) {
        m_batteryIcon->setImage(imageNamed(band ? band->deviceBatteryLevelIconName() : QString()));
        showElectricText(band ? band->deviceBatteryInfoText() : QString());
    } else {
        // Connecting or scanning shows "in_connecting"; idle or any other state shows
        // "not_connected".
        showElectricText(LocalizedString(isConnecting(state) ? "in_connecting" : "not_connected"));
    }
}

void QZVMeViewController::startViewRefreshTimer()
{
    // Any earlier task is cancelled first, so the controller holds at most one repeating refresh.
    viewRefreshTimerInvalidate();
    m_viewRefreshTimer =
        Scheduler::instance().scheduleRepeating(viewRefreshInterval, [this] { deviceStatusInfoShow(); }, this);
}

void QZVMeViewController::viewRefreshTimerInvalidate()
{
    if (m_viewRefreshTimer != 0)
        Scheduler::instance().cancel(m_viewRefreshTimer);
    // Reset even when nothing was scheduled, since 0 is the "no task" mark checked here and in
    // isViewRefreshTimerRunning.
    m_viewRefreshTimer = 0;
}

bool QZVMeViewController::isViewRefreshTimerRunning() const
{
    // A non-zero id alone is not enough; the scheduler is also asked whether that task is still
    // pending.
    return m_viewRefreshTimer != 0 && Scheduler::instance().isPending(m_viewRefreshTimer);
}

void QZVMeViewController::didBecomeActiveNotification()
{
    // The counterpart of willResignActiveNotification: read the battery again, redraw and restart
    // the tick the resign stopped.
    readDeviceBatteryInfo();
    deviceStatusInfoShow();
    startViewRefreshTimer();
}

void QZVMeViewController::willResignActiveNotification()
{
    // Only the tick stops; the observers and delegates stay until viewWillDisappear.
    cancelViewRefreshTimer();
}

void QZVMeViewController::pushScreen(ui::ViewController *screen)
{
    // With no navigation controller the new screen has no owner, so it is deleted here.
    if (ui::NavigationController *navigation = navigationController())
        navigation->pushViewController(screen, true);
    else
        delete screen;
}

void QZVMeViewController::pushRegisteredScreen(const char *name)
{
    pushScreen(ScreenRegistry::sharedRegistry()->create(QString::fromLatin1(name)));
}

void QZVMeViewController::performSegueWithIdentifier(const QString &identifier)
{
    // Only these two identifiers route to a screen; any other is logged and ignored.
    if (identifier == QLatin1String("alarmclockSegue"))
        pushRegisteredScreen("alarms");
    else if (identifier == QLatin1String("remindAlertSegue"))
        pushRegisteredScreen("sedentary");
    else
        qWarning("QZVMeViewController: no segue named %s", qPrintable(identifier));
}

void QZVMeViewController::widgetButtonClick(qint64 tag)
{
    // The state is read once and serves the device-manager and alarm cases.
    const qint64 state = m_deviceManager->deviceManagerState();
    switch (tag) {
    case QZVMeWidgetTagDeviceManager:
        // While a link is under way the paired-band list is not opened; only the notice shows.
        if (isConnecting(state))
            setNoticeText(LocalizedString("in_connecting_device"));
        else
            pushRegisteredScreen("paired-bands");
        break;
    case QZVMeWidgetTagDataCenter: pushRegisteredScreen("data-centre"); break;
    case QZVMeWidgetTagSportTarget: pushScreen(ShellScreens::createPersonCentre(true)); break;
    case QZVMeWidgetTagHelp:
        qDebug("helpButtonClick");
        pushRegisteredScreen("help");
        break;
    case QZVMeWidgetTagDrinkRemind:
        qDebug("drinkRemindClick");
        pushRegisteredScreen("drink");
        break;
    case QZVMeWidgetTagSedentaryRemind: {
        const QString name = m_currentDeviceInfo ? m_currentDeviceInfo->deviceName() : QString();
        const bool linked = m_currentDeviceInfo && UUIDString::didConnect(m_currentDeviceInfo->peripheral());
        // Linked with a type lacking support gives "sedentary_alert_body"; unlinked gives
        // "not_connected" whatever the type.
        if (QZVBLEDeviceTypeInfo::isDeviceSupportSedentaryRemind(name) && linked)
            performSegueWithIdentifier(QStringLiteral("remindAlertSegue"));
        else if (!linked)
            setNoticeText(LocalizedString("not_connected"));
        else
            setNoticeText(LocalizedString("sedentary_alert_body"));
        break;
    }
    case QZVMeWidgetTagSmartAlarmclock: {
        // The alarm case goes by the manager's active device rather than m_currentDeviceInfo, and
        // needs exactly Connected; a connecting band gets the connect-first notice.
        const QZVBLEDeviceInfoPtr &active = m_deviceManager->activeDevice();
        if (state != BLEDeviceManagerStateConnected)
            setNoticeText(LocalizedString("connect_device_then_set_the_clock"));
        else if (active && QZVBLEDeviceTypeInfo::isDeviceSupportSleepMode(active->deviceName()))
            performSegueWithIdentifier(QStringLiteral("alarmclockSegue"));
        else
            setNoticeText(LocalizedString("is_device_support_alarmClock"));
        break;
    }
    // Starts the firmware check; its later steps are in requestBinStateForDfu and
    // requestBinStateForDfuComplete.
    case QZVMeWidgetTagFirmwareUpdate: readFirmwareRevisionInfo(); break;
    case QZVMeWidgetTagPhoneStepCount: pushRegisteredScreen("phone-steps"); break;
    case QZVMeWidgetTagWeChatRank: wechatRankRequest(); break;
    case QZVMeWidgetTagConnectToHealth: promptUserToConnectAppleHealth(); break;
    case QZVMeWidgetTagFindPhone: pushRegisteredScreen("find-phone"); break;
    default: break; // the camera and anti-loss widgets have no action here; unknown tags neither
    }
}

void QZVMeViewController::promptUserToConnectAppleHealth()
{
    pushRegisteredScreen("connect-health");
}

void QZVMeViewController::wechatRankRequest()
{
    QZVUserInfo *user = QZVUserInfo::sharedUserInfo();
    // The link carries the account's user ID, so none can be built without a login.
    if (!user->isUserAccountEnable()) {
        setNoticeText(LocalizedString("WeChatAppNotLogin"));
        return;
    }
    const QString codeString = wechatRankLink(user->userID().toString());
    qDebug("codeString:%s", qPrintable(codeString));
    WeChatProfileRequest request;
    request.profileType = wechatProfileType;
    request.username = QLatin1String(ServerEndpoints::wechatOfficialAccountPrefix) + QLatin1String(officialAccountSuffix);
    request.extMsg = codeString;
    WeChatKit *kit = SocialKits::wechat();
    // On success nothing more is shown; on failure the notice checks install first, then API
    // support, then falls back to a general failure.
    if (kit->sendProfileJump(request))
        return;
    if (!kit->isAppInstalled())
        setNoticeText(LocalizedString("WeChatAppNotInstall"));
    else if (!kit->isAppSupportApi())
        setNoticeText(LocalizedString("WeChatAppNotSupport"));
    else
        setNoticeText(LocalizedString("WeChatSportRequestFailed"));
}

void QZVMeViewController::addDeviceButtonTap()
{
    pushRegisteredScreen("add-band");
}

void QZVMeViewController::userNameTapAction()
{
    // The bar is shown again after the login screen is pushed.
    pushRegisteredScreen("login");
    if (ui::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
}

void QZVMeViewController::avatarImageViewTapAction()
{
    // Opens the same person-centre screen as the sport-target widget, created with false instead
    // of true.
    pushScreen(ShellScreens::createPersonCentre(false));
}

void QZVMeViewController::tapOnAddDeviceView()
{
    const qint64 state = m_deviceManager->deviceManagerState();
    // Connected opens the paired-band list, connecting shows a notice, and idle tries a manual
    // connect; any other state does nothing.
    if (state == BLEDeviceManagerStateConnected) {
        pushRegisteredScreen("paired-bands");
    } else if (isConnecting(state)) {
        setNoticeText(LocalizedString("connecting_device"));
    } else if (state == BLEDeviceManagerStateIdle) {
        // With Bluetooth off, only the notice is shown and no connect is attempted.
        if (m_deviceManager->centralState() != poweredOn) {
            setNoticeText(LocalizedString("bluetooth_not_open"));
            return;
        }
        // The retrieve manager's timer is cancelled and the connect marked manual before
        // connectDevice runs; the redraw then shows the new state at once.
        QZVBLERetrieveConnectManager::sharedManager()->timerRetrieveConnectCancel();
        m_deviceManager->setIsManualConnect(true);
        m_deviceManager->connectDevice(m_currentDeviceInfo);
        deviceStatusInfoShow();
    }
}

void QZVMeViewController::tapOnArrowView()
{
    const qint64 state = m_deviceManager->deviceManagerState();
    // The same triage as tapOnAddDeviceView, but the idle case only gives advice and never
    // connects.
    if (state == BLEDeviceManagerStateConnected)
        pushRegisteredScreen("paired-bands");
    else if (isConnecting(state))
        setNoticeText(LocalizedString("connecting_device"));
    else if (state == BLEDeviceManagerStateIdle)
        setNoticeText(LocalizedString(m_deviceManager->centralState() == poweredOn ? "connect_device_before"
                                                                                   : "bluetooth_not_open"));
}

void QZVMeViewController::cameraOpen()
{
    // A connected band gets no notice and no action here.
    const qint64 state = m_deviceManager->deviceManagerState();
    if (isConnecting(state))
        setNoticeText(LocalizedString("in_connecting_device"));
    else if (state == BLEDeviceManagerStateIdle)
        setNoticeText(LocalizedString("connect_device_before"));
}

bool QZVMeViewController::isCurrentDevice(const QZVBLEDeviceInfoPtr &deviceInfo) const
{
    // False when either side is null, so events about another band, or with no band chosen, show
    // no notice but still redraw.
    return deviceInfo && m_currentDeviceInfo && deviceInfo->isEqual(m_currentDeviceInfo);
}

void QZVMeViewController::deviceManagerStateDidUpdate(BleCentral *central)
{
    // A null central counts as unusable; losing Bluetooth also ends any firmware wait for the
    // band.
    if (!central || central->state() != BleManagerState::PoweredOn) {
        setNoticeText(LocalizedString("bluetooth_can't_use"));
        requestDeviceInfoTimeoutTimerInvalidate();
    }
    deviceStatusInfoShow();
}

void QZVMeViewController::deviceManagerConnectDeviceSucceed(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    if (isCurrentDevice(deviceInfo))
        setNoticeText(LocalizedString("connect_success"));
    deviceStatusInfoShow();
}

void QZVMeViewController::deviceManagerConnectDeviceFailed(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    if (isCurrentDevice(deviceInfo))
        setNoticeText(LocalizedString("connect_failed"));
    deviceStatusInfoShow();
}

void QZVMeViewController::deviceManagerDidDisconnectDevice(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    // Losing the current band ends a firmware wait too, since its answer can no longer arrive.
    if (isCurrentDevice(deviceInfo)) {
        setNoticeText(LocalizedString("device_connect_break"));
        requestDeviceInfoTimeoutTimerInvalidate();
    }
    deviceStatusInfoShow();
}

void QZVMeViewController::deviceBatteryInfoUpdated(quint64)
{
    // The level itself is unused; the redraw reads the band's own battery icon and text.
    deviceStatusInfoShow();
}
