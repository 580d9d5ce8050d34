/*
 * Marks a cell, plus optional extra cells, with one animated sprite, which is moved to each cell
 * in turn while rendering.
 */
#include "Scenes/Game/GameField/cell_marker.h"

#include "Scenes/Game/Depots/game_data_level.h"

#include "core/accessors.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"

#include <boost/make_shared.hpp>

CellMarker::CellMarker(const std::string& sprite_alias)
{
    // Without an alias or a sprite cache there is no sprite, and the marker never updates or
    // draws.
    if (!sprite_alias.empty() && ovra::resources::sprite_cache.get())
        _sprite = boost::make_shared<ovra::CSprite>(
            ovra::resources::sprite_cache->GetSprite(sprite_alias.c_str()), 0.0f, 0.0f);
}

CellMarker::~CellMarker() = default;

void CellMarker::Show(int cell)
{
    // Showing the same cell again keeps the running animation and the extra cells.
    if (cell == _cell)
        return;
    _cell = cell;
    _extra_cells.clear();
    if (_sprite)
        _sprite->StartAnimation();
}

void CellMarker::Hide()
{
    _cell = -1;
    _extra_cells.clear();
}

void CellMarker::Update(float dt)
{
    if (_sprite && IsShown())
        _sprite->Update(dt);
}

void CellMarker::Render(const CLevelDepot& level)
{
    if (!_sprite || !IsShown())
        return;
    const auto draw_at = [&](int cell) {
        float x = 0.0f;
        float y = 0.0f;
        // A cell the level cannot place is skipped and does not stop the others.
        if (!level.GetCellCenterXY(cell, x, y))
            return;
        _sprite->SetPosition(x, y);
        _sprite->Render();
    };
    draw_at(_cell);
    for (const int cell : _extra_cells)
        draw_at(cell);
}
