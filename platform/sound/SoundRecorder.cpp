/*
 * Keeps one recorder installed at a time as a stack: each new recorder hides the previous one.
 */
#include "SoundRecorder.h"

namespace {
SoundRecorder *current = nullptr;
} // namespace

SoundRecorder::SoundRecorder()
    : m_previous(current)
{
    current = this;
}

SoundRecorder::~SoundRecorder()
{
    // A recorder destroyed out of order leaves the current one in place.
    if (current == this)
        current = m_previous;
}

SoundRecorder *SoundRecorder::installed()
{
    return current;
}

void SoundRecorder::record(Action action, const QString &sound, unsigned systemSoundID)
{
    m_events.append({action, sound, systemSoundID});
}
