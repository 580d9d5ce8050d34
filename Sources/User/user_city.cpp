/*
 * Keeps the current adventure's city as a map from construction name to its plan, purchase and
 * upgrade state, along with a copy of the largest city reached and the trophies won. Buying a
 * construction records its background and music in the media history from the next level on. It
 * also unlocks the construction's chip, makes that chip's credit resource available and tells the
 * user events. Upgrades are reported to the user events too, and a city's size, counted from
 * upgrades, decides which city KeepBestCity keeps.
 */
#include "User/user.h"

#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/Shop/epochs_depot.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "engine/observers.h"

// The city of the current adventure and the player's trophies.

unsigned CUser::CityState::GetSize() const
{
    // Each entry in the map counts one plus its upgrade, bought or not: an entry at upgrade 2 adds
    // 3, and a plan-only entry adds 1.
    unsigned size = 0;
    for (const auto& [name, construction] : constructions)
        size += construction.upgrade + 1u;
    return size;
}

// operator[] creates the entry when it is absent, so giving a plan alone puts the construction in
// the map and raises GetSize by 1.
void CUser::GivePlan(const std::string& name) { _city.constructions[name].has_plan = true; }

void CUser::SetConstructionUpgrade(const std::string& name, unsigned upgrade)
{
    _city.constructions[name].upgrade = upgrade;
    if (CUserEventDepot* user_events = user_event_depot_holder.Get())
        user_events->OnConstructionUpgraded(name, static_cast<int>(upgrade));
}

bool CUser::IsConstructionBought(const std::string& name) const
{
    // find rather than operator[], so that asking about an unknown name adds no entry to the city.
    const auto found = _city.constructions.find(name);
    return found != _city.constructions.end() && found->second.bought;
}

bool CUser::HasConstructionPlan(const std::string& name) const
{
    const auto found = _city.constructions.find(name);
    return found != _city.constructions.end() && found->second.has_plan;
}

unsigned CUser::GetBoughtConstructionCount() const
{
    unsigned count = 0;
    for (const auto& [name, construction] : _city.constructions)
        count += construction.bought ? 1u : 0u;
    return count;
}

void CUser::KeepBestCity()
{
    // Strictly larger only: a city of equal size leaves the kept one unchanged.
    if (_city.GetSize() > _best_city.GetSize())
        _best_city = _city;
}

void CUser::AddTrophy(const std::string& name, const TrophyData& data)
{
    _trophies.emplace(name, data);
    if (ovra::engine::observers.IsValid())
        ovra::engine::observers->Notify(NOTIFY_TROPHY_ADDED, ovra::core::variant(name));
}

void CUser::BuyConstruction(const std::string& name)
{
    _city.constructions[name].bought = true;
    if (const CEpochsDepot* epochs = epochs_depot_holder.Get()) {
        const ConstructionData& construction = epochs->FindConstruction(name);
        // A bought construction changes the media from the next level on; a name the
        // epochs do not hold changes nothing.
        if (!construction.id.empty())
            AddMediaHistory(_adv_level + 1u, construction.background, construction.music);
        if (CChipsDepot* chips = chips_depot_holder.Get()) {
            chips->UnlockChip(construction.ball_type);
            if (const ChipDescEx* chip = chips->GetChip(construction.ball_type))
                SetResourceAvailable(chip->credit_type);
        }
    }
    if (CUserEventDepot* user_events = user_event_depot_holder.Get())
        user_events->OnConstructionBuilt(name);
}
