/*
 * Checks the jigsaw puzzle with a 64 x 32 picture cut into a left and a right piece of 32 x 32.
 * OpenPieces places both pieces, Press and Drag drive the pointer and advance frames, and PieceOf
 * finds a piece by item. The order of GetPieces is the drawing order, and it changes as pieces are
 * held or placed. The tests cover how pieces are drawn, snapping within the match offset, gliding
 * home, the drag area, right-click turns, Solve while a piece is held, and the solved show with
 * its emitters.
 */
#include "puzzle_fixture.h"

#include "Scenes/Shop/Puzzles/jigsaw_puzzle_widget.h"

#include "core/random.h"
#include "objects/emitter.h"
#include "objects/sprite.h"

#include <gtest/gtest.h>

#include <boost/pointer_cast.hpp>

#include <cmath>

namespace {

using Piece = CJigsawPuzzleWidget::Piece;

// The picture: 64 x 32 in blocks of 16 whose colour tells the block. Piece "left" is its left
// half and "right" its right half, each held by its centre.
uint32_t PictureRgb(int x, int y)
{
    // Red comes from the column block x / 16 (0 to 3), green from the row block y / 16 (0 or 1),
    // and blue is a constant 0x20. For example, (20, 5) is block (1, 0) and gives 0x60, 0x50,
    // 0x20, so every 16 x 16 block has its own colour.
    return static_cast<uint32_t>((x / 16 + 1) * 0x30) << 16 | static_cast<uint32_t>((y / 16 + 1) * 0x50) << 8 | 0x20u;
}

// The picture is assembled at (100, 60); the pieces may be dragged 80 beyond it. Pieces snap
// within 4 and glide at 100 a second; a turn takes 0.1 s. The held piece shows cyan.
const char* const jigsaw_settings = R"(<JigsawPuzzle left="0" top="0" width="320" height="240"
    dest_pos="100, 60" match_offset="4" move_to_place_speed="100" selected_color="FF00FFFF"
    rotation_time="0.1" info_page="plain" info_page_rotate="turning">
  <SolvedEffect><ColorPicture appear_delay="0" appear_duration="0"/></SolvedEffect>
</JigsawPuzzle>)";

const ovra::core::point kDest{100, 60};

class JigsawPuzzle : public PuzzleTest {
protected:
    void SetUp() override
    {
        PuzzleTest::SetUp();
        // The alpha is always opaque.
        sprites->AddTexture("picture", 64, 32, [](int x, int y) { return 0xFF000000u | PictureRgb(x, y); });
        // The hot spot is each sprite's centre, so a piece's position is its centre. The left
        // piece's home is therefore kDest + (16, 16).
        sprites->LoadScript("pieces.xml", R"(
          <Sprite alias="left" texture="picture" rect="0, 0, 32, 32" hot_spot="16, 16"/>
          <Sprite alias="right" texture="picture" rect="32, 0, 32, 32" hot_spot="16, 16"/>)");
        AddSolidSprite("jigsaw_solved", 64, 32, kGreen);
    }

    // The left piece starts at `left_start` and the right one at `right_start`, relative to
    // the assembled picture; each plays "spark" once in place.
    boost::shared_ptr<CJigsawPuzzleWidget> OpenPieces(const ovra::core::point& left_start,
                                                      const ovra::core::point& right_start,
                                                      bool rotation = false)
    {
        PuzzleDescription description;
        description.type = "jigsaw";
        description.solved_sprite = "jigsaw_solved";
        // The drag area is the assembled picture grown by 80 on every side.
        description.active_area_offset = {80, 80};
        description.rotation = rotation;
        // Items give the sprite, the start, the offset within the picture, the emitter and a last
        // point. Right's (1, 2) shows up in its emitter's position.
        description.jigsaw_items = {{"left", left_start, {0, 0}, "spark", {}},
                                    {"right", right_start, {32, 0}, "spark", {1, 2}}};
        return boost::dynamic_pointer_cast<CJigsawPuzzleWidget>(
            Open("jigsaw", jigsaw_settings, description));
    }

    // Throws out_of_range when no piece has that item.
    static const Piece& PieceOf(const CJigsawPuzzleWidget& puzzle, int item)
    {
        for (const Piece& piece : puzzle.GetPieces())
            if (piece.item == item)
                return piece;
        throw std::out_of_range("no such piece");
    }

    static std::vector<int> Order(const CJigsawPuzzleWidget& puzzle)
    {
        std::vector<int> items;
        for (const Piece& piece : puzzle.GetPieces())
            items.push_back(piece.item);
        return items;
    }

    // Releases the button without another frame, so the release is seen on the next Frame.
    void Press(const ovra::core::point& at, int button = 0)
    {
        input->MoveTo(static_cast<int>(at.x), static_cast<int>(at.y));
        input->SetButton(button, true);
        Frame(*host, 0.01f);
        input->SetButton(button, false);
    }

    // Picks the piece up near its centre and lets it go with its centre at `to`.
    void Drag(const Piece& piece, const ovra::core::point to, bool release = true)
    {
        // The grip keeps the press 8 pixels inside the piece from its centre. The pointer then
        // moves by `to` minus the centre, so the centre ends on `to`.
        const ovra::core::point grip{8, 8};
        input->MoveTo(static_cast<int>(piece.sprite->GetX() + grip.x),
                      static_cast<int>(piece.sprite->GetY() + grip.y));
        input->SetButton(0, true);
        Frame(*host, 0.01f);
        input->MoveTo(static_cast<int>(to.x + grip.x), static_cast<int>(to.y + grip.y));
        Frame(*host, 0.01f);
        // Without a release the piece stays held for the caller to inspect.
        if (!release)
            return;
        input->SetButton(0, false);
        Frame(*host, 0.01f);
    }

    void Draw() { DrawFrame([&] { host->IRenderableRender(); }); }
};

TEST_F(JigsawPuzzle, PiecesCutFromThePictureAreDraggedIntoPlaceAndTheShowEnds)
{
    // A start of (-60, 70) puts the left piece's top left at (40, 130). A start of (80, 70) puts
    // the right piece's at (180, 130).
    const auto puzzle = OpenPieces({-60, 70}, {80, 70});
    ASSERT_TRUE(puzzle);
    EXPECT_EQ(puzzle->GetInfoPage(), "plain");
    Draw();
    // Each piece shows the picture's pixels of its half, where it lies.
    for (const auto& [at, texel] : {std::pair{ovra::core::ipoint{40, 130}, ovra::core::ipoint{0, 0}},
                                    std::pair{ovra::core::ipoint{180, 130}, ovra::core::ipoint{32, 0}}})
        for (const ovra::core::ipoint inside : {ovra::core::ipoint{3, 3}, ovra::core::ipoint{20, 5},
                                                ovra::core::ipoint{5, 25}, ovra::core::ipoint{28, 28}})
            EXPECT_EQ(FrameRgb(at.x + inside.x, at.y + inside.y),
                      PictureRgb(texel.x + inside.x, texel.y + inside.y))
                << at.x + inside.x << ", " << at.y + inside.y;

    // Pieces move in the drawing order: found by item each time.
    const ovra::core::point home = PieceOf(*puzzle, 0).target;
    Drag(PieceOf(*puzzle, 0), home + ovra::core::point{5, 0}, false);
    ASSERT_TRUE(puzzle->IsHolding());
    // The held piece moves to the end of the order, which is drawn last.
    EXPECT_EQ(Order(*puzzle), (std::vector<int>{1, 0})) << "the held piece on top";
    Draw();
    // Held with its centre at (121, 76), the piece covers x 105 to 136. So (110, 70) is inside and
    // shows cyan.
    EXPECT_EQ(FrameRgb(110, 70), 0x00FFFFu) << "its silhouette in the selection colour";
    // 100 + 5 + 33 = 138 is the first column right of the held piece, and it stays black.
    EXPECT_EQ(FrameRgb(100 + 5 + 33, 70), kBlack) << "only over the piece";
    input->SetButton(0, false);
    Frame(*host, 0.01f);
    // The drop is 5 away on x, more than the offset of 4.
    EXPECT_FALSE(PieceOf(*puzzle, 0).placed) << "5 is beyond the match offset";
    EXPECT_EQ(PieceOf(*puzzle, 0).sprite->GetPosition(), home + ovra::core::point(5, 0));

    // (3, -4) snaps although its length is 5: each axis lies within 4.
    Drag(PieceOf(*puzzle, 0), home + ovra::core::point{3, -4});
    EXPECT_TRUE(PieceOf(*puzzle, 0).placed);
    // Gliding 5 pixels at 100 a second takes about 0.05 s.
    ASSERT_TRUE(RunUntil([&] { return !PieceOf(*puzzle, 0).HasEffect(); }));
    EXPECT_EQ(PieceOf(*puzzle, 0).sprite->GetPosition(), home) << "glided home";
    EXPECT_EQ(home, kDest + ovra::core::point(16, 16));
    EXPECT_EQ(Order(*puzzle), (std::vector<int>{0, 1})) << "placed pieces below the free";
    Drag(PieceOf(*puzzle, 1), PieceOf(*puzzle, 1).target + ovra::core::point{-2, 1});
    EXPECT_EQ(Order(*puzzle), (std::vector<int>{0, 1}));
    // Nothing is heard while the pieces' emitters still play.
    EXPECT_EQ(listener.heard, std::vector<std::string>{}) << "the emitters still play";
    ASSERT_TRUE(RunUntil([&] { return puzzle->GetPuzzleState() == PUZZLE_FINISHED; }));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"solved", "finished"}));

    // One emitter at the centre of each piece in place (plus its offset).
    ASSERT_GE(puzzle->GetEmitters().size(), 2u);
    // (116, 76) is the left piece's centre at home. (149, 78) is 100 + 32 + 16 + 1 by 60 + 16 + 2,
    // the right piece's centre plus its offset (1, 2).
    EXPECT_EQ(puzzle->GetEmitters()[0]->GetPosition(), ovra::core::point(116, 76));
    EXPECT_EQ(puzzle->GetEmitters()[1]->GetPosition(), ovra::core::point(149, 78));
    Draw();
    EXPECT_EQ(FrameRgb(110, 70), kGreen) << "the solved picture at the picture's place";
}

TEST_F(JigsawPuzzle, TheHeldPieceStaysInsideTheDragArea)
{
    const auto puzzle = OpenPieces({-60, 70}, {80, 70});
    Drag(PieceOf(*puzzle, 1), {310, 230});
    // The area: the solved picture at (100, 60) grown by 80 on every side.
    EXPECT_EQ(PieceOf(*puzzle, 1).sprite->GetPosition(), ovra::core::point(244, 172));
    Drag(PieceOf(*puzzle, 1), {2, 2});
    // Only x is outside here: 2 becomes 20, and y = 2 stays.
    EXPECT_EQ(PieceOf(*puzzle, 1).sprite->GetPosition(), ovra::core::point(20, 2));
}

TEST_F(JigsawPuzzle, ATurnedPieceSnapsOnlyOnceRightClicksHaveTurnedItUpright)
{
    ovra::core::seed_random(1);
    // The right piece starts 2 below its place, within the offset of 4.
    const auto puzzle = OpenPieces({-60, 70}, {32, 2}, true);
    EXPECT_EQ(puzzle->GetInfoPage(), "turning");
    const Piece& right = PieceOf(*puzzle, 1);
    ASSERT_TRUE(right.placed) << "it started on its place";
    EXPECT_EQ(right.sprite->GetAngle(), 0.0f) << "and is not turned";
    EXPECT_EQ(Order(*puzzle).front(), 1);
    EXPECT_TRUE(puzzle->GetEmitters().empty()) << "nothing plays for it";

    // The angle is set by hand, so the drop on the exact target does not snap.
    PieceOf(*puzzle, 0).sprite->SetAngle(90.0f);
    Drag(PieceOf(*puzzle, 0), PieceOf(*puzzle, 0).target);
    EXPECT_FALSE(PieceOf(*puzzle, 0).placed) << "turned: no snap";

    const ovra::core::point on_piece = kDest + ovra::core::point{8, 8};
    // The left piece now lies with its centre at (116, 76), so (108, 68) is on it. Button 1 turns
    // it.
    Press(on_piece, 1);
    ASSERT_TRUE(PieceOf(*puzzle, 0).HasEffect());
    Press(on_piece, 1); // still turning
    ASSERT_TRUE(RunUntil([&] { return !PieceOf(*puzzle, 0).HasEffect(); }));
    // Each turn adds 90: 90 becomes 180. The press made during the turn added nothing.
    EXPECT_EQ(PieceOf(*puzzle, 0).sprite->GetAngle(), 180.0f);
    for (int turn = 0; turn < 2; ++turn) {
        Press(on_piece, 1);
        ASSERT_TRUE(RunUntil([&] { return !PieceOf(*puzzle, 0).HasEffect(); }));
    }
    EXPECT_EQ(PieceOf(*puzzle, 0).sprite->GetAngle(), 0.0f) << "360 is upright";
    Drag(PieceOf(*puzzle, 0), PieceOf(*puzzle, 0).target);
    EXPECT_TRUE(PieceOf(*puzzle, 0).placed);
    // (140, 68) lies on the placed right piece, which covers x 132 to 163.
    Press(kDest + ovra::core::point{40, 8}, 1);
    EXPECT_FALSE(PieceOf(*puzzle, 1).HasEffect()) << "placed pieces do not turn";
    ASSERT_TRUE(RunUntil([&] { return puzzle->GetPuzzleState() == PUZZLE_FINISHED; }));
}

TEST_F(JigsawPuzzle, SolveWaitsForTheReleaseThenEveryPieceArrivesTogether)
{
    ovra::core::seed_random(4);
    const auto puzzle = OpenPieces({-60, 70}, {100, -20}, true);
    // The left piece is held 100 by 80 away from its target when Solve is called.
    Drag(PieceOf(*puzzle, 0), PieceOf(*puzzle, 0).target + ovra::core::point{100, 80}, false);
    puzzle->Solve();
    EXPECT_EQ(puzzle->GetPuzzleState(), PUZZLE_SOLVE_PENDING);
    input->SetButton(0, false);
    Frame(*host, 0.01f);
    ASSERT_EQ(puzzle->GetPuzzleState(), PUZZLE_AUTO_SOLVED);
    // The farthest lies 100 away in x and 80 in y: one second at 100 a second.
    for (const Piece& piece : puzzle->GetPieces()) {
        EXPECT_TRUE(piece.placed);
        EXPECT_TRUE(piece.HasEffect());
    }
    // 0.01 + 0.97 = 0.98 s have passed, and every piece still moves. The right piece is only 68 by
    // 20 from home, so all pieces share the longest time.
    Frame(*host, 0.97f);
    for (const Piece& piece : puzzle->GetPieces())
        EXPECT_TRUE(piece.HasEffect()) << piece.item;
    Frame(*host, 0.03f);
    for (const Piece& piece : puzzle->GetPieces()) {
        EXPECT_FALSE(piece.HasEffect()) << piece.item;
        EXPECT_EQ(piece.sprite->GetAngle(), 0.0f);
    }
    ASSERT_TRUE(RunUntil([&] { return puzzle->GetPuzzleState() == PUZZLE_FINISHED; }));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"solved", "finished"}));
}

TEST_F(JigsawPuzzle, SolveWithEveryFreePieceOnItsPlaceSettlesAtOnce)
{
    // Both are dropped right on their places, but turned, so neither snaps: nothing is left
    // to glide.
    const auto puzzle = OpenPieces({-60, 70}, {80, 70}, true);
    // The reference is to the vector itself, so it still sees the pieces after Drag reorders them.
    const std::vector<Piece>& pieces = puzzle->GetPieces();
    for (int item : {0, 1}) {
        PieceOf(*puzzle, item).sprite->SetAngle(270.0f);
        Drag(PieceOf(*puzzle, item), PieceOf(*puzzle, item).target);
        ASSERT_FALSE(PieceOf(*puzzle, item).placed);
    }
    puzzle->Solve();
    // One frame is enough: the pieces are already on their targets, so Solve only turns them
    // upright.
    Frame(*host, 0.01f);
    for (const Piece& piece : pieces) {
        EXPECT_EQ(piece.sprite->GetPosition(), piece.target);
        EXPECT_EQ(piece.sprite->GetAngle(), 0.0f);
        EXPECT_FALSE(piece.HasEffect());
    }
    ASSERT_TRUE(RunUntil([&] { return puzzle->GetPuzzleState() == PUZZLE_FINISHED; }));
}

} // namespace
