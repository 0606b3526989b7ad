// The sound module (libqzvsound.so): sound files played through Qt Multimedia, loaded
// beside the program on the first sound.
#include "platform/sound/SoundOutput.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QString>
#include <QUrl>

namespace {

// Wraps one Qt media player and its audio output for a single sound file; the player is bound to
// the output once, at construction.
class QtSoundOutput : public SoundOutput
{
public:
    explicit QtSoundOutput(const QString &path)
    {
        m_player.setAudioOutput(&m_output);
        // Paths starting with ':' are Qt resource paths and become qrc URLs, so ':/a.wav' becomes
        // 'qrc:/a.wav'; any other path is a local file.
        m_player.setSource(path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path)
                                                             : QUrl::fromLocalFile(path));
    }

    void play(double volume, int loops) override
    {
        m_output.setVolume(float(volume));
        // loops counts extra repeats: 0 plays once, 2 plays three times, and a negative count
        // plays without end.
        m_player.setLoops(loops < 0 ? QMediaPlayer::Infinite : loops + 1);
        m_player.play();
    }
    void pause() override { m_player.pause(); }
    void stop() override { m_player.stop(); }
    bool isPlaying() const override { return m_player.playbackState() == QMediaPlayer::PlayingState; }

private:
    QAudioOutput m_output;
    QMediaPlayer m_player;
};

} // namespace

extern "C" Q_DECL_EXPORT bool qzvHasAudioOutput()
{
    // True when the system lists at least one audio output device.
    return !QMediaDevices::audioOutputs().isEmpty();
}

extern "C" Q_DECL_EXPORT SoundOutput *qzvCreateSoundOutput(const QString &path)
{
    // The caller owns the returned object.
    return new QtSoundOutput(path);
}
