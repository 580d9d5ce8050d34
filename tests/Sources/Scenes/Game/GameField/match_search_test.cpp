#include "game/chips_field_fixture.h"

#include "core/random.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Levels here also list the multi ball among their types, so that it stays where it is put.
class MatchSearch : public ChipsFieldTest {
protected:
    void LoadWithMulti(const std::vector<std::string>& rows) { Load(rows, "1 2 3 4 11"); }
};

using Records = CChipsField::CellMatchInfos;
using Groups = CChipsField::MatchGroups;

// The groups as "type:size" in list order, empty groups left out.
std::vector<std::string> DescribeGroups(const Groups& groups)
{
    std::vector<std::string> out;
    for (const auto& group : groups)
        if (!group.cells.empty())
            out.push_back(std::to_string(group.type) + ":" + std::to_string(group.cells.size()));
    return out;
}

struct Search {
    Records records;
    std::vector<int> matched;
    Groups groups;
    Groups combo;
    std::vector<int> bombs;
};

Search Find(CChipsField& field, int a, int b)
{
    Search s;
    field.FindMatches(a, b, s.records, s.matched, s.groups, s.combo);
    field.ChooseBombBallCells(a, b, s.records, s.groups, s.bombs);
    return s;
}

// The score tables of the fixture: lines of 3, 4, 5 and 7 multiply by 1, 2, 3 and 5 and earn
// 1, 1, 1 and 2 bomb balls; combos of 2 and 3 multiply by 2 and 3.
TEST_F(MatchSearch, GroupsCombosAndBombBallsOfSmallFields)
{
    const struct Case {
        const char* name;
        std::vector<std::string> rows;
        int a, b; // the swapped pair, -1 for a search of the whole field
        std::vector<std::string> groups;
        int combo_groups;
        int bomb_cells;
    } cases[] = {
        {"an L of five is one group",
         {"1 2 3", "1 3 2", "1 1 1"}, -1, -1, {"1:5"}, 0, 0},
        {"a multi ball between two colours makes a group of each",
         {"1 1 M 2 2", "3 4 3 4 3", "4 3 4 3 4"}, -1, -1, {"1:3", "2:3"}, 0, 0},
        {"three multi balls are a group of no type",
         {"M M M", "1 2 3", "2 3 1"}, -1, -1, {"0:3"}, 0, 0},
        {"a multi ball takes the colour of the only run it joins",
         {"1 1 M .", "2 3 2 3", "3 2 3 2"}, -1, -1, {"1:3"}, 0, 0},
        {"a bomb ball splits a line",
         {"1 1 B 1 1", "2 3 2 3 2", "3 2 3 2 3"}, -1, -1, {}, 0, 0},
        {"a frozen chip never joins a line",
         {"1 1 1f", "2 3 2", "3 2 3"}, -1, -1, {}, 0, 0},
        {"a locked chip joins a line",
         {"1 1 1l", "2 3 2", "3 2 3"}, -1, -1, {"1:3"}, 0, 0},
        {"a line across a row end is no match",
         {"2 1 1", "1 3 2", "3 2 3"}, -1, -1, {}, 0, 0},
        {"runs side by side after a swap along a row are a combo",
         {"1 2 3 4", "1 2 4 3", "1 2 3 4"}, 4, 5, {"1:3", "2:3"}, 2, 0},
        {"the same field searched whole has no combo and no bomb balls",
         {"1 2 3 4", "1 2 4 3", "1 2 3 4"}, -1, -1, {"1:3", "2:3"}, 0, 0},
        {"a group of exactly three never earns a bomb ball",
         {"1 1 1 2", "2 3 2 3", "3 2 3 2"}, 0, 4, {"1:3"}, 0, 0},
        {"a group of four earns one, in the swapped cell",
         {"1 1 1 1", "2 3 2 3", "3 2 3 2"}, 0, 4, {"1:4"}, 0, 1},
        {"a group of seven earns two",
         {"1 1 1 1 1 1 1", "2 3 2 3 2 3 2", "3 2 3 2 3 2 3"}, 3, 10, {"1:7"}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + RowsText(c.rows));
        LoadWithMulti(c.rows);
        const Search s = Find(Field(), c.a, c.b);
        EXPECT_EQ(DescribeGroups(s.groups), c.groups);
        EXPECT_EQ(static_cast<int>(s.combo.size()), c.combo_groups);
        EXPECT_EQ(static_cast<int>(s.bombs.size()), c.bomb_cells);
        if (!s.bombs.empty()) {
            EXPECT_EQ(s.bombs[0], c.a);
        }
    }
}

TEST_F(MatchSearch, RecordsCarryDirectionsGroupsAndMultipliers)
{
    Load({"1 2 3", "1 3 2", "1 1 1"});
    Search s = Find(Field(), -1, -1);
    const auto& corner = s.records[static_cast<size_t>(Cell(0, 2))];
    ASSERT_EQ(corner.count, 1);
    EXPECT_EQ(corner.entries[0].directions, 3);
    EXPECT_EQ(corner.entries[0].multiplier, 3); // a group of 5
    EXPECT_EQ(s.matched.size(), 5u);

    LoadWithMulti({"1 1 M 2 2", "3 4 3 4 3", "4 3 4 3 4"});
    s = Find(Field(), -1, -1);
    EXPECT_EQ(s.records[2].count, 2); // the multi ball is in both groups
    EXPECT_FALSE(Field().HasMatchAt(5));
    EXPECT_TRUE(Field().HasMatchAt(2));

    // A line of four multiplies by 2; with a combo of two each cell of both runs doubles again.
    Load({"1 1 1 1", "2 3 2 3", "3 2 3 2"});
    s = Find(Field(), -1, -1);
    EXPECT_EQ(s.records[1].entries[0].multiplier, 2);
    Load({"1 2 3 4", "1 2 4 3", "1 2 3 4"});
    s = Find(Field(), 4, 5);
    for (const int cell : {0, 4, 8, 1, 5, 9})
        EXPECT_EQ(s.records[static_cast<size_t>(cell)].entries[0].multiplier, 2) << cell;
}

TEST_F(MatchSearch, ExtraBombBallsGoToUnlockedCellsOfTheGroupAndWaitForEmptyCells)
{
    for (int seed = 1; seed <= 20; ++seed) {
        ovra::core::seed_random(static_cast<uint32_t>(seed));
        Load({"1 1l 1 1 1 1l 1l", "2 3 2 3 2 3 2", "3 2 3 2 3 2 3"});
        const Search s = Find(Field(), 3, 10);
        ASSERT_EQ(s.bombs.size(), 2u);
        EXPECT_EQ(s.bombs[0], 3);
        EXPECT_TRUE(s.bombs[1] == 0 || s.bombs[1] == 2 || s.bombs[1] == 4) << s.bombs[1];
    }

    // Placing waits until a listed cell is empty.
    std::vector<int> bombs{0, 1};
    Field().RemoveChipDelayed(0);
    Advance(200); // the removal's wait is over: the cell is empty
    Field().PlaceBombBalls(bombs);
    EXPECT_EQ(bombs, std::vector<int>{1});
    EXPECT_TRUE(Field().IsBombChip(0));
    EXPECT_EQ(Field().GetChipState(0), FOS_CREATE);
}

} // namespace
