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
    _cell = cell;
    return true;
}

void CBombBonus::GetTargetCells(int cell, std::vector<int>& out) const
{
    out.clear();
    if (!CanApply(cell))
        return;
    for (const ShapeCell& offset : _shape)
        if (const int target = ShapeCellAt(cell, offset); IsHittableCell(target))
            out.push_back(target);
}

void CBombBonus::Update(float)
{
    if (!IsActive())
        return;
    for (const ShapeCell& offset : _shape)
        if (const int target = ShapeCellAt(_cell, offset); IsHittableCell(target))
            _data_source->HitCell(target, offset.power);
    ExplodeAtCell(_cell, _expl_alias);
    Reset();
}
