#include "Scenes/Game/Depots/game_data_adventure.h"
#include "Scenes/Game/Depots/score_settings.h"
#include "User/game_mode.h"
#include "depot_providers.h"

// Tourney and blitz answer here once their depots exist; until then they have no tables.
const CScoreSettings* ScoreSettingsOfMode(int mode)
{
    if (mode == GAME_MODE_NONE)
        mode = CurrentGameMode();
    switch (mode) {
    case GAME_MODE_ADVENTURE:
    case GAME_MODE_EXTRAS: {
        const CGameAdventureDepot* adventure = adventure_depot_holder.Get();
        return adventure ? &adventure->_score_settings : nullptr;
    }
    default:
        return nullptr;
    }
}
