/*
 * Chooses the strikes on Activate without holding them, so their random delays start at once. Each
 * strike hits its cell with power 1, and the bonus resets once the strike set reports every strike
 * done.
 */
#include "Scenes/Game/GameField/Bonuses/lightning_bonus.h"

CLightningBonus::CLightningBonus(const ovra::CXmlNode& node, int type) : TBonusKind(node, type)
{
    _settings.Load(node);
}

CLightningBonus::CLightningBonus(const CLightningBonus& prototype, IBonusDataSource* source)
    : TBonusKind(prototype, source), _settings(prototype._settings)
{
}

bool CLightningBonus::Activate(int)
{
    _strikes.Choose(*_data_source, [this](int cell) { return IsStrikeCell(cell); }, _settings,
                    false);
    return true;
}

void CLightningBonus::Update(float dt)
{
    if (IsActive() && _strikes.Update(dt, [this](int cell) { _data_source->HitCell(cell, 1); }))
        Reset();
}
