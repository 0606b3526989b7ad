#pragma once

#include <QString>

#include <memory>

class QMediaPlayer;
class QAudioOutput;

// System sounds and vibration. Sound 4095 is the vibration, which a desktop has not: it is
// logged. Other ids play nothing but a log line.
namespace SystemSound {

constexpr unsigned vibrate = 4095;
void playSystemSound(unsigned soundId);

} // namespace SystemSound

// Plays one sound file of the resources or the disk, with loops and a volume. Without an
// audio output device it stays silent and says so once in the log.
class SoundPlayer
{
public:
    explicit SoundPlayer(const QString &path);
    ~SoundPlayer();

    // -1 loops for ever; 0 plays once.
    void setNumberOfLoops(int loops) { m_loops = loops; }
    void setVolume(double volume) { m_volume = volume; }
    double volume() const { return m_volume; }
    bool play();
    void stop();
    bool isPlaying() const;

private:
    QString m_path;
    int m_loops = 0;
    double m_volume = 1.0;
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_output;
};
