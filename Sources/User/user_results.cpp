#include "User/user.h"

#include "Scenes/Game/Depots/game_data_adventure.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Game/GameField/level_play_statistics.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/hiscores.h"
#include "User/level_bonus.h"
#include "depot_providers.h"

#include <algorithm>
#include <cmath>

// The results of a finished level, booked once per level in play.

namespace {

// Of the resources 1 to 3 that are available, the one the player has least of; the lower one
// on equal amounts; 0 when none is available.
int LeastHeldResource(const Counters& resources, const CounterFlags& avails)
{
    int chosen = 0;
    for (int i = COUNTER_RESOURCE_1; i < COUNTER_SCORE; ++i)
        if (avails[i] && (chosen == 0 || resources[i] < resources[chosen]))
            chosen = i;
    return chosen;
}

} // namespace

void CUser::ApplyLevelResults(LevelPlayStatistics& statistics, int mode, int difficulty)
{
    if (mode == GAME_MODE_NONE)
        mode = _game_mode;
    PlayingLevelState* state = PlayingState(mode, difficulty);
    if (!state || *state != LEVEL_PLAYING)
        return;
    *state = LEVEL_WON;
    CHiscores* hiscores = hiscores_holder.Get();
    switch (mode) {
    case GAME_MODE_ADVENTURE:
        BookAdventureResults(statistics);
        break;
    case GAME_MODE_TOURNEY:
        if (hiscores)
            hiscores->AddTourneyTime(_trn_level, std::floor(statistics.time));
        break;
    case GAME_MODE_BLITZ:
        BookBlitzResults(statistics, difficulty);
        break;
    case GAME_MODE_EXTRAS:
        // An extras level opens the tourney level that plays the same level file.
        if (const CGameCommonDepot* common = common_depot_holder.Get()) {
            const int level = common->ConvertLevel(static_cast<int>(_ext_level), GAME_MODE_EXTRAS,
                                                   GAME_MODE_TOURNEY);
            if (level != -1)
                _trn_max_avail_level = std::max(_trn_max_avail_level, static_cast<unsigned>(level));
        }
        break;
    default:
        break;
    }
    if (CUserEventDepot* user_events = user_event_depot_holder.Get())
        user_events->OnLevelCompleted(statistics);
}

void CUser::BookAdventureResults(LevelPlayStatistics& statistics)
{
    statistics.bonus_res_type = LeastHeldResource(_adv_resources, _adv_resource_avails);
    const CGameAdventureDepot* adventure = adventure_depot_holder.Get();
    const float factor =
        LevelBonusFactor(_adv_level, static_cast<unsigned>(CommonLevelCount(GAME_MODE_ADVENTURE)),
                         adventure ? adventure->_level_multiplier : 1.0f);
    statistics.bonus_res_amount = LevelBonusAmount(
        factor, adventure ? adventure->_time_multiplier : 1.0f, statistics.time_left);
    // The prizes the user events granted come with every adventure level won.
    for (int i = COUNTER_RESOURCE_1; i <= COUNTER_SCORE; ++i) {
        _adv_level_bonus_resources[i] += _adv_prize_resources[i];
        statistics.resources[i] += _adv_prize_resources[i];
    }
    _adv_level_bonus_resources[statistics.bonus_res_type] += statistics.bonus_res_amount;
    _adv_n_completed_levels = _adv_level;
    // The adventure opens the tourney levels by its own level numbers.
    _trn_max_avail_level = std::max(_trn_max_avail_level, _adv_n_completed_levels);
    if (CHiscores* hiscores = hiscores_holder.Get())
        hiscores->SetAdventureTime(static_cast<int>(_adv_level), statistics.time);
}
