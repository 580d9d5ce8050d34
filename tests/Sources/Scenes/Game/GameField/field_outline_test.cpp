#include "Scenes/Game/GameField/field_frame.h"
#include "Scenes/Game/GameField/field_outline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A field drawn as rows of letters: 'a' an active cell with a tile, 't' a tile on an inactive
// cell, 'c' an active cell without a tile, '.' nothing.
struct Drawing {
    explicit Drawing(std::vector<std::string> rows)
        : rows(std::move(rows)), width(static_cast<int>(this->rows[0].size())),
          height(static_cast<int>(this->rows.size()))
    {
    }
    char At(int cell) const { return rows[static_cast<size_t>(cell / width)][static_cast<size_t>(cell % width)]; }
    bool Tile(int cell) const { return At(cell) == 'a' || At(cell) == 't'; }
    bool Active(int cell) const { return At(cell) == 'a' || At(cell) == 'c'; }
    FieldOutline Outline() const
    {
        return ComputeFieldOutline(width, height, [this](int c) { return Tile(c); },
                                   [this](int c) { return Active(c); });
    }

    std::vector<std::string> rows;
    int width;
    int height;
};

TEST(FieldOutline, SpansTheTileRowsAndWidensThePlayingRowsForTheFrame)
{
    struct Case {
        std::vector<std::string> rows;
        int first_row, last_row, min_column, max_column;
    } const cases[] = {
        // No tiles at all: nothing to outline.
        {{"....", "cccc", "...."}, 0, 0, 0, 0},
        // A frame row on top and at the bottom, the playing rows one column wider each side.
        {{".tttt.", "..aa..", ".tttt."}, 0, 2, 1, 4},
        // Playing rows from column 0: their range starts left of the field and does not count.
        {{"tttt", "aaaa", "tttt"}, 0, 2, 0, 4},
        // One row of tiles: first and last row alike.
        {{"....", ".aa.", "...."}, 1, 1, 1, 2},
    };
    for (const Case& c : cases) {
        const FieldOutline outline = Drawing(c.rows).Outline();
        const std::string name = c.rows[0] + "/" + c.rows[1] + "/" + c.rows[2];
        EXPECT_EQ(outline.first_row, c.first_row) << name;
        EXPECT_EQ(outline.last_row, c.last_row) << name;
        EXPECT_EQ(outline.min_column, c.min_column) << name;
        EXPECT_EQ(outline.max_column, c.max_column) << name;
    }
}

TEST(FieldOutline, FrameCellsBorderTheFieldAndEnclosedHolesShowTheBackground)
{
    const Drawing field({
        "tttttt",
        "tcaaat",
        "taa.at",
        "taaaat",
        "......",
    });
    const FieldOutline outline = field.Outline();
    const std::vector<FrameCellClass> classes = ClassifyFrameCells(
        field.width, field.height, outline, [&](int c) { return field.Tile(c); },
        [&](int c) { return field.Active(c); });
    std::string drawn;
    const char letters[] = {'o', 'b', 'L', '/', 'T', '\\', 'R'};
    for (int cell = 0; cell < field.width * field.height; ++cell) {
        if (cell > 0 && cell % field.width == 0)
            drawn += '|';
        drawn += letters[classes[static_cast<size_t>(cell)]];
    }
    // The top row is the frame's top, its ends the corners; the side columns are borders above
    // the lowest row that holds a tile there; the hole in the middle is background; the open
    // row below the field stays outside.
    EXPECT_EQ(drawn, "/TTTT\\|LbbbbR|LbbbbR|obbbbo|oooooo");
}

} // namespace
