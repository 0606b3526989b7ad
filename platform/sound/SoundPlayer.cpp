/*
 * Plays one file either into an installed SoundRecorder or through a SoundOutput. The output is
 * made by SoundModule on the first real play and kept after, so a pause can resume. Recorded
 * playback is imitated with a scheduler task that marks its end.
 */
#include "SoundPlayer.h"

#include "platform/Scheduler.h"
#include "platform/sound/SoundModule.h"
#include "platform/sound/SoundOutput.h"
#include "platform/sound/SoundRecorder.h"

#include <QFileInfo>

SoundPlayer::SoundPlayer(const QString &path)
    : m_path(path)
{
}

SoundPlayer::~SoundPlayer()
{
    // Cancels a pending end task, which captures this and must not run after destruction.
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
        // Cancels the end task of an earlier recorded play so it cannot end this one early.
        endRecordedPlayback();
        m_recordedPlaying = true;
        // With playbackLength 1.0 and 2 loops the end comes after 3 seconds; -1 schedules no end,
        // so only pause or stop ends it.
        if (m_loops >= 0)
            m_recordedEnd = Scheduler::instance().scheduleOnce(recorder->playbackLength() * (m_loops + 1), [this] {
                m_recordedEnd = 0;
                m_recordedPlaying = false;
            });
        return true;
    }
    if (!SoundModule::isAvailable()) {
        qInfo("No sound module: sound %s stays silent", qPrintable(fileName()));
        return false;
    }
    if (!SoundModule::hasAudioOutput()) {
        qInfo("No audio output device: sound %s stays silent", qPrintable(fileName()));
        return false;
    }
    // Made once and kept, so play after pause continues the same output.
    if (!m_output)
        m_output = SoundModule::createOutput(m_path);
    m_output->play(m_volume, m_loops);
    return true;
}

void SoundPlayer::pause()
{
    if (SoundRecorder *recorder = SoundRecorder::installed())
        recorder->record(SoundRecorder::Action::Pause, fileName(), m_systemSoundID);
    endRecordedPlayback();
    if (m_output)
        m_output->pause();
}

void SoundPlayer::stop()
{
    if (SoundRecorder *recorder = SoundRecorder::installed())
        recorder->record(SoundRecorder::Action::Stop, fileName(), m_systemSoundID);
    endRecordedPlayback();
    if (m_output)
        m_output->stop();
}

bool SoundPlayer::isPlaying() const
{
    return m_recordedPlaying || (m_output && m_output->isPlaying());
}

void SoundPlayer::endRecordedPlayback()
{
    m_recordedPlaying = false;
    if (m_recordedEnd)
        Scheduler::instance().cancel(m_recordedEnd);
    m_recordedEnd = 0;
}
