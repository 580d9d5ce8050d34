#pragma once

// What the shipped levels put in front of a player, read from the staged data: the checks that
// every kind a level brings is introduced by a hint and explained by a help page read it here.

// What a level's field holds that a new player may not have met.
struct LevelKinds {
    bool puzzle_layers = false, double_layers = false, glass = false, single_lock = false,
         double_lock = false, gaps = false, sleeping_cells = false, stone_balls = false,
         town_balls = false;
};

// The kinds of the shipped level file of the number; a file that is missing or does not parse
// fails the test.
LevelKinds ShippedLevelKinds(int level);

// The adventure's first and last level files, from the shipped game settings.
struct LevelRange {
    int first = 0;
    int last = 0;
};
LevelRange ShippedAdventureLevels();
