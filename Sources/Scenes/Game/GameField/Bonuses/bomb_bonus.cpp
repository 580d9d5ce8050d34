/*
 * The bomb bonus remembers the clicked cell when it is activated. On its next update it strikes
 * every hittable shape cell around that cell, plays one explosion there and ends itself.
 */
#include "Scenes/Game/GameField/Bonuses/bomb_bonus.h"

#include "xml/xml_node.h"

CBombBonus::CBombBonus(const ovra::CXmlNode& node, int type)
    : TBonusKind(node, type), _expl_alias(node.GetString("expl_alias"))
{
    LoadCellShape(node.SelectNode("Shape"), _shape);
}

CBombBonus::CBombBonus(const CBombBonus& prototype, IBonusDataSource* source)
    : TBonusKind(prototype, source), _expl_alias(prototype._expl_alias), _shape(prototype._shape)
{
}

bool CBombBonus::Activate(int cell)
{
    // Only the cell is stored here. The strike waits for Update, which acts only after Apply has
    // set the active flag.
    _cell = cell;
    return true;
}

void CBombBonus::GetTargetCells(int cell, std::vector<int>& out) const
{
    out.clear();
    if (!CanApply(cell))
        return;
    for (const CellStrike& strike : HittableShapeCells(cell, _shape))
        out.push_back(strike.cell);
}

void CBombBonus::Update(float)
{
    if (!IsActive())
        return;
    for (const CellStrike& strike : HittableShapeCells(_cell, _shape))
        _data_source->HitCell(strike.cell, strike.power);
    ExplodeAtCell(_cell, _expl_alias);
    Reset();
}
