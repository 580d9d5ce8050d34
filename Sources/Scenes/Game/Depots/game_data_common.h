#pragma once

#include "User/game_mode.h"

#include <array>
#include <string>

namespace ovra {
class CXmlNode;
}

// The level rules every mode shares, from the "Common" element of the game settings: how many
// level files there are and which slice of them each mode plays, the cell and ball sizes, the
// lives an adventure starts with and the shortest line that is a match.
class CGameCommonDepot {
public:
    explicit CGameCommonDepot(const ovra::CXmlNode& common);

    // The level document of a mode's level (mode 0: the player's current mode). Level 0 is
    // "level_empty.xml" alone; with no level files at all the name is empty.
    std::string GetLevelFileName(int level, int mode) const;
    // The level of the target mode that plays the same file as the source mode's level, or -1.
    int ConvertLevel(int level, int source_mode, int target_mode) const;
    // Finish level - start level + 1; 0 for a mode outside 0 to 4.
    int GetLevelCount(int mode) const;

    // The field's score questions, answered by the tables of the player's current mode; 0 with
    // no current mode.
    int GetMatchMultiplier(int length) const;
    int GetBombBallCount(int length) const;
    int GetComboMultiplier(int count) const;

    int _n_backgrounds = 0; // set by the game scene when it loads
    int _n_total_levels = 100;
    std::array<int, game_mode_count> _start_levels{};
    std::array<int, game_mode_count> _finish_levels{};
    float _cell_width = 36.0f;
    float _cell_height = 36.0f;
    float _ball_width = 36.0f;
    float _ball_height = 36.0f;
    int _start_lives = 3;
    int _min_line_for_match = 3;

private:
    void Load(const ovra::CXmlNode& common);
    int StartLevel(int mode) const;
    // The file number of a mode's level; false (with a warning) when there are no level files.
    bool FileNumber(int level, int mode, unsigned& number) const;
};

CGameCommonDepot* CreateCommonDepot(const ovra::CXmlNode& common);

// The held depot's level count of the mode and the lives a game starts with; 0 while there is
// no depot.
int CommonLevelCount(int mode);
int CommonStartLives();
