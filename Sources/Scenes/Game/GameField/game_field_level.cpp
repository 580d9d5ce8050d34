// The level document: read into the field's layers when a level starts or is resumed, and
// written from them when the player leaves a level unfinished.

#include "Scenes/Game/GameField/game_field.h"

#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/game_field_settings.h"
#include "User/game_mode.h"
#include "User/user.h"
#include "depot_providers.h"

#include "core/parsers.h"
#include "core/report.h"
#include "objects/emitter.h"
#include "xml/xml_node.h"

#include <locale>
#include <sstream>

namespace {

// Every attribute is written as name="value" and one blank.
class AttributeWriter {
public:
    explicit AttributeWriter(std::ostringstream& out) : _out(out) {}

    // Returns itself, so attributes can be chained in one expression.
    template <class Value>
    AttributeWriter& operator()(const char* name, const Value& value)
    {
        _out << name << "=\"" << value << "\" ";
        return *this;
    }

private:
    std::ostringstream& _out;
};

// True when the current user plays adventure and is on its level 1.
bool IsFirstAdventureLevel()
{
    const CUser* user = user_holder.Get();
    return user && CurrentGameMode() == GAME_MODE_ADVENTURE &&
           user->GetLevel(GAME_MODE_ADVENTURE, 0) == 1;
}

} // namespace

// Without saved statistics the level starts fresh: statistics reset, layer totals counted, start
// emitter made. With them, statistics are restored and leftover matches are removed silently. Both
// paths then fill the board, enforce the minimum moves and reset the play flags.
void CGameField::LoadLevel(const ovra::CXmlNode& level, const LevelPlayStatistics* saved,
                           int level_id)
{
    const GameFieldSettings& settings = GetGameFieldSettings();
    const bool fresh = saved == nullptr;
    PrepareBorderTiles();
    _level_emitter_offset = ovra::core::parse_point(
        level.SelectNode("Settings").GetString("start_level_emitter_offset"));
    _level_start_offset = _level_emitter_offset + settings.level_start_offset;

    const ovra::CXmlNode field = level.SelectNode("Field");
    // An invalid Field returns after the offsets are set but before the old depot is destroyed.
    if (!field.IsValid()) {
        OVRA_REPORT(ovra::core::report_crush, "GameField: level file not found or not valid.");
        return;
    }

    // The depot is rebuilt before tiles and chips read their cells, since both read against it.
    DestroyLevelDepot();
    CLevelDepot& depot = *CreateLevelDepot(level);
    depot._explosion_receiver = this;
    const ovra::core::point first = depot.GetCellCenter(0);
    const ovra::core::point last = depot.GetCellCenter(depot._cell_count - 1);
    // The field's rectangle spans from the first cell's centre to the last cell's centre.
    MoveTo(first.x, first.y);
    SetSize(last.x - first.x, last.y - first.y);

    if (fresh) {
        _statistics.Reset(level_id);
        if (IsFirstAdventureLevel()) {
            _move_hint.SetShort(true);
            _move_hint.ResetTimer();
        }
    } else {
        _statistics = *saved;
    }

    _tiles.ReadLevelTiles(level, fresh);
    _chips.ReadLevelCells(field, fresh);
    if (fresh) {
        const ChipsLevelTotals& totals = _chips.GetLevelTotals();
        _statistics.n_freezes += totals.freezes;
        _statistics.n_locks += totals.locks;
        _statistics.n_locked_chips += totals.locked_chips;
    } else {
        // Resumed matches go before `FillInstantly`, so the gaps they leave are filled.
        RemoveResumedMatches();
    }
    _chips.FillInstantly();

    ClearPlayState();
    _no_moves_timer.Stop();
    const int moves = static_cast<int>(_chips.GetMovesCount());
    // Example: a minimum of 3 with 1 move found asks `EnsureMovesAtStart` for 2 more.
    if (moves < settings.min_moves_count)
        _chips.EnsureMovesAtStart(settings.min_moves_count - moves);
    // If moves are still 0, the no-moves timer starts, and `ProcessMatches` strikes chips once it
    // expires.
    if (_chips.GetMovesCount() == 0)
        _no_moves_timer.Start(settings.no_moves_delay_ms);

    if (fresh && !settings.level_start_emitter.empty())
        CreateLevelStartEmitter();

    _cascade = 0;
    _stable = true;
    _input_on = true;
    _hint_on = true;
    _step_delay = 0.0f;
    _changed = false;
    _pending = PENDING_NONE;
    _finished = false;
    _carried_time = 0.0f;
    _result_wait = 0.0f;
}

// A saved layout may hold lines that a cascade had not removed yet: they go before play
// starts, breaking what lies under them but crediting nothing.
void CGameField::RemoveResumedMatches()
{
    // `FindMatches` with -1, -1 searches the whole field without a swap. Each matched cell is hit
    // silently with power 0, so its power is its record's count.
    const CLevelDepot& level = *level_depot_holder.Get();
    CChipsField::CellMatchInfos records(static_cast<size_t>(level._cell_count));
    std::vector<int> matched;
    CChipsField::MatchGroups groups;
    CChipsField::MatchGroups combo_groups;
    _chips.FindMatches(-1, -1, records, matched, groups, combo_groups);
    for (size_t cell = 0; cell < records.size(); ++cell)
        if (records[cell].count > 0)
            HitCell(static_cast<int>(cell), 0, &records[cell], false, true);
}

void CGameField::ClearPlayState()
{
    _tiles.StopWave();
    _mouse_over_marker.Hide();
    _bonus_target_marker.Hide();
    _selection_marker.Hide();
    _hinted_move_marker.Hide();
    _swaps = {};
    _bomb_ball_cells.clear();
    _transient_objects.clear();
    ClearFieldEffects();
    _move_hint.Hide();
}

// Without a level, returns false with empty text and statistics for level -1. The classic locale
// keeps numbers free of local separators.
bool CGameField::SaveLevel(std::string& text, LevelPlayStatistics& statistics) const
{
    const CLevelDepot* level = level_depot_holder.Get();
    if (!level) {
        text.clear();
        statistics = LevelPlayStatistics(-1);
        return false;
    }
    std::ostringstream out;
    out.imbue(std::locale::classic());
    AttributeWriter attribute(out);

    out << "<?xml version=\"1.0\" ?>\n<Level>\n<Settings ";
    attribute("play_time", level->_play_time)("allow_ball_types", level->_allow_chip_types);
    // The level's own offset: the common one is added again when the level is read.
    out << "start_level_emitter_offset = \"" << _level_emitter_offset.x << ' '
        << _level_emitter_offset.y << "\" ";
    out << "use_ball_types=\"";
    for (const ChipDesc& chip : level->used_chip_types)
        out << chip.type << ' ';
    out << "\" ";
    attribute("puzzle_ball_power", level->_puzzle_ball_power)(
        "puzzle_ball_probability", level->_puzzle_ball_probability)(
        "puzzle_ball_probability_at_start", level->_puzzle_ball_probability_at_start);
    out << "/>\n<Puzzles>\n";
    for (const CLevelDepot::PuzzleLayer& puzzle : level->_puzzles) {
        out << "<Puzzle ";
        attribute("tile", puzzle.tile)("angle", puzzle.angle);
        out << "/>\n";
    }
    out << "</Puzzles>\n<Field ";
    attribute("width", level->_field_width)("height", level->_field_height)(
        "pos_x", level->_field_origin.x)("pos_y", level->_field_origin.y);
    out << ">\n";
    // Only tile cells are written, each with its column and row, its tiles and its ball.
    for (int cell = 0; cell < level->_cell_count; ++cell) {
        if (!_tiles.IsTileCell(cell))
            continue;
        const auto [column, row] = level->GetCellPos(cell);
        out << "<Cell ";
        attribute("x", column)("y", row);
        out << ">\n";
        _tiles.WriteTiles(cell, out);
        std::string ball;
        _chips.WriteBall(static_cast<unsigned>(cell), ball);
        out << ball << "</Cell>\n";
    }
    out << "</Field>\n</Level>";
    text = out.str();
    statistics = _statistics;
    return true;
}
