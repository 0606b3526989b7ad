#include "SoundPlayer.h"

#include "platform/Scheduler.h"
#include "platform/sound/SoundRecorder.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

SoundPlayer::SoundPlayer(const QString &path)
    : m_path(path)
{
}

SoundPlayer::~SoundPlayer()
{
    endRecordedPlayback();
}

QString SoundPlayer::fileName() const
{
    return QFileInfo(m_path).fileName();
}

bool SoundPlayer::play()
{
    if (SoundRecorder *recorder = SoundRecorder::installed()) {
        recorder->record(SoundRecorder::Action::Play, fileName(), m_systemSoundID);
        endRecordedPlayback();
        m_recordedPlaying = true;
        if (m_loops >= 0)
            m_recordedEnd = Scheduler::instance().scheduleOnce(recorder->playbackLength() * (m_loops + 1), [this] {
                m_recordedEnd = 0;
                m_recordedPlaying = false;
            });
        return true;
    }
    if (QMediaDevices::audioOutputs().isEmpty()) {
        qInfo("No audio output device: sound %s stays silent", qPrintable(fileName()));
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

void SoundPlayer::pause()
{
    if (SoundRecorder *recorder = SoundRecorder::installed())
        recorder->record(SoundRecorder::Action::Pause, fileName(), m_systemSoundID);
    endRecordedPlayback();
    if (m_player)
        m_player->pause();
}

void SoundPlayer::stop()
{
    if (SoundRecorder *recorder = SoundRecorder::installed())
        recorder->record(SoundRecorder::Action::Stop, fileName(), m_systemSoundID);
    endRecordedPlayback();
    if (m_player)
        m_player->stop();
}

bool SoundPlayer::isPlaying() const
{
    return m_recordedPlaying || (m_player && m_player->playbackState() == QMediaPlayer::PlayingState);
}

void SoundPlayer::endRecordedPlayback()
{
    m_recordedPlaying = false;
    if (m_recordedEnd)
        Scheduler::instance().cancel(m_recordedEnd);
    m_recordedEnd = 0;
}
