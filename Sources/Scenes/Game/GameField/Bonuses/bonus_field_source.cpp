/*
 * Answers the bonuses' cell and chip queries by forwarding them to the chips layer; tile queries
 * go to the tiles layer. Before any chips query, the cell index is converted to unsigned.
 */
#include "Scenes/Game/GameField/Bonuses/bonus_field_source.h"

#include "Scenes/Game/GameField/chips_field.h"
#include "Scenes/Game/GameField/tiles_field.h"

namespace {

// -1 and every other negative index lie outside the chips layer, as large indexes do.
unsigned Index(int cell) { return static_cast<unsigned>(cell); }

} // namespace

bool ABonusFieldSource::IsCellActive(int cell) const { return _chips.IsCellActive(Index(cell)); }

// Tile queries take the signed index as it is, unlike every chips query.
bool ABonusFieldSource::HasTile(int cell) const { return _tiles.HasTile(cell); }

bool ABonusFieldSource::IsCellMarked(int cell) const { return _chips.IsCellMarked(Index(cell)); }

bool ABonusFieldSource::HasHittableChip(int cell) const
{
    // A hittable chip here is simply a resting one. Frozen cells are excluded by the bonuses' own
    // IsHittableCell, not by this query.
    return _chips.HasRestingChip(Index(cell));
}

bool ABonusFieldSource::IsMultiChip(int cell) const { return _chips.IsMultiChip(Index(cell)); }

bool ABonusFieldSource::IsBombChip(int cell) const { return _chips.IsBombChip(Index(cell)); }

bool ABonusFieldSource::IsChipLocked(int cell) const { return _chips.IsChipLocked(Index(cell)); }

bool ABonusFieldSource::IsCellFrozen(int cell) const { return _chips.IsCellFrozen(Index(cell)); }

void ABonusFieldSource::StartChipChange(int cell, int type)
{
    _chips.StartChipChange(Index(cell), type);
}

int ABonusFieldSource::GetChipType(int cell) const { return _chips.GetChipType(Index(cell)); }
