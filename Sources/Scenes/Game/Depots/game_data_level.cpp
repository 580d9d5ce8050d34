/*
 * Holds one level's field geometry and settings, read once from its document, and converts between
 * cell indices, column and row, and screen points. Load takes the cell size from the common depot
 * and the chip descriptions from the chips depot, both fetched from their holders. Every
 * conversion goes through GetCellColRow, so an out-of-range index yields -1, false or zeros rather
 * than a position. Screen positions are derived from _field_origin on each call, which lets
 * MoveField shift the whole field at once.
 */
#include "Scenes/Game/Depots/game_data_level.h"

#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Game/Depots/level_checks.h"
#include "depot_providers.h"

#include "core/parsers.h"
#include "core/report.h"
#include "core/variant.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <string>

CLevelDepot::CLevelDepot(const ovra::CXmlNode& level) { Load(level); }

void CLevelDepot::Load(const ovra::CXmlNode& level)
{
    const ovra::CXmlNodeList puzzles = level.SelectNode("Puzzles").SelectNodes("Puzzle");
    // Each Puzzle becomes one layer, in document order. A missing tile or angle reads as 0.
    for (unsigned i = 0; i < puzzles.GetCount(); ++i) {
        const ovra::CXmlNode puzzle = puzzles.GetItem(i);
        const float angle = puzzle.GetFloat("angle", 0.0f);
        _puzzles.push_back({puzzle.GetInt("tile", 0), angle});
    }

    const ovra::CXmlNode field = level.SelectNode("Field");
    _field_width = field.GetInt("width", 0);
    _field_height = field.GetInt("height", 0);
    // FieldFault in level_checks reports these same bounds as text.
    OVRA_ASSERT(_field_width >= 3 && _field_height >= 3);
    // Refused before any cell is made: a field's cells are kept for its whole play.
    OVRA_ASSERT(_field_width <= kMaxFieldColumns && _field_height <= kMaxFieldRows);
    // The bounds above keep this product small. IsValidCell tests every index against it.
    _cell_count = _field_width * _field_height;
    _field_origin = {field.GetFloat("pos_x", 0.0f), field.GetFloat("pos_y", 0.0f)};

    const ovra::CXmlNode settings = level.SelectNode("Settings");
    _play_time = settings.GetFloat("play_time", 0.0f);
    // Bonus types are fixed at one, whatever the document says. The chip type count defaults to 4.
    _allow_bonus_types = 1;
    _allow_chip_types = settings.GetInt("allow_ball_types", 4);
    _puzzle_ball_probability = settings.GetFloat("puzzle_ball_probability", 0.0f);
    _puzzle_ball_probability_at_start = settings.GetFloat("puzzle_ball_probability_at_start", 0.0f);
    _puzzle_ball_power = settings.GetInt("puzzle_ball_power", 0);
    ReadUsedChipTypes(settings.GetString("use_ball_types"));

    // The cell size comes from the common depot, not from the level. Without that depot the size
    // stays 0 and the assertion below fires.
    if (const CGameCommonDepot* common = common_depot_holder.Get()) {
        _cell_width = common->_cell_width;
        _cell_height = common->_cell_height;
    }
    OVRA_ASSERT(_cell_width != 0 && _cell_height != 0);
}

void CLevelDepot::ReadUsedChipTypes(const std::string& text)
{
    // Cleared first so that a second read does not append to the first list.
    used_chip_types.clear();
    const CChipsDepot* chips = chips_depot_holder.Get();
    // Types are split on spaces and commas, so "1, 3 5" names three types.
    for (const std::string& piece : ovra::core::tokenize(text, " ,")) {
        const int type = ovra::core::to_int(piece);
        // Without a chips depot every type is unknown, so each one is warned about and the list
        // ends empty.
        const ChipDescEx* chip = chips ? chips->GetChip(type) : nullptr;
        if (!chip) {
            // A chip the game does not know could never be drawn or matched.
            OVRA_REPORT(ovra::core::report_warning,
                        "Level: use_ball_types names chip type " + std::to_string(type) +
                            ", which game_balls.xml does not describe; it is left out");
            continue;
        }
        used_chip_types.push_back(*chip);
    }
}

bool CLevelDepot::IsValidCell(int index) const
{
    // The unsigned cast folds the negative test into one comparison: -1 becomes the largest
    // unsigned value, which is never below the count.
    return static_cast<unsigned>(index) < static_cast<unsigned>(_cell_count);
}

int CLevelDepot::GetCellAt(float x, float y) const
{
    const float dx = x - _field_origin.x;
    const float dy = y - _field_origin.y;
    // The bounds are tested on the offsets before dividing. Otherwise a point just left of or
    // above the field, such as dx -0.5, would truncate to 0 and land in column or row 0.
    if (dx < 0.0f || dx >= static_cast<float>(_field_width) * _cell_width || dy < 0.0f ||
        dy >= static_cast<float>(_field_height) * _cell_height)
        return -1;
    // Example: origin (100, 50), 36-pixel cells and width 8. The point (190, 130) gives dx 90 and
    // dy 80, so column 2, row 2, and cell 2 * 8 + 2 = 18.
    const int column = static_cast<int>(dx / _cell_width);
    const int row = static_cast<int>(dy / _cell_height);
    return row * _field_width + column;
}

int CLevelDepot::GetCellIndex(int column, int row) const
{
    // Column and row are checked separately, so column 8 of a width-8 field is refused rather than
    // read as the next row's column 0.
    if (column < 0 || column >= _field_width || row < 0 || row >= _field_height)
        return -1;
    return column + row * _field_width;
}

int CLevelDepot::GetNeighbour(int index, int columns, int rows) const
{
    int column = 0;
    int row = 0;
    // An invalid start cell gives -1 before any offset is added.
    if (!GetCellColRow(index, column, row))
        return -1;
    // In 64 bits: no offset wraps round into the field.
    const long long c = static_cast<long long>(column) + columns;
    const long long r = static_cast<long long>(row) + rows;
    // In a width-8 field, cell 7 stepped one column right is column 8, which gives -1 and not cell
    // 8 on the next row.
    if (c < 0 || c >= _field_width || r < 0 || r >= _field_height)
        return -1;
    return static_cast<int>(c + r * _field_width);
}

bool CLevelDepot::AreNeighbours(int a, int b) const
{
    // A cell is never its own neighbour, because none of the four offsets below is zero.
    if (!IsValidCell(a) || !IsValidCell(b))
        return false;
    for (const auto& [columns, rows] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1},
                                        std::pair{0, 1}})
        if (GetNeighbour(a, columns, rows) == b)
            return true;
    return false;
}

bool CLevelDepot::GetCellColRow(int index, int& column, int& row) const
{
    if (!IsValidCell(index))
        return false;
    // Example: with width 8, index 18 gives column 2 and row 2.
    const unsigned width = static_cast<unsigned>(_field_width);
    column = static_cast<int>(static_cast<unsigned>(index) % width);
    row = static_cast<int>(static_cast<unsigned>(index) / width);
    return true;
}

std::pair<int, int> CLevelDepot::GetCellPos(int index) const
{
    std::pair<int, int> at{0, 0};
    // The result is ignored, so an invalid index leaves the pair at (0, 0).
    GetCellColRow(index, at.first, at.second);
    return at;
}

ovra::core::point CLevelDepot::GetCellCenter(int index) const
{
    ovra::core::point center;
    GetCellCenterXY(index, center.x, center.y);
    return center;
}

bool CLevelDepot::GetCellCenterXY(int index, float& x, float& y) const
{
    int column = 0;
    int row = 0;
    if (!GetCellColRow(index, column, row))
        return false;
    // Half a cell past the column's left edge: column 2 with origin x 100 and width 36 gives 100 +
    // 2.5 * 36 = 190.
    x = _field_origin.x + (static_cast<float>(column) + 0.5f) * _cell_width;
    y = _field_origin.y + (static_cast<float>(row) + 0.5f) * _cell_height;
    return true;
}

ovra::core::point CLevelDepot::GetCellOrigin(int index) const
{
    int column = 0;
    int row = 0;
    if (!GetCellColRow(index, column, row))
        return {};
    // The top-left corner, without the half-cell shift that the centre has.
    return {_field_origin.x + static_cast<float>(column) * _cell_width,
            _field_origin.y + static_cast<float>(row) * _cell_height};
}

std::pair<ovra::core::point, ovra::core::point> CLevelDepot::GetCellAxis(int index) const
{
    int column = 0;
    int row = 0;
    if (!GetCellColRow(index, column, row))
        return {};
    // x is the cell centre. The two points run from the cell's top edge to the top edge of the row
    // below.
    const float x = _field_origin.x + (static_cast<float>(column) + 0.5f) * _cell_width;
    return {{x, _field_origin.y + static_cast<float>(row) * _cell_height},
            {x, _field_origin.y + static_cast<float>(row + 1) * _cell_height}};
}

// Every screen conversion reads the origin at call time, so this moves all cells at once. The cell
// size is unchanged.
void CLevelDepot::MoveField(const ovra::core::point& offset) { _field_origin += offset; }

void CLevelDepot::SelectChipTypes()
{
    // Without a chips depot nothing is chosen. The used types, the allowed chip count and the
    // bonus count are handed over as Load left them.
    if (CChipsDepot* chips = chips_depot_holder.Get())
        chips->ChooseLevelChips(used_chip_types, _allow_chip_types, _allow_bonus_types);
}

// The holder owns the new depot. LevelInPlay reads it through the same holder.
CLevelDepot* CreateLevelDepot(const ovra::CXmlNode& level) { return level_depot_holder.Create(level); }
