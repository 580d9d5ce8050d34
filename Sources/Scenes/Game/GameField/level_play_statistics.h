#pragma once

#include <array>
#include <vector>

// A bonus gained or used during a level: its type id (10 + its index in the bonus list) and the
// level time when it happened.
struct BonusStatData {
    int bonus_type = 0;
    float time = 0.0f;
};

// What happened in the level in play. The field owns the record and fills most of it; the game
// scene writes the clock into it and keeps a copy with the saved level in play. A plain value:
// copies carry everything, including the fields that are never saved.
struct LevelPlayStatistics {
    explicit LevelPlayStatistics(int level = -1) : level_id(level) {}

    // A fresh record for the level; lives gained and lost survive unless the level is -1, so a
    // retried level still knows the lives it cost.
    void Reset(int level);
    void AddMatch(unsigned length);
    void AddLivesLoss(int n) { n_lives_loss += n; }
    void AddBonusUse(const BonusStatData& record) { bonus_uses.push_back(record); }
    void AddBonusGain(const BonusStatData& record) { bonus_gains.push_back(record); }

    bool AllPuzzlesBroken() const { return n_puzzles == n_puzzles_broke; }
    unsigned PuzzleCellsLeft() const { return n_puzzle_cells - n_puzzle_cells_broke; }

    unsigned n_puzzles = 0;
    unsigned n_puzzle_cells = 0;
    unsigned n_puzzles_broke = 0;
    unsigned n_puzzle_cells_broke = 0;
    int level_id = -1; // not saved
    unsigned n_locks = 0;
    unsigned n_locked_chips = 0;
    unsigned n_freezes = 0;
    float time = 0.0f;
    float time_left = 0.0f;
    float time_max = 0.0f;
    unsigned n_locks_broke = 0;
    unsigned n_locked_chips_broke = 0;
    unsigned n_freezes_broke = 0;
    // Not saved: set in an idle frame of the field once such a ball rests on it, never cleared
    // during the level.
    bool puzzle_ball_appeared = false;
    bool bomb_ball_appeared = false;
    bool multi_ball_appeared = false;
    std::array<int, 19> resources{}; // one per player counter index
    int bonus_res_type = 0;
    int bonus_res_amount = 0;
    int n_lives_gain = 0;
    int n_lives_loss = 0;
    bool was_time_alert = false;
    unsigned n_extra_time_used = 0;
    unsigned max_match_length = 0;
    unsigned max_match_score = 0;
    unsigned n_matches = 0;
    unsigned max_fall_len = 0;
    std::vector<BonusStatData> bonus_gains;
    std::vector<BonusStatData> bonus_uses;
};
