/*
 * Checks flying chips and the widget that holds them. A chip wraps a sprite and its movement
 * effect, and it credits its amount to the user's counter only when that movement finishes. While
 * flying, it drops trail copies every step_length of distance, and each copy fades and is then
 * dropped. The widget updates all its chips, reports the amounts still in flight per counter, and
 * CompleteAll lands everything at once. SetUp puts the user in tourney mode so that the credits
 * are stored.
 */
#include "flying_chip.h"
#include "flying_chips_widget.h"
#include "speed_effects.h"

#include "User/game_mode.h"
#include "User/user.h"

#include "game/game_objects_fixture.h"
#include "xml_text.h"

#include "effects/transform_effect.h"
#include "objects/sprite.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

using ovra::core::point;

// A chip sprite (no texture: only its movement matters here) at a point.
boost::shared_ptr<ovra::CSprite> Ball(point at = {0, 0})
{
    // An 8 by 8 sprite with a null texture.
    return boost::make_shared<ovra::CSprite>(ovra::core::ref_ptr<ovra::ITexture>(),
                                             ovra::core::rect(0, 0, 8, 8), at.x, at.y);
}

// A ball moving from one point to another at a speed, waiting for the flight's start.
boost::shared_ptr<ovra::CSprite> MovingBall(point from, point to, float speed)
{
    auto ball = Ball(from);
    // The flight time is distance over speed. For example, 100 units at 100 takes 1 s.
    ball->AddEffect(boost::make_shared<CMoveEffect>(speed, from, to, false, false, false));
    return ball;
}

boost::shared_ptr<CFlyingChip> Flight(boost::shared_ptr<ovra::CSprite> ball, int amount,
                                      int counter, const ChipFlightTail& tail = {})
{
    auto chip = boost::make_shared<CFlyingChip>();
    // Start takes over the ball and the tail, and the amount goes to the counter on landing.
    chip->Start(std::move(ball), amount, counter, tail);
    return chip;
}

class FlyingChips : public GameObjectsFixture {
protected:
    void SetUp() override
    {
        GameObjectsFixture::SetUp();
        _user = &MakeUser();
        _user->SetMode(GAME_MODE_TOURNEY, 0);
    }

    CUser* _user = nullptr;
    CFlyingChipsWidget _widget{20};
};

TEST_F(FlyingChips, EachFlightCreditsItsCounterWhenItLandsNotBefore)
{
    _widget.AddChip(Flight(MovingBall({0, 0}, {100, 0}, 100), 30, COUNTER_SCORE)); // 1 s
    _widget.AddChip(Flight(MovingBall({0, 0}, {200, 0}, 100), 50, COUNTER_SCORE)); // 2 s
    // 50 units at 100 lands after 0.5 s, between the first and second frames.
    _widget.AddChip(Flight(MovingBall({0, 0}, {50, 0}, 100), 0, COUNTER_FIRST_BONUS)); // back home
    EXPECT_EQ(_widget.GetFlyingAmount(COUNTER_SCORE), 80);
    EXPECT_TRUE(_widget.HasFlying(COUNTER_FIRST_BONUS));
    EXPECT_FALSE(_widget.HasFlying(1));
    EXPECT_EQ(_widget.GetFlyingAmount(1), 0);

    const struct Frame {
        float dt;
        int score;
        int flying_score;
        bool bonus_flying;
    } frames[] = {{0.4f, 0, 80, true}, {0.2f, 0, 80, false}, {0.5f, 30, 50, false},
                  {0.5f, 30, 50, false}, {0.5f, 80, 0, false}, {0.5f, 80, 0, false}};
    float time = 0;
    for (const Frame& f : frames) {
        _widget.Update(f.dt);
        time += f.dt;
        SCOPED_TRACE(time);
        EXPECT_EQ(_user->GetCounter(COUNTER_SCORE), f.score);
        EXPECT_EQ(_widget.GetFlyingAmount(COUNTER_SCORE), f.flying_score);
        EXPECT_EQ(_widget.HasFlying(COUNTER_SCORE), f.flying_score > 0);
        EXPECT_EQ(_widget.HasFlying(COUNTER_FIRST_BONUS), f.bonus_flying);
    }
    EXPECT_EQ(_user->GetCounter(COUNTER_FIRST_BONUS), 0); // the way home credits nothing
}

TEST_F(FlyingChips, AFlightWithNothingToWaitForLandsInItsFirstUpdate)
{
    auto still_movement = Ball();
    still_movement->AddEffect(boost::make_shared<ovra::CTransformEffect>(
        XmlElement("<Movement duration='0'/>", "Movement")));
    const struct Case {
        const char* name;
        boost::shared_ptr<ovra::CSprite> ball;
    } cases[] = {{"no effect", Ball()}, {"movement of no length", still_movement}, {"no sprite", {}}};
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _widget.AddChip(Flight(c.ball, 7, COUNTER_SCORE));
        _widget.Update(0.01f);
        expected += 7;
        EXPECT_EQ(_user->GetCounter(COUNTER_SCORE), expected);
        EXPECT_FALSE(_widget.HasFlying(COUNTER_SCORE));
    }
}

TEST_F(FlyingChips, CompleteAllCreditsEveryFlightOnceAndEmptiesTheList)
{
    auto first = Flight(MovingBall({0, 0}, {100, 0}, 100), 3, 1);
    _widget.AddChip(first);
    _widget.AddChip(Flight(MovingBall({0, 0}, {100, 0}, 10), 4, 1));
    _widget.AddChip(Flight(MovingBall({0, 0}, {100, 0}, 10), 5, 2));
    // After 0.5 s nothing has landed yet, so CompleteAll credits 3+4 to counter 1 and 5 to counter
    // 2.
    _widget.Update(0.5f);
    _widget.CompleteAll();
    EXPECT_EQ(_user->GetCounter(1), 7);
    EXPECT_EQ(_user->GetCounter(2), 5);
    EXPECT_FALSE(_widget.HasFlying(1));
    EXPECT_FALSE(_widget.HasFlying(2));

    first->Update(1.0f); // lands after all, as a flight its creator still holds can
    _widget.Update(1.0f);
    EXPECT_TRUE(first->IsFinished());
    // Counter 1 stays at 7, so a flight already credited by CompleteAll is not credited again.
    EXPECT_EQ(_user->GetCounter(1), 7);
}

TEST_F(FlyingChips, TheTrailLeavesAtMostOneCopyAFrameAndDropsWholeSteps)
{
    ChipFlightTail tail;
    tail.duration = 10.0f;
    tail.step_length = 10.0f;
    // 25 units a frame of 0.1 s.
    CFlyingChip chip = *Flight(MovingBall({0, 0}, {1000, 0}, 250), 1, 1, tail);
    // Travelled distance adds to a carried remainder. Once the remainder reaches step_length, one
    // copy is placed at the chip's current x, and whole extra steps are dropped. For example, 5
    // left over plus 25 travelled is 30, which gives one copy and 0 left, not three copies.
    const struct Frame {
        float dt;
        size_t copies;
        float last_copy_x;
    } frames[] = {
        {0.1f, 1, 25},  // 25 travelled: one copy, 5 left over
        {0.1f, 2, 50},  // 30: one copy, 0 left
        {0.02f, 2, 50}, // 5
        {0.02f, 3, 60}, // 10
    };
    for (const Frame& f : frames) {
        chip.Update(f.dt);
        SCOPED_TRACE(chip.GetSprite()->GetX());
        ASSERT_EQ(chip.GetTrail().size(), f.copies);
        EXPECT_NEAR(chip.GetTrail().back()->GetX(), f.last_copy_x, 1e-3f);
    }
    // The copies stay where they were left.
    chip.Update(0.1f);
    // The first copy is still at 25 while the chip has moved on.
    EXPECT_NEAR(chip.GetTrail().front()->GetX(), 25.0f, 1e-3f);
}

TEST_F(FlyingChips, TrailCopiesFadeScaleWhenAskedAndAreDroppedOnceFaded)
{
    const struct Case {
        float scale_start;
        float scale_end;
        float scale_at_half; // of the copy, half-way through the trail's duration
    } cases[] = {{0, 0, 0}, {0, -2, -1}, {1, 0, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale_end);
        ChipFlightTail tail{0.2f, 1.0f, c.scale_start, c.scale_end, 1.0f, 10.0f};
        // 10 units in the first frame of 0.1 s, then 0.5 s to go.
        CFlyingChip chip = *Flight(MovingBall({0, 0}, {60, 0}, 100), 1, 1, tail);
        chip.Update(0.1f);
        ASSERT_EQ(chip.GetTrail().size(), 1u);
        const auto copy = chip.GetTrail().front();
        copy->Update(0.0f);
        chip.Update(0.4f); // the copy is 0.5 s old
        EXPECT_NEAR(copy->GetTransparency(), 0.6f, 1e-4f);
        // Half-way through, the copy reads 0.6 transparency, and its scale sits midway between
        // start and end. For example, 1 to 0 gives 0.5, and 0 to -2 gives -1.
        EXPECT_NEAR(copy->GetScale().x, c.scale_at_half, 1e-4f);
        EXPECT_FLOAT_EQ(chip.GetSprite()->GetScale().x, 0.0f); // the chip itself is left alone
        chip.Update(0.45f); // landed; the copy is 0.95 s old
        EXPECT_TRUE(chip.IsFinished());
        EXPECT_EQ(chip.GetTrail().front(), copy);
        chip.Update(0.1f); // faded out, while younger copies still fade
        // The oldest copy is gone once it is faded out, but copies made later in the flight
        // remain.
        EXPECT_NE(chip.GetTrail().front(), copy);
        EXPECT_FALSE(chip.GetTrail().empty());
    }
}

TEST_F(FlyingChips, AStepLengthOfZeroOrLessLeavesNoTrailAndStillLands)
{
    for (float step : {0.0f, -5.0f}) {
        SCOPED_TRACE(step);
        ChipFlightTail tail;
        tail.duration = 1.0f;
        tail.step_length = step;
        CFlyingChip chip = *Flight(MovingBall({0, 0}, {20, 0}, 100), 2, 1, tail);
        for (int frame = 0; frame < 3; ++frame) {
            chip.Update(0.1f);
            EXPECT_TRUE(chip.GetTrail().empty());
        }
        EXPECT_TRUE(chip.IsFinished());
    }
    // The flight of 20 units lands at 0.2 s each time, so two flights of 2 credit 4.
    EXPECT_EQ(_user->GetCounter(1), 4);
}

} // namespace
