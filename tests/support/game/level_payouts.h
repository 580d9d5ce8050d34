#pragma once

#include <array>
#include <map>

// What a level paid the hint follower's wins, as the payout table kept beside the level table
// (data/Levels/payouts.txt, written by tools/fieldsim/payouts.sh) gives its medians: the gold,
// crystal and wood, then the bonus that goes to the resource the player holds least of.
using LevelPayout = std::array<long, 4>;

// The table's medians by level number; a failed expectation when the table cannot be read.
std::map<int, LevelPayout> MedianLevelPayouts();

// The levels of an epoch, from 0 of `epoch_count`: the epochs share the adventure's levels out
// evenly, in turn. The last of the first third is where the first third of its levels ends.
struct EpochLevels {
    int first = 0;
    int last = 0;
    int last_of_first_third = 0;
};
EpochLevels LevelsOfEpoch(int epoch, int epoch_count, int level_count);
