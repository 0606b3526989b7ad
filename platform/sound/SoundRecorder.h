#pragma once

#include <QList>
#include <QString>

// Stands in for the audio output while it lives (tests install one): every sound the
// application plays, pauses, stops or releases is written down instead of heard, and a
// sound "plays" for playbackLength seconds of scheduler time per loop, so players report
// playing and finish as they would with a loudspeaker. One at a time.
class SoundRecorder
{
public:
    enum class Action { Play, Pause, Stop, Release };
    struct Event
    {
        Action action = Action::Play;
        QString sound;             // the file name ("music.wav"); empty for an unknown system sound
        unsigned systemSoundID = 0; // the identifier of a system sound, else 0
        bool operator==(const Event &) const = default;
    };

    SoundRecorder();
    ~SoundRecorder();
    SoundRecorder(const SoundRecorder &) = delete;
    SoundRecorder &operator=(const SoundRecorder &) = delete;

    // The recorder in place, or none (sounds go to the audio output).
    static SoundRecorder *installed();

    QList<Event> events() const { return m_events; }
    void clear() { m_events.clear(); }
    double playbackLength() const { return m_playbackLength; }
    void setPlaybackLength(double seconds) { m_playbackLength = seconds; }

    void record(Action action, const QString &sound, unsigned systemSoundID = 0);

private:
    QList<Event> m_events;
    double m_playbackLength = 1.0;
    SoundRecorder *m_previous = nullptr;
};
