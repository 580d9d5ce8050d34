#include "game/field_play_fixture.h"

#include "Scenes/Game/GameField/chips_field.h"
#include "Scenes/Game/GameField/game_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One column that plays: three 4s at its foot line up at the first frame, and the 1 and the 2
// above them fall three cells, one cell a step. The field never runs out of moves meanwhile.
const std::vector<std::string> falling_column = {"1 # #", "2 # #", "4 # #", "4 # #", "4 # #"};
constexpr int column_cells[] = {0, 3, 6, 9, 12};

class FieldResume : public FieldPlayTest {
protected:
    void SetUp() override
    {
        FieldPlayTest::SetUp();
        ReadFieldSettings("<NoMoves delay='1000' kill_chips='2'/>");
    }

    // Every cell that holds a ball rests there, and is drawn with it; every other cell shows
    // its floor.
    void ExpectEveryBallResting()
    {
        const CChipsField& chips = Field().GetChips();
        DrawField();
        for (const int cell : column_cells) {
            const auto index = static_cast<unsigned>(cell);
            const ovra::core::point centre = CellCentre(cell);
            const uint32_t drawn = FrameRgb(static_cast<int>(centre.x), static_cast<int>(centre.y));
            if (!chips.HasChip(index)) {
                EXPECT_EQ(drawn, 0x202020u) << "cell " << cell;
                continue;
            }
            EXPECT_EQ(chips.GetCellState(index), CELL_RESTING) << "cell " << cell;
            EXPECT_EQ(drawn, BallColour(chips.GetChipType(index))) << "cell " << cell;
        }
    }
};

// Leaving while balls fall keeps the field mid-move; continuing it lands them at once where
// they were going, and it settles as the level left would have.
TEST_F(FieldResume, AFieldSavedMidFallResumesWithEveryBallResting)
{
    LoadLevel(falling_column);
    const CChipsField& chips = Field().GetChips();
    for (int frame = 0; frame < 100 && chips.GetCellState(6) != CELL_CHIP_MOVING_IN; ++frame)
        Frame();
    ASSERT_EQ(chips.GetCellState(6), CELL_CHIP_MOVING_IN) << "the fall never started";
    ASSERT_EQ(Rows(), (std::vector<std::string>{". . .", "1 . .", "2 . .", ". . .", ". . ."}));
    std::string left;
    LevelPlayStatistics statistics;
    ASSERT_TRUE(Field().SaveLevel(left, statistics));

    ASSERT_TRUE(RunUntilIdle());
    const std::vector<std::string> settled = Rows();
    EXPECT_EQ(settled, (std::vector<std::string>{". . .", ". . .", ". . .", "1 . .", "2 . ."}));

    Field().LoadLevel(Element(left), &statistics, -1);
    EXPECT_EQ(Rows(), settled);
    ExpectEveryBallResting();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Rows(), settled);
    ExpectEveryBallResting();
}

} // namespace
