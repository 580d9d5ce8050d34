#pragma once

#include "User/game_mode.h"

#include <string>

// The blitz difficulties 1 to 3 in control ids: the menu's buttons, labels and highlights call
// them LOW, MEDIUM and HIGH; its hiscore, cup and help pages EASY, NORMAL and HARD.
inline std::string BlitzButtonName(int difficulty)
{
    static const char* const names[] = {"", "LOW", "MEDIUM", "HIGH"};
    return IsBlitzDifficulty(difficulty) ? names[difficulty] : "";
}

inline std::string BlitzPageName(int difficulty)
{
    static const char* const names[] = {"", "EASY", "NORMAL", "HARD"};
    return IsBlitzDifficulty(difficulty) ? names[difficulty] : "";
}
