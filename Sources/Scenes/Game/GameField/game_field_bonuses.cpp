// The field's bonus manager, and the field as the bonuses see it.

#include "Scenes/Game/GameField/game_field.h"

void CGameField::MakeBonusManager() {}

bool CGameField::IsBonusSelected() const { return GetSelectedBonus() != -1; }

int CGameField::GetSelectedBonus() const { return -1; }

bool CGameField::IsBonusRunning() const { return false; }

bool CGameField::IsBonusBlocking() const { return false; }

void CGameField::UpdateBonuses(float /*dt*/) {}

void CGameField::ClearBonuses() {}

void CGameField::PauseBonuses() {}

void CGameField::ResumeBonuses() {}

void CGameField::HighlightBonusTargets(int /*cell*/) {}

void CGameField::ApplySelectedBonus(int /*cell*/) {}

bool CGameField::SelectBonus(int /*index*/, const ovra::core::point& /*from*/) { return false; }

bool CGameField::UnselectBonus(bool /*with_sound*/) { return true; }

void CGameField::RenderBonuses() {}

void CGameField::ActivateLastChance() {}
