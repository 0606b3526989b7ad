#pragma once

class QString;

// A sound file playing through the machine's audio output. The Qt Multimedia side lives in a
// module of its own (module/QtSoundOutput.cpp, loaded by SoundModule on the first sound), so
// that a launch does not load Qt Multimedia and the audio libraries behind it.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;
    // `loops`: -1 plays for ever, n plays n + 1 times.
    virtual void play(double volume, int loops) = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
};

// The module's entry points, looked up by these names.
extern "C" {
using QzvHasAudioOutput = bool (*)();
using QzvCreateSoundOutput = SoundOutput *(*)(const QString &path);
}
inline constexpr const char *hasAudioOutputSymbol = "qzvHasAudioOutput";
inline constexpr const char *createSoundOutputSymbol = "qzvCreateSoundOutput";
