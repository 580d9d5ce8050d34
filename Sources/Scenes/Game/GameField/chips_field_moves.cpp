/*
 * Finds the swaps of neighbouring chips that would make a match, and gathers the ones nearest a
 * cell for hints. RebuildMoves tries each right and down pair by trading the two cells' chip
 * pointers, testing HasMatchAt and trading back. It stores a side mask per cell and a count of
 * pairs. It recomputes only while _moves_dirty is set, and every reader calls it first.
 * CollectMovesNear scans square rings of growing radius around a cell through FindMovesInArea, and
 * EnsureMovesAtStart recolours chips until the count grows by the asked number or its tries run
 * out.
 */
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/chips_field.h"
#include "depot_providers.h"

#include "core/random.h"

#include <algorithm>
#include <cstdlib>

namespace {

// One direction a swap can take: its bit in a cell's move mask, the bit the neighbour gets for the
// same pair, and the column and row step to that neighbour.
struct Side {
    unsigned bit;
    unsigned opposite;
    int columns;
    int rows;
};
// Right and down come first, so RebuildMoves can take just the first two entries.
constexpr Side kSides[] = {
    {CChipsField::MOVE_RIGHT, CChipsField::MOVE_LEFT, 1, 0},
    {CChipsField::MOVE_DOWN, CChipsField::MOVE_UP, 0, 1},
    {CChipsField::MOVE_LEFT, CChipsField::MOVE_RIGHT, -1, 0},
    {CChipsField::MOVE_UP, CChipsField::MOVE_DOWN, 0, -1},
};

} // namespace

bool CChipsField::IsCellMovable(unsigned cell) const
{
    // A chip under a freeze, locked, already moving or with move time left cannot take part in a
    // swap.
    if (!HasRestingChip(cell) || _cells[cell].freeze_level != 0)
        return false;
    const ChipData& chip = *_cells[cell].chip;
    return chip.lock_level == 0 && !chip.moving && chip.move_time <= 0.0f;
}

void CChipsField::RebuildMoves()
{
    if (!_moves_dirty)
        return;
    _moves.assign(_cells.size(), 0);
    _moves_count = 0;
    const CLevelDepot& level = LevelInPlay();
    for (unsigned cell = 0; cell < _cells.size(); ++cell) {
        if (!IsCellMovable(cell))
            continue;
        // Right and down only: every pair is tried once, from its first cell.
        for (const Side& side : {kSides[0], kSides[1]}) {
            const int other = level.GetNeighbour(static_cast<int>(cell), side.columns, side.rows);
            // Two chips of the same type would leave the field as it is, so such a pair never
            // counts.
            if (other == -1 || !IsCellMovable(static_cast<unsigned>(other)) ||
                GetChipType(cell) == GetChipType(static_cast<unsigned>(other)))
                continue;
            const auto o = static_cast<unsigned>(other);
            // A trial: only the cells' chips change hands, the chips stay where they are drawn.
            std::swap(_cells[cell].chip, _cells[o].chip);
            // A match may form around either cell, so both are tested; a found pair sets a bit on
            // each of its cells but is counted once.
            if (HasMatchAt(cell) || HasMatchAt(o)) {
                _moves[cell] |= side.bit;
                _moves[o] |= side.opposite;
                ++_moves_count;
            }
            std::swap(_cells[cell].chip, _cells[o].chip);
        }
    }
    // Later calls reuse these results until the moves are marked dirty again.
    _moves_dirty = false;
}

unsigned CChipsField::GetMovesCount()
{
    RebuildMoves();
    return _moves_count;
}

unsigned CChipsField::GetMoveSides(unsigned cell)
{
    RebuildMoves();
    // Cells outside the field answer 0, as if no swap led from them.
    return IsInside(cell) ? _moves[cell] : 0;
}

// How far a cell lies from the centre, in columns plus rows.
int CChipsField::MoveDistance(int centre, int cell) const
{
    int cc = 0, cr = 0, x = 0, y = 0;
    LevelInPlay().GetCellColRow(centre, cc, cr);
    LevelInPlay().GetCellColRow(cell, x, y);
    // A centre at column 2, row 3 and a cell at column 5, row 1 give 3 + 2 = 5.
    return std::abs(x - cc) + std::abs(y - cr);
}

void CChipsField::FindMovesInArea(int centre, int column, int row, int count, int step,
                                  MoveCandidates& set)
{
    RebuildMoves();
    const CLevelDepot& level = LevelInPlay();
    const int start = level.GetCellIndex(column, row);
    if (start == -1)
        return;
    // Walks count cells from the start, with step 1 along a row or step width down a column, and
    // stops early at the first cell that is not valid.
    for (int i = 0, cell = start; i < count && level.IsValidCell(cell); ++i, cell += step) {
        for (const Side& side : kSides) {
            if ((_moves[static_cast<unsigned>(cell)] & side.bit) == 0)
                continue;
            const int other = level.GetNeighbour(cell, side.columns, side.rows);
            if (other == -1)
                continue;
            // The pair is as near as its nearer cell, and putting the lower index first makes the
            // pair give the same entry whichever end found it.
            const int distance = std::min(MoveDistance(centre, cell), MoveDistance(centre, other));
            set.insert({distance, std::min(cell, other), std::max(cell, other)});
        }
    }
}

SharedMoveCandidates CChipsField::CollectMovesNear(int a)
{
    RebuildMoves();
    _changed_since_hint_scan = false;
    auto set = std::make_shared<MoveCandidates>();
    const CLevelDepot& level = LevelInPlay();
    if (_cells.empty())
        return set;
    if (!level.IsValidCell(a))
        a = ovra::core::random(0, static_cast<int>(_cells.size()) - 1);
    int column = 0, row = 0;
    level.GetCellColRow(a, column, row);
    const int width = level._field_width;
    const int height = level._field_height;
    // Never more than kMaxMoveCandidates or the number of pairs the field has; with no moves at
    // all the loop does not run and the set stays empty.
    const unsigned wanted = std::min(_moves_count, kMaxMoveCandidates);
    for (int r = 1; _moves_count != 0 && set->size() < wanted; ++r) {
        const int left = std::max(column - r, 0);
        const int right = std::min(column + r, width - 1);
        // Once the ring lies beyond all four edges, no larger ring can reach a cell, so the scan
        // ends even if fewer pairs were found.
        if (row - r < 0 && row + r >= height && column - r < 0 && column + r >= width)
            break;
        // For column 2, row 3 and r = 1, the top row 2 and the bottom row 4 span columns 1 to 3,
        // and the sides are columns 1 and 3 over row 3 only.
        if (row - r >= 0)
            FindMovesInArea(a, left, row - r, right - left + 1, 1, *set);
        if (row + r < height)
            FindMovesInArea(a, left, row + r, right - left + 1, 1, *set);
        // The sides run between the ring's top and bottom rows, also where those lie outside
        // the field, so a ring clipped by an edge still covers the rows it reaches.
        const int first = std::max(row - r + 1, 0);
        const int last = std::min(row + r - 1, height - 1);
        if (column - r >= 0)
            FindMovesInArea(a, column - r, first, last - first + 1, width, *set);
        if (column + r < width)
            FindMovesInArea(a, column + r, first, last - first + 1, width, *set);
    }
    return set;
}

void CChipsField::EnsureMovesAtStart(int missing)
{
    const auto& types = LevelInPlay().used_chip_types;
    if (types.empty() || _cells.empty())
        return;
    const int type =
        types[static_cast<size_t>(ovra::core::random(0, static_cast<int>(types.size()) - 1))].type;
    RebuildMoves();
    // A signed sum, so a negative missing lowers the target without wrapping the unsigned count.
    const long target = static_cast<long>(_moves_count) + missing;

    std::vector<unsigned> candidates;
    // Only plain matchable chips that have no move of their own and are not already of the chosen
    // type can be recoloured.
    for (unsigned cell = 0; cell < _cells.size(); ++cell)
        if (IsMatchable(cell) && !IsMultiChip(cell) && !IsBombChip(cell) && _moves[cell] == 0 &&
            GetChipType(cell) != type)
            candidates.push_back(cell);

    constexpr int kPasses = 6;
    constexpr int kTriesPerPass = 3;
    // At most 6 passes of 3 picks, so up to 18 chips are tried; each pick leaves the list, so no
    // chip is tried twice.
    for (int pass = 0; pass < kPasses && static_cast<long>(_moves_count) < target; ++pass) {
        for (int t = 0; t < kTriesPerPass && !candidates.empty(); ++t) {
            const auto pick = static_cast<size_t>(
                ovra::core::random(0, static_cast<int>(candidates.size()) - 1));
            const unsigned cell = candidates[pick];
            candidates.erase(candidates.begin() + static_cast<long>(pick));
            const int previous = GetChipType(cell);
            const unsigned lock = _cells[cell].chip->lock_level;
            // The new chip keeps the old chip's lock level.
            CreateChip(cell, type, FOS_DEFAULT, lock, 0);
            if (HasMatchAt(cell)) // a ready line at the start would score by itself
                CreateChip(cell, previous, FOS_DEFAULT, lock, 0);
        }
        // RebuildMoves recomputes only while the moves are dirty, so MarkChanged comes first; the
        // pass loop then checks the new count against the target.
        MarkChanged();
        RebuildMoves();
    }
}
