/*
 * Maps identifiers to package sound files in a mutex-guarded table and plays them through the
 * shared per-identifier players of SystemSoundPlayers.
 */
#include "SystemSound.h"

#include "platform/Resources.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/sound/SoundRecorder.h"
#include "platform/sound/SystemSoundPlayers.h"

#include <QHash>
#include <QMutex>

namespace SystemSound {

namespace {

QMutex tableMutex;

QHash<unsigned, QString> &table()
{
    static QHash<unsigned, QString> sounds;
    return sounds;
}

} // namespace

void registerPackageSound(unsigned soundID, const QString &fileName)
{
    QMutexLocker lock(&tableMutex);
    table().insert(soundID, fileName);
}

QString packageSound(unsigned soundID)
{
    QMutexLocker lock(&tableMutex);
    return table().value(soundID);
}

void playSystemSound(unsigned soundID)
{
    // Tested before the table, so a file registered for 4095 is never played.
    if (soundID == vibrate) {
        qInfo("Vibrate");
        if (SoundRecorder *recorder = SoundRecorder::installed())
            recorder->record(SoundRecorder::Action::Play, QString(), soundID);
        return;
    }
    const QString fileName = packageSound(soundID);
    if (fileName.isEmpty()) {
        qInfo("System sound %u", soundID);
        return;
    }
    // The player is made on an identifier's first play and kept, so its path stays, even if the
    // table changes, until disposeSystemSound releases it.
    SystemSoundPlayers::instance()->playerFor(soundID, Resources::path(QStringLiteral("sounds/") + fileName))->play();
}

void disposeSystemSound(unsigned soundID)
{
    if (SoundRecorder *recorder = SoundRecorder::installed())
        recorder->record(SoundRecorder::Action::Release, packageSound(soundID), soundID);
    SystemSoundPlayers::instance()->release(soundID);
}

} // namespace SystemSound
