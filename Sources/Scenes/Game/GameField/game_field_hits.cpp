// Strikes on cells, what they credit, and the field's explosions and labels.

#include "Scenes/Game/GameField/game_field.h"

#include "objects/emitter.h"
#include "objects/sprite.h"

bool CGameField::HitCell(int /*cell*/, int /*power*/, const CChipsField::CellMatchInfo* /*record*/,
                         bool /*from_swap*/, bool /*silent*/)
{
    return false;
}

void CGameField::AddExplosion(const std::string& /*alias*/, float /*x*/, float /*y*/,
                              float /*scale*/)
{
}

void CGameField::AddExplosionAtCell(const std::string& /*alias*/, int /*cell*/, float /*scale*/) {}

void CGameField::ShowFullTimeBonus() {}

void CGameField::UpdateFieldEffects(float /*dt*/) {}

void CGameField::RenderFieldEffects() {}

void CGameField::ClearFieldEffects()
{
    _explosion_sprites.clear();
    _explosion_emitters.clear();
}
