#pragma once

#include <array>
#include <vector>

// What happened in a level. The field keeps the record and passes it by value with each
// notification to the user events; the game scene saves it with an unfinished level.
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
    float time_max = 0.0f;
    std::array<int, 19> resources{}; // one per player counter
    int bonus_res_type = 0;
    int bonus_res_amount = 0;
    int n_lives_gain = 0;
    unsigned n_lives_loss = 0;
    bool was_time_alert = false;
    int n_extra_time_used = 0;
    int max_match_length = 0;
    int max_match_score = 0;
    int n_matches = 0;
    int max_fall_len = 0;
    std::vector<BonusEvent> bonus_gains;
    std::vector<BonusEvent> bonus_uses;
    // Not saved.
    int level_id = -1;
    // Not saved: set while the field is idle and never cleared during the level.
    bool puzzle_ball_appeared = false;
    bool bomb_ball_appeared = false;
    bool multi_ball_appeared = false;
};
