#pragma once

#include <QString>

// System sounds by identifier, and vibration. A desktop has none of the phone's own system
// sounds, so an identifier plays the package sound the table gives it (the reminders fill
// the table for the sounds they offer); an identifier without one only writes a log line.
// Sound 4095 is the vibration, which a desktop has not: it is logged.
namespace SystemSound {

constexpr unsigned vibrate = 4095;

// Gives an identifier a package sound: a file of the resources' "sounds" folder ("tri-tone.wav").
void registerPackageSound(unsigned soundID, const QString &fileName);
// The package sound of an identifier; empty when the table has none.
QString packageSound(unsigned soundID);

// Plays the identifier's sound once.
void playSystemSound(unsigned soundID);
// Releases the identifier's sound: a sound still playing ends.
void disposeSystemSound(unsigned soundID);

} // namespace SystemSound
