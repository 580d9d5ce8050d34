#pragma once

#include "level_table.h"

#include <string>
#include <vector>

namespace levelgen {

struct PlannedCell {
    bool in_play = false;
    bool generator = false; // new balls enter here: the top cell of each run of a column
    int layers = 0;         // puzzle layers over the floor
    int freeze = 0;         // freeze levels
    int lock = 0;           // lock levels of the cell's ball
    int lock_type = -1;     // the type of the locked ball
};

// One level as its file describes it.
struct LevelPlan {
    int number = 0;
    int width = 0;
    int height = 0;
    double pos_x = 0.0;
    double pos_y = 0.0;
    double play_time = 0.0;
    int ball_types = 0;
    std::vector<int> puzzle_tiles; // the tile of each puzzle layer, bottom first
    std::vector<PlannedCell> cells; // column + row x width
    std::string shape;
    std::string puzzle;

    const PlannedCell& At(int x, int y) const
    {
        return cells[static_cast<std::size_t>(x + y * width)];
    }
    int PuzzleLayers() const;
};

// The band's level `number` (first to last of the band). The same table always plans the same
// level: freezes and locks fall on cells drawn from a generator seeded with the number.
LevelPlan plan_level(const Table& table, const Band& band, int number);

} // namespace levelgen
