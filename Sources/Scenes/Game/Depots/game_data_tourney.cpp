/*
 * Reads the tourney's levels with their medal times and its made-up players, and answers level and
 * medal lookups. Levels are keyed by menu button id, so any lookup by level id scans every entry.
 * DefaultTourneyTimes gives the column of times that MakeDefaultHiscores later names players on.
 */
#include "Scenes/Game/Depots/game_data_tourney.h"

#include "depot_providers.h"

#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <algorithm>
#include <cmath>

std::vector<float> DefaultTourneyTimes(const TourneyLevelDesc& level, float play_time, int n)
{
    // The vector has at least three slots, so the medal times always fit. Slots past them start at
    // -1 until the loop fills them.
    std::vector<float> times(static_cast<size_t>(std::max(n, 3)), -1.0f);
    // Each time sits just under its medal time, so GetMedal gives that medal: 29.9 against a gold
    // time of 30 floors to 29, which is under 30, so it is a gold.
    times[0] = level.gold_time - 0.1f;
    times[1] = level.silver_time - 0.1f;
    times[2] = level.bronze_time - 0.1f;
    // Example: bronze 60, play time 120 and n 10 give a step of 60 / 8 = 7.5. Slots 3 to 9 then
    // hold 67.5 up to 112.5, staying under the play time.
    const float step = (play_time - level.bronze_time) / static_cast<float>(n - 2);
    for (int i = 0; i + 3 < n; ++i)
        times[static_cast<size_t>(i + 3)] = static_cast<float>(i + 1) * step + level.bronze_time;
    return times;
}

// The score tables are read from the same node before the levels are.
CGameTourneyDepot::CGameTourneyDepot(const ovra::CXmlNode& tourney) : _score_settings(tourney)
{
    Load(tourney);
}

void CGameTourneyDepot::Load(const ovra::CXmlNode& tourney)
{
    const ovra::CXmlNodeList levels = tourney.SelectNodes("Levels/Level");
    for (unsigned i = 0; i < levels.GetCount(); ++i) {
        const ovra::CXmlNode level = levels.GetItem(i);
        // A repeated button id replaces the earlier entry.
        _levels[level.GetString("button_id")] = {
            level.GetInt("level", 0), level.GetFloat("gold_time", 0.0f),
            level.GetFloat("silver_time", 0.0f), level.GetFloat("bronze_time", 0.0f)};
    }
    const ovra::CXmlNode auto_hiscores = tourney.SelectNode("AutoHiscores");
    const ovra::CXmlNodeList items = auto_hiscores.SelectNodes("Item");
    for (unsigned i = 0; i < items.GetCount(); ++i) {
        const ovra::CXmlNode item = items.GetItem(i);
        // The uuid is left empty here. MakeDefaultHiscores gives each player one.
        _auto_hiscores.push_back({{}, item.GetString("player"), item.GetInt("gold", 0),
                                  item.GetInt("silver", 0), item.GetInt("bronze", 0)});
    }
    // A table needs at least the three medal times.
    _results_per_level = std::max(3, auto_hiscores.GetInt("results_per_level", 10));
}

int CGameTourneyDepot::GetLevelId(const std::string& button_id) const
{
    const auto found = _levels.find(button_id);
    return found == _levels.end() ? -1 : found->second.level;
}

bool CGameTourneyDepot::HasLevel(int level_id) const
{
    // Level ids are values, not keys, so this scans every entry.
    return std::any_of(_levels.begin(), _levels.end(),
                       [&](const auto& entry) { return entry.second.level == level_id; });
}

int CGameTourneyDepot::GetMedal(int level_id, float time) const
{
    const auto found = std::find_if(_levels.begin(), _levels.end(), [&](const auto& entry) {
        return entry.second.level == level_id;
    });
    // An unknown level earns no medal.
    if (found == _levels.end())
        return 3;
    const TourneyLevelDesc& level = found->second;
    // The time counts in whole seconds: 44.9 floors to 44, which is under a silver time of 45, so
    // it is a silver.
    const float t = std::floor(time);
    if (t < level.gold_time)
        return 0;
    if (t < level.silver_time)
        return 1;
    if (t < level.bronze_time)
        return 2;
    return 3;
}

CGameTourneyDepot* CreateTourneyDepot(const ovra::CXmlNode& tourney)
{
    return tourney_depot_holder.Create(tourney);
}
