/*
 * Tests how the chips field finds swaps that make a line, on fields loaded from rows of words such
 * as "2l" for locked, "1f" for frozen or "3d" for switched off. The cases check the side masks and
 * the move count, and that a moving chip leaves the map. They also check that candidates gathered
 * around a cell hold each move once, and that EnsureMovesAtStart adds moves to a field with none
 * without leaving a ready line.
 */
#include "game/chips_field_fixture.h"

#include "core/random.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class AvailableMoves : public ChipsFieldTest {
protected:
    // The move sides of every cell, one word per cell.
    std::vector<std::string> SideRows(int width, int height)
    {
        std::vector<std::string> rows;
        for (int y = 0; y < height; ++y) {
            std::ostringstream row;
            for (int x = 0; x < width; ++x)
                row << (x ? " " : "") << Field().GetMoveSides(static_cast<unsigned>(Cell(x, y)));
            rows.push_back(row.str());
        }
        return rows;
    }
};

// Sides: 1 right, 2 down, 4 left, 8 up; each move marks both of its cells.
TEST_F(AvailableMoves, MapHoldsEveryMoveAndOnlyMovableChipsMove)
{
    const struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::string> sides;
        unsigned count;
    } cases[] = {
        {"two vertical moves",
         {"1 1 2", "3 4 1", "4 3 4"}, {"0 0 2", "0 2 8", "0 8 0"}, 2},
        {"a swap across a row end is no move",
         {"2 3 1", "4 1 1", "3 4 2"}, {"0 0 0", "0 0 0", "0 0 0"}, 0},
        {"equal neighbours never swap, even beside a run",
         {"1 1 1 2", "3 2 4 3", "2 4 3 4"}, {"0 0 0 0", "0 0 2 0", "0 0 8 0"}, 1},
        {"a locked chip stays", {"1 1 2l", "3 4 1", "4 3 4"}, {"0 0 0", "0 2 0", "0 8 0"}, 1},
        {"a frozen cell stays", {"1 1 2", "3 4 1f", "4 3 4"}, {"0 0 0", "0 2 0", "0 8 0"}, 1},
        {"a switched-off cell stays", {"1 1 2", "3 4 1", "4 3d 4"}, {"0 0 2", "0 0 8", "0 0 0"}, 1},
        {"a horizontal move",
         {"1 2 1 1", "2 3 4 2", "3 4 2 3"}, {"1 4 0 0", "0 0 0 0", "0 0 0 0"}, 1},
    };
    for (const Case& c : cases) {
        Load(c.rows);
        // The side words are single digits, so a row of w words is 2w - 1 characters long: "0 0 2"
        // has 5 characters, and 5 / 2 + 1 = 3.
        const int width = static_cast<int>(c.sides[0].size() / 2 + 1);
        EXPECT_EQ(SideRows(width, static_cast<int>(c.rows.size())), c.sides)
            << c.name << RowsText(c.rows);
        EXPECT_EQ(Field().GetMovesCount(), c.count) << c.name << RowsText(c.rows);
    }
}

TEST_F(AvailableMoves, AMovingChipIsNotMovableAndAChangeRebuildsTheMap)
{
    Load({"1 1 2", "3 4 1", "4 3 4"});
    ASSERT_EQ(Field().GetMovesCount(), 2u);
    // (2, 1) and (2, 0) form one of the two vertical moves. Once (2, 1) starts moving, only the
    // move of (1, 1) and (1, 2) is left.
    ASSERT_TRUE(Field().StartChipMove(static_cast<unsigned>(Cell(2, 1)), 1.0f));
    EXPECT_FALSE(Field().IsCellMovable(static_cast<unsigned>(Cell(2, 1))));
    EXPECT_EQ(Field().GetMovesCount(), 1u);
    // Cell 99 lies outside the nine cells of the field.
    EXPECT_FALSE(Field().IsCellMovable(99));
}

TEST_F(AvailableMoves, CandidatesNearACellAreHeldOnceByDistance)
{
    // For the same two moves, cells 2 and 5 and cells 4 and 7, the first value of each expected
    // record is 2 from corner cell 0 and 1 from corner cell 8.
    const struct Case {
        const char* name;
        std::vector<std::string> rows;
        int cell;
        std::vector<MoveRecord> expected;
    } cases[] = {
        // The move (4, 7) is found from both cells in two rings and held once.
        {"two moves two cells away", {"1 1 2", "3 4 1", "4 3 4"}, 0, {{2, 2, 5}, {2, 4, 7}}},
        {"from the far corner", {"1 1 2", "3 4 1", "4 3 4"}, 8, {{1, 2, 5}, {1, 4, 7}}},
        // The ring around a top-row cell still covers the top row beside it.
        {"a move beside a top-row cell", {"1 2 1 1", "2 3 4 2", "3 4 2 3"}, 0, {{0, 0, 1}}},
        {"no move at all", {"1 2 3", "2 3 1", "3 1 2"}, 0, {}},
        {"an outside cell stands for a random one, no move", {"1 2 3", "2 3 1", "3 1 2"}, 99, {}},
    };
    for (const Case& c : cases) {
        Load(c.rows);
        const SharedMoveCandidates set = Field().CollectMovesNear(c.cell);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(std::vector<MoveRecord>(set->begin(), set->end()), c.expected)
            << c.name << RowsText(c.rows);
        // After a collection, the field reports no change since the hint scan.
        EXPECT_FALSE(Field().IsChangedSinceHintScan());
    }
}

TEST_F(AvailableMoves, FromAnOutsideCellEveryMoveOfASmallFieldIsFound)
{
    Load({"1 1 2", "3 4 1", "4 3 4"});
    // With -1 the start cell is random, so several seeds are tried. On this 3 x 3 field, both
    // moves are found from every start.
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        ovra::core::seed_random(seed);
        const SharedMoveCandidates set = Field().CollectMovesNear(-1);
        EXPECT_EQ(set->size(), 2u) << "seed " << seed;
    }
}

// A field of four colours without a single move: every start must add the missing moves,
// re-typing few chips to one colour and never leaving a ready line.
TEST_F(AvailableMoves, StartMovesAreAddedOnEverySeed)
{
    const std::vector<std::string> rows = {
        "1 2 3 4 1 2 3 4", "3 4 1 2 3 4 1 2", "1 2 3 4 1 2 3 4", "3 4 1 2 3 4 1 2",
        "1 2 3 4 1 2 3 4", "3 4 1 2 3 4 1 2", "1 2 3 4 1 2 3 4", "3 4 1 2 3 4 1 2",
    };
    constexpr int missing = 3;
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        Load(rows);
        // The count before the call is kept, so the check below asks for at least missing new
        // moves.
        const unsigned before = Field().GetMovesCount();
        ovra::core::seed_random(seed);
        Field().EnsureMovesAtStart(missing);
        EXPECT_GE(Field().GetMovesCount(), before + missing) << "seed " << seed;

        const std::vector<std::string> after = Rows();
        int changed = 0;
        std::string new_types;
        for (size_t y = 0; y < rows.size(); ++y) {
            // x steps by 2 because each chip is one character followed by a space.
            for (size_t x = 0; x < rows[y].size(); x += 2) {
                if (after[y][x] == rows[y][x])
                    continue;
                ++changed;
                // new_types gathers each distinct type written into a changed cell, and at most
                // one is allowed.
                if (new_types.find(after[y][x]) == std::string::npos)
                    new_types += after[y][x];
            }
        }
        EXPECT_LE(changed, 18) << "seed " << seed;
        EXPECT_LE(new_types.size(), 1u) << "seed " << seed << RowsText(after);
        // The 64 cells are the whole 8 x 8 field.
        for (unsigned cell = 0; cell < 64; ++cell)
            EXPECT_FALSE(Field().HasMatchAt(cell)) << "seed " << seed << " cell " << cell;
    }
}

} // namespace
