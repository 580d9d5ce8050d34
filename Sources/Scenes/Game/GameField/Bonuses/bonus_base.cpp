/*
 * Holds the behaviour every bonus kind shares. A prototype reads its settings from XML, and each
 * clone copies them and binds to a field source. Apply lets a kind's Activate run only after
 * CanApply passes, and only once, through the active flag. Cell geometry and explosions go through
 * the level depot, so without a level they give -1, give 0 or do nothing.
 */
#include "Scenes/Game/GameField/Bonuses/bonus_base.h"

#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/explosion_container.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "engine/cursor.h"
#include "engine/media.h"
#include "xml/xml_node.h"

ABonus::ABonus(const ovra::CXmlNode& node, int type)
    : _data_source(nullptr), _sound(node.GetString("sound")), _cursor(node.GetString("cursor")),
      _dest_offset(node.GetPoint("dest_offset", {})), _type(type)
{
}

ABonus::ABonus(const ABonus& prototype, IBonusDataSource* source)
    : _data_source(source), _sound(prototype._sound), _cursor(prototype._cursor),
      _dest_offset(prototype._dest_offset), _type(prototype._type)
{
}

bool ABonus::CanApply(int cell) const
{
    // Cell -1 skips the active-cell test but still goes to the kind's IsValidTarget, so a kind
    // that needs a cell refuses it there. A prototype has no source and never passes.
    return _data_source && (cell == -1 || _data_source->IsCellActive(cell)) &&
           IsValidTarget(cell);
}

bool ABonus::Apply(int cell)
{
    // A bonus that is already active is refused, so each clone runs once. The sound and the active
    // flag come only after Activate accepts.
    if (!CanApply(cell) || _active || !Activate(cell))
        return false;
    if (!_sound.empty())
        ovra::engine::media->PlaySound(_sound);
    _active = true;
    return true;
}

void ABonus::GetTargetCells(int, std::vector<int>&) const {}

void ABonus::Reset()
{
    if (!_cursor.empty())
        ovra::engine::cursor->RestoreDefaultCursor();
    _active = false;
}

bool ABonus::Activate(int) { return true; }

bool ABonus::IsHittableCell(int cell) const
{
    return cell != -1 && _data_source && _data_source->HasHittableChip(cell) &&
           !_data_source->IsCellFrozen(cell);
}

bool ABonus::IsStrikeCell(int cell) const
{
    return IsHittableCell(cell) && !_data_source->IsBombChip(cell);
}

int ABonus::ShapeCellAt(int cell, const ShapeCell& offset)
{
    const CLevelDepot* level = level_depot_holder.Get();
    return level ? level->GetNeighbour(cell, offset.dx, offset.dy) : -1;
}

std::vector<ABonus::CellStrike> ABonus::HittableShapeCells(int cell, const CellShape& shape) const
{
    std::vector<CellStrike> cells;
    for (const ShapeCell& offset : shape)
        if (const int target = ShapeCellAt(cell, offset); IsHittableCell(target))
            cells.push_back({target, offset.power});
    return cells;
}

int ABonus::CellCount()
{
    const CLevelDepot* level = level_depot_holder.Get();
    return level ? level->_cell_count : 0;
}

namespace {

IExplosionContainer* Explosions()
{
    const CLevelDepot* level = level_depot_holder.Get();
    return level ? level->_explosion_receiver : nullptr;
}

} // namespace

void ABonus::ExplodeAtCell(int cell, const std::string& alias)
{
    if (IExplosionContainer* explosions = Explosions())
        explosions->AddExplosionAtCell(alias, cell, 0.0f);
}

void ABonus::ExplodeAt(const ovra::core::point& point, const std::string& alias)
{
    if (IExplosionContainer* explosions = Explosions())
        explosions->AddExplosion(alias, point.x, point.y, 0.0f);
}
