#include "band/retrieve/RetrieveConnectPlatform.h"

#include "platform/Clock.h"

#include <QDebug>
#include <QGuiApplication>

namespace {

// Where no audio device is known: the player keeps its state and logs, so the alarms run
// their course without sound.
class SilentAlarmSoundPlayer : public AlarmSoundPlayer
{
public:
    explicit SilentAlarmSoundPlayer(QString name) : m_name(std::move(name)) {}

    void setNumberOfLoops(int) override {}
    void setVolume(double) override {}
    bool prepareToPlay() override { return true; }
    bool play() override
    {
        qInfo("Sound %s plays silently (no audio device)", qPrintable(m_name));
        m_playing = true;
        return true;
    }
    void stop() override { m_playing = false; }
    bool isPlaying() const override { return m_playing; }

private:
    QString m_name;
    bool m_playing = false;
};

std::shared_ptr<RetrieveConnectPlatform> &installed()
{
    static std::shared_ptr<RetrieveConnectPlatform> platform;
    return platform;
}

} // namespace

RetrieveConnectPlatform *RetrieveConnectPlatform::current()
{
    if (!installed())
        installed() = std::make_shared<RetrieveConnectPlatform>();
    return installed().get();
}

void RetrieveConnectPlatform::setCurrent(std::shared_ptr<RetrieveConnectPlatform> platform)
{
    installed() = std::move(platform);
}

void RetrieveConnectPlatform::observeApplicationState(QObject *context, ApplicationStateHandlers handlers)
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application)
        return;
    // A desktop window that only loses the focus stays in the foreground: only hiding or
    // suspending the application sends it to the background.
    auto inBackground = std::make_shared<bool>(false);
    QObject::connect(application, &QGuiApplication::applicationStateChanged, context,
                     [handlers, inBackground](Qt::ApplicationState state) {
                         const bool background = state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended;
                         if (background && !*inBackground) {
                             *inBackground = true;
                             if (handlers.willResignActive)
                                 handlers.willResignActive();
                             if (handlers.didEnterBackground)
                                 handlers.didEnterBackground();
                         } else if (state == Qt::ApplicationActive && *inBackground) {
                             *inBackground = false;
                             if (handlers.didBecomeActive)
                                 handlers.didBecomeActive();
                         }
                     });
}

std::unique_ptr<AlarmSoundPlayer> RetrieveConnectPlatform::makeSoundPlayer(const QString &name, const QString &type,
                                                                          QString *)
{
    return std::make_unique<SilentAlarmSoundPlayer>(name + QLatin1Char('.') + type);
}

void RetrieveConnectPlatform::activatePlaybackAudioSession()
{
}

void RetrieveConnectPlatform::scheduleLocalNotification(const AlarmLocalNotification &notification)
{
    AlarmLocalNotification scheduled = notification;
    scheduled.identifier = m_nextIdentifier++;
    m_scheduled << scheduled;
}

QList<AlarmLocalNotification> RetrieveConnectPlatform::scheduledLocalNotifications() const
{
    // Delivered notifications leave the schedule.
    QList<AlarmLocalNotification> pending;
    const double now = Clock::now();
    for (const AlarmLocalNotification &notification : m_scheduled) {
        if (notification.fireDate > now)
            pending << notification;
    }
    return pending;
}

void RetrieveConnectPlatform::cancelLocalNotification(const AlarmLocalNotification &notification)
{
    m_scheduled.removeIf([&](const AlarmLocalNotification &n) { return n.identifier == notification.identifier; });
}
