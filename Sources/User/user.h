#pragma once

#include "core/timer.h"

// What the application reads of the player object. This stand-in keeps only the session clock;
// the player object replaces it.
class CUser {
public:
    // How long the player has been playing in this run.
    ovra::core::timer<ovra::core::system_clock> _run_timer;
    int _game_mode = 0;
};
