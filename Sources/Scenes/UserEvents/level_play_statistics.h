#pragma once

#include <vector>

// What a level's statistics tell the user events: the fields their conditions read. The field
// keeps the whole record; it passes it by value with each notification.
struct LevelPlayStatistics {
    struct BonusEvent {
        int counter = 0;
        float time = 0.0f;
    };

    unsigned n_puzzles = 0;
    unsigned n_puzzle_cells = 0;
    unsigned n_puzzles_broke = 0;
    unsigned n_puzzle_cells_broke = 0;
    unsigned n_locks = 0;
    unsigned n_locked_chips = 0;
    unsigned n_locks_broke = 0;
    unsigned n_locked_chips_broke = 0;
    unsigned n_freezes = 0;
    unsigned n_freezes_broke = 0;
    float time = 0.0f;
    float time_left = 0.0f;
    unsigned n_lives_loss = 0;
    bool was_time_alert = false;
    std::vector<BonusEvent> bonus_gains;
    std::vector<BonusEvent> bonus_uses;
    // Not saved: set while the field is idle and never cleared during the level.
    bool puzzle_ball_appeared = false;
    bool bomb_ball_appeared = false;
    bool multi_ball_appeared = false;
};
