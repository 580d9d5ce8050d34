/*
 * Activate always succeeds and only remembers the cell. The first Update while the bonus is active
 * strikes that cell with power 1, shows the explosion there and resets the bonus.
 */
#include "Scenes/Game/GameField/Bonuses/hammer_bonus.h"

#include "xml/xml_node.h"

CHammerBonus::CHammerBonus(const ovra::CXmlNode& node, int type)
    : TBonusKind(node, type), _expl_alias(node.GetString("expl_alias"))
{
}

CHammerBonus::CHammerBonus(const CHammerBonus& prototype, IBonusDataSource* source)
    : TBonusKind(prototype, source), _expl_alias(prototype._expl_alias)
{
}

bool CHammerBonus::Activate(int cell)
{
    _cell = cell;
    return true;
}

void CHammerBonus::Update(float)
{
    if (!IsActive())
        return;
    _data_source->HitCell(_cell, 1);
    ExplodeAtCell(_cell, _expl_alias);
    Reset();
}
