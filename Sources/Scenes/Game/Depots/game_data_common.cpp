/*
 * Reads the level rules every mode shares from one settings node and answers level questions from
 * them. Load fills the fields, and any attribute that is absent keeps a default. FileNumber maps a
 * mode's level onto a level file number: GetLevelFileName turns that number into a path, and
 * ConvertLevel maps it back into another mode's numbering. The score getters forward to the score
 * tables of the player's current mode. The free functions reach the depot through
 * common_depot_holder and answer 0 while none is held.
 */
#include "Scenes/Game/Depots/game_data_common.h"

#include "Scenes/Game/Depots/score_settings.h"
#include "depot_providers.h"

#include "core/report.h"
#include "xml/xml_node.h"

#include <cstdio>

namespace {

constexpr const char* level_folder = "Settings/Scenes/Game/Levels/";
constexpr const char* empty_level_name = "level_empty.xml";

// Indexed by game mode. Slot 0 is the no-mode entry, which Load skips, so its null name is never
// read.
constexpr const char* start_names[game_mode_count] = {
    nullptr, "start_adventure_level", "start_tourney_level", "start_blitz_level",
    "start_extras_level"};
constexpr const char* finish_names[game_mode_count] = {
    nullptr, "finish_adventure_level", "finish_tourney_level", "finish_blitz_level",
    "finish_extras_level"};

// Guards every array lookup by mode. A mode out of range reads as start level 0 and level count 0.
bool IsMode(int mode) { return mode >= 0 && mode < game_mode_count; }

} // namespace

CGameCommonDepot::CGameCommonDepot(const ovra::CXmlNode& common) { Load(common); }

void CGameCommonDepot::Load(const ovra::CXmlNode& common)
{
    _n_total_levels = common.GetInt("n_total_levels", 100);
    // The total is read first because it is the finish default. Start levels default to 1 and
    // finish levels to the total, so a mode with neither attribute plays every file.
    for (int mode = GAME_MODE_ADVENTURE; mode < game_mode_count; ++mode)
        _start_levels[mode] = common.GetInt(start_names[mode], 1);
    for (int mode = GAME_MODE_ADVENTURE; mode < game_mode_count; ++mode)
        _finish_levels[mode] = common.GetInt(finish_names[mode], _n_total_levels);
    _cell_width = common.GetFloat("cell_w", 36.0f);
    _cell_height = common.GetFloat("cell_h", 36.0f);
    _ball_width = common.GetFloat("ball_w", 36.0f);
    _start_lives = common.GetInt("start_lives", 3);
    _min_line_for_match = common.GetInt("min_line_for_match", 3);
}

int CGameCommonDepot::StartLevel(int mode) const { return IsMode(mode) ? _start_levels[mode] : 0; }

bool CGameCommonDepot::FileNumber(int level, int mode, unsigned& number) const
{
    // Checked first because the modulo below divides by the total. With 100 files and a start
    // level of 41, level 5 becomes (4 % 100) + 41 = 45, and level 101 becomes 0 + 41 = 41.
    if (_n_total_levels == 0) {
        OVRA_REPORT(ovra::core::report_warning, "Common depot: no level files (n_total_levels is 0)");
        return false;
    }
    // Unsigned, as the level numbers are: levels past the last file wrap round to the first.
    number = (static_cast<unsigned>(level) - 1u) % static_cast<unsigned>(_n_total_levels) +
             static_cast<unsigned>(StartLevel(mode));
    return true;
}

std::string CGameCommonDepot::GetLevelFileName(int level, int mode) const
{
    // Level 0 never reaches FileNumber, so it names the empty level even when there are no files.
    if (level == 0)
        return empty_level_name;
    // Mode 0 stands for the player's current mode here. ConvertLevel makes no such substitution.
    if (mode == GAME_MODE_NONE)
        mode = CurrentGameMode();
    unsigned number = 0;
    if (!FileNumber(level, mode, number))
        return {};
    // The longest int leaves the name at 21 characters, within this buffer.
    char name[32];
    std::snprintf(name, sizeof(name), "level_%d.xml", static_cast<int>(number));
    return std::string(level_folder) + name;
}

int CGameCommonDepot::ConvertLevel(int level, int source_mode, int target_mode) const
{
    unsigned number = 0;
    if (level == 0 || !FileNumber(level, source_mode, number))
        return -1;
    // Example: with adventure starting at 1, adventure level 45 is file 45. With tourney starting
    // at 41, that file is tourney level 45 - 41 + 1 = 5. A file before the target's start has no
    // level there, hence -1.
    const unsigned target_start = static_cast<unsigned>(StartLevel(target_mode));
    if (number < target_start)
        return -1;
    return static_cast<int>(number - target_start + 1u);
}

int CGameCommonDepot::GetLevelCount(int mode) const
{
    // Both ends count: start 41 and finish 100 give 60 levels.
    return IsMode(mode) ? _finish_levels[mode] - _start_levels[mode] + 1 : 0;
}

int CGameCommonDepot::GetMatchMultiplier(int length) const
{
    // A null table from ScoreSettingsOfMode answers 0. The three score getters share this rule.
    const CScoreSettings* score = ScoreSettingsOfMode(CurrentGameMode());
    return score ? score->GetMatchMultiplier(length) : 0;
}

int CGameCommonDepot::GetBombBallCount(int length) const
{
    const CScoreSettings* score = ScoreSettingsOfMode(CurrentGameMode());
    return score ? score->GetBombBallCount(length) : 0;
}

int CGameCommonDepot::GetComboMultiplier(int count) const
{
    const CScoreSettings* score = ScoreSettingsOfMode(CurrentGameMode());
    return score ? score->GetComboMultiplier(count) : 0;
}

CGameCommonDepot* CreateCommonDepot(const ovra::CXmlNode& common)
{
    // The holder keeps the depot that CommonLevelCount, CommonStartLives and CLevelDepot::Load
    // read.
    return common_depot_holder.Create(common);
}

int CommonLevelCount(int mode)
{
    const CGameCommonDepot* common = common_depot_holder.Get();
    return common ? common->GetLevelCount(mode) : 0;
}

int CommonStartLives()
{
    const CGameCommonDepot* common = common_depot_holder.Get();
    return common ? common->_start_lives : 0;
}
