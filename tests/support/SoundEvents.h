#pragma once

#include "platform/sound/SoundRecorder.h"

#include <ostream>

// Readable GoogleTest failure messages for what a sound recorder wrote down.
inline void PrintTo(const SoundRecorder::Event &event, std::ostream *out)
{
    static const char *const actions[] = {"play", "pause", "stop", "release"};
    *out << '{' << actions[int(event.action)] << ' ' << event.sound.toStdString();
    if (event.systemSoundID)
        *out << " #" << event.systemSoundID;
    *out << '}';
}
