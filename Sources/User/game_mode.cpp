/*
 * Reports the player object's current game mode, and names the modes for the log.
 */
#include "User/game_mode.h"

#include "User/user.h"
#include "depot_providers.h"

int CurrentGameMode()
{
    const CUser* user = user_holder.Get();
    // GAME_MODE_NONE also covers the time before the player object exists.
    return user ? user->_game_mode : GAME_MODE_NONE;
}

const char* GameModeName(int mode)
{
    switch (mode) {
    case GAME_MODE_ADVENTURE: return "adventure";
    case GAME_MODE_TOURNEY: return "tourney";
    case GAME_MODE_BLITZ: return "blitz";
    case GAME_MODE_EXTRAS: return "extras";
    default: return "no mode";
    }
}
