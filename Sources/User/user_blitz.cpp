/*
 * Drives blitz runs per difficulty over the BlitzData in _blitz. StartBlitz and RestartBlitz set a
 * run's level, time rate, bonuses and counters; NextBlitzLevel advances it; BookBlitzResults
 * counts wins toward cups and the save point; EndBlitzRun closes it. Level data comes from the
 * blitz depot, with fixed defaults when none is held, and results go to the hiscores. A
 * start_level of all ones marks a difficulty with no run.
 */
#include "User/user.h"

#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Game/GameField/level_play_statistics.h"
#include "User/hiscores.h"
#include "depot_providers.h"

#include <algorithm>

// Blitz runs: ever faster levels, cups reached by wins, restarts from the last cup.

namespace {

// Without a blitz depot, the defaults are time rate 1, cup start level 1, no ready bonuses, and
// cup -1, which counts as no cup reached.
float TimeRate(unsigned level, int difficulty)
{
    const CGameBlitzDepot* blitz = blitz_depot_holder.Get();
    return blitz ? blitz->GetTimeRate(static_cast<int>(level), difficulty) : 1.0f;
}

int CupStartLevel(int cup)
{
    const CGameBlitzDepot* blitz = blitz_depot_holder.Get();
    return blitz ? blitz->GetCupStartLevel(cup) : 1;
}

int CupReadyBonuses(int cup)
{
    const CGameBlitzDepot* blitz = blitz_depot_holder.Get();
    return blitz ? blitz->GetCupReadyBonuses(cup) : 0;
}

int CupIndex(unsigned wins)
{
    const CGameBlitzDepot* blitz = blitz_depot_holder.Get();
    return blitz ? blitz->GetCupIndex(static_cast<int>(wins)) : -1;
}

void BookRun(int difficulty, const CUser::BlitzData& run)
{
    // With no hiscores held, the result is dropped; the score booked is the run's score counter.
    if (CHiscores* hiscores = hiscores_holder.Get())
        hiscores->AddBlitzResult(difficulty, run.n_wins, run.resources[COUNTER_SCORE]);
}

// Counters 10 to 18, nine entries.
constexpr int blitz_bonus_count =
    COUNTER_LAST_CHANCE - COUNTER_FIRST_BONUS + 1; // the last chance too

} // namespace

void CUser::SetBlitzBonusAvails(BlitzData& blitz) const
{
    for (int bonus = 0; bonus < blitz_bonus_count; ++bonus)
        blitz.resource_avails[COUNTER_FIRST_BONUS + bonus] =
            IsResourceAvailableAtLevel(COUNTER_FIRST_BONUS + bonus, blitz.level);
}

void CUser::NextBlitzLevel(int difficulty, int skip)
{
    BlitzData* blitz = Blitz(difficulty);
    if (!blitz)
        return;
    // Example: level 4 with a skip of 2 becomes level 7.
    blitz->level += 1u + static_cast<unsigned>(skip);
    // The rate of the run's own difficulty, which need not be the current one.
    blitz->time_rate = TimeRate(blitz->level, ResolveDifficulty(difficulty));
    SetBlitzBonusAvails(*blitz);
    // Each new level refills the last chance to its limit's maximum.
    blitz->resources[COUNTER_LAST_CHANCE] = _counter_limits[COUNTER_LAST_CHANCE].max;
}

void CUser::StartBlitz(bool from_save_point, int difficulty)
{
    if (difficulty != BLITZ_DIFFICULTY_NONE)
        SetBlitzDifficulty(difficulty);
    BlitzData* blitz = Blitz(BLITZ_DIFFICULTY_NONE);
    if (!blitz)
        return;
    // A save point still all ones converts to -1, the same cup as a fresh start.
    const int cup = from_save_point ? static_cast<int>(blitz->save_point) : -1;
    blitz->start_level = static_cast<unsigned>(CupStartLevel(cup));
    blitz->level = blitz->start_level;
    // A run begun at a later cup's start level counts the levels before it as won: start level 5
    // gives 4 wins.
    blitz->n_wins = blitz->start_level - 1u;
    blitz->time_rate = TimeRate(blitz->level, _blz_difficulty);
    blitz->resources.fill(0);
    blitz->resource_avails.fill(false);
    SetBlitzBonusAvails(*blitz);
    blitz->resource_avails[COUNTER_SCORE] = true;
    blitz->resources[COUNTER_SCORE] = from_save_point ? blitz->save_score : 0;
    // The cup's ready bonuses: the first ones available start fully charged.
    int ready = CupReadyBonuses(cup);
    // Example: with two ready bonuses and counters 11 and 12 the first available ones, both get
    // their limit's maximum and the rest stay at 0.
    for (int bonus = 0; bonus < blitz_bonus_count && ready > 0; ++bonus) {
        const int index = COUNTER_FIRST_BONUS + bonus;
        if (blitz->resource_avails[index]) {
            blitz->resources[index] = _counter_limits[index].max;
            --ready;
        }
    }
    blitz->resource_avails[COUNTER_LAST_CHANCE] = true;
    blitz->resources[COUNTER_LAST_CHANCE] = _counter_limits[COUNTER_LAST_CHANCE].max;
    // The restart point is the start just built, charges included.
    blitz->restart_resources = blitz->resources;
    blitz->is_result_booked = false;
}

void CUser::RestartBlitz()
{
    BlitzData* blitz = Blitz(BLITZ_DIFFICULTY_NONE);
    if (!blitz)
        return;
    blitz->level = blitz->start_level;
    blitz->n_wins = blitz->start_level - 1u;
    blitz->time_rate = TimeRate(blitz->level, _blz_difficulty);
    blitz->resource_avails.fill(false);
    blitz->resource_avails[COUNTER_SCORE] = true;
    blitz->resource_avails[COUNTER_LAST_CHANCE] = true;
    SetBlitzBonusAvails(*blitz);
    blitz->resources = blitz->restart_resources;
    blitz->resources[COUNTER_LAST_CHANCE] = _counter_limits[COUNTER_LAST_CHANCE].max;
    blitz->is_result_booked = false; // played on: a later end books again
}

void CUser::BookBlitzResults(const LevelPlayStatistics& statistics, int difficulty)
{
    BlitzData* blitz = Blitz(difficulty);
    if (!blitz)
        return;
    if (statistics.time_left > 0.0f) {
        blitz->n_wins += 1u;
        // A win before the first cup (-1) leaves the save point and the restart point where they
        // were.
        const int cup = CupIndex(blitz->n_wins);
        if (cup == -1)
            return;
        // The save point only moves up; on the same cup it keeps the better score.
        const unsigned save_point = static_cast<unsigned>(cup);
        const int score = blitz->resources[COUNTER_SCORE];
        if (blitz->save_point == ~0u || blitz->save_point < save_point) {
            blitz->save_point = save_point;
            blitz->save_score = score;
        } else if (blitz->save_point == save_point) {
            blitz->save_score = std::max(blitz->save_score, score);
        }
        // From the first cup on, each win moves the run's restart point to the next level.
        blitz->restart_resources = blitz->resources;
        // Example: after 6 wins, a restart begins at level 7 with the counters held now.
        blitz->start_level = blitz->n_wins + 1u;
    } else if (blitz->n_wins > 0u) {
        BookRun(ResolveDifficulty(difficulty), *blitz);
        blitz->is_result_booked = true;
    }
}

void CUser::EndBlitzRun(int difficulty)
{
    BlitzData* blitz = Blitz(difficulty);
    if (!blitz || blitz->start_level == ~0u)
        return;
    // The level in play is finished before the booking, and the run's fields are cleared to the
    // no-run values after it.
    if (IsPlayingLevel(GAME_MODE_BLITZ, difficulty))
        FinishPlayingLevel(GAME_MODE_BLITZ, difficulty);
    if (blitz->n_wins > 0u && !blitz->is_result_booked)
        BookRun(ResolveDifficulty(difficulty), *blitz);
    blitz->start_level = ~0u;
    blitz->level = ~0u;
    blitz->n_wins = 0u;
    blitz->is_result_booked = false;
}
