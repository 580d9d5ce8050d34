/*
 * Works out which rows and columns of a width-by-height grid a level's field takes up. It first
 * scans every cell index to find the first and last tile, which fix the first and last rows. Each
 * row between them is then scanned through ColumnRange. The two edge rows use the tile test, and
 * the inner rows use the active test widened by one column on each side. min_column and max_column
 * are the extremes of all row ranges kept.
 */
#include "Scenes/Game/GameField/field_outline.h"

#include <algorithm>
#include <optional>

namespace {

// The first and last columns of the row for which the test holds.
std::optional<std::pair<int, int>> ColumnRange(int width, int row,
                                               const std::function<bool(int)>& test)
{
    // Stays empty when no column passes, so the caller skips that row; for width 5, row 2 and hits
    // at indices 11 and 13 it becomes (1, 3).
    std::optional<std::pair<int, int>> range;
    for (int column = 0; column < width; ++column) {
        if (!test(column + row * width))
            continue;
        if (!range)
            range.emplace(column, column);
        range->second = column;
    }
    return range;
}

} // namespace

FieldOutline ComputeFieldOutline(int width, int height, const std::function<bool(int)>& is_tile,
                                 const std::function<bool(int)>& is_active)
{
    FieldOutline outline;
    int first_tile = -1;
    int last_tile = -1;
    // Cells are visited in index order, so the first and last hits are the top-left-most and
    // bottom-right-most tiles.
    for (int cell = 0; cell < width * height; ++cell) {
        if (!is_tile(cell))
            continue;
        if (first_tile == -1)
            first_tile = cell;
        last_tile = cell;
    }
    // A field with no tiles, including a width or height of zero, returns before anything divides
    // by width.
    if (first_tile == -1)
        return outline; // no tiles: nothing to outline
    // With width 8 and tiles first at 10 and last at 45, the rows are 1 and 5.
    outline.first_row = first_tile / width;
    outline.last_row = last_tile / width;

    std::optional<int> min_column;
    std::optional<int> max_column;
    for (int row = outline.first_row; row <= outline.last_row; ++row) {
        const bool edge_row = row == outline.first_row || row == outline.last_row;
        auto range = ColumnRange(width, row, edge_row ? is_tile : is_active);
        if (!range)
            continue;
        // Widening can yield -1 on the left and width on the right, so row ranges may reach one
        // cell past the grid.
        if (!edge_row)
            range = std::pair{range->first - 1, range->second + 1};
        outline.rows.push_back({row, range->first, range->second});
        // A range reaching left of column 0 leaves the smallest column alone.
        if (range->first >= 0)
            min_column = std::min(min_column.value_or(range->first), range->first);
        // Unlike the minimum, the maximum takes every range, including one widened to column
        // width.
        max_column = std::max(max_column.value_or(range->second), range->second);
    }
    outline.min_column = min_column.value_or(0);
    outline.max_column = max_column.value_or(0);
    return outline;
}
