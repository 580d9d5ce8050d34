#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fieldsim {

// Who plays: the script's swaps, or the player who follows the game's hints to the level's end.
enum class Player { script, hints };
// What is printed: a JSON object a run, the hint follower's table of wins a level, or its table
// of what each level pays.
enum class Report { json, table, payouts };

struct Options {
    std::vector<std::string> level_files;       // played in turn, in order
    uint32_t seed = 0;
    float dt = 0.0f;                            // seconds per frame
    std::vector<std::pair<int, int>> swaps;     // cell pairs, in order
    std::string data_folder = ".";              // the game's data, as the build stages it
    float max_seconds = 60.0f;                  // of field time for each swap and for the end
    Player player = Player::script;
    // Runs of each level, from `seed` on.
    uint32_t seeds = 1;
    Report report = Report::json;
    // Constructions the player has bought before the levels play: the balls they bring.
    std::vector<std::string> built;
    bool help = false;
};

// Empty, with the reason on the standard error stream, on an unknown option, a missing one or
// a bad value.
std::optional<Options> parse_options(int argc, const char* const argv[]);

const char* usage();

} // namespace fieldsim
