#include "Scenes/Game/GameField/tiles_field.h"

#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/cell_state_effects.h"
#include "depot_providers.h"

#include "xml/xml_node.h"

#include <algorithm>
#include <cmath>
#include <string>

using TileCellData = CTilesField::TileCellData;

void TileCellData::SetCell(int index)
{
    _index = index;
    _centre = LevelInPlay().GetCellCenter(index);
}

int TileCellData::State() const { return _shown ? _tiles[_shown_index].GetState() : -1; }

bool TileCellData::Describes(int state) const
{
    return _shown && _tiles[_shown_index].IsStateDefined(state);
}

bool TileCellData::AddLayer(int type, float angle)
{
    // A puzzle layer that looks like the floor below it could never be seen to break: the level
    // is wrong, and the layer is left out so that play can go on. The caller tells it.
    if (!_tiles.empty() && type == _tiles.front().GetType())
        return false;
    _tiles.emplace_back(type, _centre.x, _centre.y, angle);
    return true;
}

void TileCellData::SetLayer(size_t index, int state)
{
    if (_tiles.empty())
        return;
    OVRA_ASSERT_MSG(ovra::core::report_warning, index < _tiles.size(),
                    "tile_index < _tiles.size()");
    _shown_index = std::min(index, _tiles.size() - 1);
    CTileFieldObject& layer = _tiles[_shown_index];
    layer.SetState(state);
    _shown = layer.HasLayers();
}

bool TileCellData::SetState(int state, bool with_effects)
{
    if (!_shown)
        return false;
    CTileFieldObject& layer = _tiles[_shown_index];
    if (!layer.SetState(state))
        return false;
    if (with_effects)
        PlayCellStateEffects(layer.GetDescription(layer.GetType(), state), _index);
    return true;
}

int TileCellData::SetPuzzleCount(int count)
{
    const std::vector<CLevelDepot::PuzzleLayer>& puzzles = LevelInPlay()._puzzles;
    const size_t target = static_cast<size_t>(std::clamp(count, 0, static_cast<int>(puzzles.size())));
    const int old_count = PuzzleCount();
    // Layer k of the stack is the level's puzzle k - 1.
    for (size_t puzzle = _tiles.size() - 1; puzzle < target; ++puzzle)
        if (puzzles[puzzle].tile != -1)
            AddLayer(puzzles[puzzle].tile, puzzles[puzzle].angle);
    // A puzzle that added nothing leaves the count short: the change is what the cell shows.
    SetLayer(std::min(target, _tiles.size() - 1), FOS_DEFAULT);
    return PuzzleCount() - old_count;
}

int TileCellData::Read(const ovra::CXmlNode& tile)
{
    _tiles.clear();
    AddLayer(tile.GetInt("type", 0), tile.GetFloat("angle", 0.0f));
    // A saved count beyond the level's puzzles has no layers to show.
    const std::vector<CLevelDepot::PuzzleLayer>& puzzles = LevelInPlay()._puzzles;
    const int count = std::min(tile.GetInt("puzzle_count", 0), static_cast<int>(puzzles.size()));
    int left_out = 0;
    for (int i = 0; i < count; ++i) {
        const CLevelDepot::PuzzleLayer& puzzle = puzzles[static_cast<size_t>(i)];
        if (puzzle.tile != -1 && !AddLayer(puzzle.tile, puzzle.angle))
            ++left_out;
    }
    SetLayer(_tiles.size() - 1, FOS_DEFAULT);
    return left_out;
}

void TileCellData::Write(std::ostream& out) const
{
    if (_tiles.empty())
        return;
    const CTileFieldObject& base = _tiles.front();
    out << "<Tile type=\"" << base.GetType() << "\" ";
    if (base.GetAngle() != 0.0f)
        out << "angle=\"" << base.GetAngle() << "\" ";
    if (PuzzleCount() != 0)
        out << "puzzle_count=\"" << PuzzleCount() << "\" ";
    out << "/>\n";
}

void TileCellData::Update(float dt)
{
    if (_shown)
        _tiles[_shown_index].Update(dt);
}

void TileCellData::Render()
{
    if (_shown)
        _tiles[_shown_index].Render();
}

void TileCellData::Move(const ovra::core::point& offset)
{
    _centre = {_centre.x + offset.x, _centre.y + offset.y};
    for (CTileFieldObject& layer : _tiles)
        layer.SetPosition(layer.GetX() + offset.x, layer.GetY() + offset.y);
}
