#pragma once

#include <QString>

#include <map>
#include <memory>

class SoundPlayer;

// The players of the system sounds in use, one per identifier, from the first play until
// the sound is released.
class SystemSoundPlayers
{
public:
    static SystemSoundPlayers *instance();

    SystemSoundPlayers();
    ~SystemSoundPlayers();

    // The player of an identifier, made for `path` when there is none yet.
    SoundPlayer *playerFor(unsigned soundID, const QString &path);
    // Ends and drops the identifier's player; false when there was none.
    bool release(unsigned soundID);

private:
    std::map<unsigned, std::unique_ptr<SoundPlayer>> m_players;
};
