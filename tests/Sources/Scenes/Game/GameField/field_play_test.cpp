#include "game/field_play_fixture.h"

#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/GameField/avail_move_hint.h"
#include "Scenes/Game/GameField/game_field.h"
#include "Scenes/Game/GameField/level_play_statistics.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/user.h"
#include "depot_providers.h"
#include "flying_chips_widget.h"

#include "xml_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

class FieldPlay : public FieldPlayTest {
protected:
    int Score() const { return user_holder.Get()->GetCounter(4); }
    const LevelPlayStatistics& Statistics() { return Field().GetStatistics(); }

    // The two ways to swap a ball with its neighbour.
    struct Way {
        const char* name;
        bool drag;
    };
    static constexpr Way ways[] = {{"two clicks", false}, {"a drag", true}};
    void Swap(const Way& way, int a, int b)
    {
        if (way.drag) {
            Drag(a, b);
            return;
        }
        Click(a);
        EXPECT_EQ(Field().GetSelectedCell(), a);
        Click(b);
    }
};

// Swapping 17 and 18 lines up three 1s in 15 to 17 (the swap's match); the 3, 2 and 2 above
// fall into them and line up three 2s in 16 to 18 (a cascade). Each breaks one puzzle layer.
TEST_F(FieldPlay, ASwapItsCascadeAndTheEndOfTheLevelPlayedWithTheMouse)
{
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        CUserEventDepot& events = MakeUserEvents(
            "<UserEvent id='swap' mode='any' available_by_default='1'>"
            "<If type='IF_PLAYER_MAKE_MATCH' length='3'/></UserEvent>"
            "<UserEvent id='cascade' mode='any' available_by_default='1'>"
            "<If type='IF_PLAYER_MAKE_AUTOMATCH_CHAIN' amount='1'/></UserEvent>"
            "<UserEvent id='score_60' mode='any' available_by_default='1'>"
            "<If type='IF_PLAYER_GET_SCORE_IN_LEVEL' amount='60'/></UserEvent>"
            "<UserEvent id='score_70' mode='any' available_by_default='1'>"
            "<If type='IF_PLAYER_GET_SCORE_IN_LEVEL' amount='70'/></UserEvent>");
        user_holder.Get()->AddCounter(4, -Score());
        LoadLevel(play_fixture_rows);
        ASSERT_EQ(Rows(), (std::vector<std::string>{"3 4 1 2 3", "4 3 1 1 2", "3 2 2 4 4",
                                                    "1 1 2 1 3"}));
        Swap(way, 17, 18);
        EXPECT_EQ(Field().GetSelectedCell(), -1);
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(Rows(), (std::vector<std::string>{". . . . 3", "3 . . 2 2", "4 4 1 1 4",
                                                    "3 3 1 4 3"}));
        // Three balls of 10 points twice, each line at multiplier 1.
        EXPECT_EQ(Score(), 60);
        EXPECT_EQ(Statistics().resources[4], 60);
        EXPECT_EQ(Statistics().n_matches, 2u);
        EXPECT_EQ(Statistics().max_fall_len, 2u);
        EXPECT_EQ(Statistics().n_puzzles_broke, 2u);
        EXPECT_EQ(Field().GetResult(), FIELD_RESULT_COMPLETE);
        // What is drawn is what the field holds: each ball in its colour, the floor elsewhere.
        DrawField();
        for (int cell = 0; cell < 20; ++cell) {
            const std::string row = Rows()[static_cast<size_t>(cell / 5)];
            const char type = row[static_cast<size_t>(cell % 5 * 2)];
            const ovra::core::point centre = CellCentre(cell);
            EXPECT_EQ(FrameRgb(static_cast<int>(centre.x), static_cast<int>(centre.y)),
                      type == '.' ? 0x202020u : BallColour(type - '0'))
                << "cell " << cell;
        }
        for (const char* fired : {"swap", "cascade", "score_60"})
            EXPECT_TRUE(events.FindEvent(fired)->is_acquired) << fired;
        EXPECT_FALSE(events.FindEvent("score_70")->is_acquired);
        Field().ClearResult();
    }
}

TEST_F(FieldPlay, ASwapWithoutAMatchSwapsBackAndScoresNothing)
{
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        LoadLevel(play_fixture_rows);
        Swap(way, 0, 1);
        Frame(0.1f); // the balls are on their way
        EXPECT_EQ(Rows()[0], "4 3 1 2 3");
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(Rows(), (std::vector<std::string>{"3 4 1 2 3", "4 3 1 1 2", "3 2 2 4 4",
                                                    "1 1 2 1 3"}));
        EXPECT_EQ(Score(), 0);
        EXPECT_EQ(Statistics().n_matches, 0u);
        EXPECT_EQ(Field().GetSelectedCell(), -1);
        EXPECT_EQ(Field().GetResult(), FIELD_RESULT_NONE);
    }
}

// A second swap may start while the first one's balls still move; a third waits for a free
// place. Each is resolved on its own.
TEST_F(FieldPlay, TwoSwapsCanBeUnderWayAtOnce)
{
    LoadLevel(play_fixture_rows);
    Click(0);
    Click(1); // no line: these two go back
    Click(17);
    Click(18); // the fixture's swap and its cascade, while 0 and 1 still move
    Click(5);
    EXPECT_EQ(Field().GetSelectedCell(), -1) << "both places are taken: the click is refused";
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Rows(), (std::vector<std::string>{". . . . 3", "3 . . 2 2", "4 4 1 1 4",
                                                "3 3 1 4 3"}));
    EXPECT_EQ(Score(), 60);
}

TEST_F(FieldPlay, ClicksMoveTheSelectionAndASecondClickOnItDropsIt)
{
    LoadLevel(play_fixture_rows);
    Click(0);
    EXPECT_EQ(Field().GetSelectedCell(), 0);
    Click(2); // not a neighbour: the selection moves, nothing swaps
    EXPECT_EQ(Field().GetSelectedCell(), 2);
    Click(9); // nor across a row end (cells 9 and 10 lie at opposite edges)
    EXPECT_EQ(Field().GetSelectedCell(), 9);
    Click(10);
    EXPECT_EQ(Field().GetSelectedCell(), 10);
    RunUntilIdle();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"3 4 1 2 3", "4 3 1 1 2", "3 2 2 4 4",
                                                "1 1 2 1 3"}));
    Click(10); // on the selected ball: dropped when the button goes up
    EXPECT_EQ(Field().GetSelectedCell(), -1);
    Click(4);
    input->SetButton(1, true); // the right button drops it too
    Frame();
    input->SetButton(1, false);
    Frame();
    EXPECT_EQ(Field().GetSelectedCell(), -1);

    // A ball that cannot be selected (locked) leaves the mark where it is, but the selected
    // ball loses its selected look.
    LoadLevel({"1 2 3l", "3 1 2", "2 3 1p"});
    Click(0);
    EXPECT_EQ(Field().GetChips().GetChipState(0), FOS_SELECT);
    Click(2);
    EXPECT_EQ(Field().GetSelectedCell(), 0);
    EXPECT_EQ(Field().GetChips().GetChipState(0), FOS_DEFAULT);
}

// The field takes its input back from a dialog whose closing click left the pointer over a ball:
// that ball gets no hover ring, which would look like a selection, until the pointer moves.
// Bonus targets and clicks meanwhile work as ever.
TEST_F(FieldPlay, TheBallUnderADialogsClosingClickIsNotRingedUntilThePointerMoves)
{
    LoadLevel(play_fixture_rows);
    ASSERT_TRUE(RunUntilIdle());
    MoveTo(7);
    EXPECT_EQ(Field().GetHoverCell(), 7);
    Field().ResetSelection(false); // a dialog takes the input
    Field().EnableInput();         // and gives it back, the pointer where it clicked
    Frame();
    EXPECT_EQ(Field().GetHoverCell(), -1) << "the pointer has not moved";
    MoveTo(8);
    EXPECT_EQ(Field().GetHoverCell(), 8);
    MoveTo(7);
    EXPECT_EQ(Field().GetHoverCell(), 7);

    Field().ResetSelection(false);
    Field().EnableInput();
    Click(7);
    EXPECT_EQ(Field().GetSelectedCell(), 7) << "a click on the resting pointer's ball";
}

// The hint follows the mouse: after its delay it shows one of the moves near the hovered cell,
// and that move is a match.
TEST_F(FieldPlay, TheMoveHintShowsAMoveNearTheMouseAfterItsDelay)
{
    const auto read_hint = [](const std::string& attributes) {
        CAvailMoveHint::ReadSettings(
            XmlElement("<Common><AvailMoveHint " + attributes + "/></Common>", "Common"));
    };
    struct Restore {
        decltype(read_hint)& read;
        ~Restore()
        {
            read("adventure_delay='5' short_delay='0.5' horizontal_emitter='' "
                 "vertical_emitter=''");
        }
    } restore{read_hint};
    read_hint("adventure_delay='1' short_delay='1' horizontal_emitter='match' "
              "vertical_emitter='match'");
    LoadLevel(play_fixture_rows);
    MoveTo(17);
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_FALSE(Field().GetMoveHint().IsShowing()) << "before its delay";
    for (int i = 0; i < 20 && !Field().GetMoveHint().IsShowing(); ++i)
        Frame();
    ASSERT_TRUE(Field().GetMoveHint().IsShowing());
    const auto [a, b] = Field().GetMoveHint().GetHintedPair();
    const auto steps_from_mouse = [](int cell) {
        return std::abs(cell % 5 - 2) + std::abs(cell / 5 - 3);
    };
    EXPECT_LE(std::min(steps_from_mouse(a), steps_from_mouse(b)), 3) << a << " and " << b;
    Click(a);
    Click(b);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_GT(Statistics().n_matches, 0u) << a << " and " << b;
}

} // namespace
