#include "game/field_play_fixture.h"
#include "game/test_cursor.h"
#include "xml_text.h"

#include "Scenes/Game/Depots/game_data_bonus.h"
#include "Scenes/Game/GameField/Bonuses/bonus.h"
#include "Scenes/Game/GameField/game_field.h"
#include "depot_providers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// Bonuses at work on the played field whose data or whose player could hold them for ever.
// The level clock stands still while a bonus runs and the result waits for an idle field, so
// each must end by itself: the level then reports its result. The scene's water, once
// started, pours until it is stopped, as a looping emitter would.
class FieldBonusesEnd : public FieldPlayTest {
protected:
    void SetUp() override
    {
        FieldPlayTest::SetUp();
        AddSolidSprite("arrow", 16, 16, 0xFFFFFF);
        _cursor.emplace();
    }
    void TearDown() override
    {
        _cursor.reset();
        FieldPlayTest::TearDown();
    }

    void UseBonuses(const std::string& elements)
    {
        bonus_depot_holder.Create(XmlElement("<Bonuses>" + elements + "</Bonuses>", "Bonuses"));
    }
    static int Cell(int column, int row) { return column + row * 5; }

    // The clock runs out now; frames of 20 ms until the field reports a result (well before
    // the field's own give-up bound). Seconds it took, or -1.
    float SecondsToResult()
    {
        Field().SetPendingResult(FIELD_RESULT_TIME_OUT);
        for (int frame = 1; frame <= 500; ++frame) {
            Frame(0.02f);
            if (Field().GetResult() != FIELD_RESULT_NONE)
                return 0.02f * static_cast<float>(frame);
        }
        return -1.0f;
    }

    std::optional<TestCursor> _cursor;
};

// No matches; the puzzle layers of (4, 2) and (4, 3) keep the level going.
const std::vector<std::string> rows{
    "1 2 3 4f 1",
    "2 3 1 2 3",
    "3 1 2 3 4p",
    "4 2 3 1 2p",
};

TEST_F(FieldBonusesEnd, ATimeBonusWhoseWaterNeverEndsStillEnds)
{
    UseBonuses("<Time bonus_time='5'><Flight duration='0.2'/><Pour add_time_delay='0.3'/></Time>");
    LoadLevel(rows);
    ASSERT_TRUE(Field().SelectBonus(BONUS_TIME, scene.bonus_button));
    EXPECT_FALSE(Field().IsIdle());
    const float seconds = SecondsToResult();
    EXPECT_GT(seconds, 0.5f); // flight, pour and the pour's length once more
    EXPECT_LT(seconds, 2.0f);
    EXPECT_FLOAT_EQ(scene.added_time, 5.0f);
    EXPECT_FALSE(scene.time_water);
}

TEST_F(FieldBonusesEnd, ALastChanceWithoutSplashStrikesAtOnce)
{
    UseBonuses("<LastChance start_disperse='0' total_kills='2' puzzle_kills='0'>"
               "<Shape><Cell power='1'/></Shape></LastChance>");
    LoadLevel(rows);
    ASSERT_TRUE(RunUntilIdle()); // the balls at rest
    Field().ActivateLastChance();
    EXPECT_FALSE(Field().IsIdle());
    Frame();
    // Two balls struck in the first frame: dying, no longer at rest.
    const IBonusDataSource& source = Field();
    int struck = 0;
    for (int cell = 0; cell < 20; ++cell)
        struck += !source.HasHittableChip(cell) && !source.IsCellFrozen(cell);
    EXPECT_EQ(struck, 2);
    EXPECT_GT(SecondsToResult(), 0.0f);
}

TEST_F(FieldBonusesEnd, AFireballStopsBeforeAFrozenCellAndBurnsTheBallsOnItsWay)
{
    // Its strike point runs most of a cell ahead of it, yet never into the frozen cell.
    UseBonuses("<FireBall move_speed='360' offset_tail_to_kill_chip='30'><Emitters "
               "left_tail='match' right_tail='match' up_tail='match' down_tail='match'/>"
               "</FireBall>");
    LoadLevel(rows);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_TRUE(Field().SelectBonus(BONUS_FIREBALL, scene.bonus_button));
    Click(Cell(0, 0));
    // Right to the frozen 4, down the whole first column: 0.3 s. The struck balls are dying
    // and nothing has fallen yet.
    for (int i = 0; i < 17; ++i)
        Frame();
    const IBonusDataSource& source = Field();
    for (int cell = 0; cell < 20; ++cell) {
        const bool struck = cell == Cell(0, 0) || cell == Cell(1, 0) || cell == Cell(2, 0) ||
                            cell % 5 == 0;
        EXPECT_EQ(source.HasHittableChip(cell), !struck) << cell;
    }
    EXPECT_TRUE(source.IsCellFrozen(Cell(3, 0)));
    EXPECT_GT(SecondsToResult(), 0.0f);
}

TEST_F(FieldBonusesEnd, ASuperBombWhoseTargetAMatchTookStillEnds)
{
    // The bomb at (0, 1) sends one ball two cells right, to the 3 at (2, 1); while its landing
    // plays (three seconds), a swap of (1, 0) and (2, 0) lines up three 3s in the third column.
    LoadEffects("<ParticleEffects version='1'><Emitter name='long' duration='3000' loop='0'>"
                "<SubEmitter><ParticleType burst='1'><Life min='10'/>"
                "<Frame image='white.png' width='4' height='4'/></ParticleType></SubEmitter>"
                "</Emitter></ParticleEffects>");
    UseBonuses("<SuperBomb flying_ball='1'><FlightTargets><Cell dx='2'/></FlightTargets>"
               "<SecondaryShape><Cell power='1'/></SecondaryShape>"
               "<Flight finish_emitter='long'><Movement duration='0.2'/></Flight></SuperBomb>");
    LoadLevel({"2 3 1 2 3", "4 2 3 1 1", "3 4 3 2 4p", "1 1 2 4 2p"});
    ASSERT_TRUE(Field().SelectBonus(BONUS_SUPERBOMB, scene.bonus_button));
    Click(Cell(0, 1));
    for (int i = 0; i < 15; ++i)
        Frame(); // the ball has landed, its finish plays
    Drag(Cell(1, 0), Cell(2, 0));
    const IBonusDataSource& source = Field();
    for (int i = 0; i < 100 && source.GetChipType(Cell(2, 1)) != 0; ++i)
        Frame();
    ASSERT_EQ(source.GetChipType(Cell(2, 1)), 0); // the target went; nothing falls yet
    EXPECT_FALSE(Field().IsIdle());
    EXPECT_GT(SecondsToResult(), 0.0f);
}

} // namespace
