#pragma once

#include "band/retrieve/AlarmLocalNotification.h"
#include "band/retrieve/AlarmSoundPlayer.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// What the reconnection manager needs of the phone besides the band link: the
// application's life-cycle events, sound players, the shared audio session and the local
// notifications. Everything goes through this one object so the application shell can
// provide the real facilities and a test its own.
//
// The defaults work in-process: life-cycle events follow the Qt application's state
// (hidden or suspended is the background), sounds are silent players that log what they
// play, and local notifications are kept in memory until they fall due.
class RetrieveConnectPlatform
{
public:
    struct ApplicationStateHandlers
    {
        std::function<void()> didBecomeActive;
        std::function<void()> willResignActive;
        std::function<void()> didEnterBackground;
    };

    // The installed platform, or the in-process default.
    static RetrieveConnectPlatform *current();
    // Installs a platform; none goes back to the default.
    static void setCurrent(std::shared_ptr<RetrieveConnectPlatform> platform);

    virtual ~RetrieveConnectPlatform() = default;

    // Life-cycle events go to the handlers while `context` lives.
    virtual void observeApplicationState(QObject *context, ApplicationStateHandlers handlers);

    // A player of the package sound `name`.`type`; none, with `error` set, when the sound
    // cannot be opened.
    virtual std::unique_ptr<AlarmSoundPlayer> makeSoundPlayer(const QString &name, const QString &type, QString *error);
    // Makes the shared audio session active for playback; errors are not reported.
    virtual void activatePlaybackAudioSession();

    virtual void scheduleLocalNotification(const AlarmLocalNotification &notification);
    // The notifications not yet delivered.
    virtual QList<AlarmLocalNotification> scheduledLocalNotifications() const;
    virtual void cancelLocalNotification(const AlarmLocalNotification &notification);

private:
    QList<AlarmLocalNotification> m_scheduled;
    quint64 m_nextIdentifier = 1;
};
