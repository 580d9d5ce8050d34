#pragma once

#include "wait_ms.h"

#include <string>

namespace ovra {
class CXmlNode;
}

// The timings the chips layer shares across levels, from the game settings' "Common" element.
struct ChipsSettings {
    int n_falls_for_kill_freeze = 3;
    float ball_fall_time_per_cell = 1.0f;
    float ball_create_time = 1.0f; // fade-in of a generated chip
    float ball_dead_time = 1.0f;   // shrink of a dying chip
    float ball_mix_time = 1.0f;
    float delay_before_fall = 0.1f;
    float swap_time = 1.0f;
    float swap_back_time = 1.0f;
    std::string mismatch_sound;
    float delay_after_break_freeze = 0.1f;
    float delay_after_break_lock = 0.1f;
};

// An absent attribute leaves the value in force.
void ReadChipsSettings(const ovra::CXmlNode& common);
const ChipsSettings& GetChipsSettings();
