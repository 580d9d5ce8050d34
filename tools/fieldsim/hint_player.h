#pragma once

#include <array>

namespace fieldsim {

class LevelRunner;

// How fast a person plays: once the field has settled they take `look` seconds to see the move
// (here: the one the hint shows) and reach it, and `between_clicks` from the first click to the
// second. The level's clock runs all the while, as it does for a person.
struct HumanPace {
    double look = 1.5;
    double between_clicks = 0.3;
};

struct HintPlay {
    bool won = false;
    double seconds = 0.0; // of the level's clock, to the level's end
    double time_left = 0.0;
    std::array<int, 3> resources{}; // the gold, crystal and wood the level's balls credited
    int bonus = 0;                  // the resource the time left of a won adventure level is worth
};

// Plays the runner's level to its end as a player who always makes the move the game's hint
// would show, at a person's pace: the hint's own choice, from the cell under the player's hand
// (where the last click was), among the moves the field offers it. A level that has not ended
// after `most_seconds` of frames counts as lost there.
HintPlay PlayByHints(LevelRunner& runner, const HumanPace& pace, double most_seconds);

} // namespace fieldsim
