/*
 * Reads the adventure rules from one settings element into public fields: lives and their sounds,
 * extra-time price rules keyed by level, and the end-of-level sound and multipliers. The score
 * tables are built from the same element before Load runs. GetExtraTimePrice looks up the map that
 * Load fills.
 */
#include "Scenes/Game/Depots/game_data_adventure.h"

#include "depot_providers.h"

#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

namespace {

// The price rule below every listed level.
constexpr ExtraTimePrice default_price{0, 500, 100};

} // namespace

CGameAdventureDepot::CGameAdventureDepot(const ovra::CXmlNode& adventure)
    : _score_settings(adventure)
{
    Load(adventure);
}

void CGameAdventureDepot::Load(const ovra::CXmlNode& adventure)
{
    const ovra::CXmlNode lives = adventure.SelectNode("Lives");
    _score_per_life = lives.GetInt("score_per_life", 10000);
    _add_life_sound = lives.GetString("add_life_sound");
    _lose_life_sound = lives.GetString("lose_life_sound");

    const ovra::CXmlNode extra_time = adventure.SelectNode("BuyExtraTime");
    _add_time = extra_time.GetFloat("add_time", 60.0f);
    const ovra::CXmlNodeList levels = extra_time.SelectNodes("Level");
    for (unsigned i = 0; i < levels.GetCount(); ++i) {
        const ovra::CXmlNode level = levels.GetItem(i);
        const int index = level.GetInt("index", 0);
        // A later Level element with the same index replaces an earlier one, and a Level element
        // without an index is stored at 0.
        _extra_time_prices[index] = {index, level.GetInt("base_price", 0),
                                     level.GetInt("increment", 0)};
    }

    const ovra::CXmlNode complete = adventure.SelectNode("LevelComplete");
    _level_complete_sound = complete.GetString("level_complete_sound");
    _time_multiplier = complete.GetFloat("time_multiplier", 1.0f);
    _level_multiplier = complete.GetFloat("level_multiplier", 1.0f);
}

int CGameAdventureDepot::GetExtraTimePrice(int level, int n) const
{
    // The rule with the largest index not above the level.
    const auto above = _extra_time_prices.upper_bound(level);
    // With rules at 5 and 10, level 7 finds 10 as the first rule above it and takes the rule of 5.
    // Level 3 finds the first rule itself, so default_price applies, as it does when the map is
    // empty.
    const ExtraTimePrice& rule =
        above == _extra_time_prices.begin() ? default_price : std::prev(above)->second;
    if (static_cast<unsigned>(n) < 2u)
        return rule.base_price;
    // With base 500 and increment 100, purchase 3 costs 500 + 2*100 = 700, and purchases 0 and 1
    // each cost 500.
    return rule.base_price + (n - 1) * rule.increment;
}

CGameAdventureDepot* CreateAdventureDepot(const ovra::CXmlNode& adventure)
{
    return adventure_depot_holder.Create(adventure);
}
