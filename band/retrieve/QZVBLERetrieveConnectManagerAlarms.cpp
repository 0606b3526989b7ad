// The find-phone and anti-loss alarms of the reconnection manager: looping sounds, alerts,
// the series of local notifications that sound an alarm in the background, and the
// hand-over to the in-application alarm when the application becomes active.

#include "band/BandNotices.h"
#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/device/BLECommand.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "band/retrieve/RetrieveConnectPlatform.h"
#include "platform/Clock.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "platform/app/Application.h"
#include "platform/notifications/LocalNotification.h"
#include "platform/ui/AlertView.h"
#include "store/helpers/BOOnceTimer.h"

#include <QDebug>

namespace {

// Each identifier is also the base name of its looping sound file, handed to makeSoundPlayer with
// the type "mp3". The anti-loss one is also the localization key of its alert title, and that
// title is how alertViewClickedButtonAtIndex tells the two alerts apart.
const QString findPhoneIdentifier = QStringLiteral("searchPhone");
const QString antiLostIdentifier = QStringLiteral("antiLost");
// User-info keys that tag each scheduled notification with its kind, so the series of one kind can
// be found and cancelled without touching the other.
const QString findPhoneNotifyKey = QStringLiteral("searchphoneNotify");
const QString antiLostNotifyKey = QStringLiteral("antiLostNotify");
// With 10 seconds between find-phone notifications, the series fires from now to 150 seconds
// later. With 11 seconds between anti-loss ones, it fires from now to 165 seconds later.
constexpr int notificationSeriesLength = 16;

bool isFindPhone(const QString &identifier)
{
    return identifier == findPhoneIdentifier;
}

// The user-info entry of a kind: any identifier but the find-phone one is anti-loss.
QVariantMap notificationUserInfo(const QString &identifier)
{
    return isFindPhone(identifier) ? QVariantMap{{findPhoneNotifyKey, findPhoneIdentifier}}
                                   : QVariantMap{{antiLostNotifyKey, antiLostIdentifier}};
}

bool isFindPhoneNotification(const LocalNotification &notification)
{
    return notification.userInfo.value(findPhoneNotifyKey).toString() == findPhoneIdentifier;
}

bool isAntiLostNotification(const LocalNotification &notification)
{
    return notification.userInfo.value(antiLostNotifyKey).toString() == antiLostIdentifier;
}

bool isPlaying(const AlarmSoundPlayer *player)
{
    return player && player->isPlaying();
}

} // namespace

// The flag is persisted under a user-defaults key. While it is false, findPhoneWithCommand ignores
// every code from the band.
void QZVBLERetrieveConnectManager::setIsAllowConnectBackState(bool allow)
{
    m_isAllowConnectBackState = allow;
    UserDefaults::standard().setBool(allow, QStringLiteral("isAllowConnectBackStatekey"));
}

// Find-phone: the band sends the same code twice in a row, 1 to ring and 2 to stop.

void QZVBLERetrieveConnectManager::findPhoneWithCommand(qint64 command)
{
    if (!m_isAllowConnectBackState)
        return;
    // Trace: 1 arrives with the mark at 0, so the mark becomes 1. The next 1 matches and starts
    // the alarm. The mark stays 1, so a further 1 starts it again. Sending 1 then 2 only moves the
    // mark to 2, and a second 2 stops the alarm.
    if (command == m_findPhoneCommandMark && command == 1)
        findPhoneStart();
    else if (command == m_findPhoneCommandMark && command == 2)
        findPhoneStop();
    else
        m_findPhoneCommandMark = command;
}

void QZVBLERetrieveConnectManager::findPhoneStart()
{
    qDebug("findPhoneStart");
    // Only in the background is a task needed to keep the sound going.
    if (!m_isAppBecomeActive)
        beginAlarmBackgroundTask();
    // The assignment releases any earlier find-phone player.
    m_findPhonePlayer = makeAlarmPlayer(findPhoneIdentifier, true);
    const bool playing = m_findPhonePlayer && m_findPhonePlayer->play();
    // In the background a player that cannot start is replaced by the notification series. In the
    // foreground nothing stands in for it.
    if (!playing && !m_isAppBecomeActive) {
        qWarning("finPhonePlayError");
        addBackMusicNotifyWithID(findPhoneIdentifier);
    }
    // Unlike anti-loss, the alert appears only when the sound actually plays. An existing alert is
    // not duplicated.
    if (playing && !m_finPhoneAlertView)
        showAlarmAlert(findPhoneIdentifier);
}

void QZVBLERetrieveConnectManager::findPhoneStop()
{
    // The player and alert go first. Then the pending series is withdrawn, with a stop sound if
    // one was pending.
    silenceAlarm(m_findPhonePlayer, m_finPhoneAlertView);
    stopLocalNotifyMusicWithID(findPhoneIdentifier);
}

// Anti-loss.

void QZVBLERetrieveConnectManager::deviceManagerAntiLostStatusRequest()
{
    // Nothing is sent without an active device, or when its name is not one the type info marks as
    // supporting anti-loss.
    const QZVBLEDeviceInfoPtr &active = m_deviceManager->activeDevice();
    if (active && QZVBLEDeviceTypeInfo::isDeviceSupportAntiLost(active->deviceName()))
        m_deviceManager->sendDeviceCommand(BLECommandAntiLostStatusRequest);
}

void QZVBLERetrieveConnectManager::setIsAntiLostOpen(bool open)
{
    m_isAntiLostOpen = open;
    // Nothing in this file resets the counter. Calls one and two only store the state, and from
    // the third on each call also shows the open or close notice.
    ++m_antiLostAlertLimit;
    // The band reports its switch twice on every link; only later reports are the user's.
    if (m_antiLostAlertLimit >= 3) {
        BandNotices::show(LocalizedString(open ? QStringLiteral("BT_anti_lost_open") : QStringLiteral("BT_anti_lost_close")));
    }
}

void QZVBLERetrieveConnectManager::antiLostAlarmStart()
{
    // A running alarm is neither restarted nor given a second alert.
    if (isPlaying(m_antiLostPlayer.get()))
        return;
    if (!m_isAppBecomeActive)
        beginAlarmBackgroundTask();
    // The player is kept even when play fails. isPlaying then reports false, so a later start
    // tries again.
    std::unique_ptr<AlarmSoundPlayer> player = makeAlarmPlayer(antiLostIdentifier, true);
    const bool playing = player && player->play();
    if (!playing && !m_isAppBecomeActive) {
        addBackMusicNotifyWithID(antiLostIdentifier);
        qWarning("antiLostAlarmStartplayError");
    }
    m_antiLostPlayer = std::move(player);
    // The alert is shown even if the sound failed.
    if (!m_antiLostAlertView)
        showAlarmAlert(antiLostIdentifier);
}

void QZVBLERetrieveConnectManager::antiLostAlarmEndIsDeviceControl(bool isDeviceControl)
{
    silenceAlarm(m_antiLostPlayer, m_antiLostAlertView);
    // When the band ended the alarm itself it is not told again. An end chosen by the user, as
    // from the alert, sends the end command to the band.
    if (!isDeviceControl)
        m_deviceManager->sendDeviceCommand(BLECommandAntiLostAlarmEnd);
    stopLocalNotifyMusicWithID(antiLostIdentifier);
    // Ending the task here and dropping the timer keeps the timer from firing later for an alarm
    // that is over.
    endBackgroundTask();
    m_antiLostBackgroundTaskTimer.reset();
}

void QZVBLERetrieveConnectManager::antiLostBackgroundTaskTimerEvent()
{
    // Only the background task ends on expiry; a playing alarm sound is left as it is.
    endBackgroundTask();
}

void QZVBLERetrieveConnectManager::alertViewClickedButtonAtIndex(ui::AlertView *alert, qint64)
{
    // The kind is recognised by the localized title that showAlarmAlert gave the alert.
    if (alert->title() == LocalizedString(QStringLiteral("me_findPhone"))) {
        m_finPhoneAlertView = nullptr; // the alert goes away by itself after the click
        // With the member already cleared, silenceAlarm does not dismiss this alert a second time.
        findPhoneStop();
    } else if (alert->title() == LocalizedString(antiLostIdentifier)) {
        m_antiLostAlertView = nullptr;
        antiLostAlarmEndIsDeviceControl(false);
    }
}

void QZVBLERetrieveConnectManager::silenceAlarm(std::unique_ptr<AlarmSoundPlayer> &player,
                                                QPointer<ui::AlertView> &alert)
{
    // The player is stopped before it is released.
    if (player)
        player->stop();
    player.reset();
    if (alert) {
        // The member is cleared before dismissal, so the manager holds no pointer to an alert
        // being taken down. QPointer also turns null on its own if the alert is destroyed
        // elsewhere.
        ui::AlertView *shown = alert;
        alert = nullptr;
        shown->dismissWithClickedButtonIndex(0, true);
    }
}

// An alarm that starts in the background keeps the application running for a while.
void QZVBLERetrieveConnectManager::beginAlarmBackgroundTask()
{
    // The new task is begun before the previous one is ended, and is stored only afterwards, so
    // there is no moment without a task.
    const BackgroundTime::TaskIdentifier task = BackgroundTime::shared()->beginBackgroundTask();
    endBackgroundTask();
    // Assigning the new timer discards any timer still counting from an earlier alarm. The lambda
    // captures this, and the manager owns the timer.
    m_antiLostBackgroundTaskTimer = std::make_unique<BOOnceTimer>(
        QStringLiteral("antiLostBackgroundTaskTimer"), [this](const QVariant &) { antiLostBackgroundTaskTimerEvent(); },
        QVariant(), alarmBackgroundTaskTime);
    m_backgroundTask = task;
    m_antiLostBackgroundTaskTimer->onceTimerStart();
    // The shared audio session is made active for playback so the sound can be heard.
    RetrieveConnectPlatform::current()->activatePlaybackAudioSession();
}

std::unique_ptr<AlarmSoundPlayer> QZVBLERetrieveConnectManager::makeAlarmPlayer(const QString &identifier,
                                                                                bool logErrors)
{
    QString error;
    std::unique_ptr<AlarmSoundPlayer> player =
        RetrieveConnectPlatform::current()->makeSoundPlayer(identifier, QStringLiteral("mp3"), &error);
    const bool findPhone = isFindPhone(identifier);
    if (!player) {
        if (logErrors) {
            if (findPhone)
                qWarning("findPhoneInitError:%s", qPrintable(error));
            else
                qWarning("antiLostAlarmStartAVAudioPlayerInitError");
        }
        return player;
    }
    // -1 loops means the sound repeats until stop is called.
    player->setNumberOfLoops(-1);
    player->setVolume(1.0);
    // A failed prepare is only logged: the player is still returned and play is still tried.
    if (!player->prepareToPlay() && logErrors)
        qWarning(findPhone ? "findPhonePrepareToPlayError" : "antiLostAlarmStartprepareToPlayError");
    return player;
}

void QZVBLERetrieveConnectManager::showAlarmAlert(const QString &identifier)
{
    const bool findPhone = isFindPhone(identifier);
    // The manager is the alert's delegate, and the alert has one button. Its title decides which
    // alarm a click ends.
    auto *alert = new ui::AlertView(LocalizedString(findPhone ? QStringLiteral("me_findPhone") : antiLostIdentifier),
                                    LocalizedString(QStringLiteral("me_alertViewMessageStopMusic")), this,
                                    LocalizedString(QStringLiteral("gps_yes")));
    // The pointer is stored before show so later calls see the alert at once.
    if (findPhone)
        m_finPhoneAlertView = alert;
    else
        m_antiLostAlertView = alert;
    alert->show();
}

// The local-notification series that sounds an alarm while the application cannot.

void QZVBLERetrieveConnectManager::addBackMusicNotifyWithID(const QString &identifier)
{
    // Withdrawing the previous series first keeps repeated calls from stacking two series of the
    // same kind.
    cancleBackMusicNotifyWithID(identifier);
    const bool findPhone = isFindPhone(identifier);
    const double spacing = findPhone ? 10.0 : 11.0;
    const double now = Clock::now();
    for (int i = 0; i < notificationSeriesLength; ++i) {
        LocalNotification notification;
        // i = 0 fires immediately, and i = 15 fires at now + 150 for find-phone.
        notification.fireDate = now + i * spacing;
        notification.soundName = findPhone ? QStringLiteral("searchPhoneShort.mp3") : QStringLiteral("antiLostShort.mp3");
        // The kind tag lets cancleBackMusicNotifyWithID and hasPendingNotification find this
        // series again.
        notification.userInfo = notificationUserInfo(identifier);
        Application::sharedApplication()->scheduleLocalNotification(notification);
    }
}

void QZVBLERetrieveConnectManager::cancleBackMusicNotifyWithID(const QString &identifier)
{
    // Identifiers of neither kind cancel nothing.
    if (identifier != findPhoneIdentifier && identifier != antiLostIdentifier)
        return;
    Application *application = Application::sharedApplication();
    for (const LocalNotification &notification : application->scheduledLocalNotifications()) {
        // Only notifications of the identifier's kind are cancelled, and each is checked against
        // its own key.
        const bool matches = isFindPhone(identifier) ? isFindPhoneNotification(notification)
                                                      : isAntiLostNotification(notification);
        if (matches)
            application->cancelLocalNotification(notification);
    }
}

void QZVBLERetrieveConnectManager::stopLocalNotifyMusicWithID(const QString &identifier)
{
    Application *application = Application::sharedApplication();
    const QList<LocalNotification> scheduled = application->scheduledLocalNotifications();
    // The test covers both kinds. Stopping find-phone while only an anti-loss series is pending
    // still schedules a stop sound, and that sound is tagged as find-phone.
    const bool anyPending = std::any_of(scheduled.begin(), scheduled.end(), [](const LocalNotification &n) {
        return isFindPhoneNotification(n) || isAntiLostNotification(n);
    });
    // The pending series goes first: the stop sound carries the same user info, and
    // withdrawing the series after scheduling it could withdraw the stop sound too.
    cancleBackMusicNotifyWithID(identifier);
    if (anyPending) {
        LocalNotification stop;
        // The stop sound fires at once, in place of the rest of the series.
        stop.fireDate = Clock::now();
        stop.soundName = QStringLiteral("stop.mp3");
        stop.userInfo = notificationUserInfo(identifier);
        application->scheduleLocalNotification(stop);
    }
}

void QZVBLERetrieveConnectManager::receiveFindPhoneNotify()
{
    // Opening a find-phone notification withdraws the rest of its series. The player is not
    // stopped here.
    cancleBackMusicNotifyWithID(findPhoneIdentifier);
}

void QZVBLERetrieveConnectManager::receiveAntiLostNotify()
{
    cancleBackMusicNotifyWithID(antiLostIdentifier);
}

bool QZVBLERetrieveConnectManager::hasPendingNotification(const QString &identifier) const
{
    for (const LocalNotification &notification : Application::sharedApplication()->scheduledLocalNotifications()) {
        // A notification counts for the first kind it matches.
        if (isFindPhoneNotification(notification)) {
            // An identifier other than the find-phone one is treated as anti-loss.
            if (isFindPhone(identifier))
                return true;
        } else if (isAntiLostNotification(notification) && !isFindPhone(identifier)) {
            return true;
        }
    }
    return false;
}

// Find-phone is handled first, and at most one alarm moves into the application per call. Each
// pending series is replaced by a stop sound, then the looping player and alert are started.
// Nothing here begins a background task.
void QZVBLERetrieveConnectManager::obtainLocalNotifyToAlarmUser()
{
    // Only a series that is still pending, with no find-phone sound already playing, is handed
    // over.
    if (hasPendingNotification(findPhoneIdentifier) && !isPlaying(m_findPhonePlayer.get())) {
        stopLocalNotifyMusicWithID(findPhoneIdentifier);
        m_findPhonePlayer = makeAlarmPlayer(findPhoneIdentifier, false);
        if (m_findPhonePlayer)
            m_findPhonePlayer->play();
        if (!m_finPhoneAlertView)
            showAlarmAlert(findPhoneIdentifier);
    } else if (hasPendingNotification(antiLostIdentifier) && !isPlaying(m_antiLostPlayer.get())) {
        stopLocalNotifyMusicWithID(antiLostIdentifier);
        // The assignment replaces any stopped anti-loss player kept from a failed start.
        m_antiLostPlayer = makeAlarmPlayer(antiLostIdentifier, false);
        if (m_antiLostPlayer)
            m_antiLostPlayer->play();
        if (!m_antiLostAlertView)
            showAlarmAlert(antiLostIdentifier);
    }
}
