#pragma once

#include "difficulty_table.h"

#include <string>
#include <vector>

namespace fieldsim {

// What the levels pay the hint follower's wins, one row each: the level's name, the seeds won
// of those played, then for the gold, crystal and wood its balls credited and for the bonus its
// time left was worth, the middle value of the wins and the range of their middle half; headed
// by the pace the player kept and the constructions they had.
std::string PayoutTable(const std::vector<LevelFigures>& levels, const HumanPace& pace,
                        const std::vector<std::string>& built);

} // namespace fieldsim
