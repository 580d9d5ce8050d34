/*
 * Current fills a clock only for a blitz player with a known difficulty. Earned scales a rule's
 * time by the units and the player's time rate.
 */
#include "Scenes/Game/GameField/blitz_clock.h"

#include "Scenes/Game/Depots/game_data_blitz.h"
#include "User/user.h"
#include "depot_providers.h"

BlitzClock BlitzClock::Current()
{
    BlitzClock clock;
    const CUser* user = user_holder.Get();
    if (!user || user->_game_mode != GAME_MODE_BLITZ)
        return clock;
    const int difficulty = user->_blz_difficulty;
    if (difficulty < BLITZ_DIFFICULTY_EASY || difficulty > BLITZ_DIFFICULTY_HARD)
        return clock;
    clock.rules = blitz_depot_holder.Get();
    clock.difficulty = difficulty;
    // The difficulty, already checked to be in range, indexes the player's per-difficulty blitz
    // records.
    clock.time_rate = user->_blitz[static_cast<size_t>(difficulty)].time_rate;
    return clock;
}

float BlitzClock::Earned(float (CGameBlitzDepot::*rule)(int) const, float units) const
{
    // Example: a rule giving 0.5 s per unit, with 4 units and a rate of 1.5, earns 3 s.
    return rules ? (rules->*rule)(difficulty) * units * time_rate : 0.0f;
}
