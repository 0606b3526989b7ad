#include "SystemSound.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace SystemSound {

void playSystemSound(unsigned soundId)
{
    if (soundId == vibrate)
        qInfo("Vibrate");
    else
        qInfo("System sound %u", soundId);
}

} // namespace SystemSound

SoundPlayer::SoundPlayer(const QString &path)
    : m_path(path)
{
}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::play()
{
    if (QMediaDevices::audioOutputs().isEmpty()) {
        qInfo("No audio output device: sound %s stays silent", qPrintable(QFileInfo(m_path).fileName()));
        return false;
    }
    if (!m_player) {
        m_player = std::make_unique<QMediaPlayer>();
        m_output = std::make_unique<QAudioOutput>();
        m_player->setAudioOutput(m_output.get());
        m_player->setSource(m_path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + m_path)
                                                                 : QUrl::fromLocalFile(m_path));
    }
    m_output->setVolume(float(m_volume));
    m_player->setLoops(m_loops < 0 ? QMediaPlayer::Infinite : m_loops + 1);
    m_player->play();
    return true;
}

void SoundPlayer::stop()
{
    if (m_player)
        m_player->stop();
}

bool SoundPlayer::isPlaying() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}
