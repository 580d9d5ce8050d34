/*
 * Tests ChooseStrikeCells, which picks up to `total` cells from two lists. It takes up to `puzzle`
 * of them from the tiled cells first and draws the rest from what is left. Each case runs under
 * three seeds and checks the count, that no cell repeats, that the first tiled_first cells are
 * tiled, and that every cell comes from one of the lists. A second test shows that tiled cells not
 * drawn first still join the later draw.
 */
#include "Scenes/Game/GameField/strike_choice.h"

#include "core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// One call's input (tiled and plain cells, total, puzzle) and the expected size and tiled prefix
// of its result.
struct ChoiceCase {
    std::vector<int> tiled;
    std::vector<int> plain;
    int total;
    int puzzle;
    size_t count;      // cells chosen
    size_t tiled_first; // how many of the first ones are tiled
};

TEST(StrikeChoice, TakesTheCountFromTiledCellsFirstThenFromTheRest)
{
    // Example, third case: puzzle is 9 but only two cells are tiled, so both come first and the
    // other two come from the plain cells. A total of 0 or less, or two empty lists, gives
    // nothing.
    const ChoiceCase cases[] = {
        {{1, 2, 3}, {10, 11, 12, 13}, 4, 1, 4, 1},
        {{1, 2}, {10, 11, 12}, 10, 1, 5, 1},  // fewer candidates than asked: each one once
        {{1, 2}, {10, 11, 12}, 4, 9, 4, 2},   // more puzzle strikes than tiled cells
        {{}, {10, 11}, 3, 2, 2, 0},
        {{1, 2, 3}, {}, 2, 0, 2, 0},          // tiled cells still come as plain ones
        {{1, 2}, {10}, 0, 1, 0, 0},
        {{1, 2}, {10}, -3, -1, 0, 0},
        {{}, {}, 10, 1, 0, 0},
    };
    for (const ChoiceCase& c : cases) {
        for (uint32_t seed : {1u, 7u, 12345u}) {
            ovra::core::seed_random(seed);
            const std::vector<int> chosen = ChooseStrikeCells(c.tiled, c.plain, c.total, c.puzzle);
            SCOPED_TRACE("total " + std::to_string(c.total) + ", puzzle " +
                         std::to_string(c.puzzle) + ", seed " + std::to_string(seed));
            ASSERT_EQ(chosen.size(), c.count);
            // The set is as large as the vector only if no cell repeats.
            EXPECT_EQ(std::set<int>(chosen.begin(), chosen.end()).size(), chosen.size());
            const auto is_tiled = [&](int cell) {
                return std::ranges::find(c.tiled, cell) != c.tiled.end();
            };
            for (size_t i = 0; i < c.tiled_first; ++i)
                EXPECT_TRUE(is_tiled(chosen[i])) << i;
            for (int cell : chosen)
                EXPECT_TRUE(is_tiled(cell) || std::ranges::find(c.plain, cell) != c.plain.end());
        }
    }
}

TEST(StrikeChoice, ATiledCellNotDrawnFirstCanStillBeDrawnWithThePlainOnes)
{
    bool seen = false;
    // Stops at the first seed that puts a tiled cell second. With one puzzle strike the first cell
    // is tiled, so a tiled second cell means the other tiled cell was drawn along with the plain
    // ones.
    for (uint32_t seed = 1; seed < 200 && !seen; ++seed) {
        ovra::core::seed_random(seed);
        const std::vector<int> chosen = ChooseStrikeCells({1, 2}, {10}, 2, 1);
        seen = (chosen[1] == 1 || chosen[1] == 2);
    }
    EXPECT_TRUE(seen);
}

} // namespace
