/*
 * Resets a level's statistics record, keeping lives gained and lost for a real level, and counts
 * matches along with their longest length.
 */
#include "Scenes/Game/GameField/level_play_statistics.h"

#include <algorithm>

void LevelPlayStatistics::Reset(int level)
{
    LevelPlayStatistics fresh(level);
    if (level != -1) {
        fresh.n_lives_gain = n_lives_gain;
        fresh.n_lives_loss = n_lives_loss;
    }
    *this = std::move(fresh);
}

void LevelPlayStatistics::AddMatch(unsigned length)
{
    max_match_length = std::max(max_match_length, length);
    ++n_matches;
}
