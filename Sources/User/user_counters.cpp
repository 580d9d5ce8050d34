/*
 * Changes the counters of the mode in play, holds each to its limits and passes on what the change
 * means. A positive gain goes to the user events. In the adventure, a score crossing multiples of
 * the score per life adds lives, and a lives change is summed and notified. A bonus counts as
 * charged at its maximum and is emptied to its minimum. Resource availability keeps the first
 * level on which a resource became available, so later checks can ask about any level.
 */
#include "User/user.h"

#include "Scenes/Game/Depots/game_data_adventure.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "engine/observers.h"

#include <algorithm>

// The counters of the current mode: changes within their limits and what they notify.

void CUser::AddCounter(int index, int delta)
{
    // With no mode or no counters, nothing changes and nothing is notified.
    if (_game_mode == GAME_MODE_NONE || !HasCounters())
        return;
    const CounterLimits& limits = _counter_limits[index];
    const int old_value = (*_counters)[index];
    // In 64 bits, so that no delta wraps past a limit.
    long long sum = static_cast<long long>(old_value) + delta;
    // Example: limits 0..999, old 990, delta 20 give a sum of 1010, which is held to 999, so the
    // gain reported is 9, not 20.
    sum = std::max<long long>(sum, limits.min);
    const int new_value = static_cast<int>(std::min<long long>(sum, limits.max));
    (*_counters)[index] = new_value;
    const int gain = new_value - old_value;

    if (gain > 0)
        if (CUserEventDepot* user_events = user_event_depot_holder.Get())
            user_events->OnResourceGained(index, gain);

    if (_game_mode != GAME_MODE_ADVENTURE)
        return;
    if (index == COUNTER_SCORE) {
        // A life for every multiple of the score per life that the score passed.
        const CGameAdventureDepot* adventure = adventure_depot_holder.Get();
        const int per_life = adventure ? adventure->_score_per_life : 0;
        // Example: per_life 1000, old 1900, new 3100 gives 3 - 1 = 2 lives, added through a
        // recursive call that itself holds lives to their limits and notifies.
        if (per_life != 0 && new_value / per_life > old_value / per_life)
            AddCounter(COUNTER_LIVES, new_value / per_life - old_value / per_life);
    } else if (index == COUNTER_LIVES) {
        _adv_n_lives_delta += gain;
        if (ovra::engine::observers.IsValid())
            ovra::engine::observers->Notify(NOTIFY_LIVES_CHANGED, ovra::core::variant(gain));
    }
}

void CUser::ResetBonusCharge(int bonus)
{
    if (_game_mode == GAME_MODE_NONE || !HasCounters())
        return;
    (*_counters)[COUNTER_FIRST_BONUS + bonus] = _counter_limits[COUNTER_FIRST_BONUS + bonus].min;
}

bool CUser::IsBonusCharged(int bonus) const
{
    return GetCounter(COUNTER_FIRST_BONUS + bonus) >= _counter_limits[COUNTER_FIRST_BONUS + bonus].max;
}

int CUser::GetScore(int mode, int difficulty) const
{
    switch (mode) {
    case GAME_MODE_ADVENTURE:
    case GAME_MODE_TOURNEY:
    case GAME_MODE_EXTRAS:
        return GetCounter(COUNTER_SCORE);
    case GAME_MODE_BLITZ: {
        const BlitzData* blitz = Blitz(difficulty);
        return blitz ? blitz->resources[COUNTER_SCORE] : 0;
    }
    default:
        return 0;
    }
}

void CUser::GetCounterLimits(int index, int& min, int& max) const
{
    min = _counter_limits[index].min;
    max = _counter_limits[index].max;
}

void CUser::SetResourceAvailable(int index)
{
    if (_game_mode == GAME_MODE_NONE || !HasCounters())
        return;
    (*_avails)[index] = true;
    // min keeps the earliest level, so making a resource available again later leaves its first
    // level as it was; ~0u marks never.
    _was_resource_avail_levels[index] =
        std::min(_was_resource_avail_levels[index], _adv_n_completed_levels + 1u);
}

bool CUser::IsResourceAvailableAtLevel(int index, unsigned level) const
{
    // ~0u as the level asks whether the resource was ever available at all.
    if (level == ~0u)
        return _was_resource_avail_levels[index] != ~0u;
    // Example: a resource first available at level 3 gives false for level 2 and true from level 3
    // on.
    return level >= _was_resource_avail_levels[index];
}
