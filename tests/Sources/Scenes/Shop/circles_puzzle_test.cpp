/*
 * Checks the circles puzzle: three square rings, one stacked on another, each turned by a click.
 * OpenRings builds the description and opens the widget through the fixture, ClickRing clicks a
 * fixed distance right of the centre, and Angles reads the ring angles back in ring order. The
 * tests cover start angles drawn as multiples of a step derived from min_angle, forward turns for
 * odd rings and backward turns for even ones, fixed rings, clicks ignored during a turn, Solve,
 * and puzzles with nothing to turn. Each test seeds the random source before opening, so the start
 * angles repeat.
 */
#include "puzzle_fixture.h"

#include "Scenes/Shop/Puzzles/circles_puzzle_widget.h"

#include "core/random.h"
#include "objects/sprite.h"
#include "report_recorder.h"

#include <gtest/gtest.h>

#include <boost/pointer_cast.hpp>

namespace {

// Three square rings round the centre of a 64 x 64 picture, the smallest on top: clicks 26, 15
// and 0 pixels right of the centre reach rings 0, 1 and 2. A step takes 0.3 s.
const char* const circles_settings = R"(<CirclesPuzzle left="20" top="20" rotate_time="0.3">
  <SolvedEffect><ColorPicture appear_delay="0" appear_duration="0"/></SolvedEffect>
</CirclesPuzzle>)";

// Indexed by ring number. Each reach lands in a ring because the sprites have half-sizes 32, 20
// and 10. 26 is past ring 1's edge at 20 but inside ring 0's edge at 32. 15 is past ring 2's edge
// at 10 but inside ring 1. 0 hits the top ring, ring 2.
constexpr float kRingReach[] = {26.0f, 15.0f, 0.0f};

class CirclesPuzzle : public PuzzleTest {
protected:
    void SetUp() override
    {
        PuzzleTest::SetUp();
        // The solved picture is as large as ring 0, and the widget size is expected to be 64 x 64.
        AddSolidSprite("rings_solved", 64, 64, kGreen);
        AddSolidSprite("ring0", 64, 64, kRed);
        AddSolidSprite("ring1", 40, 40, kGold);
        AddSolidSprite("ring2", 20, 20, kGrey);
    }

    // Adds one item per entry of `fixed`, named ring0, ring1 and so on. An empty vector gives a
    // puzzle with no rings. A widget of another type casts to null, so callers assert on the
    // result.
    boost::shared_ptr<CCirclesPuzzleWidget> OpenRings(float min_angle, std::vector<bool> fixed = {false, false, false})
    {
        PuzzleDescription description;
        description.type = "circles";
        description.solved_sprite = "rings_solved";
        description.min_angle = min_angle;
        for (size_t i = 0; i < fixed.size(); ++i)
            description.circles_items.push_back({"ring" + std::to_string(i), "", {}, fixed[i]});
        return boost::dynamic_pointer_cast<CCirclesPuzzleWidget>(
            Open("circles", circles_settings, description));
    }

    void ClickRing(const CCirclesPuzzleWidget& puzzle, size_t ring)
    {
        // The widget's position plus half its size is its centre. The reach is added on x only.
        ClickAt(puzzle.GetPosition() + puzzle.GetSize() * 0.5f + ovra::core::point{kRingReach[ring], 0.0f});
    }

    static std::vector<float> Angles(const CCirclesPuzzleWidget& puzzle)
    {
        std::vector<float> angles;
        for (const auto& ring : puzzle.GetRings())
            angles.push_back(ring.angle);
        return angles;
    }
};

TEST_F(CirclesPuzzle, FreeRingsStartTurnedBySteps)
{
    struct Case {
        float min_angle, step;
        bool warned;
    };
    // A step above 180 would leave nothing to draw from; none at all cannot turn.
    for (const Case c : {Case{90, 90, false}, Case{45, 45, false}, Case{270, 180, true},
                         Case{0, 30, true}, Case{-90, 30, true}})
        for (uint32_t seed : {1u, 5u, 77u}) {
            ovra::core::seed_random(seed);
            ReportRecorder reports;
            const auto puzzle = OpenRings(c.min_angle);
            ASSERT_TRUE(puzzle);
            EXPECT_EQ(puzzle->GetStepAngle(), c.step) << c.min_angle;
            EXPECT_EQ(reports.Has(ovra::core::report_warning, "min_angle"), c.warned) << c.min_angle;
            EXPECT_EQ(puzzle->GetSize(), ovra::core::point(64, 64));
            for (const float angle : Angles(*puzzle)) {
                // A free ring starts strictly between 0 and 360 and never at home. With a step of
                // 180, every ring therefore starts at exactly 180.
                EXPECT_GT(angle, 0.0f) << c.min_angle << " seed " << seed;
                EXPECT_LT(angle, 360.0f);
                EXPECT_EQ(std::fmod(angle, c.step), 0.0f) << angle;
            }
            puzzle->RemoveFromParent();
        }
}

TEST_F(CirclesPuzzle, TheMiddleRingClickedHomeBetweenFixedOnesSolvesThePicture)
{
    ovra::core::seed_random(3);
    const auto puzzle = OpenRings(90, {true, false, true});
    ASSERT_TRUE(puzzle);
    // Fixed rings start at home (0) and are left out of the random start.
    EXPECT_EQ(Angles(*puzzle)[0], 0.0f);
    EXPECT_EQ(Angles(*puzzle)[2], 0.0f);
    const float start = Angles(*puzzle)[1];

    ClickRing(*puzzle, 1);
    // The angle changes as soon as the ring is clicked, while the sprite is still animating, and
    // fmod wraps it: a start of 270 becomes 0.
    EXPECT_EQ(Angles(*puzzle)[1], std::fmod(start + 90.0f, 360.0f)) << "odd rings turn forward";
    ASSERT_TRUE(puzzle->GetRings()[1].IsTurning());
    ClickRing(*puzzle, 1); // not queued
    ASSERT_TRUE(RunUntil([&] { return !puzzle->GetRings()[1].IsTurning(); }));
    // The second click had no effect: the angle is one step past the start, not two.
    EXPECT_EQ(Angles(*puzzle)[1], std::fmod(start + 90.0f, 360.0f));
    ClickRing(*puzzle, 0); // fixed
    EXPECT_FALSE(puzzle->GetRings()[0].IsTurning());

    // With a step of 90, at most three forward clicks bring ring 1 home. For example, 90 goes to
    // 180, 270, then 0.
    while (Angles(*puzzle)[1] != 0.0f) {
        ClickRing(*puzzle, 1);
        ASSERT_TRUE(RunUntil([&] { return !puzzle->GetRings()[1].IsTurning(); }));
    }
    ASSERT_TRUE(RunUntil([&] { return puzzle->GetPuzzleState() == PUZZLE_FINISHED; }));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"solved", "finished"}));
    EXPECT_FALSE(puzzle->IsAutoSolving());
    DrawFrame([&] { host->IRenderableRender(); });
    // Pixel (52, 52) is the centre of the picture placed at (20, 20), where ring 2 would otherwise
    // show its grey.
    EXPECT_EQ(FrameRgb(52, 52), kGreen) << "the solved picture over the rings";
}

TEST_F(CirclesPuzzle, EvenRingsTurnBackAndARingAtZeroAloneLocksNothing)
{
    ovra::core::seed_random(8);
    const auto puzzle = OpenRings(90, {false, true, true});
    const float start = Angles(*puzzle)[0];
    // Ring 0 is even, so each click turns it back by 90 until it reaches 0.
    while (Angles(*puzzle)[0] != 0.0f) {
        ClickRing(*puzzle, 0);
        ASSERT_TRUE(RunUntil([&] { return !puzzle->GetRings()[0].IsTurning(); }));
        EXPECT_NE(Angles(*puzzle)[0], start) << "moved";
    }
    ASSERT_TRUE(RunUntil([&] { return puzzle->GetPuzzleState() == PUZZLE_FINISHED; }));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"solved", "finished"}));
    puzzle->RemoveFromParent();

    // The same seed gives `again` the same start angles, now with every ring free.
    ovra::core::seed_random(8);
    const auto again = OpenRings(90);
    while (Angles(*again)[0] != 0.0f) {
        ClickRing(*again, 0);
        ASSERT_TRUE(RunUntil([&] { return !again->GetRings()[0].IsTurning(); }));
    }
    Frame(*host);
    EXPECT_FALSE(again->GetRings()[0].locked) << "the others are still turned";
    ClickRing(*again, 0);
    // Turning back from 0 wraps to 360 - 90 = 270.
    EXPECT_EQ(Angles(*again)[0], 270.0f) << "so it turns on, back from 0";
}

TEST_F(CirclesPuzzle, SolveTurnsEveryRingHomeInTheTimeOfTheLargestTurn)
{
    for (uint32_t seed : {2u, 6u}) {
        listener.heard.clear();
        ovra::core::seed_random(seed);
        const auto puzzle = OpenRings(90);
        const std::vector<float> start = Angles(*puzzle);
        // Odd rings go forward to 360, even ones back to 0.
        const float largest = std::max({start[0], 360.0f - start[1], start[2]});
        puzzle->Solve();
        EXPECT_EQ(puzzle->GetPuzzleState(), PUZZLE_AUTO_SOLVED);
        // Solve sets every angle to 0 at once, while the sprites go on turning.
        EXPECT_EQ(Angles(*puzzle), (std::vector<float>{0, 0, 0}));
        // Every 90 degrees take 0.3 s, so a largest turn of 270 takes 0.9 s. All rings must still
        // be turning just before that time and all must be done just after it, so every ring
        // shares the same duration.
        const float time = 0.3f * largest / 90.0f;
        Frame(*host, time - 0.01f);
        for (const auto& ring : puzzle->GetRings())
            EXPECT_TRUE(ring.IsTurning()) << "seed " << seed;
        Frame(*host, 0.02f);
        for (const auto& ring : puzzle->GetRings())
            EXPECT_FALSE(ring.IsTurning()) << "seed " << seed;
        // Ring 1 went forward, so its sprite stops at 360, not 0.
        EXPECT_EQ(puzzle->GetRings()[1].sprite->GetAngle(), 360.0f);
        ASSERT_TRUE(RunUntil([&] { return puzzle->GetPuzzleState() == PUZZLE_FINISHED; }));
        EXPECT_EQ(listener.heard, (std::vector<std::string>{"solved", "finished"}));
        puzzle->RemoveFromParent();
    }
}

TEST_F(CirclesPuzzle, OnlyFixedRingsOrNoRingsAreSolvedInTheFirstUpdate)
{
    // Two fixed rings, or no rings at all, leave nothing to turn, so one frame is enough to hear
    // both events.
    for (const std::vector<bool>& fixed : {std::vector<bool>{true, true}, std::vector<bool>{}}) {
        listener.heard.clear();
        const auto puzzle = OpenRings(30, fixed);
        ASSERT_TRUE(puzzle);
        Frame(*host);
        EXPECT_EQ(listener.heard, (std::vector<std::string>{"solved", "finished"}));
        puzzle->RemoveFromParent();
    }
}

} // namespace
