/*
 * Writes one run's end as a single JSON object. The RunEnd fields and the score go through
 * JsonArchive, which writes keys and commas into the same string; the cell grid is appended by
 * hand after its key, and the statistics follow as a nested object.
 */
#include "field_json.h"

#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/chips_field.h"
#include "Scenes/Game/GameField/level_play_statistics.h"
#include "Scenes/Game/game_scene_levels_archive.h"
#include "User/user.h"

#include "json_archive.h"

namespace fieldsim {
namespace {

// An inactive cell is null, an active cell without a chip is {}, and a cell with a chip gives its
// type and state.
std::string CellJson(const CChipsField& chips, unsigned cell)
{
    if (!chips.IsCellActive(cell))
        return "null";
    if (!chips.HasChip(cell))
        return "{}";
    return "{\"type\":" + std::to_string(chips.GetChipType(cell)) + ",\"state\":\"" +
           FieldObjectStateName(chips.GetChipState(cell)) + "\"}";
}

std::string RowsJson(const CChipsField& chips, const CLevelDepot& level)
{
    std::string out = "[";
    for (int row = 0; row < level._field_height; ++row) {
        // Each row starts on a new line, and a comma goes before every row but the first.
        out += row ? ",\n[" : "\n[";
        for (int column = 0; column < level._field_width; ++column) {
            if (column)
                out += ',';
            // The index comes from the level's own column and row mapping, so the printed grid
            // follows the field's layout from row 0.
            out += CellJson(chips, static_cast<unsigned>(level.GetCellIndex(column, row)));
        }
        out += ']';
    }
    return out + "]";
}

} // namespace

std::string FieldJson(const RunEnd& end, const CChipsField& chips, const CLevelDepot& level,
                      const LevelPlayStatistics& statistics)
{
    std::string out = "{";
    JsonArchive json(out);
    json.Key("seed");
    json.Value(end.seed);
    json.Key("result");
    json.Value(end.result);
    json.Key("idle");
    json.Value(end.idle);
    json.Key("moves_at_start");
    json.Value(end.moves_at_start);
    json.Key("score");
    json.Value(statistics.resources[COUNTER_SCORE]);
    json.Key("rows");
    // The grid is appended straight after Key writes its name; the archive's first-member flag is
    // already cleared, so the following Key still adds its comma.
    out += RowsJson(chips, level);
    json.Key("statistics");
    json.Object(statistics);
    // The archive writes only members, so the brace opened above is closed here.
    return out + "}\n";
}

} // namespace fieldsim
