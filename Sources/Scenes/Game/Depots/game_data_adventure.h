#pragma once

#include "Scenes/Game/Depots/score_settings.h"

#include <map>
#include <string>

namespace ovra {
class CXmlNode;
}

// One price rule of extra time: from level `index` on, the first purchase costs the base
// price and each later one the increment more.
struct ExtraTimePrice {
    int index = 0;
    int base_price = 0;
    int increment = 0;
};

// The adventure's rules, from the "Adventure" element of the game settings: score per life and
// the life sounds, the prices of extra time, what the end of a level turns into resources, and
// the score tables (which extras shares).
class CGameAdventureDepot {
public:
    explicit CGameAdventureDepot(const ovra::CXmlNode& adventure);

    // The price of the n-th purchase of extra time on a level.
    int GetExtraTimePrice(int level, int n) const;

    CScoreSettings _score_settings;
    float _add_time = 60.0f; // seconds one purchase adds
    std::map<int, ExtraTimePrice> _extra_time_prices;
    std::string _level_complete_sound;
    float _time_multiplier = 1.0f;
    float _level_multiplier = 1.0f;
    int _score_per_life = 10000;
    std::string _add_life_sound;
    std::string _lose_life_sound;

private:
    void Load(const ovra::CXmlNode& adventure);
};

CGameAdventureDepot* CreateAdventureDepot(const ovra::CXmlNode& adventure);
