/*
 * Maps a game mode to the score tables of the depot that serves it, resolving the player's current
 * mode first; a depot that is not loaded gives null instead of a table.
 */
#include "Scenes/Game/Depots/game_data_adventure.h"
#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Game/Depots/game_data_tourney.h"
#include "Scenes/Game/Depots/score_settings.h"
#include "User/game_mode.h"
#include "depot_providers.h"

const CScoreSettings* ScoreSettingsOfMode(int mode)
{
    // The mode is resolved before the switch, so the current mode picks its depot the same way an
    // explicit mode does.
    if (mode == GAME_MODE_NONE)
        mode = CurrentGameMode();
    switch (mode) {
    case GAME_MODE_ADVENTURE:
    case GAME_MODE_EXTRAS: {
        const CGameAdventureDepot* adventure = adventure_depot_holder.Get();
        return adventure ? &adventure->_score_settings : nullptr;
    }
    case GAME_MODE_TOURNEY: {
        const CGameTourneyDepot* tourney = tourney_depot_holder.Get();
        return tourney ? &tourney->_score_settings : nullptr;
    }
    case GAME_MODE_BLITZ: {
        const CGameBlitzDepot* blitz = blitz_depot_holder.Get();
        return blitz ? &blitz->_score_settings : nullptr;
    }
    // Other modes have no score tables, and neither does a current mode that is itself
    // GAME_MODE_NONE.
    default:
        return nullptr;
    }
}
