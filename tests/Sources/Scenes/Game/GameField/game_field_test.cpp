/*
 * Tests when the game field posts its level result, using the GameFieldTest fixture's Load, Step,
 * RunUntilResult and Field helpers. Each test loads a small field from rows, sometimes adds a
 * flying chip to the scene, then steps time and reads GetResult. A result must come once per level
 * end and only while nothing is in flight. If something never settles, the result must still come
 * after a long wait, with a warning. Once the result is cleared, ContinuePlay must clear the
 * pending result and let the level go on.
 */
#include "game/game_field_fixture.h"
#include "report_recorder.h"

#include "flying_chip.h"
#include "speed_effects.h"

#include "objects/sprite.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

// Three plain chips on floor tiles, no match; puzzle layers where the rows say so.
const std::vector<std::string> plain_rows = {"1 2 3", "2 3 1", "1 2 4"};
// Only the middle cell of the top row differs from plain_rows, so any difference between the two
// in the cases below comes from that one cell.
const std::vector<std::string> puzzle_rows = {"1 2p 3", "2 3 1", "1 2 4"};

// A chip flying to a panel for `seconds` at 100 units a second.
boost::shared_ptr<CFlyingChip> Flight(float seconds)
{
    // The sprite needs no texture: only its move effect is used, and the chip's flight lasts as
    // long as that move takes.
    auto sprite = boost::make_shared<ovra::CSprite>(ovra::core::ref_ptr<ovra::ITexture>(),
                                                    ovra::core::rect(0, 0, 8, 8), 0.0f, 0.0f);
    // Example: Flight(1.0f) moves 100 units at 100 a second, so it lasts 1 s; Flight(1000.0f)
    // lasts 1000 s, longer than any test here runs.
    sprite->AddEffect(boost::make_shared<CMoveEffect>(100.0f, ovra::core::point(0, 0),
                                                      ovra::core::point(100.0f * seconds, 0),
                                                      false, false, false));
    auto chip = boost::make_shared<CFlyingChip>();
    chip->Start(sprite, 0, 1, {});
    return chip;
}

TEST_F(GameFieldTest, TheResultIsPostedOnceAndOnlyWhenTheFieldIsIdle)
{
    struct Case {
        const char* name;
        const std::vector<std::string>& rows;
        float time_left;
        bool ended_by_scene;
        int result;
    };
    // Only the last case keeps both puzzles and time, so it is the only one with no result; a
    // clock at 0 or a result set by the scene ends the level even with the puzzle cell left.
    const Case cases[] = {
        {"no puzzle layers: complete", plain_rows, 60.0f, false, FIELD_RESULT_COMPLETE},
        {"clock at 0: lost", puzzle_rows, 0.0f, false, FIELD_RESULT_TIME_OUT},
        {"ended by the scene: complete", puzzle_rows, 60.0f, true, FIELD_RESULT_COMPLETE},
        {"puzzles left, time left: none", puzzle_rows, 60.0f, false, FIELD_RESULT_NONE},
    };
    for (const Case& c : cases) {
        // Set before Load, because each case reloads the field.
        time_left = c.time_left;
        Load(c.rows);
        if (c.ended_by_scene)
            Field().SetPendingResult(PENDING_BY_SCENE);
        EXPECT_EQ(RunUntilResult(1000), c.result) << c.name;
        EXPECT_EQ(Field().IsFinished(), c.result != FIELD_RESULT_NONE) << c.name;
        // Once the posted result is cleared, 20 ms more of play must not post it again.
        Field().ClearResult();
        Step(20);
        EXPECT_EQ(Field().GetResult(), FIELD_RESULT_NONE) << c.name << ": posted twice";
    }
}

TEST_F(GameFieldTest, TheResultWaitsForChipsInFlight)
{
    Load(plain_rows);
    scene.GetFlyingChips().AddChip(Flight(1.0f));
    // 49 updates of 20 ms bring the flight to 980 ms, short of its 1 s, so the field must hold
    // back its result on every step even though it has nothing left to do.
    for (int ms = 0; ms < 980; ms += 20) {
        scene.GetFlyingChips().Update(0.02f);
        Step(20);
        ASSERT_EQ(Field().GetResult(), FIELD_RESULT_NONE) << "at " << ms << " ms";
    }
    // A last update of 40 ms takes the flight to 1.02 s, past its end, so the next step can post
    // COMPLETE.
    scene.GetFlyingChips().Update(0.04f);
    Step(20);
    EXPECT_EQ(Field().GetResult(), FIELD_RESULT_COMPLETE);
}

// Something that never ends (a flight the scene no longer moves) must not keep the level from
// ending: the field gives up waiting and says so.
TEST_F(GameFieldTest, AFieldThatNeverSettlesStillPostsItsResult)
{
    // Collects the reports made while the test runs, so the warning can be checked.
    ReportRecorder reports;
    Load(plain_rows);
    scene.GetFlyingChips().AddChip(Flight(1000.0f));
    // 29 s in steps of 500 ms give no result and no warning; 2 s more pass the field's limit on
    // waiting, so COMPLETE comes with a warning.
    EXPECT_EQ(RunUntilResult(29000, 500), FIELD_RESULT_NONE);
    EXPECT_FALSE(reports.Mentions("did not settle"));
    EXPECT_EQ(RunUntilResult(2000, 500), FIELD_RESULT_COMPLETE);
    EXPECT_TRUE(reports.Has(ovra::core::report_warning, "did not settle"));
}

TEST_F(GameFieldTest, InputReturnsOnlyWhileNoResultIsPending)
{
    Load(puzzle_rows);
    // Selection reset and input enabled, as during play, before the time-out is set pending.
    Field().ResetSelection(false);
    Field().EnableInput();
    Field().SetPendingResult(PENDING_TIME_OUT);
    EXPECT_EQ(RunUntilResult(100), FIELD_RESULT_TIME_OUT);
    Field().ClearResult();

    // Extra time bought: the same level goes on.
    Field().ContinuePlay();
    // After ContinuePlay the level is running again with nothing pending, and the puzzle cell
    // keeps a result from coming.
    EXPECT_FALSE(Field().IsFinished());
    EXPECT_EQ(Field().GetPendingResult(), PENDING_NONE);
    EXPECT_EQ(RunUntilResult(200), FIELD_RESULT_NONE);
}

} // namespace
