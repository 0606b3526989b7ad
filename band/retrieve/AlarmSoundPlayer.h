#pragma once

// A player of one package sound, as the alarms use it: loop count and volume, prepare,
// play, stop.
class AlarmSoundPlayer
{
public:
    virtual ~AlarmSoundPlayer() = default;

    // -1 loops without end.
    virtual void setNumberOfLoops(int loops) = 0;
    virtual void setVolume(double volume) = 0;
    virtual bool prepareToPlay() = 0;
    virtual bool play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
};
