/*
 * Tests the shared puzzle framework through ScriptedPuzzle, whose busy and finishing flags a test
 * sets and whose counters record the hooks that the base calls. Besides that, it checks how the
 * factory matches type names, how Start moves the widget by changes of offset, and the states
 * Solve passes through. It also covers the finishing show, with its delayed solved picture and
 * emitters, how emitters are dropped or replaced, and what a restart clears.
 */
#include "puzzle_fixture.h"

#include "Scenes/Shop/Puzzles/cards_puzzle_widget.h"
#include "Scenes/Shop/Puzzles/move_puzzle_widget.h"
#include "Scenes/Shop/Puzzles/puzzle_factory.h"

#include "objects/emitter.h"
#include "objects/sprite.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <typeinfo>

namespace {

// A kind whose business and solution the test decides.
class ScriptedPuzzle : public APuzzleWidget {
public:
    using APuzzleWidget::APuzzleWidget;
    using APuzzleWidget::Finish;

    // busy holds a requested auto-solve back while true, and finishing keeps the state at
    // PUZZLE_FINISHING after the picture and emitters are done.
    bool busy = false;
    bool finishing = false;
    int auto_solves = 0;
    int solved_shows = 0;
    int setups = 0;

    bool Update(float) override { return true; }
    // Draws only the solved picture, so the pixel check sees that picture alone.
    void Render() override
    {
        if (const auto& picture = GetSolvedPicture())
            picture->Render();
    }

protected:
    // Counts the calls and reports success; ARestartMovesByTheChangeOfOffsetOnly expects one call
    // per Start.
    bool Setup(const PuzzleDescription&) override { return ++setups > 0; }
    bool IsBusy() override { return busy; }
    void OnSolved() override { ++solved_shows; }
    bool IsFinishing() override { return finishing; }
    void AutoSolve() override { ++auto_solves; }
};

class PuzzleFramework : public PuzzleTest {
protected:
    // The kind is built straight from its settings element, without the factory, then attached to
    // the host and shown.
    boost::shared_ptr<ScriptedPuzzle> Make(const std::string& settings)
    {
        auto puzzle = boost::make_shared<ScriptedPuzzle>(Element(settings), &listener);
        puzzle->SetParent(host.get());
        puzzle->Show();
        return puzzle;
    }

    // "solved" is the green 96 x 64 sprite, so the pixel check can tell the solved picture apart.
    static PuzzleDescription Solved(const std::string& over_picture = {})
    {
        PuzzleDescription description;
        description.solved_sprite = "solved";
        description.over_picture = over_picture;
        return description;
    }
};

TEST_F(PuzzleFramework, TheFactoryMakesTheKindOfAnExactTypeFromItsOwnNode)
{
    const ovra::CXmlNode settings = Element(
        "<Puzzles><MovePuzzle info_page='move_rules'/><CardsPuzzle info_page='cards_rules'/></Puzzles>");
    struct Case {
        const char* type;
        const std::type_info* kind; // null: no puzzle
        const char* info_page;
    };
    // An empty type falls back to the move kind. Matching is exact, so a different case or a
    // trailing space gives no puzzle.
    const Case cases[] = {
        {"", &typeid(CMovePuzzleWidget), "move_rules"},
        {"move", &typeid(CMovePuzzleWidget), "move_rules"},
        {"cards", &typeid(CCardsPuzzleWidget), "cards_rules"},
        {"Move", nullptr, ""},
        {"move ", nullptr, ""},
        {"riddle", nullptr, ""},
    };
    for (const Case& c : cases) {
        const auto puzzle = CreatePuzzleWidget(c.type, settings, &listener);
        if (!c.kind) {
            EXPECT_FALSE(puzzle) << '"' << c.type << '"';
            continue;
        }
        ASSERT_TRUE(puzzle) << '"' << c.type << '"';
        EXPECT_EQ(typeid(*puzzle), *c.kind) << '"' << c.type << '"';
        EXPECT_EQ(puzzle->GetInfoPage(), c.info_page);
        EXPECT_EQ(puzzle->GetPuzzleState(), PUZZLE_CREATED);
        EXPECT_FALSE(puzzle->IsVisible()) << "made hidden";
    }
}

// Starting at left 100, an offset of (30, 5) gives (130, 55). Switching to (10, 0) moves by (-20,
// -5) to (110, 50), and a third Start with the same offset stays there.
TEST_F(PuzzleFramework, ARestartMovesByTheChangeOfOffsetOnly)
{
    const auto puzzle = Make("<MovePuzzle left='100' top='50'/>");
    PuzzleDescription first, second;
    first.offset = {30, 5};
    second.offset = {10, 0};
    puzzle->Start(first);
    EXPECT_EQ(puzzle->GetPosition(), ovra::core::point(130, 55));
    puzzle->Start(second);
    EXPECT_EQ(puzzle->GetPosition(), ovra::core::point(110, 50));
    puzzle->Start(second);
    EXPECT_EQ(puzzle->GetPosition(), ovra::core::point(110, 50));
    EXPECT_EQ(puzzle->setups, 3);
}

// Before Start, Solve does nothing. While the kind is busy, the request waits as
// PUZZLE_SOLVE_PENDING, and a repeated Solve does not queue a second AutoSolve.
TEST_F(PuzzleFramework, SolveActsOnlyWhilePlayedAndWaitsForABusyKind)
{
    const auto puzzle = Make("<MovePuzzle/>");
    puzzle->Solve();
    EXPECT_EQ(puzzle->GetPuzzleState(), PUZZLE_CREATED) << "not started";

    puzzle->Start(Solved());
    puzzle->busy = true;
    puzzle->Solve();
    EXPECT_EQ(puzzle->GetPuzzleState(), PUZZLE_SOLVE_PENDING);
    puzzle->Solve();
    Frame(*host);
    EXPECT_EQ(puzzle->auto_solves, 0) << "still busy";
    puzzle->busy = false;
    Frame(*host);
    EXPECT_EQ(puzzle->auto_solves, 1);
    EXPECT_EQ(puzzle->GetPuzzleState(), PUZZLE_AUTO_SOLVED);
    EXPECT_TRUE(puzzle->IsAutoSolving());
    puzzle->Solve();
    EXPECT_EQ(puzzle->auto_solves, 1) << "completed already";

    // After Finish, Solve is ignored, both while finishing and once finished.
    puzzle->Finish();
    puzzle->Solve();
    RunUntil([&] { return puzzle->GetPuzzleState() == PUZZLE_FINISHED; });
    puzzle->Solve();
    EXPECT_EQ(puzzle->auto_solves, 1) << "finishing or finished";

    puzzle->Start(Solved());
    EXPECT_FALSE(puzzle->IsAutoSolving()) << "a start clears it";
    puzzle->Solve();
    EXPECT_EQ(puzzle->GetPuzzleState(), PUZZLE_AUTO_SOLVED) << "completed at once when idle";
}

// Finish reports "solved" at once and starts the solved emitter. The picture appears only after
// its 0.2 s delay, fully transparent, and then fades in. "finished" is reported only once the kind
// itself stops finishing.
TEST_F(PuzzleFramework, TheFinishingShowFadesThePictureInAndWaitsForEveryPart)
{
    const auto puzzle = Make(R"(<MovePuzzle><SolvedEffect>
        <ColorPicture appear_delay="0.2" appear_duration="0.3"/>
        <Emitter over_picture="spark"/></SolvedEffect></MovePuzzle>)");
    puzzle->Start(Solved());
    puzzle->finishing = true;
    puzzle->Finish();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"solved"});
    ASSERT_EQ(puzzle->GetEmitters().size(), 1u) << "the solved emitter";
    EXPECT_FALSE(puzzle->GetSolvedPicture()) << "the picture waits for its delay";

    ASSERT_TRUE(RunUntil([&] { return bool(puzzle->GetSolvedPicture()); }));
    EXPECT_GE(time_ms, 200);
    EXPECT_EQ(puzzle->solved_shows, 1);
    EXPECT_FLOAT_EQ(puzzle->GetSolvedPicture()->GetTransparency(), 1.0f) << "starts invisible";

    // The picture and the emitter are done, but the kind's own closing animation still runs.
    for (int frame = 0; frame < 40; ++frame)
        Frame(*host);
    EXPECT_EQ(puzzle->GetPuzzleState(), PUZZLE_FINISHING);
    DrawFrame([&] { host->IRenderableRender(); });
    // (48, 32) is the middle of the 96 x 64 picture in a widget with no position set.
    EXPECT_EQ(FrameRgb(48, 32), kGreen) << "the solved picture is opaque";

    puzzle->finishing = false;
    Frame(*host);
    EXPECT_EQ(puzzle->GetPuzzleState(), PUZZLE_FINISHED);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"solved", "finished"}));
}

// The unknown effect and the empty name are dropped. The long-lived dot keeps the show at
// PUZZLE_FINISHING, and without a delay the picture shows at once.
TEST_F(PuzzleFramework, ALoopingEmitterKeepsTheShowOpenAndAMissingOneIsDropped)
{
    const auto puzzle = Make(R"(<MovePuzzle><SolvedEffect>
        <Emitter over_picture="no_such_effect"/></SolvedEffect></MovePuzzle>)");
    puzzle->Start(Solved());
    puzzle->AddEmitter("dot", 10, 10, 0.0f);
    puzzle->AddEmitter("", 10, 10, 0.0f);
    puzzle->Finish();
    EXPECT_EQ(puzzle->GetEmitters().size(), 1u) << "only the dot";
    for (int frame = 0; frame < 60; ++frame)
        Frame(*host);
    EXPECT_EQ(puzzle->GetPuzzleState(), PUZZLE_FINISHING) << "the dot lives on";
    EXPECT_TRUE(puzzle->GetSolvedPicture()) << "no delay: shown at once";

    // A restart clears the emitters and the picture and returns the state to PUZZLE_PLAYING.
    puzzle->Start(Solved());
    EXPECT_TRUE(puzzle->GetEmitters().empty());
    EXPECT_FALSE(puzzle->GetSolvedPicture());
    EXPECT_EQ(puzzle->GetPuzzleState(), PUZZLE_PLAYING);
}

// The kind's emitter sits at the widget's position plus its offset, (100 + 5, 100 + 6). A
// description that names its own emitter replaces it and uses the description's offset, (0, 0) by
// default.
TEST_F(PuzzleFramework, TheDescriptionsSolvedEmitterReplacesTheKindsWithItsOffset)
{
    const auto puzzle = Make(R"(<MovePuzzle left="100" top="100"><SolvedEffect>
        <Emitter over_picture="dot" over_picture_offset="5, 6"/></SolvedEffect></MovePuzzle>)");
    puzzle->Start(Solved());
    puzzle->Finish();
    ASSERT_EQ(puzzle->GetEmitters().size(), 1u);
    EXPECT_EQ(puzzle->GetEmitters()[0]->GetName(), "dot");
    EXPECT_EQ(puzzle->GetEmitters()[0]->GetPosition(), ovra::core::point(105, 106));

    PuzzleDescription own = Solved("spark"); // no offset of its own: (0, 0)
    puzzle->Start(own);
    puzzle->Finish();
    ASSERT_EQ(puzzle->GetEmitters().size(), 1u);
    EXPECT_EQ(puzzle->GetEmitters()[0]->GetName(), "spark");
    EXPECT_EQ(puzzle->GetEmitters()[0]->GetPosition(), ovra::core::point(100, 100));
}

} // namespace
