// The depot's answers about the current player's epoch.

#include "Scenes/Shop/epochs_depot.h"

#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/UserEvents/player_services.h"
#include "User/user.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "engine/locale.h"

#include <algorithm>

namespace {

// A single empty record shared by every out-of-range slot.
const ConstructionData& EmptyConstruction()
{
    static const ConstructionData empty;
    return empty;
}

bool Holds(const std::vector<ResourceAmount>& amounts)
{
    const CUser* user = user_holder.Get();
    // all_of holds on an empty list, so an empty requirement is met even without a player. Any
    // non-empty one fails when there is no player or a type lies outside the counters.
    return std::ranges::all_of(amounts, [user](const ResourceAmount& needed) {
        const bool known = needed.type >= 0 && needed.type < counter_count;
        return known && user && user->GetCounter(needed.type) >= needed.amount;
    });
}

int AmountOf(const std::vector<ResourceAmount>& amounts, int type)
{
    // The first entry of that type gives the amount; 0 when none has it.
    const auto found = std::ranges::find(amounts, type, &ResourceAmount::type);
    return found == amounts.end() ? 0 : found->amount;
}

} // namespace

bool CEpochsDepot::AllEpochsDone() const
{
    const CUser* user = user_holder.Get();
    // Treating the lack of a player as done means CurrentConstructions never indexes the epochs
    // without a player.
    return !user || user->_i_epoch >= _epochs.size();
}

const std::vector<ConstructionData>& CEpochsDepot::CurrentConstructions() const
{
    // When not all epochs are done, the player exists and its epoch index is in range, so the
    // lookup is valid.
    return AllEpochsDone() ? _game_complete.constructions : _epochs[user_holder.Get()->_i_epoch].constructions;
}

unsigned CEpochsDepot::GetConstructionCount() const
{
    return static_cast<unsigned>(CurrentConstructions().size());
}

const ConstructionData& CEpochsDepot::GetConstruction(unsigned index) const
{
    const std::vector<ConstructionData>& list = CurrentConstructions();
    return index < list.size() ? list[index] : EmptyConstruction();
}

// This check does not depend on AllEpochsDone: a game-complete construction is judged by its own
// price list.
bool CEpochsDepot::CanAfford(unsigned index) const { return Holds(GetConstruction(index).price); }

int CEpochsDepot::GetPrice(unsigned index, int type) const
{
    // After every epoch is done, prices and plan amounts read 0, and a plan is always accessible.
    return AllEpochsDone() ? 0 : AmountOf(GetConstruction(index).price, type);
}

bool CEpochsDepot::CanAccessPlan(unsigned index) const
{
    return AllEpochsDone() || Holds(GetConstruction(index).plan_access);
}

int CEpochsDepot::GetPlanAccessAmount(unsigned index, int type) const
{
    return AllEpochsDone() ? 0 : AmountOf(GetConstruction(index).plan_access, type);
}

bool CEpochsDepot::HasAffordableConstruction() const
{
    // Once all epochs are done this is false, whatever the game-complete constructions cost.
    if (AllEpochsDone())
        return false;
    for (unsigned slot = 0; slot < GetConstructionCount(); ++slot)
        if (CanAfford(slot) && !IsPlayerConstructionBought(GetConstruction(slot).id))
            return true;
    return false;
}

void CEpochsDepot::GetBallInfo(const std::string& id, std::string& sprite_alias,
                               std::string& resource_text, std::uint32_t& color) const
{
    const CChipsDepot* chips = chips_depot_holder.Get();
    const ChipDescEx* chip = chips ? chips->GetChip(FindConstruction(id).ball_type) : nullptr;
    if (!chip)
        return;
    sprite_alias = BallSpriteAlias(chip->type);
    // With no resource strings only the sprite is set, and the text and colour stay as the caller
    // passed them.
    if (_resource_strings.empty())
        return;
    // A ball that credits no resource string is named by the last one.
    const auto entry = static_cast<unsigned>(chip->credit_type - 1);
    const ResourceString& name =
        entry < _resource_strings.size() ? _resource_strings[entry] : _resource_strings.back();
    // With no locale loaded, the text comes back empty while the colour is still set.
    resource_text = ovra::engine::locale.IsValid() ? ovra::engine::locale->GetText(name.alias)
                                                   : std::string();
    color = name.color;
}
