#include "game/chips_field_fixture.h"
#include "engine_cells.h"
#include "offline_audio_fixture.h"
#include "test_sounds.h"

#include "core/random.h"
#include "resources/caches/impl/sound_cache_impl.h"
#include "systems/media/impl/media_system_impl.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class ChipsFall : public ChipsFieldTest {
protected:
    // One step of the field as it runs while chips fall: the chips of the last pass arrive
    // (the fixture's fall time is 0.1 s), the step ends, and the next pass starts.
    bool Step()
    {
        Advance(100);
        return EndFallStep(Field());
    }
};


TEST_F(ChipsFall, AGapOfThreeTakesThreePassesBottomChipFirst)
{
    Load({"1 # #", "2 # #", "1 # #", "2 # #", ". # #", ". # #", ". # #"});
    const std::vector<std::vector<std::string>> after = {
        {". # #", "1 # #", "2 # #", "1 # #", "2 # #", ". # #", ". # #"},
        {". # #", ". # #", "1 # #", "2 # #", "1 # #", "2 # #", ". # #"},
        {". # #", ". # #", ". # #", "1 # #", "2 # #", "1 # #", "2 # #"},
    };
    EXPECT_TRUE(Field().Fall());
    EXPECT_EQ(Rows(), after[0]);
    for (size_t pass = 1; pass < after.size(); ++pass) {
        EXPECT_TRUE(Step());
        EXPECT_EQ(Rows(), after[pass]) << "pass " << pass + 1;
    }
    EXPECT_FALSE(Step());
}

TEST_F(ChipsFall, SlidesFillAGapUnderALockedChipOnADrawnSide)
{
    std::set<int> sides;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        ovra::core::seed_random(seed);
        Load({". 1 .", ". 2l .", "3 4 3"});
        ASSERT_TRUE(Field().Fall());
        const bool left = Field().HasChip(3);
        EXPECT_NE(left, Field().HasChip(5));
        sides.insert(left ? -1 : 1);
    }
    EXPECT_EQ(sides, (std::set<int>{-1, 1})); // equal diagonals: either side

    // A column into which a chip is already falling is no side to slide to.
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        ovra::core::seed_random(seed);
        Load({"1 2 .", ". 3l .", ". 4 3"});
        ASSERT_TRUE(Field().Fall());
        EXPECT_EQ(Rows(), (std::vector<std::string>{". . .", "1 3 2", ". 4 3"}));
    }
}

TEST_F(ChipsFall, GeneratorsRefillUntilTheFieldIsFull)
{
    Load({".g 1 2", ". 2 1", ". 1 2"});
    CChipsField& field = Field();
    EXPECT_TRUE(field.FillGenerators());
    EXPECT_FALSE(field.FillGenerators()); // the generator holds its new chip
    EXPECT_EQ(field.GetChipState(0), FOS_CREATE);
    EXPECT_TRUE(field.IsGeneratorBusy());
    int steps = 0;
    while (field.Fall() && steps < 10) {
        Advance(100);
        field.SettleCells(-1, -1, -1, -1);
        field.FillGenerators();
        ++steps;
    }
    for (unsigned cell = 0; cell < 9; ++cell)
        EXPECT_TRUE(field.HasChip(cell)) << cell;
    Advance(600); // the fade-ins are over
    EXPECT_FALSE(field.IsGeneratorBusy());
}

TEST_F(ChipsFall, AChipThatFellThreeCellsStraightCracksTheFreezeItLandsOn)
{
    Load({"1 # #", ". # #", ". # #", ". # #", "2ff # #"});
    CChipsField& field = Field();
    ASSERT_TRUE(field.Fall());
    while (Step()) {
    }
    EXPECT_EQ(field.GetFreezeLevel(12), 1u);
    EXPECT_EQ(field.GetFrozenCells(), std::vector<unsigned>{12});

    // Two cells down and then one aside is no straight fall.
    Load({"1 # #", ". # #", ". 5l #", "# . #", "# 2ff #"});
    ASSERT_TRUE(field.Fall());
    while (Step()) {
    }
    EXPECT_TRUE(field.HasChip(10));
    EXPECT_EQ(field.GetFreezeLevel(13), 2u);
}

TEST_F(ChipsFall, LandedChipsBounceAndComeBackToRest)
{
    Load({"1 # #", ". # #", "2 # #"});
    CChipsField& field = Field();
    ASSERT_TRUE(field.Fall());
    Advance(100);
    field.SettleCells(-1, -1, -1, -1);
    field.StartBounces();
    EXPECT_EQ(field.GetChipState(3), FOS_STOP);
    EXPECT_EQ(field.GetChipState(6), FOS_DEFAULT); // it never moved
    EXPECT_TRUE(field.HasStoppedChip());
    Advance(2400);
    EXPECT_EQ(field.GetChipState(3), FOS_STOP);
    Advance(200); // the bounce ended after 2.5 s
    Advance(10);
    EXPECT_EQ(field.GetChipState(3), FOS_DEFAULT);
}

// The instant fill lands the level's balls with their cells: the 1 drops three cells, and
// the cells the generator reaches get new balls. Every ball then rests in its cell.
TEST_F(ChipsFall, FillInstantlyLandsTheBallsWithTheirCells)
{
    Load({".g # #", "1 # #", ". # #", ". # #"});
    CChipsField& field = Field();
    field.FillInstantly();
    EXPECT_EQ(Rows()[3], "1 # #");
    for (const unsigned cell : {0u, 3u, 6u, 9u}) {
        EXPECT_TRUE(field.HasChip(cell)) << cell;
        EXPECT_EQ(field.GetCellState(cell), CELL_RESTING) << cell;
    }
}

// The types of a cell's neighbours above, left, right and below that already rest in it. The
// level's balls stand on the floor or on each other, with no gap beside them below, so none of
// them falls or slides.
TEST_F(ChipsFall, FillInstantlyAvoidsTheTypesOfRestingNeighbours)
{
    const std::vector<std::string> rows = {".g .g .g .g .g", ". . . . .", ". . . . .",
                                           ". 1 . 2 .", "3 2 1 3 1"};
    int covered = 0;
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        ovra::core::seed_random(seed);
        Load(rows, "1 2 3");
        CChipsField& field = Field();
        std::vector<bool> placed(25, false);
        for (unsigned cell = 0; cell < 25; ++cell)
            placed[cell] = field.HasChip(cell);
        field.FillInstantly();

        for (int cell = 0; cell < 25; ++cell) {
            ASSERT_TRUE(field.HasChip(static_cast<unsigned>(cell))) << seed << " " << cell;
            if (placed[static_cast<size_t>(cell)])
                continue;
            // Resting before it: the level's chips, and new chips earlier in index order.
            std::set<int> near;
            const int column = cell % 5;
            for (const int n : {cell - 5, column > 0 ? cell - 1 : -1, column < 4 ? cell + 1 : -1,
                                cell + 5}) {
                if (n < 0 || n >= 25 || (!placed[static_cast<size_t>(n)] && n > cell))
                    continue;
                near.insert(field.GetChipType(static_cast<unsigned>(n)));
            }
            if (near.size() == 3) {
                ++covered;
                continue;
            }
            EXPECT_EQ(near.count(field.GetChipType(static_cast<unsigned>(cell))), 0u)
                << "seed " << seed << ", cell " << cell;
        }
    }
    EXPECT_GT(covered, 0); // the rule's exception was met too
}

} // namespace

namespace {

// The chips layer with the real media system over the offline mixer, so the sounds it plays
// are heard in the mixed output.
class ChipsSwap : public OfflineAudioTest {
protected:
    ChipsSwap()
    {
        WriteSound("sfx/mismatch.wav", test_sounds::SquareWav(rate / 20, rate, 0.3f));
        WriteScript("settings/samples.xml",
                    R"(<Sample alias="mismatch" file="sfx/mismatch.wav"/>)");
        _sounds.LoadScript("Settings/samples.xml");
    }

    ovra::resources_impl::CSoundCache _sounds{"", XmlHandle()};
    scoped_cell<ovra::ISoundCache> _sounds_cell{&_sounds};
    ovra::engine_impl::CMediaSystem _media;
    scoped_cell<ovra::IMedia> _media_cell{&_media};

    // The chips layer's own fixture, run inside this one.
    struct Chips : ChipsFieldTest {
        void TestBody() override {}
        using ChipsFieldTest::Advance;
        using ChipsFieldTest::Field;
        using ChipsFieldTest::Load;
        using ChipsFieldTest::Rows;
        using ChipsFieldTest::SetUp;
        using ChipsFieldTest::TearDown;
    };
    void SetUp() override { _chips.SetUp(); }
    void TearDown() override { _chips.TearDown(); }

    Chips _chips;
};

TEST_F(ChipsSwap, ASwapWithoutAMatchGoesBackWithTheMismatchSound)
{
    _chips.Load({"1 2 3", "2 3 1", "3 1 2"}); // swaps take 0.2 s, forth and back
    CChipsField& field = _chips.Field();
    ASSERT_TRUE(field.SwapChips(0, 1, true));
    EXPECT_EQ(field.GetCellState(0), CELL_CHIP_MOVING_IN);
    EXPECT_LT(test_sounds::Peak(Render(rate / 50), 0), 0.01f); // a swap forth is silent
    _chips.Advance(200);
    field.SettleCells(-1, -1, -1, -1);
    EXPECT_EQ(_chips.Rows()[0], "2 1 3");
    EXPECT_FALSE(field.HasMatchAt(0) || field.HasMatchAt(1));

    ASSERT_TRUE(field.SwapChips(0, 1, false));
    EXPECT_NEAR(test_sounds::Peak(Render(rate / 50), 0), 0.3f, 0.05f);
    _chips.Advance(200);
    field.SettleCells(-1, -1, -1, -1);
    EXPECT_EQ(_chips.Rows()[0], "1 2 3");
    EXPECT_FALSE(field.SwapChips(0, 99, false));
}

} // namespace
