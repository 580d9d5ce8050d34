/*
 * Activate collects the same-type cells into _cells, shows their explosions and starts the delay
 * timer. Update waits for the timer, strikes every collected cell with power 1, stops the timer
 * and resets the bonus.
 */
#include "Scenes/Game/GameField/Bonuses/star_bonus.h"

#include "Scenes/Game/GameField/chips_settings.h"

#include "core/accessors.h"
#include "engine/cursor.h"
#include "xml/xml_node.h"

CStarBonus::CStarBonus(const ovra::CXmlNode& node, int type)
    : TBonusKind(node, type), _expl_alias(node.GetString("expl_alias")),
      _expl_delay_ms(WaitMs(node.GetFloat("expl_delay", 1.0f)))
{
}

CStarBonus::CStarBonus(const CStarBonus& prototype, IBonusDataSource* source)
    : TBonusKind(prototype, source), _expl_alias(prototype._expl_alias),
      _expl_delay_ms(prototype._expl_delay_ms)
{
}

void CStarBonus::CollectSameType(int cell, std::vector<int>& out) const
{
    // Every strike cell whose chip type equals the clicked cell's is taken, including the clicked
    // cell when it is a strike cell.
    const int type = _data_source->GetChipType(cell);
    for (int i = 0, count = CellCount(); i < count; ++i)
        if (_data_source->GetChipType(i) == type && IsStrikeCell(i))
            out.push_back(i);
}

void CStarBonus::GetTargetCells(int cell, std::vector<int>& out) const
{
    // Left empty when CanApply refuses the cell.
    out.clear();
    if (CanApply(cell))
        CollectSameType(cell, out);
}

bool CStarBonus::Activate(int cell)
{
    CollectSameType(cell, _cells);
    for (const int target : _cells)
        ExplodeAtCell(target, _expl_alias);
    _timer.Start(_expl_delay_ms);
    ovra::engine::cursor->RestoreDefaultCursor();
    return true;
}

void CStarBonus::Update(float)
{
    if (!IsActive() || !_timer.IsExpired())
        return;
    for (const int target : _cells)
        _data_source->HitCell(target, 1);
    _timer.Stop();
    Reset();
}
