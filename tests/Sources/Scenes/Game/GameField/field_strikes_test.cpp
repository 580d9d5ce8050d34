#include "game/field_play_fixture.h"

#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Game/GameField/game_field.h"
#include "Scenes/Game/GameField/level_play_statistics.h"
#include "User/user.h"
#include "depot_providers.h"
#include "flying_chips_widget.h"
#include "objects/emitter.h"
#include "report_recorder.h"
#include "xml_text.h"

#include "core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

class FieldStrikes : public FieldPlayTest {
protected:
    int Counter(int index) const { return user_holder.Get()->GetCounter(index); }
    int ChipCount() const
    {
        int count = 0;
        for (const std::string& row : Rows())
            count += static_cast<int>(std::count_if(row.begin(), row.end(),
                                                    [](char c) { return c != ' ' && c != '.'; }));
        return count;
    }
    // The label effects shown now, "name@x,y" each, in the order they were added.
    std::vector<std::string> Labels()
    {
        std::vector<std::string> labels;
        for (const auto& emitter : Field().GetExplosionEmitters()) {
            std::ostringstream text;
            text << emitter->GetName() << '@' << emitter->GetPosition().x << ','
                 << emitter->GetPosition().y;
            labels.push_back(text.str());
        }
        return labels;
    }
    std::string At(const std::string& name, int cell, float dx, float dy) const
    {
        std::ostringstream text;
        text << name << '@' << CellCentre(cell).x + dx << ',' << CellCentre(cell).y + dy;
        return text.str();
    }
    // Frames until the swap's balls have gone, one frame after they were struck.
    void SwapAndStrike(int a, int b)
    {
        Click(a);
        Click(b);
        for (int i = 0; i < 100 && Field().GetStatistics().n_matches == 0; ++i)
            Frame();
        ASSERT_GT(Field().GetStatistics().n_matches, 0u) << "no match after the swap";
    }
};

// Swapping 7 and 8 lines up the three bonus balls of row 1. (Levels keep a puzzle layer out of
// play: a level without one is complete as soon as it shows.)
const std::vector<std::string> bonus_rows{
    "1 2 3 4 1",
    "7 7 3 7 2",
    "2 3 4 1 3",
    "3 4 1 2 4p",
};

TEST_F(FieldStrikes, StruckBonusBallsFlyToTheirButtonAndChargeItWhenEachLands)
{
    LoadLevel(bonus_rows);
    SwapAndStrike(7, 8);
    EXPECT_EQ(Counter(4), 30) << "the score is credited at once";
    EXPECT_EQ(Counter(hammer_counter), 0) << "the charge waits for the landings";
    EXPECT_EQ(GetFlyingChips().GetFlyingAmount(hammer_counter), 3);

    // One after the other: each later ball of the match flies one cell delay longer.
    std::vector<int> charges;
    while (!GetFlyingChips().IsEmpty() && charges.size() < 200) {
        Frame();
        EXPECT_EQ(Counter(hammer_counter) + GetFlyingChips().GetFlyingAmount(hammer_counter), 3);
        charges.push_back(Counter(hammer_counter));
    }
    EXPECT_TRUE(GetFlyingChips().IsEmpty());
    EXPECT_EQ(Counter(hammer_counter), 3);
    for (const int landed : {1, 2})
        EXPECT_NE(std::find(charges.begin(), charges.end(), landed), charges.end())
            << "no frame after exactly " << landed << " landing(s)";
    EXPECT_TRUE(RunUntilIdle());
}

TEST_F(FieldStrikes, AFullChargeTakesNoBonusBallsButTheirScore)
{
    user_holder.Get()->AddCounter(hammer_counter, 3);
    LoadLevel(bonus_rows);
    SwapAndStrike(7, 8);
    EXPECT_EQ(Counter(4), 30);
    EXPECT_TRUE(GetFlyingChips().IsEmpty());
    EXPECT_TRUE(RunUntilIdle());
    EXPECT_EQ(Counter(hammer_counter), 3);
}

// Swapping 2 and 7 lines up four 1s in row 0; each 1 credits two of resource 1.
TEST_F(FieldStrikes, ALongMatchShowsItsLengthAtTheSwappedCellAndEachCellItsResources)
{
    LoadLevel({"1 1 2 1 4", "2 3 1 4 2", "3 4 3 2 3", "4 2 4 3 1p"});
    SwapAndStrike(2, 7);
    // Line of four: multiplier 2.
    EXPECT_EQ(Counter(4), 80);
    EXPECT_EQ(Counter(1), 16);
    std::vector<std::string> expected;
    for (const int cell : {0, 1, 2, 3}) // 4 of resource 1 each: "4" over the cell
        expected.push_back(At("digit4", cell, 0, -5));
    expected.push_back(At("match", 2, -10, 0)); // the length, at the cell swapped first
    expected.push_back(At("digit4", 2, 10, 0));
    EXPECT_EQ(Labels(), expected);
}

// Swapping 2 and 7 lines up 1s in row 0 and 2s in row 1 side by side: a combo of two, shown
// between the swapped cells, which doubles the score of both lines.
TEST_F(FieldStrikes, TwoLinesOfOneSwapAreACombo)
{
    LoadLevel({"1 1 2 3 4", "2 2 1 4 3", "3 4 3 1 2", "4 3 4 2 1p"});
    SwapAndStrike(2, 7);
    EXPECT_EQ(Counter(4), 120);
    const ovra::core::point between = (CellCentre(2) + CellCentre(7)) * 0.5f;
    std::vector<std::string> expected;
    for (const int cell : {0, 1, 2}) // the 1s: 2 of resource 1 at the combo's double
        expected.push_back(At("digit4", cell, 0, -5));
    std::ostringstream combo;
    combo << "combo@" << between.x - 10 << ',' << between.y;
    expected.push_back(combo.str());
    std::ostringstream count;
    count << "digit2@" << between.x + 10 << ',' << between.y;
    expected.push_back(count.str());
    EXPECT_EQ(Labels(), expected);
}

TEST_F(FieldStrikes, ABombBallClickedTwiceStrikesItsShapeOnceEach)
{
    ReadFieldSettings("<BombchipExplosion><Cell dx='-1'/><Cell dx='1'/><Cell dy='-1'/>"
                      "<Cell dy='1'/></BombchipExplosion>");
    // Around the bomb in 7: a chip with two locks (2), a frozen locked chip (6), a plain chip
    // (8) and a frozen one (12).
    LoadLevel({"1 2 3ll 4 1", "3 4lf B 1 2", "2 1 3f 4 3p"});
    Click(7);
    EXPECT_EQ(Field().GetSelectedCell(), 7);
    Click(7);
    EXPECT_EQ(Field().GetSelectedCell(), -1);
    const CChipsField& chips = Field().GetChips();
    EXPECT_EQ(chips.GetLockLevel(2), 1u) << "one lock level of two";
    EXPECT_EQ(chips.GetFreezeLevel(6), 0u) << "the freeze goes first";
    EXPECT_EQ(chips.GetLockLevel(6), 1u) << "and the lock stays";
    EXPECT_EQ(chips.GetFreezeLevel(12), 0u);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Field().GetStatistics().n_locks_broke, 1u);
    EXPECT_EQ(Field().GetStatistics().n_locked_chips_broke, 0u);
    EXPECT_EQ(Field().GetStatistics().n_freezes_broke, 2u);
}

// Glass one cell below a generator, over a puzzle layer, for which the level names no ball (as
// the shipped levels write glass). No ball can drop three cells onto it, so only a strike can
// break it: it starts holding a ball, the bomb's blast beside it cracks it, and its ball then
// matches like any other, so the puzzle under it can be broken.
TEST_F(FieldStrikes, GlassTheLevelLeavesEmptyHoldsABallThatABlastSetsFree)
{
    ReadFieldSettings("<BombchipExplosion><Cell dx='-1'/><Cell dx='1'/><Cell dy='-1'/>"
                      "<Cell dy='1'/></BombchipExplosion>");
    ovra::core::seed_random(5);
    LoadLevel({"1g 2g 3g 4g", "3 .fp B 1", "4 1 2 3"});
    const CChipsField& chips = Field().GetChips();
    EXPECT_TRUE(chips.HasChip(5));
    EXPECT_EQ(chips.GetFreezeLevel(5), 1u);
    EXPECT_FALSE(chips.IsMatchable(5)) << "glass holds its ball fast";

    Click(6);
    Click(6);
    EXPECT_EQ(chips.GetFreezeLevel(5), 0u);
    EXPECT_TRUE(chips.HasChip(5)) << "the blast's one strike went to the glass";
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Field().GetStatistics().n_freezes_broke, 1u);
    EXPECT_TRUE(chips.IsMatchable(5));
}

// No chip can move and none can be struck: the field cannot go on, so the level ends lost
// instead of waiting for ever.
TEST_F(FieldStrikes, AFieldThatCanNeverMoveAgainEndsItsLevel)
{
    ReportRecorder reports;
    LoadLevel({"1l 2l 3l", "2l 3l 1l", "3l 1l 2lp"});
    for (int i = 0; i < 100 && Field().GetResult() == FIELD_RESULT_NONE; ++i)
        Frame(0.05f);
    EXPECT_EQ(Field().GetResult(), FIELD_RESULT_TIME_OUT);
    EXPECT_TRUE(reports.Mentions("no move can be made"));
}

// With nothing to strike (here because the rule strikes none), balls are given new types
// until a move exists, and play goes on.
TEST_F(FieldStrikes, ANoMovesStrikeThatStrikesNothingRetypesBallsIntoAMove)
{
    ReadFieldSettings("<NoMoves delay='1' kill_chips='0'/>");
    const std::vector<std::string> rows{"1 2 3 4", "3 4 1 2", "1 2 3 4", "3 4 1 2"};
    LoadLevel({"1 2 3 4", "3 4 1 2", "1 2 3 4", "3 4 1 2p"});
    for (int i = 0; i < 60; ++i)
        Frame(0.05f);
    EXPECT_EQ(ChipCount(), 16);
    EXPECT_NE(Rows(), rows);
    EXPECT_EQ(Field().GetResult(), FIELD_RESULT_NONE);
}

// Without a move the rule strikes two balls, on cells without puzzle layers first.
TEST_F(FieldStrikes, ANoMovesStrikeSparesCellsWithPuzzleLayersWhileOthersAreLeft)
{
    LoadLevel({"1p 2p 3p 4p", "3p 4p 1p 2p", "1p 2p 3 4p", "3p 4p 1p 2"});
    for (int i = 0; i < 60 && ChipCount() == 16; ++i)
        Frame(0.05f);
    EXPECT_EQ(ChipCount(), 14);
    EXPECT_EQ(Field().GetStatistics().n_puzzles_broke, 0u);
}

// Swapping 2 and 7 lines up three 2s in row 0.
const std::vector<std::string> twos_rows{"2 2 3 4 1", "3 4 2 1 3", "4 1 4 3 1", "1 3 1 4 2p"};

// In blitz each struck ball shows its score, and each group of the match adds its time to the
// clock at the player's rate.
TEST_F(FieldStrikes, InBlitzMatchesEarnTimeAndShowTheirScore)
{
    CreateBlitzDepot(XmlElement(
        "<Blitz><Score><Match><Line size='3' multiplier='1'/></Match></Score><Difficulty>"
        "<Easy match_time='1.5'/></Difficulty></Blitz>",
        "Blitz"));
    CUser& user = *user_holder.Get();
    user.SetMode(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_EASY);
    user._blitz[BLITZ_DIFFICULTY_EASY].level = 1;
    user._blitz[BLITZ_DIFFICULTY_EASY].time_rate = 2.0f;
    LoadLevel(twos_rows);
    ASSERT_EQ(Rows()[0], "2 2 3 4 1");
    SwapAndStrike(2, 7);
    EXPECT_FLOAT_EQ(scene.added_time, 3.0f);
    std::vector<std::string> expected;
    for (const int cell : {0, 1, 2}) { // "10", centred 5 above the cell's centre
        expected.push_back(At("digit1", cell, -5, -5));
        expected.push_back(At("digit0", cell, 5, -5));
    }
    EXPECT_EQ(Labels(), expected);
}

// The award for a full blitz clock comes once, and again only after a swap was accepted.
TEST_F(FieldStrikes, TheFullTimeAwardComesOnceAfterEachAcceptedSwap)
{
    CreateBlitzDepot(XmlElement(
        "<Blitz><FullTimeAchieve base_emitter='match' score='100' scale='2' offset='0, 40' "
        "first_digit_offset='20, 0' next_digit_offset='16, 0'>"
        "<DigitEmitters digit0='digit0' digit1='digit1'/></FullTimeAchieve></Blitz>",
        "Blitz"));
    LoadLevel(twos_rows);
    Field().ShowFullTimeBonus(); // the field has just shown: blocked
    EXPECT_EQ(Counter(4), 0);
    SwapAndStrike(2, 7);
    ASSERT_TRUE(RunUntilIdle());
    const int score = Counter(4);
    Field().ShowFullTimeBonus();
    Field().ShowFullTimeBonus();
    EXPECT_EQ(Counter(4), score + 100);
    // Centred beside the time panel (512, 20): 3 digits x 16 / 2 + 20 / 2 = 34 to the left.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"match@478,60", "digit1@498,60",
                                                  "digit0@514,60", "digit0@530,60"}));
    for (const auto& effect : Field().GetExplosionEmitters())
        EXPECT_EQ(effect->GetScale(), ovra::core::point(1, 1)) << "twice the size";
}

// A swap that moves a bomb ball stands without a line, and the bomb bursts where it lands.
TEST_F(FieldStrikes, ASwappedBombBallStandsAndBursts)
{
    ReadFieldSettings("<BombchipExplosion><Cell dx='-1'/><Cell dx='1'/></BombchipExplosion>");
    LoadLevel({"1 2 3 4 1", "3 4 B 1 2", "2 1 3 4 3p"});
    Click(7);
    Click(8); // the bomb goes to 8, the 1 to 7
    ASSERT_TRUE(RunUntilIdle());
    // The bomb and both balls beside it are gone; the balls above fell into their cells.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 2 . . .", "3 4 3 4 1", "2 1 3 4 3"}));
    EXPECT_EQ(Counter(4), 0) << "a burst earns no score";
}

// A line of puzzle balls made by a swap adds the level's "puzzle_ball_power" layers to each of
// their cells instead of breaking one.
TEST_F(FieldStrikes, PuzzleBallsBrokenByASwapAddLayersToTheirCells)
{
    LoadLevel({"P P 1 P 2", "3 4 2 1 3", "4 1 4 3 1", "1 3 1 4 2p"}, "puzzle_ball_power='2'");
    Click(2);
    Click(3);
    ASSERT_TRUE(RunUntilIdle());
    for (const int cell : {0, 1, 2})
        EXPECT_EQ(Field().GetTiles().GetPuzzleCount(cell), 2) << "cell " << cell;
    EXPECT_EQ(Field().GetStatistics().n_puzzles, 7u);
}

// A level in play comes back without the lines it held: they are struck silently, breaking
// locks and puzzle layers (and counting them) but earning nothing and showing nothing.
TEST_F(FieldStrikes, ResumedLevelsStrikeTheirReadyLinesSilently)
{
    LevelPlayStatistics saved(1);
    saved.n_puzzles = 3;
    LoadResumedLevel({"1p 1pl 1 2", "3 4 2 4", "2 3 4 1p"}, saved);
    const CChipsField& chips = Field().GetChips();
    EXPECT_FALSE(chips.HasChip(0));
    EXPECT_TRUE(chips.HasChip(1)) << "its strike broke the lock";
    EXPECT_EQ(chips.GetLockLevel(1), 0u);
    EXPECT_FALSE(chips.HasChip(2));
    EXPECT_EQ(Field().GetStatistics().n_puzzles_broke, 1u);
    EXPECT_EQ(Field().GetStatistics().n_locks_broke, 1u);
    EXPECT_EQ(Counter(4), 0);
    EXPECT_EQ(Counter(1), 0);
    EXPECT_TRUE(Field().GetExplosionEmitters().empty());
}

} // namespace
