#include "game/bonus_field_source.h"

#include "Scenes/Game/GameField/chips_field.h"
#include "Scenes/Game/GameField/tiles_field.h"

namespace {

// -1 and every other negative index lie outside the field, as large indexes do.
unsigned Index(int cell) { return static_cast<unsigned>(cell); }

} // namespace

BonusFieldSource::BonusFieldSource(CChipsField& chips, const CTilesField* tiles)
    : _chips(chips), _tiles(tiles)
{
}

bool BonusFieldSource::HitCell(int cell, int power)
{
    if (!_chips.IsCellActive(Index(cell)) || power == 0)
        return false;
    hits.push_back({cell, power});
    return true;
}

ovra::core::point BonusFieldSource::GetGameValueTarget(int id) const
{
    const auto found = value_targets.find(id);
    return found == value_targets.end() ? ovra::core::point{} : found->second;
}

bool BonusFieldSource::IsCellActive(int cell) const { return _chips.IsCellActive(Index(cell)); }

bool BonusFieldSource::HasTile(int cell) const { return _tiles && _tiles->HasTile(cell); }

bool BonusFieldSource::IsCellMarked(int cell) const { return _chips.IsCellMarked(Index(cell)); }

bool BonusFieldSource::HasHittableChip(int cell) const
{
    return _chips.HasRestingChip(Index(cell));
}

bool BonusFieldSource::IsMultiChip(int cell) const { return _chips.IsMultiChip(Index(cell)); }

bool BonusFieldSource::IsBombChip(int cell) const { return _chips.IsBombChip(Index(cell)); }

bool BonusFieldSource::IsChipLocked(int cell) const { return _chips.IsChipLocked(Index(cell)); }

bool BonusFieldSource::IsCellFrozen(int cell) const { return _chips.IsCellFrozen(Index(cell)); }

void BonusFieldSource::StartChipChange(int cell, int type)
{
    _chips.StartChipChange(Index(cell), type);
}

int BonusFieldSource::GetChipType(int cell) const { return _chips.GetChipType(Index(cell)); }

void BonusFieldSource::AddFlyingChip(const boost::shared_ptr<CFlyingChip>& chip)
{
    flights.push_back(chip);
}
