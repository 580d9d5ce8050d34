#pragma once

#include "hint_player.h"

#include <string>
#include <vector>

namespace fieldsim {

// A level's plays by the hint follower, one a seed.
struct LevelFigures {
    std::string level_file;
    double play_time = 0.0; // the level's clock, in seconds
    std::vector<HintPlay> plays;
};

// The levels as a table, one row each: the level's name (its file's, without folder and
// extension), its clock, the seeds won of those played and their share, and the middle time
// of the wins; headed by the pace the player kept.
std::string DifficultyTable(const std::vector<LevelFigures>& levels, const HumanPace& pace);

} // namespace fieldsim
