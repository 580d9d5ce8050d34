#pragma once

#include "Scenes/Game/Depots/score_settings.h"

#include <boost/uuid/uuid.hpp>

#include <map>
#include <string>
#include <vector>

namespace ovra {
class CXmlNode;
}

class CHiscores;

// The medal of a time slower than the bronze one.
inline constexpr int tourney_no_medal = 3;

// A tourney level and its medal times, in seconds.
struct TourneyLevelDesc {
    int level = 0;
    float gold_time = 0.0f;
    float silver_time = 0.0f;
    float bronze_time = 0.0f;
};

// The times of a level's default hiscore table of n results: just under the three medal times,
// then evenly on from the bronze time towards the level's play time.
std::vector<float> DefaultTourneyTimes(const TourneyLevelDesc& level, float play_time, int n);

// A made-up player of the default hiscore tables, and how many tables it leads at each medal.
struct AutoHiscoreItem {
    boost::uuids::uuid uuid{};
    std::string player;
    int gold = 0;
    int silver = 0;
    int bronze = 0;
};

// The rules of the tourney, from the "Tourney" element of the game settings: its levels by
// button with their medal times, the made-up players of a new hiscore file, and the tourney
// score tables.
class CGameTourneyDepot {
public:
    explicit CGameTourneyDepot(const ovra::CXmlNode& tourney);

    // The level of a menu button, or -1.
    int GetLevelId(const std::string& button_id) const;
    bool HasLevel(int level_id) const;
    // 0 gold, 1 silver, 2 bronze, 3 none (tourney_no_medal); the time counts in whole seconds.
    int GetMedal(int level_id, float time) const;

    int GetLevelCount() const { return static_cast<int>(_levels.size()); }
    const std::map<std::string, TourneyLevelDesc>& GetLevels() const { return _levels; }
    const std::vector<AutoHiscoreItem>& GetAutoHiscores() const { return _auto_hiscores; }
    int GetResultsPerLevel() const { return _results_per_level; }

    // Replaces every tourney table of the hiscores by the default tables: the made-up players,
    // each with a new identity, lead as many tables at each medal as they are given, then one
    // sits just behind the bronze time. Tables too short for that, or no made-up player, leave
    // the tables with their times alone.
    void MakeDefaultHiscores(CHiscores& hiscores);

    CScoreSettings _score_settings;

private:
    void Load(const ovra::CXmlNode& tourney);

    std::map<std::string, TourneyLevelDesc> _levels;
    std::vector<AutoHiscoreItem> _auto_hiscores;
    int _results_per_level = 10;
};

CGameTourneyDepot* CreateTourneyDepot(const ovra::CXmlNode& tourney);
