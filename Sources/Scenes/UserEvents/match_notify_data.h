#pragma once

#include <array>

// What one removal of chips (or a swap that removed none) tells the user events.
struct MatchNotifyData {
    enum Kind : int {
        PLAYER_SWAP = 1,   // the player's swap was resolved, a match or not
        SWAPPED_BACK = 2,  // the player's swap made no match and was undone
        CASCADE = 3,       // matches that formed on their own
        NO_MOVE_LEFT = 4,  // chips removed because no move was left
    };

    float time = 0.0f; // level play time, seconds
    int kind = 0;
    int chain = 0; // the cascade's number in its chain
    std::array<int, 19> gains{}; // growth of each player counter; 4 is the score
    int max_length = 0;
    int groups = 0;
    int combo = 0;
    int puzzles_broken = 0;
};
