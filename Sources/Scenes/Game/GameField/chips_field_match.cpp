// The match search of the chips layer: runs of at least the minimum length, merged into groups
// by type, the runs side by side after a swap, and the cells that earn bomb balls.

#include "Scenes/Game/GameField/chips_field.h"

#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "depot_providers.h"

#include "core/random.h"

#include <algorithm>
#include <set>

namespace {

int MinLine() { return common_depot_holder.Get()->_min_line_for_match; }

const CGameCommonDepot& Common() { return *common_depot_holder.Get(); }

// Type 0 marks a run made only of multi balls (see CountRun), so it agrees with any colour; the
// two halves of a line add up only when their types agree.
bool TypesAgree(int a, int b) { return a == b || a == 0 || b == 0; }

// The entry of a type in a cell's record; a new one when the record has none yet.
CChipsField::CellMatchEntry* TakeEntry(CChipsField::CellMatchInfo& record, int type)
{
    for (int i = 0; i < record.count; ++i)
        if (record.entries[static_cast<size_t>(i)].type == type)
            return &record.entries[static_cast<size_t>(i)];
    // The record holds a fixed number of entries, so once all are taken a new type gets nullptr
    // and callers skip that cell for the type.
    if (record.count == static_cast<int>(record.entries.size()))
        return nullptr;
    CChipsField::CellMatchEntry& entry = record.entries[static_cast<size_t>(record.count++)];
    entry.type = type;
    return &entry;
}

const CChipsField::CellMatchEntry* FindEntry(const CChipsField::CellMatchInfo& record, int type)
{
    for (int i = 0; i < record.count; ++i)
        if (record.entries[static_cast<size_t>(i)].type == type)
            return &record.entries[static_cast<size_t>(i)];
    return nullptr;
}

} // namespace

// Counts the cells past `cell` along `step` that continue its run, `cell` itself not included.
// With `start` the type comes from `cell`: -1 for a multi ball, which then takes the colour of the
// first coloured chip met. Without `start` the caller's type is kept. Multi balls extend any run,
// and a bomb or an unmatchable cell ends it. Example: a multi ball followed by red, red, blue
// gives 2 and red.
int CChipsField::CountRun(unsigned cell, int step, int& type, bool start) const
{
    if (IsBombChip(cell))
        return 0;
    if (start)
        type = IsMultiChip(cell) ? -1 : GetChipType(cell);
    int count = 0;
    for (int c = Next(cell, step); c != -1 && IsMatchable(static_cast<unsigned>(c));
         c = Next(static_cast<unsigned>(c), step)) {
        const unsigned next = static_cast<unsigned>(c);
        if (IsBombChip(next))
            break;
        if (!IsMultiChip(next)) {
            if (type == -1)
                type = GetChipType(next);
            else if (type == 0 || type != GetChipType(next))
                break;
        }
        ++count;
    }
    // -1 survives only when every counted cell was a multi ball or none was counted, and such a
    // run is reported as type 0.
    if (type == -1)
        type = 0;
    return count;
}

// Appends the indices past `cell` along `step` that belong to a run of `type`, multi balls
// included. A negative `limit` never reaches zero, so -1 collects the whole run. With type 0 only
// multi balls pass.
void CChipsField::CollectLine(unsigned cell, int step, int type, std::vector<int>& list,
                              int limit) const
{
    for (int c = Next(cell, step); limit != 0 && c != -1 && IsMatchable(static_cast<unsigned>(c));
         c = Next(static_cast<unsigned>(c), step)) {
        const unsigned next = static_cast<unsigned>(c);
        if (IsBombChip(next))
            break;
        if (!IsMultiChip(next) && (type == 0 || type != GetChipType(next)))
            break;
        list.push_back(c);
        --limit;
    }
}

// Whether `cell` lies in a row or column line of at least the minimum length. The left count
// includes the cell and the others do not, which is why the sums differ. Example, minimum 3: a red
// with one red on each side gives left 2 and right 1, and 2 + 1 = 3 with agreeing types, so true.
bool CChipsField::HasMatchAt(unsigned cell) const
{
    if (!IsMatchable(cell))
        return false;
    const int m = MinLine();
    int t_left = 0;
    int t_right = 0;
    const int left = CountRun(cell, -1, t_left, true) + 1;
    if (left >= m)
        return true;
    const int right = CountRun(cell, 1, t_right, true);
    if (right + 1 >= m || (left + right >= m && TypesAgree(t_left, t_right)))
        return true;
    const int width = Width();
    int t_up = 0;
    int t_down = 0;
    const int up = CountRun(cell, -width, t_up, true);
    if (up + 1 >= m)
        return true;
    const int down = CountRun(cell, width, t_down, true);
    return down + 1 >= m || (up + down + 1 >= m && TypesAgree(t_up, t_down));
}

// Fills the per-cell records, the matched cells and the groups. With both cells inside the field,
// as after a swap, the search starts only from them and also looks for runs standing side by side.
// Otherwise every cell is a starting point. Runs found from a start are followed through
// CollectRuns, so crossing lines join.
void CChipsField::FindMatches(int a, int b, CellMatchInfos& records, std::vector<int>& matched,
                              MatchGroups& groups, MatchGroups& combo_groups) const
{
    records.assign(_cells.size(), CellMatchInfo{});
    matched.clear();
    groups.clear();
    combo_groups.clear();
    std::vector<bool> visited(_cells.size(), false);
    const bool swap = IsInside(static_cast<unsigned>(a)) && IsInside(static_cast<unsigned>(b));
    const auto search = [&](unsigned cell) {
        if (IsMatchable(cell) && !visited[cell])
            CollectRuns(cell, records, visited, matched, groups);
    };
    if (swap) {
        search(static_cast<unsigned>(a));
        search(static_cast<unsigned>(b));
        FindParallelRuns(a, b, records, combo_groups);
    } else {
        for (unsigned cell = 0; cell < _cells.size(); ++cell)
            search(cell);
    }

    // The counts RecordRun left in the multipliers are overwritten with the multiplier for the
    // whole group's size. Groups emptied by a merge have no cells and change nothing.
    for (const MatchGroup& group : groups) {
        const int multiplier = Common().GetMatchMultiplier(static_cast<int>(group.cells.size()));
        for (const int cell : group.cells)
            if (CellMatchEntry* entry = TakeEntry(records[static_cast<size_t>(cell)], group.type))
                entry->multiplier = multiplier;
    }
    // A combo needs at least two side-by-side groups, and the combo multiplier then scales every
    // entry of their cells. TakeEntry may add an entry for a combo cell whose record had none of
    // that type.
    if (combo_groups.size() < 2)
        return;
    const int combo = Common().GetComboMultiplier(static_cast<int>(combo_groups.size()));
    for (const MatchGroup& group : combo_groups)
        for (const int cell : group.cells)
            if (CellMatchEntry* entry = TakeEntry(records[static_cast<size_t>(cell)], group.type))
                entry->multiplier *= combo;
}

// Records every run of at least the minimum length through `cell`, in the row (bit 1) and the
// column (bit 2). It then recurses into the run's unvisited cells, so an L or T shape ends in one
// group. A bomb is marked visited but starts no run.
void CChipsField::CollectRuns(unsigned cell, CellMatchInfos& records, std::vector<bool>& visited,
                              std::vector<int>& matched, MatchGroups& groups) const
{
    visited[cell] = true;
    if (IsBombChip(cell))
        return;
    const int m = MinLine();
    struct Run {
        int type;
        int back; // cells before the searched one
        int ahead;
    };
    for (const auto& [step, bit] : {std::pair{1, 1}, std::pair{Width(), 2}}) {
        int t_plus = 0;
        int t_minus = 0;
        const int n_plus = CountRun(cell, step, t_plus, true);
        const int n_minus = CountRun(cell, -step, t_minus, true);
        std::vector<Run> runs;
        // Equal types, or one side made only of multi balls (type 0), form one run. A coloured
        // cell fixes both types to its colour, so the other branch means a multi ball between two
        // colours. Each colour is then extended back through the opposite side with its type held
        // fixed. Example: blue, multi, red, red gives red with back 0 and ahead 2, and blue with
        // back 1 and ahead 0.
        if (t_plus == t_minus || ((t_plus == 0) != (t_minus == 0))) {
            runs.push_back({t_plus != 0 ? t_plus : t_minus, n_minus, n_plus});
        } else {
            // A multi ball between two colours: a run of each.
            int type = t_plus;
            runs.push_back({t_plus, CountRun(cell, -step, type, false), n_plus});
            type = t_minus;
            runs.push_back({t_minus, n_minus, CountRun(cell, step, type, false)});
        }
        for (const Run& run : runs) {
            if (run.back + run.ahead + 1 < m)
                continue;
            const CellMatchEntry* seen = FindEntry(records[cell], run.type);
            if (seen && (seen->directions & bit))
                continue; // recorded from another of its cells
            std::vector<unsigned> cells;
            // Walking `back` cells against the step reaches the run's first cell, and the run is
            // then read forwards for its full length, the searched cell included.
            unsigned first = cell;
            for (int i = 0; i < run.back; ++i)
                first = static_cast<unsigned>(Next(first, -step));
            for (unsigned c = first; cells.size() < static_cast<size_t>(run.back + run.ahead + 1);
                 c = static_cast<unsigned>(Next(c, step)))
                cells.push_back(c);
            RecordRun(cells, run.type, bit, records, matched, groups);
            for (const unsigned c : cells)
                if (!visited[c])
                    CollectRuns(c, records, visited, matched, groups);
        }
    }
}

// Books a run in its cells' records and joins it to the group of any of its cells that is
// already in one, merging the groups it links.
void CChipsField::RecordRun(const std::vector<unsigned>& cells, int type, int bit,
                            CellMatchInfos& records, std::vector<int>& matched,
                            MatchGroups& groups) const
{
    int group = -1;
    for (const unsigned c : cells) {
        CellMatchInfo& record = records[c];
        // A cell enters `matched` only with its first entry, so a cell in both a row and a column
        // run is listed once.
        if (record.count == 0)
            matched.push_back(static_cast<int>(c));
        CellMatchEntry* entry = TakeEntry(record, type);
        if (!entry)
            continue;
        entry->directions |= bit;
        ++entry->multiplier;
        // The run adopts the first group it meets, and each other group of its type is merged in.
        // That group's cells are re-pointed and appended, and its list is emptied but its slot
        // kept, so group indices held elsewhere stay valid.
        if (entry->group == -1 || entry->group == group)
            continue;
        if (group == -1) {
            group = entry->group;
            continue;
        }
        MatchGroup& merged = groups[static_cast<size_t>(entry->group)];
        for (const int other : merged.cells) {
            if (CellMatchEntry* e = TakeEntry(records[static_cast<size_t>(other)], merged.type))
                e->group = group;
            groups[static_cast<size_t>(group)].cells.push_back(other);
        }
        merged.cells.clear();
    }
    // No cell of the run was grouped yet, so it opens a new group.
    if (group == -1) {
        groups.emplace_back();
        group = static_cast<int>(groups.size()) - 1;
    }
    groups[static_cast<size_t>(group)].type = type;
    // Every run cell now points at the group and those not yet in it are appended. Cells whose
    // record was full stay out.
    for (const unsigned c : cells) {
        CellMatchEntry* entry = TakeEntry(records[c], type);
        if (entry && entry->group != group) {
            entry->group = group;
            groups[static_cast<size_t>(group)].cells.push_back(static_cast<int>(c));
        }
    }
}

// After a swap, finds a run through `a` and one through `b` that stand side by side across the
// swap direction and overlap for at least the minimum length. Each such type becomes a combo group
// spanning its whole line.
void CChipsField::FindParallelRuns(int a, int b, const CellMatchInfos& records,
                                   MatchGroups& combo_groups) const
{
    if (static_cast<unsigned>(a) >= records.size() || static_cast<unsigned>(b) >= records.size())
        return;
    const unsigned ua = static_cast<unsigned>(a);
    const unsigned ub = static_cast<unsigned>(b);
    // After a swap along a row the runs of interest stand in columns, and the other way round.
    const bool along_row = b == a + 1 || b == a - 1;
    const int step = along_row ? Width() : 1;
    const int bit = along_row ? 2 : 1;
    const int m = MinLine();
    std::set<int> used;
    // `used` keeps one combo group per type, so a type found at both cells counts once.
    const auto add_group = [&](unsigned cell, int type) {
        if (!used.insert(type).second)
            return;
        MatchGroup group{type, {static_cast<int>(cell)}};
        CollectLine(cell, -step, type, group.cells, -1);
        CollectLine(cell, step, type, group.cells, -1);
        combo_groups.push_back(std::move(group));
    };
    const CellMatchInfo& ra = records[ua];
    const CellMatchInfo& rb = records[ub];
    for (int i = 0; i < ra.count; ++i) {
        const CellMatchEntry& ea = ra.entries[static_cast<size_t>(i)];
        if (!(ea.directions & bit))
            continue;
        int type = ea.type;
        const int back_a = CountRun(ua, -step, type, false);
        const int ahead_a = CountRun(ua, step, type, false);
        for (int j = 0; j < rb.count; ++j) {
            const CellMatchEntry& eb = rb.entries[static_cast<size_t>(j)];
            if (!(eb.directions & bit))
                continue;
            int type_b = eb.type;
            const int back_b = CountRun(ub, -step, type_b, false);
            const int ahead_b = CountRun(ub, step, type_b, false);
            // The overlap takes the shorter reach on each side. Example, row swap with minimum 3:
            // a's column run reaching 1 up and 1 down, and b's reaching 2 up and 0 down, gives
            // min(1,2) + min(1,0) + 1 = 2, so no combo. If b reached 1 and 1, the sum would be 3.
            if (std::min(back_a, back_b) + std::min(ahead_a, ahead_b) + 1 < m)
                continue;
            add_group(ua, ea.type);
            add_group(ub, eb.type);
        }
    }
}

// Chooses the cells that become bomb balls after a swap. A group qualifies only with more cells
// than the minimum line and at least one bomb granted for its size. `a` takes a bomb if it belongs
// to such a group, and `b` only if it brings a group `a` lacks. Each group's further bombs go to
// random chosen-free, unlocked cells of it while any remain.
void CChipsField::ChooseBombBallCells(int a, int b, const CellMatchInfos& records,
                                      const MatchGroups& groups,
                                      std::vector<int>& bomb_cells) const
{
    if (!IsInside(static_cast<unsigned>(a)) || !IsInside(static_cast<unsigned>(b)) ||
        static_cast<unsigned>(std::max(a, b)) >= records.size())
        return;
    const int m = MinLine();
    const auto bombs_of = [&](int group) {
        return Common().GetBombBallCount(static_cast<int>(groups[static_cast<size_t>(group)].cells.size()));
    };
    std::vector<int> eligible;
    const auto consider = [&](int cell) {
        const CellMatchInfo& record = records[static_cast<size_t>(cell)];
        for (int i = 0; i < record.count; ++i) {
            const int group = record.entries[static_cast<size_t>(i)].group;
            if (group < 0 || static_cast<int>(groups[static_cast<size_t>(group)].cells.size()) <= m ||
                bombs_of(group) == 0)
                continue;
            if (std::find(eligible.begin(), eligible.end(), group) == eligible.end())
                eligible.push_back(group);
        }
    };
    consider(a);
    // Groups found at `a` come first in `eligible`, so any growth afterwards means `b` added a
    // group of its own.
    const size_t from_a = eligible.size();
    consider(b);
    if (eligible.empty())
        return;
    if (from_a > 0)
        bomb_cells.push_back(a);
    if (eligible.size() > from_a)
        bomb_cells.push_back(b);
    for (const int group : eligible) {
        int extra = bombs_of(group) - 1;
        if (extra <= 0)
            continue;
        std::vector<int> candidates;
        for (const int cell : groups[static_cast<size_t>(group)].cells)
            if (std::find(bomb_cells.begin(), bomb_cells.end(), cell) == bomb_cells.end() &&
                !IsChipLocked(static_cast<unsigned>(cell)))
                candidates.push_back(cell);
        for (; extra > 0 && !candidates.empty(); --extra) {
            const auto pick = candidates.begin() +
                              ovra::core::random(0, static_cast<int>(candidates.size()) - 1);
            bomb_cells.push_back(*pick);
            candidates.erase(pick);
        }
    }
}

// Turns each listed cell that is inside, empty and enabled into a resting bomb ball and removes it
// from the list. Cells that fail these checks stay listed. The field is marked changed whenever
// the list was non-empty, even if nothing was placed.
void CChipsField::PlaceBombBalls(std::vector<int>& bomb_cells)
{
    if (!bomb_cells.empty())
        MarkChanged();
    const int bomb_type = chips_depot_holder.Get()->_bomb_ball.type;
    std::erase_if(bomb_cells, [&](int cell) {
        const unsigned index = static_cast<unsigned>(cell);
        if (!IsInside(index) || _cells[index].state != CELL_EMPTY || !_cells[index].enabled)
            return false;
        _cells[index].state = CELL_RESTING;
        CreateChip(index, bomb_type, FOS_CREATE, 0, 0);
        return true;
    });
}
