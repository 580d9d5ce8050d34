// Swaps that end, the matches they and the cascades make, and the no-moves rule.

#include "Scenes/Game/GameField/game_field.h"

#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/blitz_clock.h"
#include "Scenes/Game/GameField/game_field_host.h"
#include "Scenes/Game/GameField/game_field_settings.h"
#include "Scenes/UserEvents/match_notify_data.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "core/random.h"
#include "core/report.h"
#include "engine/media.h"

#include <algorithm>

namespace {

void Report(const MatchNotifyData& report)
{
    // Reports go nowhere when no user event depot exists.
    if (CUserEventDepot* events = user_event_depot_holder.Get())
        events->OnMatches(report);
}

} // namespace

// Returns empty and keeps the slot while either chip still moves. A swap-back (`check` false) then
// ends quietly. A swap that makes a match or moves a bomb is returned and its slot emptied.
// Otherwise the chips swap back with `check` false, so the next call ends it, and `SWAPPED_BACK`
// is reported.
PendingSwap CGameField::ResolveSwap(PendingSwap& slot)
{
    if (slot.IsEmpty())
        return {};
    _move_hint.ResetTimer();
    const unsigned a = static_cast<unsigned>(slot.a);
    const unsigned b = static_cast<unsigned>(slot.b);
    if (_chips.IsChipMoving(a) || _chips.IsChipMoving(b))
        return {};
    for (const unsigned cell : {a, b})
        if (_chips.HasChip(cell)) {
            _chips.SetCellResting(cell);
            _chips.SetChipState(cell, FOS_DEFAULT, false);
        }
    if (!slot.check) {
        slot = {};
        _changed = true;
        return {};
    }
    if (_chips.HasMatchAt(a) || _chips.HasMatchAt(b) || _chips.IsBombChip(a) ||
        _chips.IsBombChip(b)) {
        const PendingSwap accepted = slot;
        slot = {};
        _changed = true;
        return accepted;
    }
    _chips.SwapChips(a, b, false);
    slot.check = false;
    MatchNotifyData report;
    report.kind = MatchNotifyData::SWAPPED_BACK;
    Report(report);
    return {};
}

// The player's pair is matched first, then bombs left in it detonate. Cascade matches are sought
// only while the field is stable and the generator is idle. Any match stops the no-moves timer.
// Otherwise chips are struck only once that timer expired and no swap is pending.
bool CGameField::ProcessMatches(const PendingSwap& pair)
{
    bool matched = false;
    if (!pair.IsEmpty()) {
        MatchNotifyData report;
        matched = RemoveMatches(pair, report);
        for (const int cell : {pair.a, pair.b})
            if (_chips.HasRestingChip(static_cast<unsigned>(cell)) &&
                _chips.IsBombChip(static_cast<unsigned>(cell)))
                matched |= DetonateBombChip(cell);
        Report(report);
    }
    if (_stable && !_chips.IsGeneratorBusy()) {
        MatchNotifyData report;
        if (RemoveMatches({}, report)) {
            report.chain = static_cast<int>(_cascade);
            Report(report);
            matched = true;
        }
    }
    if (matched) {
        _no_moves_timer.Stop();
        _move_hint.Hide();
        return true;
    }
    if (!_no_moves_timer.IsExpired() || !pair.IsEmpty())
        return false;
    MatchNotifyData report;
    const bool struck = StrikeChipsForMoves(report, GetGameFieldSettings().no_moves_kill_chips);
    Report(report);
    return struck;
}

bool CGameField::RemoveMatches(const PendingSwap& pair, MatchNotifyData& report)
{
    const CLevelDepot* level = level_depot_holder.Get();
    if (!level)
        return false;
    // Resources and broken puzzles are snapshotted first, so the report can carry just this
    // removal's gains.
    const bool from_swap = !pair.IsEmpty();
    const auto resources_before = _statistics.resources;
    const unsigned puzzles_before = _statistics.n_puzzles_broke;
    report.kind = from_swap ? MatchNotifyData::PLAYER_SWAP : MatchNotifyData::CASCADE;
    report.time = _statistics.time;
    _may_fly = MayBonusBallsFly();
    _flight_delay = 0.0f;

    CChipsField::CellMatchInfos records(static_cast<size_t>(level->_cell_count));
    std::vector<int> matched;
    CChipsField::MatchGroups groups;
    CChipsField::MatchGroups combo_groups;
    _chips.FindMatches(pair.a, pair.b, records, matched, groups, combo_groups);
    _chips.ChooseBombBallCells(pair.a, pair.b, records, groups, _bomb_ball_cells);
    for (size_t cell = 0; cell < records.size(); ++cell)
        if (records[cell].count != 0)
            HitCell(static_cast<int>(cell), 0, &records[cell], from_swap, false);

    // In blitz, each group earns time by the match multiplier for its length.
    if (const BlitzClock clock = BlitzClock::Current(); clock && _scene)
        for (const CChipsField::MatchGroup& group : groups)
            _scene->AddLevelTime(clock.Earned(
                &CGameBlitzDepot::GetMatchTime,
                static_cast<float>(clock.rules->_score_settings.GetMatchMultiplier(
                    static_cast<int>(group.cells.size())))));
    for (const CChipsField::MatchGroup& group : groups) {
        const int length = static_cast<int>(group.cells.size());
        _statistics.AddMatch(static_cast<unsigned>(length));
        report.max_length = std::max(report.max_length, length);
        ++report.groups;
    }
    for (size_t i = 0; i < report.gains.size(); ++i)
        report.gains[i] = _statistics.resources[i] - resources_before[i];
    // A single combo group is not a combo; the report counts combos only from two groups up.
    report.combo = combo_groups.size() >= 2 ? static_cast<int>(combo_groups.size()) : 0;
    report.puzzles_broken = static_cast<int>(_statistics.n_puzzles_broke - puzzles_before);
    ShowMatchScore(pair, records, groups, combo_groups.size());
    return !matched.empty();
}

// Returns false unless the cell holds a resting bomb; the blast itself is a power-1 hit with no
// record.
bool CGameField::DetonateBombChip(int cell)
{
    if (cell < 0 || !_chips.HasRestingChip(static_cast<unsigned>(cell)) ||
        !_chips.IsBombChip(static_cast<unsigned>(cell)))
        return false;
    HitCell(cell, 1, nullptr, false, false);
    return true;
}

// Picks up to `count` random chips, taking cells without puzzle layers before those with them.
// Each pick is removed by moving the last entry into its place. Example: count 3 with 2 plain
// cells strikes both, then swaps in the puzzle cells for the third.
bool CGameField::StrikeChipsForMoves(MatchNotifyData& report, int count)
{
    report.kind = MatchNotifyData::NO_MOVE_LEFT;
    report.time = _statistics.time;
    _no_moves_timer.Stop();
    const CLevelDepot* level = level_depot_holder.Get();
    if (!level)
        return false;
    // Chips on cells without puzzle layers go first; those that would break a layer only when
    // the others have run out.
    std::vector<int> first;
    std::vector<int> second;
    for (int cell = 0; cell < level->_cell_count; ++cell) {
        const unsigned index = static_cast<unsigned>(cell);
        if (!_chips.HasRestingChip(index) || _chips.IsChipLocked(index) ||
            _chips.IsCellFrozen(index) || _chips.IsMultiChip(index))
            continue;
        (_tiles.GetPuzzleCount(cell) > 0 ? second : first).push_back(cell);
    }
    bool struck = false;
    for (int i = 0; i < count; ++i) {
        if (first.empty())
            std::swap(first, second);
        if (first.empty())
            break;
        const size_t pick = static_cast<size_t>(
            ovra::core::random(0, static_cast<int>(first.size()) - 1));
        HitCell(first[pick], 1, nullptr, false, false);
        first[pick] = first.back();
        first.pop_back();
        struck = true;
    }
    // Nothing could be struck, so the field is re-typed instead.
    if (!struck)
        OpenStuckField();
    return struck;
}

void CGameField::OpenStuckField()
{
    // Nothing could be struck: balls are re-typed into a move, a few at a time for several
    // rounds. A field where even that fails can never go on, so its level ends.
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds && _chips.GetMovesCount() == 0; ++round)
        _chips.EnsureMovesAtStart(1);
    if (_chips.GetMovesCount() > 0)
        return;
    OVRA_REPORT(ovra::core::report_warning,
                "GameField: no move can be made on the field; the level ends");
    SetPendingResult(PENDING_TIME_OUT);
}

void CGameField::PlayCascadeSound()
{
    // The sound is chosen by cascade depth; an empty name plays nothing.
    const std::string& sound = GetGameFieldSettings().FallSound(_cascade);
    if (!sound.empty())
        ovra::engine::media->QueueSound(sound);
}
