#pragma once

#include "band/retrieve/AlarmSoundPlayer.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// What the reconnection manager needs of the phone besides the band link and the local
// notifications: the application's life-cycle events, the alarm sound players and the
// shared audio session. One object, so a test can put in its own.
//
// The defaults: life-cycle events follow the Qt application's state (hidden or suspended
// is the background), and sounds are the package's sound files played through the
// platform's sound player.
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
};
