// The field as the game scene drives it between levels, pauses and bonus clicks.

#include "Scenes/Game/GameField/game_field.h"

#include "Scenes/Game/GameField/Bonuses/bonus_manager.h"

bool CGameField::HasRunningBonus() const { return IsBonusRunning(); }

void CGameField::DropRunningBonuses() { ClearBonuses(); }

void CGameField::ClearEffects() { ClearFieldEffects(); }

bool CGameField::CanApplySelectedBonus(int cell) const
{
    return _bonus_manager->CanApplySelected(cell);
}
