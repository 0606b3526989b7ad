#pragma once

#include <QStringList>

#include <memory>

class QString;
class SoundOutput;

// Loads the sound module (libqzvsound.so, Qt Multimedia) on the first sound: from the
// program's folder, else from the build's module folder. Without it sounds stay silent, and
// the first attempt says why in the log.
namespace SoundModule {

// False when the module is missing.
bool isAvailable();
// False when the module is missing or the machine has no audio output device.
bool hasAudioOutput();
// Null when the module is missing.
std::unique_ptr<SoundOutput> createOutput(const QString &path);

// The folders searched, in order (tests point them elsewhere); a change makes the next
// sound look for the module again.
QStringList folders();
void setFolders(const QStringList &folders);

} // namespace SoundModule
