#pragma once

#include <functional>
#include <vector>

// The part of the field a level uses: the rows from the first to the last that hold tiles and,
// per row, the columns that take part. The first and last rows span their tile cells; the rows
// between span the cells that play, widened by one column on each side for the frame.
struct FieldOutline {
    struct RowRange {
        int row = 0;
        int first_column = 0;
        int last_column = 0;
    };

    int first_row = 0;
    int last_row = 0;
    int min_column = 0;
    int max_column = 0;
    std::vector<RowRange> rows; // only the rows that take part, top to bottom

    int RowSpan() const { return last_row - first_row + 1; }
    int ColumnSpan() const { return max_column - min_column + 1; }
};

// is_tile and is_active answer for a cell index (column + row * width).
FieldOutline ComputeFieldOutline(int width, int height, const std::function<bool(int)>& is_tile,
                                 const std::function<bool(int)>& is_active);
