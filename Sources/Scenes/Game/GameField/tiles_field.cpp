/*
 * Keeps the tiles layer of the level in play. ReadLevelTiles builds one cell stack per field cell
 * from the level XML and counts its puzzles into the statistics; BreakPuzzle and SetPuzzleCount
 * change the stacks and keep those counts; Update drives the cells, the light wave and the
 * puzzle-left glow each frame. Every instance shares one settings record, which ReadSettings
 * fills. _changes records puzzle additions and breaks for the glow, and only StopGlow clears it.
 * SetStatistics must come before ReadLevelTiles for counts to be kept, and ReadLevelTiles must run
 * before Update because it sizes the per-cell wave timers.
 */
#include "Scenes/Game/GameField/tiles_field.h"

#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/chips_settings.h"
#include "Scenes/Game/GameField/level_play_statistics.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "core/random.h"
#include "core/report.h"
#include "engine/particles.h"
#include "objects/emitter.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <algorithm>
#include <string>

namespace {

// Shared by every tiles layer; times in whole milliseconds.
struct TilesSettings {
    // These defaults hold until ReadSettings overrides them; with equal minimum and maximum
    // periods, every wave starts 20 s after the last one ends.
    unsigned cell_delay_ms = 100;
    unsigned period_max_ms = 20000;
    unsigned period_min_ms = 20000;
    // At most this many puzzle cells may be left for the glow to show; zero or a negative value
    // turns it off.
    int n_puzzles_left_for_glow = 3;
    unsigned glow_period_ms = 10000;
    unsigned start_glow_delay_ms = 5000;
    std::vector<std::string> glow_aliases; // by puzzle layers left, 1 first
};

// One record shared by every CTilesField, since ReadSettings is static and writes here.
TilesSettings tiles_settings;

// Attributes are in seconds, so the current millisecond value is offered as the default in seconds
// (20000 becomes 20.0) and the value read goes through WaitMs.
unsigned ReadMs(const ovra::CXmlNode& node, const char* name, unsigned current)
{
    return WaitMs(node.GetFloat(name, static_cast<float>(current) / 1000.0f));
}

} // namespace

CTilesField::CTilesField() = default;
CTilesField::~CTilesField() = default;

void CTilesField::ReadSettings(const ovra::CXmlNode& common)
{
    TilesSettings& s = tiles_settings;
    const ovra::CXmlNode wave = common.SelectNode("Lightwave");
    s.cell_delay_ms = ReadMs(wave, "cell_delay", s.cell_delay_ms);
    s.period_max_ms = ReadMs(wave, "period_max", s.period_max_ms);
    s.period_min_ms = ReadMs(wave, "period_min", s.period_min_ms);
    const ovra::CXmlNode glow = common.SelectNode("PuzzleLeftGlow");
    s.n_puzzles_left_for_glow = glow.GetInt("n_puzzles_left_for_glow", s.n_puzzles_left_for_glow);
    s.glow_period_ms = ReadMs(glow, "glow_period", s.glow_period_ms);
    s.start_glow_delay_ms = ReadMs(glow, "start_glow_delay", s.start_glow_delay_ms);
    const ovra::CXmlNodeList emitters = glow.SelectNode("Emitters").SelectNodes("Emitter");
    // The alias list is replaced only when at least one Emitter is given, so settings without
    // emitters keep the earlier list.
    if (emitters.GetCount() > 0)
        s.glow_aliases.clear();
    for (unsigned i = 0; i < emitters.GetCount(); ++i)
        s.glow_aliases.push_back(emitters.GetItem(i).GetString("alias"));
}

// ---- Cells ----

const CTilesField::TileCellData* CTilesField::Find(int cell) const
{
    // Negative indices and indices past the last cell both give null, so callers can pass any cell
    // number.
    if (cell < 0 || static_cast<size_t>(cell) >= _cells.size())
        return nullptr;
    return &_cells[static_cast<size_t>(cell)];
}

CTilesField::TileCellData* CTilesField::Find(int cell)
{
    // The non-const overload reuses the const lookup so the bounds check lives in one place.
    return const_cast<TileCellData*>(std::as_const(*this).Find(cell));
}

void CTilesField::Clear()
{
    _cells.clear();
    _cell_wave_timers.clear();
    _glow.clear();
    // Timers are left as they are; RestartWavePeriod and the glow restart them as needed.
    _wave_running = false;
}

void CTilesField::ReadLevelTiles(const ovra::CXmlNode& level_node, bool count_statistics)
{
    const CLevelDepot& level = LevelInPlay();
    Clear();
    // One stack per level cell, each with its index and centre, even for cells the XML never
    // mentions.
    _cells.resize(static_cast<size_t>(level._cell_count));
    for (size_t i = 0; i < _cells.size(); ++i)
        _cells[i].SetCell(static_cast<int>(i));

    const ovra::CXmlNodeList cells = level_node.SelectNode("Field").SelectNodes("Cell");
    int left_out = 0;
    int first_left_out = -1;
    for (unsigned i = 0; i < cells.GetCount(); ++i) {
        const ovra::CXmlNode node = cells.GetItem(i);
        const int index = level.GetCellIndex(node.GetInt("x", 0), node.GetInt("y", 0));
        // Cells whose coordinates fall outside the field are skipped.
        if (index == -1)
            continue;
        TileCellData& cell = _cells[static_cast<size_t>(index)];
        // Layers left out are summed over all cells, and the first such cell is kept for the
        // single warning.
        if (const int left = cell.Read(node.SelectNode("Tile")); left > 0) {
            left_out += left;
            if (first_left_out == -1)
                first_left_out = index;
        }
        // Counted only for a fresh level with a statistics record; a cell with 3 puzzle layers
        // adds 3 to n_puzzles and 1 to n_puzzle_cells.
        if (count_statistics && _statistics && cell.PuzzleCount() > 0) {
            _statistics->n_puzzles += static_cast<unsigned>(cell.PuzzleCount());
            _statistics->n_puzzle_cells += 1;
        }
    }
    if (left_out > 0)
        TellLayersLeftOut(left_out, first_left_out);
    // One wave timer per cell, indexed like _cells, which StartWave and UpdateWaveCell rely on.
    _cell_wave_timers.assign(_cells.size(), {});
    RestartWavePeriod();
    // Makes UpdateGlow scan all cells for puzzle layers on its next frames.
    _changes = PUZZLES_ADDED;
    _glow.clear();
}

// Once for the level, however many cells have them: a wrong level must not flood the log.
void CTilesField::TellLayersLeftOut(int count, int first_cell) const
{
    // The warning gives field coordinates rather than the cell index.
    const std::pair<int, int> at = LevelInPlay().GetCellPos(first_cell);
    OVRA_REPORT(ovra::core::report_warning,
                "Game field: " + std::to_string(count) +
                    " puzzle layers look like the floor below them and are left out, the first "
                    "in cell (" +
                    std::to_string(at.first) + ", " + std::to_string(at.second) + ")");
}

void CTilesField::WriteTiles(int cell, std::ostream& out) const
{
    if (const TileCellData* data = Find(cell))
        data->Write(out);
}

// True only for an existing cell that shows some layer; cells without a base tile show nothing.
bool CTilesField::IsTileCell(int cell) const
{
    const TileCellData* data = Find(cell);
    return data && data->IsShown();
}

// A tile cell has puzzles when its shown layer lies above the base tile.
bool CTilesField::HasTile(int cell) const { return GetPuzzleCount(cell) > 0; }

int CTilesField::GetPuzzleCount(int cell) const
{
    // The puzzle count is the shown layer's index, so 0 means only the base tile shows.
    return IsTileCell(cell) ? Find(cell)->PuzzleCount() : 0;
}

int CTilesField::GetTileState(int cell) const
{
    return IsTileCell(cell) ? Find(cell)->State() : -1;
}

// False, changing nothing, for cells without a puzzle layer.
bool CTilesField::BreakPuzzle(int cell, bool with_effects)
{
    if (!HasTile(cell))
        return false;
    TileCellData& data = *Find(cell);
    // A layer broken while the wave lights it hands LIGHTWAVE to the layer below, so the wave
    // carries on over the cell.
    const int next_state =
        _wave_running && data.State() == FOS_LIGHTWAVE ? FOS_LIGHTWAVE : FOS_DEFAULT;
    // The DEAD state plays the break's effects; a warning comes only when the layer has no DEAD
    // state at all.
    if (!data.SetState(FOS_DEAD, with_effects) && !data.Describes(FOS_DEAD))
        // The layer still goes: a tile without a picture of its end just disappears.
        OVRA_REPORT(ovra::core::report_warning,
                    "Tiles field: a tile in cell " + std::to_string(cell) + " has no DEAD state.");
    // Drops the shown layer by one, e.g. from layer 2 to layer 1, which also lowers the puzzle
    // count.
    data.SetLayer(static_cast<size_t>(data.PuzzleCount() - 1), next_state);
    if (_statistics) {
        // A cell counts as broken only when its last puzzle layer goes; each break counts as one
        // puzzle.
        if (data.PuzzleCount() == 0)
            _statistics->n_puzzle_cells_broke += 1;
        _statistics->n_puzzles_broke += 1;
    }
    _changes |= PUZZLE_BROKE;
    return true;
}

int CTilesField::SetPuzzleCount(int cell, int count)
{
    // Cells without a shown tile, and counts already in place, change nothing and return 0.
    if (!IsTileCell(cell) || count == GetPuzzleCount(cell))
        return 0;
    TileCellData& data = *Find(cell);
    const int old_count = data.PuzzleCount();
    // The cell may add fewer layers than asked, since the count is clamped to the level's puzzles
    // and some layers may be left out, so the statistics use the change it reports.
    const int change = data.SetPuzzleCount(count);
    if (change != 0) {
        _changes |= PUZZLES_ADDED;
        if (_statistics) {
            // A cell that had no puzzles becomes a puzzle cell.
            if (old_count == 0)
                _statistics->n_puzzle_cells += 1;
            // The change's sign is split off so that unsigned n_puzzles never receives a negative
            // value; a change of -2 subtracts 2.
            if (change > 0)
                _statistics->n_puzzles += static_cast<unsigned>(change);
            else
                _statistics->n_puzzles -= static_cast<unsigned>(-change);
        }
    }
    return change;
}

std::pair<ovra::core::point, ovra::core::point> CTilesField::GetPuzzleCellRect(int count) const
{
    // Cells are searched in index order. A count of 0 also matches cells without any tile, and
    // when nothing matches an empty pair is returned.
    for (size_t i = 0; i < _cells.size(); ++i)
        if (GetPuzzleCount(static_cast<int>(i)) == count)
            return LevelInPlay().GetCellAxis(static_cast<int>(i));
    return {};
}

// ---- Frame ----

void CTilesField::Update(float dt)
{
    for (TileCellData& cell : _cells)
        cell.Update(dt);
    // The cells update first, then the wave, then the glow, which relies on the state the wave has
    // left.
    UpdateWave();
    UpdateGlow(dt);
}

void CTilesField::Render(bool with_glow)
{
    // Glow emitters draw after every cell so that they sit above the tiles.
    for (TileCellData& cell : _cells)
        cell.Render();
    if (!with_glow)
        return;
    for (GlowRecord& record : _glow)
        if (record.emitter)
            record.emitter->Render();
}

void CTilesField::RenderCell(int cell)
{
    if (TileCellData* data = Find(cell))
        data->Render();
}

void CTilesField::Move(const ovra::core::point& offset)
{
    for (TileCellData& cell : _cells)
        cell.Move(offset);
    // Cells without an emitter have nothing to move.
    for (GlowRecord& record : _glow) {
        if (!record.emitter)
            continue;
        record.emitter->SetPositionAsWhole(offset.x, offset.y, true);
        record.emitter->Update(0.0f);
    }
}

// ---- The light wave ----

void CTilesField::RestartWavePeriod()
{
    const TilesSettings& s = tiles_settings;
    // Minimum and maximum may be given in either order.
    const int low = static_cast<int>(std::min(s.period_min_ms, s.period_max_ms));
    const int high = static_cast<int>(std::max(s.period_min_ms, s.period_max_ms));
    // The next wave waits a random time within the period bounds; it is not running until that
    // timer expires.
    _wave_timer.Start(static_cast<uint32_t>(ovra::core::random(low, high)));
    _wave_running = false;
}

void CTilesField::StopWave()
{
    _wave_timer.Stop();
    // Only cells that are lit go back to DEFAULT and have their timers stopped.
    if (_wave_running) {
        for (size_t i = 0; i < _cells.size(); ++i) {
            if (_cells[i].State() == FOS_LIGHTWAVE) {
                _cells[i].SetState(FOS_DEFAULT, false);
                _cell_wave_timers[i].Stop();
            }
        }
    }
    _wave_running = false;
}

void CTilesField::StartWave()
{
    // From the top-left corner along the anti-diagonals: diagonal d lights d cell delays later.
    _wave_running = true;
    const CLevelDepot& level = LevelInPlay();
    const int width = level._field_width;
    const int height = level._field_height;
    // Diagonal d holds the cells with x + y == d; the last one, w + h - 2, reaches the
    // bottom-right corner.
    for (int d = 0; d <= width + height - 2; ++d) {
        for (int x = 0; x <= d; ++x) {
            // y = d - x may fall outside the field, and GetCellIndex then gives -1; for d = 2 the
            // cells are (0,2), (1,1) and (2,0), each starting at 2 × 100 = 200 ms.
            const int cell = level.GetCellIndex(x, d - x);
            // Only cells that show a tile take part in the wave.
            if (cell == -1 || !IsTileCell(cell))
                continue;
            _cell_wave_timers[static_cast<size_t>(cell)].Start(
                static_cast<uint32_t>(d) * tiles_settings.cell_delay_ms);
        }
    }
}

// One cell's part of a running wave; true while the cell keeps the wave alive.
bool CTilesField::UpdateWaveCell(size_t index)
{
    TileCellData& cell = _cells[index];
    auto& timer = _cell_wave_timers[index];
    switch (cell.State()) {
    case FOS_DEFAULT:
        // A stopped timer on an unlit cell means the cell's part is over, or it never had one.
        if (timer.GetState() == timer.stopped)
            return false;
        if (!timer.IsExpired())
            return true;
        // A layer without a LIGHTWAVE state is not lit but still counts as passed.
        if (cell.Describes(FOS_LIGHTWAVE))
            cell.SetState(FOS_LIGHTWAVE, false);
        timer.Stop();
        return true;
    case FOS_LIGHTWAVE:
        // A freshly lit cell keeps its light for one cell delay.
        if (timer.GetState() == timer.stopped) {
            timer.Start(tiles_settings.cell_delay_ms);
            return true;
        }
        if (!timer.IsExpired())
            return true;
        // When the light runs out the cell goes back to DEFAULT with a stopped timer, so on the
        // next frame it reports that it is done.
        cell.SetState(FOS_DEFAULT, false);
        timer.Stop();
        return true;
    default:
        // Glowing, broken or empty cells drop out of the wave.
        timer.Stop();
        return false;
    }
}

void CTilesField::UpdateWave()
{
    // Between waves only the period timer is checked; on expiry the wave starts and is processed
    // in the same frame.
    if (!_wave_running) {
        if (!_wave_timer.IsExpired())
            return;
        StartWave();
    }
    bool alive = false;
    for (size_t i = 0; i < _cells.size(); ++i)
        alive = UpdateWaveCell(i) || alive;
    // When no cell is waiting or lit, the wave is over and a new random period begins.
    if (!alive)
        RestartWavePeriod();
}

// ---- The puzzle-left glow ----

CTilesField::GlowRecord CTilesField::MakeGlowRecord(int cell) const
{
    const std::vector<std::string>& aliases = tiles_settings.glow_aliases;
    // Without aliases the record has no emitter and index 0.
    if (aliases.empty())
        return {cell, 0, {}};
    // With 3 aliases, a cell with 5 layers gets index 2 and a cell with 1 layer gets index 0;
    // callers pass only cells that have puzzles.
    const int index = std::min(static_cast<int>(aliases.size()) - 1, GetPuzzleCount(cell) - 1);
    const ovra::core::point& at = Find(cell)->Centre();
    return {cell, index,
            ovra::engine::particles->CreateEmitter(aliases[static_cast<size_t>(index)], at.x,
                                                   at.y, true)};
}

void CTilesField::StopGlow()
{
    // Glowing cells go back to DEFAULT, and the change flags are cleared along with the records.
    _glow_timer.Stop();
    for (const GlowRecord& record : _glow)
        if (GetTileState(record.cell) == FOS_GLOW)
            Find(record.cell)->SetState(FOS_DEFAULT, false);
    _changes = 0;
    _glow.clear();
}

void CTilesField::UpdateGlow(float dt)
{
    const TilesSettings& s = tiles_settings;
    // Without a statistics record nothing is left to count, and the glow stays off.
    const unsigned left = _statistics ? _statistics->PuzzleCellsLeft() : 0;
    // The glow shows only while 1 to n puzzle cells are left; with n = 3, 4 cells left stops it
    // and 3 shows it.
    if (left == 0 || left > static_cast<unsigned>(std::max(0, s.n_puzzles_left_for_glow))) {
        StopGlow();
        return;
    }

    const int alias_count = static_cast<int>(s.glow_aliases.size());
    int playing = 0;
    for (auto record = _glow.begin(); record != _glow.end();) {
        const int count = GetPuzzleCount(record->cell);
        // Records of cells cleared of puzzles are dropped.
        if (count == 0) {
            record = _glow.erase(record);
            continue;
        }
        // The same index that MakeGlowRecord would choose; when it differs, the record is rebuilt
        // with a new emitter.
        const int wanted = alias_count > 0 ? std::min(alias_count - 1, count - 1) : count - 1;
        if (record->emitter_index != wanted)
            *record = MakeGlowRecord(record->cell);
        if (record->emitter) {
            record->emitter->Update(dt);
            // Counts the emitters still playing their last burst.
            playing += record->emitter->IsActive() ? 1 : 0;
        }
        ++record;
    }

    // Every emitter restarts together, and only once the period has passed and none is still
    // playing.
    if (_glow_timer.IsExpired() && playing == 0) {
        for (GlowRecord& record : _glow)
            if (record.emitter)
                record.emitter->Start(true);
        _glow_timer.Start(s.glow_period_ms);
    }

    // The scan runs while no record exists, or while the only change since StopGlow is puzzles
    // added; once a break is recorded as well, only an empty list triggers it.
    if (_glow.empty() || _changes == PUZZLES_ADDED) {
        const bool first_build = _glow.empty();
        // The first burst waits for start_glow_delay, and the newly built emitters are stopped
        // until then.
        if (first_build)
            _glow_timer.Start(s.start_glow_delay_ms);
        for (size_t i = 0; i < _cells.size(); ++i) {
            const int cell = static_cast<int>(i);
            // Cells that already have a record are not added twice.
            const bool recorded = std::any_of(_glow.begin(), _glow.end(),
                                              [cell](const GlowRecord& r) { return r.cell == cell; });
            if (!HasTile(cell) || recorded)
                continue;
            _glow.push_back(MakeGlowRecord(cell));
            if (first_build && _glow.back().emitter)
                _glow.back().emitter->Stop();
        }
    }

    // Only cells in DEFAULT switch to GLOW; in UpdateWaveCell a GLOW cell falls into its default
    // case, which keeps it out of the wave.
    for (const GlowRecord& record : _glow)
        if (GetTileState(record.cell) == FOS_DEFAULT)
            Find(record.cell)->SetState(FOS_GLOW, false);
}
