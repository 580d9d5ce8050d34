// The field as the game scene drives it between levels, pauses and bonus clicks.

#include "Scenes/Game/GameField/game_field.h"

bool CGameField::HasRunningBonus() const { return IsBonusRunning(); }

void CGameField::DropRunningBonuses() { ClearBonuses(); }

void CGameField::ClearEffects() { ClearFieldEffects(); }

// A cell of the field; the selected bonus itself has the last word once the bonus manager
// answers for it.
bool CGameField::CanApplySelectedBonus(int cell) const { return cell != -1; }
