#pragma once

#include <QString>

#include <memory>

class SoundOutput;

// Plays one sound file of the resources or the disk, with loops and a volume. Without an
// audio output device, or without the sound module (SoundModule), it stays silent and says
// so in the log; with a SoundRecorder installed it is recorded instead of heard.
class SoundPlayer
{
public:
    explicit SoundPlayer(const QString &path);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer &) = delete;
    SoundPlayer &operator=(const SoundPlayer &) = delete;

    QString path() const { return m_path; }
    // The system sound this player serves, as a recorder notes it (0: none).
    void setSystemSoundID(unsigned soundID) { m_systemSoundID = soundID; }
    // -1 loops for ever; 0 plays once.
    void setNumberOfLoops(int loops) { m_loops = loops; }
    void setVolume(double volume) { m_volume = volume; }
    double volume() const { return m_volume; }
    // Plays from where a pause left off, else from the start; false when nothing can sound.
    bool play();
    // Holds the sound where it is.
    void pause();
    // Ends the sound; the next play starts from the beginning.
    void stop();
    bool isPlaying() const;

private:
    QString fileName() const;
    void endRecordedPlayback();

    QString m_path;
    unsigned m_systemSoundID = 0;
    int m_loops = 0;
    double m_volume = 1.0;
    std::unique_ptr<SoundOutput> m_output;
    bool m_recordedPlaying = false;
    quint64 m_recordedEnd = 0; // the scheduler's task ending a recorded sound
};
