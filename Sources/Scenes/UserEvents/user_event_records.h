#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A trophy the player holds: its points and when it was won (seconds since 1970).
struct TrophyData {
    std::int32_t points = 0;
    std::int64_t time = 0;
};

// The progress of one user-event rule, as the player's epoch snapshot keeps it.
struct UserEventStateData {
    std::string id;
    bool is_available = false;
    bool is_acquired = false;
    int if_counter = 0;
    bool if_condition = false;
    std::vector<float> if_times;
    std::array<bool, 4> then_active{true, true, true, true};
};
