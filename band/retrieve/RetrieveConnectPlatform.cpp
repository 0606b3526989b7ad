/*
 * Supplies the default platform behind the reconnection manager. A shared instance is created on
 * first use unless one was installed. The application's own signals are forwarded to the handlers
 * given. Package sound files are wrapped as alarm players, and a file that is missing yields no
 * player.
 */
#include "band/retrieve/RetrieveConnectPlatform.h"

#include "platform/app/Application.h"
#include "platform/Resources.h"
#include "platform/sound/SoundPlayer.h"

#include <QDebug>
#include <QFileInfo>

namespace {

// A package sound through the platform's player; without an audio device it does not play.
class PackageSoundPlayer : public AlarmSoundPlayer
{
public:
    explicit PackageSoundPlayer(const QString &path) : m_player(path) {}

    void setNumberOfLoops(int loops) override { m_player.setNumberOfLoops(loops); }
    void setVolume(double volume) override { m_player.setVolume(volume); }
    // Always reports success; makeSoundPlayer has already checked that the file exists.
    bool prepareToPlay() override { return true; }
    bool play() override { return m_player.play(); }
    void stop() override { m_player.stop(); }
    bool isPlaying() const override { return m_player.isPlaying(); }

private:
    SoundPlayer m_player;
};

// A function-local static holds the installed platform, shared by current and setCurrent.
std::shared_ptr<RetrieveConnectPlatform> &installed()
{
    static std::shared_ptr<RetrieveConnectPlatform> platform;
    return platform;
}

} // namespace

RetrieveConnectPlatform *RetrieveConnectPlatform::current()
{
    // Installing null makes the next call create a new default.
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
    // The application object follows the main window: minimising it is the background.
    Application *application = Application::sharedApplication();
    // An empty handler is not connected. With context as the receiver, Qt drops each connection
    // when context is destroyed.
    if (handlers.willResignActive)
        QObject::connect(application, &Application::willResignActive, context, handlers.willResignActive);
    if (handlers.didEnterBackground)
        QObject::connect(application, &Application::didEnterBackground, context, handlers.didEnterBackground);
    if (handlers.didBecomeActive)
        QObject::connect(application, &Application::didBecomeActive, context, handlers.didBecomeActive);
}

std::unique_ptr<AlarmSoundPlayer> RetrieveConnectPlatform::makeSoundPlayer(const QString &name, const QString &type,
                                                                          QString *error)
{
    // For example, name "antiLost" and type "mp3" become the package path "sounds/antiLost.mp3".
    const QString path = Resources::path(QStringLiteral("sounds/") + name + QLatin1Char('.') + type);
    if (!QFileInfo::exists(path)) {
        // The error text is written only when a pointer was given.
        if (error)
            *error = QStringLiteral("The sound %1.%2 is not in the package").arg(name, type);
        return nullptr;
    }
    return std::make_unique<PackageSoundPlayer>(path);
}

void RetrieveConnectPlatform::activatePlaybackAudioSession()
{
    // The desktop's audio output needs no session.
}
