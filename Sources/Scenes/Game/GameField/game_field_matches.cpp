// Swaps that end, the matches they and the cascades make, and the no-moves rule.

#include "Scenes/Game/GameField/game_field.h"

#include "Scenes/UserEvents/match_notify_data.h"

PendingSwap CGameField::ResolveSwap(PendingSwap& /*slot*/) { return {}; }

bool CGameField::ProcessMatches(const PendingSwap& /*pair*/) { return false; }

bool CGameField::RemoveMatches(const PendingSwap& /*pair*/, MatchNotifyData& /*report*/)
{
    return false;
}

bool CGameField::DetonateBombChip(int /*cell*/) { return false; }

bool CGameField::StrikeChipsForMoves(MatchNotifyData& /*report*/, int /*count*/) { return false; }

void CGameField::PlayCascadeSound() {}
