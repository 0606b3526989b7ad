/*
 * Owns one SoundPlayer per system sound identifier, shared by every play of that identifier until
 * it is released.
 */
#include "SystemSoundPlayers.h"

#include "platform/Singletons.h"
#include "platform/sound/SoundPlayer.h"

SystemSoundPlayers *SystemSoundPlayers::instance()
{
    return SingletonHolder<SystemSoundPlayers>::instance();
}

SystemSoundPlayers::SystemSoundPlayers() = default;
SystemSoundPlayers::~SystemSoundPlayers() = default;

SoundPlayer *SystemSoundPlayers::playerFor(unsigned soundID, const QString &path)
{
    // operator[] inserts an empty slot for a new identifier, filled just below; the path is used
    // only on that first call.
    std::unique_ptr<SoundPlayer> &player = m_players[soundID];
    if (!player) {
        player = std::make_unique<SoundPlayer>(path);
        player->setSystemSoundID(soundID);
    }
    return player.get();
}

bool SystemSoundPlayers::release(unsigned soundID)
{
    auto it = m_players.find(soundID);
    if (it == m_players.end())
        return false;
    // Erasing destroys the player, whose destructor ends any recorded playback; false when the
    // identifier has no player.
    m_players.erase(it);
    return true;
}
