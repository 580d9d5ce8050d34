// The player's mouse on the field: selection, hover and the start of swaps.

#include "Scenes/Game/GameField/game_field.h"

void CGameField::OnLeftDown() {}

void CGameField::OnLeftUp() {}

void CGameField::OnRightDown() {}

int CGameField::GetCellUnderMouse() const { return -1; }

void CGameField::UpdateHover() {}

bool CGameField::AreNeighbours(int /*a*/, int /*b*/) const { return false; }

bool CGameField::CanSelectCell(int /*cell*/) const { return false; }

void CGameField::StartSwap(int /*cell*/) {}

bool CGameField::MayRefreshHintCandidates(int /*cell*/) const { return false; }
