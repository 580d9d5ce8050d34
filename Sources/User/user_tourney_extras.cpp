#include "User/user.h"

#include "Scenes/Game/Depots/game_data_common.h"
#include "depot_providers.h"

// Tourney levels played one by one, and the extras that open once the adventure is complete.

void CUser::ResetTourney(int level)
{
    if (level != -1)
        _trn_level = level;
    if (_trn_level == -1)
        _trn_level = 1;
    // Exactly one resource is played for; the score stays as it is.
    for (int i = 0; i < counter_count; ++i) {
        if (i == COUNTER_SCORE)
            continue;
        _trn_resources[i] = 0;
        _trn_resource_avails[i] = i == _trn_resource_type;
    }
}

void CUser::StartExtras()
{
    if (_ext_is_started)
        return;
    _ext_level = 1;
    _ext_playing_level_state = LEVEL_NOT_PLAYING;
    _ext_resource_avails.fill(false);
    _ext_resources.fill(0);
    // The bonuses the adventure made available by its last level.
    const CGameCommonDepot* common = common_depot_holder.Get();
    const unsigned last_level =
        static_cast<unsigned>(common ? common->GetLevelCount(GAME_MODE_ADVENTURE) : 0);
    for (int index = COUNTER_FIRST_BONUS; index <= COUNTER_LAST_CHANCE; ++index)
        _ext_resource_avails[index] = IsResourceAvailableAtLevel(index, last_level);
    for (int index = COUNTER_RESOURCE_1; index <= COUNTER_LIVES; ++index)
        _ext_resource_avails[index] = true;
    _ext_resources[COUNTER_LIVES] = CommonStartLives();
    _ext_cur_scene = 2;
    _ext_is_started = true;
    _ext_is_finished = false;
    _ext_is_completed = false;
}

void CUser::CompleteExtras()
{
    if (!_ext_is_started)
        return;
    KeepBestCity();
    _ext_is_started = false;
    _ext_is_finished = true;
    _ext_is_completed = true;
    _ext_was_finished = true;
    _ext_was_completed = true;
}
