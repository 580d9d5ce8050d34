#pragma once

// The four ways to play, as the player object and the depots number them. Operations that take a
// mode read GAME_MODE_NONE as the player's current one.
enum GameMode : int {
    GAME_MODE_NONE = 0,
    GAME_MODE_ADVENTURE = 1,
    GAME_MODE_TOURNEY = 2,
    GAME_MODE_BLITZ = 3,
    GAME_MODE_EXTRAS = 4,
};

// Blitz difficulties; 0 stands for the player's current one where an operation takes one.
enum BlitzDifficulty : int {
    BLITZ_DIFFICULTY_NONE = 0,
    BLITZ_DIFFICULTY_EASY = 1,
    BLITZ_DIFFICULTY_NORMAL = 2,
    BLITZ_DIFFICULTY_HARD = 3,
};

inline bool IsBlitzDifficulty(int difficulty)
{
    return difficulty >= BLITZ_DIFFICULTY_EASY && difficulty <= BLITZ_DIFFICULTY_HARD;
}

inline constexpr int game_mode_count = 5; // GAME_MODE_NONE included

// The player's current mode, or GAME_MODE_NONE while there is no player object.
int CurrentGameMode();

// The mode's name as the log writes it: "adventure", "tourney", "blitz", "extras"; "no mode" for
// any other number.
const char* GameModeName(int mode);
