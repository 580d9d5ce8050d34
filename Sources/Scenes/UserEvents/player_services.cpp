/*
 * Links the user-event rules to the current player, the level and the field's balls. Each function
 * fetches its holder anew and does nothing, or answers false or empty, when that holder is empty.
 * Player changes go straight into the CUser record. Adding a trophy also notifies the engine
 * observers, and setting an upgrade also reports to the user-event depot, which can in turn meet
 * upgrade rules.
 */
#include "Scenes/UserEvents/player_services.h"

#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/UserEvents/city_depot.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/user.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "engine/observers.h"

#include <algorithm>

ovra::core::singleton_ref<ICityDepot> city_depot;

void AddPlayerTrophy(const std::string& id, const TrophyData& trophy)
{
    CUser* user = user_holder.Get();
    if (!user)
        return;
    user->_trophies.emplace(id, trophy); // a trophy held keeps its points and time
    // Observers hear of the trophy on every call, even when the id was already held and emplace
    // changed nothing.
    if (ovra::engine::observers.IsValid())
        ovra::engine::observers->Notify(NOTIFY_TROPHY_ADDED, ovra::core::variant(id));
}

void AddPlayerPrizeResource(int counter, int amount)
{
    CUser* user = user_holder.Get();
    // Counters outside 0 to counter_count - 1 are dropped without notice.
    if (user && counter >= 0 && counter < counter_count)
        user->_adv_prize_resources[static_cast<std::size_t>(counter)] += amount;
}

bool IsPlayerConstructionBought(const std::string& id)
{
    const CUser* user = user_holder.Get();
    if (!user)
        return false;
    const auto found = user->_city.constructions.find(id);
    return found != user->_city.constructions.end() && found->second.bought;
}

void SetPlayerConstructionUpgrade(const std::string& id, int level)
{
    CUser* user = user_holder.Get();
    if (!user)
        return;
    // operator[] creates a record for an unknown id, so the upgrade is stored even for a
    // construction not yet listed.
    user->_city.constructions[id].upgrade = static_cast<unsigned>(level);
    if (CUserEventDepot* user_events = user_event_depot_holder.Get())
        user_events->OnConstructionUpgraded(id, level);
}

bool CurrentLevelUsesBallType(int type)
{
    const CLevelDepot* level = level_depot_holder.Get();
    if (!level)
        return false;
    return std::ranges::any_of(level->used_chip_types,
                               [type](const ChipDesc& chip) { return chip.type == type; });
}

std::string BallSpriteAlias(int type)
{
    const CFieldObjectsDepot* balls = field_balls_depot_holder.Get();
    if (!balls)
        return {};
    // State 0 is the ball's default state; a state without sprites gives an empty alias.
    const std::vector<std::string>& sprites = balls->GetStateDesc(type, 0).sprites;
    return sprites.empty() ? std::string() : sprites.front();
}
