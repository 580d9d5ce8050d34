#pragma once

#include <optional>
#include <string>
#include <vector>

namespace levelgen {

// A value that rises (or falls) evenly through a band: `from` at its first level, `to` at its
// last.
struct Span {
    double from = 0.0;
    double to = 0.0;

    // The value at `step` of `steps` (0 is the first level); rounded to the nearest integer by
    // Whole.
    double At(int step, int steps) const;
    int Whole(int step, int steps) const;
};

// Levels first to last, all on one field size, each taking the next of the band's shapes and
// puzzle patterns in turn.
struct Band {
    int first = 0;
    int last = 0;
    int width = 8;
    int height = 8;
    std::vector<std::string> shapes{"full"};
    std::vector<std::string> puzzles{"middle"};
    Span layers{1, 1};       // the deepest stack of puzzle layers
    Span freezes{0, 0};      // frozen cells
    Span freeze_level{1, 1}; // freeze levels of each frozen cell
    Span locks{0, 0};        // locked chips, one lock each
    Span play_time{180, 180};     // seconds on the clock before the puzzles' share
    Span time_per_layer{0, 0};  // seconds more for each puzzle layer of the level
    Span ball_types{4, 4};   // "allow_ball_types": the balls and the one bonus ball
    // Each level's clock in seconds, first to last, in place of play_time and time_per_layer:
    // clocks measured with fieldsim's hint follower (data/Levels/difficulty.txt).
    std::vector<double> clocks;
};

struct Table {
    double cell = 48.0;       // the common cell size the game uses
    double centre_x = 512.0;  // where the middle of every field lies on the screen
    double centre_y = 408.0;
    std::vector<Band> bands;
};

// The table, checked: known shapes and patterns, sizes the field takes, bands that do not
// overlap. Empty, with the reason on the standard error stream, when it cannot be used.
std::optional<Table> read_table(const std::string& path);

} // namespace levelgen
