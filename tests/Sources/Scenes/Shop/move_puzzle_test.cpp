/*
 * Checks the move puzzle: a grid of tiles, each showing one part of the picture, shuffled so that
 * no tile starts on its own cell. Clicking two tiles, or pressing on one and releasing over
 * another, swaps them. The puzzle counts as assembled when every cell shows its own part. OpenGrid
 * opens a grid of the given size, CellShowing finds where a part lies, and PixelAtCell renders a
 * frame and reads a cell's centre. The tests cover the shuffle, the fallback to 3 x 3, selection
 * rules, the marks for tiles away and at home, the solved show and its line emitters, and Solve
 * called during a swap.
 */
#include "puzzle_fixture.h"

#include "Scenes/Shop/Puzzles/move_puzzle_widget.h"

#include "core/random.h"
#include "objects/emitter.h"
#include "objects/sprite.h"
#include "report_recorder.h"

#include <gtest/gtest.h>

#include <boost/pointer_cast.hpp>

namespace {

// Grey marks, a gold frame of 2 pixels round each cell (clear inside), swaps of 0.2 s that bow
// out by 10, and the line emitters "dot".
const char* const move_settings = R"(<MovePuzzle left="0" top="0">
  <Sprites>
    <WrongPlace><Sprite sprite="grey"/></WrongPlace>
    <Border><Sprite sprite="frame"/></Border>
    <Hover><Sprite sprite="frame"/></Hover>
    <Selected><Sprite sprite="frame"/></Selected>
  </Sprites>
  <Movement duration="0.2" offset="10, 10"/>
  <SolvedEffect grating_disappear_time="0.1">
    <ColorPicture appear_delay="0.1" appear_duration="0.1"/>
    <Emitter vertical="dot" ver_offset="1, 2" horizontal="dot" hor_offset="3, 4"/>
  </SolvedEffect>
</MovePuzzle>)";

class MovePuzzle : public PuzzleTest {
protected:
    void SetUp() override
    {
        PuzzleTest::SetUp();
        // Only the outermost pixel of the 16 x 16 texture is gold. The inside is fully
        // transparent.
        sprites->AddTexture("frame", 16, 16, [](int x, int y) {
            const bool edge = x < 1 || y < 1 || x > 14 || y > 14;
            return edge ? 0xFF000000u | kGold : 0u;
        });
        sprites->LoadScript("frame.xml", R"(<Sprite alias="frame" texture="frame" rect="0, 0, 16, 16"/>)");
    }

    boost::shared_ptr<CMovePuzzleWidget> OpenGrid(int columns, int rows,
                                                  const char* settings = move_settings)
    {
        PuzzleDescription description;
        description.sprite = "plan";
        description.solved_sprite = "solved";
        // The columns and rows of the grid.
        description.parts = {columns, rows};
        return boost::dynamic_pointer_cast<CMovePuzzleWidget>(Open("move", settings, description));
    }

    // The cell that shows the part of cell `home`.
    static int CellShowing(const CMovePuzzleWidget& puzzle, int home)
    {
        const auto& tiles = puzzle.GetTiles();
        for (size_t i = 0; i < tiles.size(); ++i)
            if (tiles[i].part == home)
                return static_cast<int>(i);
        return -1;
    }

    uint32_t PixelAtCell(const CMovePuzzleWidget& puzzle, int cell)
    {
        DrawFrame([&] { host->IRenderableRender(); });
        const ovra::core::point at = puzzle.GetCellCenter(cell);
        return FrameRgb(static_cast<int>(at.x), static_cast<int>(at.y));
    }
};

TEST_F(MovePuzzle, EveryTileStartsAwayFromHome)
{
    struct Case {
        int columns, rows;
    };
    for (const Case c : {Case{2, 1}, Case{3, 2}, Case{4, 4}, Case{1, 5}})
        for (uint32_t seed : {1u, 2u, 3u, 99u}) {
            ovra::core::seed_random(seed);
            const auto puzzle = OpenGrid(c.columns, c.rows);
            ASSERT_TRUE(puzzle);
            // For example, 3 x 2 gives 6 tiles.
            ASSERT_EQ(puzzle->GetTiles().size(), static_cast<size_t>(c.columns * c.rows));
            std::vector<int> seen(puzzle->GetTiles().size(), 0);
            for (size_t i = 0; i < puzzle->GetTiles().size(); ++i) {
                const int part = puzzle->GetTiles()[i].part;
                // No cell shows its own part. A 2 x 1 grid can then only start swapped, and 1 x 5
                // must still move every tile.
                EXPECT_NE(part, static_cast<int>(i)) << c.columns << " x " << c.rows << " seed " << seed;
                ++seen.at(static_cast<size_t>(part));
            }
            // Each part appears exactly once.
            EXPECT_EQ(seen, std::vector<int>(seen.size(), 1)) << "a permutation";
            // The size is the same for every grid, so the grid divides a fixed picture.
            EXPECT_EQ(puzzle->GetSize(), ovra::core::point(96, 64));
            puzzle->RemoveFromParent();
        }
}

TEST_F(MovePuzzle, GridsThatCannotBeShuffledArePlayedAsThreeByThree)
{
    struct Case {
        int columns, rows;
    };
    // 1 x 1 cannot start away from home, and zero or negative sizes give no cells. Each case
    // becomes 9 tiles with a warning.
    for (const Case c : {Case{1, 1}, Case{0, 0}, Case{-2, 3}, Case{0, 4}}) {
        ReportRecorder reports;
        const auto puzzle = OpenGrid(c.columns, c.rows);
        ASSERT_TRUE(puzzle);
        EXPECT_EQ(puzzle->GetTiles().size(), 9u) << c.columns << " x " << c.rows;
        EXPECT_TRUE(reports.Has(ovra::core::report_warning, "cannot be shuffled"));
        puzzle->RemoveFromParent();
    }
}

TEST_F(MovePuzzle, APictureTheCacheLacksGivesNoCellToPointAt)
{
    PuzzleDescription description;
    description.sprite = "no_such_picture";
    description.parts = {2, 2};
    const auto puzzle =
        boost::dynamic_pointer_cast<CMovePuzzleWidget>(Open("move", move_settings, description));
    ASSERT_TRUE(puzzle);
    // The clicks at (0, 0) and (1, 1) select nothing.
    Click(*host, 0, 0);
    Click(*host, 1, 1);
    EXPECT_EQ(puzzle->GetSelected(), -1);
}

TEST_F(MovePuzzle, ASeededGridSolvedByClicksEndsItsShowAndShowsTheSolvedPicture)
{
    ovra::core::seed_random(2024);
    const auto puzzle = OpenGrid(3, 2);
    ASSERT_TRUE(puzzle);
    const int wrong = 0;
    // Cell 0 never starts at home, so it shows under the grey wrong-place mark.
    EXPECT_EQ(PixelAtCell(*puzzle, wrong), kGrey) << "under its mark";

    SolveByClicks(*puzzle);
    EXPECT_TRUE(puzzle->IsAssembled());
    EXPECT_EQ(PixelAtCell(*puzzle, wrong), kRed) << "home: the mark is gone";
    // Only "solved" has been heard: "finished" waits for the show.
    EXPECT_EQ(listener.heard, std::vector<std::string>{"solved"});

    // Two vertical lines and one horizontal one, each an emitter.
    std::vector<ovra::core::point> lines;
    for (const auto& emitter : puzzle->GetEmitters())
        lines.push_back(emitter->GetPosition());
    // 96 x 64 in 3 x 2 cells gives cells of 32. The vertical lines sit at x 32 and 64 plus (1, 2),
    // giving (33, 2) and (65, 2). The horizontal line sits at y 32 plus (3, 4), giving (3, 36).
    EXPECT_EQ(lines, (std::vector<ovra::core::point>{{33, 2}, {65, 2}, {3, 36}}));
}

TEST_F(MovePuzzle, TheShowEndsAfterTheSolutionWithTheTilesFadedUnderThePicture)
{
    // This file has no position and no Sprites, so no marks or frames are drawn.
    const char* settings = R"(<MovePuzzle><Movement duration="0.1"/>
      <SolvedEffect><ColorPicture appear_delay="0.1" appear_duration="0.1"/></SolvedEffect></MovePuzzle>)";
    ovra::core::seed_random(5);
    const auto puzzle = OpenGrid(3, 2, settings);
    SolveByClicks(*puzzle);
    ASSERT_TRUE(RunUntil([&] { return puzzle->GetPuzzleState() == PUZZLE_FINISHED; }));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"solved", "finished"}));
    EXPECT_FALSE(puzzle->IsAutoSolving());
    // Every tile has faded out completely under the solved picture.
    for (const auto& tile : puzzle->GetTiles())
        EXPECT_FLOAT_EQ(tile.picture->GetTransparency(), 1.0f);
    EXPECT_EQ(PixelAtCell(*puzzle, 4), kGreen);
}

// A tile that comes home shows it: its wrong-place mark gives way to the home mark, here green
// in the tile's top left quarter; tiles still away keep their grey mark.
TEST_F(MovePuzzle, ATileAtHomeShowsItsHomeMark)
{
    sprites->AddTexture("home", 16, 16, [](int x, int y) {
        return x < 8 && y < 8 ? 0xFF000000u | kGreen : 0u;
    });
    sprites->LoadScript("home.xml", R"(<Sprite alias="home" texture="home" rect="0, 0, 16, 16"/>)");
    std::string settings = move_settings;
    // Inserts a RightPlace sprite in front of the Border element.
    settings.replace(settings.find("<Border>"), 0,
                     "<RightPlace><Sprite sprite=\"home\"/></RightPlace>");
    ovra::core::seed_random(3);
    const auto puzzle = OpenGrid(3, 2, settings.c_str());
    const int home = 0, from = CellShowing(*puzzle, home);
    const auto corner = [&](int cell) {
        input->MoveTo(500, 500); // no hover frame over the tiles
        Frame(*host);
        DrawFrame([&] { host->IRenderableRender(); });
        const ovra::core::point at = puzzle->GetCellCenter(cell);
        // Reads 8 up and 8 left of the centre.
        return FrameRgb(static_cast<int>(at.x) - 8, static_cast<int>(at.y) - 8);
    };
    EXPECT_EQ(corner(home), kGrey) << "away: the wrong-place mark";
    // Selects the cell `home`, then the cell that shows home's part, so the swap brings the part
    // home.
    ClickAt(puzzle->GetCellCenter(home));
    ClickAt(puzzle->GetCellCenter(from));
    ASSERT_TRUE(RunUntil([&] { return puzzle->GetTiles()[home].part == home; }));
    EXPECT_EQ(corner(home), kGreen) << "home: the home mark";
    const ovra::core::point centre = puzzle->GetCellCenter(home);
    DrawFrame([&] { host->IRenderableRender(); });
    // 8 down and right of the centre lies outside the green quarter, so the picture shows there.
    EXPECT_EQ(FrameRgb(static_cast<int>(centre.x) + 8, static_cast<int>(centre.y) + 8), kRed)
        << "the picture beside it";
    EXPECT_FALSE(puzzle->GetTiles()[home].wrong_place);
    for (int cell = 0; cell < 6; ++cell) {
        // Only the cells still away are checked. The swap may have brought another part home too.
        if (puzzle->GetTiles()[cell].part != cell) {
            EXPECT_EQ(corner(cell), kGrey) << cell << " is still away";
        }
    }

    puzzle->Solve();
    ASSERT_TRUE(RunUntil([&] { return puzzle->IsAssembled(); }));
    for (int cell = 0; cell < 6; ++cell)
        EXPECT_TRUE(puzzle->GetTiles()[cell].right_place) << cell << " home after Solve";
    puzzle->RemoveFromParent();
}

TEST_F(MovePuzzle, PressAndReleaseOverAnotherTileSwapsAndHomeTilesStay)
{
    ovra::core::seed_random(11);
    // A 2 x 1 grid always starts swapped, so one swap solves it.
    const auto puzzle = OpenGrid(2, 1);
    const ovra::core::point left = puzzle->GetCellCenter(0), right = puzzle->GetCellCenter(1);
    input->MoveTo(static_cast<int>(left.x), static_cast<int>(left.y));
    input->SetButton(0, true);
    Frame(*host);
    EXPECT_EQ(puzzle->GetSelected(), 0);
    input->MoveTo(static_cast<int>(right.x), static_cast<int>(right.y));
    Frame(*host);
    input->SetButton(0, false);
    Frame(*host);
    EXPECT_EQ(puzzle->GetSelected(), -1) << "the swap drops the selection";
    ASSERT_TRUE(RunUntil([&] { return puzzle->IsAssembled(); }));

    ClickAt(left);
    // The left tile is home, so clicking it selects nothing.
    EXPECT_EQ(puzzle->GetSelected(), -1) << "a tile at home cannot be selected";
}

TEST_F(MovePuzzle, ClicksSelectDropAndAreIgnoredDuringASwap)
{
    ovra::core::seed_random(3);
    const auto puzzle = OpenGrid(3, 2);
    // Cell 0 never starts home, so it can be selected, and b holds its part.
    const int a = 0, b = CellShowing(*puzzle, 0);
    ClickAt(puzzle->GetCellCenter(a));
    EXPECT_EQ(puzzle->GetSelected(), a);
    ClickAt(puzzle->GetCellCenter(a));
    EXPECT_EQ(puzzle->GetSelected(), -1) << "the selected tile again";
    ClickAt(puzzle->GetCellCenter(a));
    // A click with button 1 clears the selection.
    input->SetButton(1, true);
    Frame(*host);
    input->SetButton(1, false);
    Frame(*host);
    EXPECT_EQ(puzzle->GetSelected(), -1) << "a right click";

    ClickAt(puzzle->GetCellCenter(a));
    ClickAt(puzzle->GetCellCenter(b));
    // Picks a cell that is neither a nor b: the one after b, or the one after that when the first
    // wraps round to a. For example, b = 5 wraps to 0 = a, so other is 1.
    const int other = (b + 1) % 6 == a ? (b + 2) % 6 : (b + 1) % 6;
    ClickAt(puzzle->GetCellCenter(other));
    EXPECT_EQ(puzzle->GetSelected(), -1) << "no selection while tiles move";
}

TEST_F(MovePuzzle, SolveDuringASwapWaitsForItThenMovesEveryTileHomeMoreSlowly)
{
    ovra::core::seed_random(8);
    const auto puzzle = OpenGrid(3, 2);
    const int a = 0, b = CellShowing(*puzzle, 0);
    ClickAt(puzzle->GetCellCenter(a));
    ClickAt(puzzle->GetCellCenter(b));
    puzzle->Solve();
    // The swap is still running, so Solve waits.
    EXPECT_EQ(puzzle->GetPuzzleState(), PUZZLE_SOLVE_PENDING);
    ASSERT_TRUE(RunUntil([&] { return puzzle->GetPuzzleState() == PUZZLE_AUTO_SOLVED; }));
    // Cell a holds its own part, so the swap ended before the automatic moves began.
    EXPECT_EQ(puzzle->GetTiles()[a].part, a) << "the swap ended first";
    const int started = time_ms;
    ClickAt(puzzle->GetCellCenter(1));
    EXPECT_EQ(puzzle->GetSelected(), -1) << "no clicks taken";

    ASSERT_TRUE(RunUntil([&] { return puzzle->IsAssembled(); }));
    // 1.3 times 200 ms is 260 ms.
    EXPECT_GE(time_ms - started, 260) << "1.3 times the swap of 0.2 s";
    EXPECT_EQ(listener.heard, std::vector<std::string>{"solved"});
    // Only "solved" has been heard and the puzzle is still auto-solving, since the show has not
    // yet ended.
    EXPECT_TRUE(puzzle->IsAutoSolving());
    for (int cell = 0; cell < 6; ++cell)
        EXPECT_FALSE(puzzle->GetTiles()[cell].wrong_place) << cell;
    EXPECT_EQ(PixelAtCell(*puzzle, 4), kRed);
    puzzle->RemoveFromParent();
}

} // namespace
