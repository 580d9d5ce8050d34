#include "game/bonus_field_fixture.h"
#include "game/test_particle_effects.h"

#include "Scenes/Game/GameField/Bonuses/time_bonus.h"

namespace {

// An 8 x 8 yellow hourglass that flies from its button at (100, 300) to the time panel at
// (300, 100) in half a second, pours after 0.2 s and adds its 15 seconds 0.3 s later.
class TimeBonus : public BonusFieldTest {
protected:
    void SetUp() override
    {
        BonusFieldTest::SetUp();
        AddSolidSprite("glass", 8, 8, 0xFFFF00);
        LoadEffects(ovra::test::kTestParticleEffects);
        Load({"1 2 3", "4 1 2", "3 4 1"});
        Source().value_targets[13] = {100, 300};
        Source().time_target = {300, 100};
    }

    static std::string Element(const std::string& pour = "pour_delay='0.2' add_time_delay='0.3'")
    {
        return "<Time bonus_time='15'><Flight duration='0.5' sprite='glass' end_offset='0, 4'/>"
               "<Pour " + pour + "/></Time>";
    }
};

TEST_F(TimeBonus, FliesToTheClockPoursAndAddsItsSecondsWithoutHoldingTheField)
{
    const boost::shared_ptr<IBonus> time = MakeBonus<CTimeBonus>(Element(), 13);
    ASSERT_TRUE(time->CanApply(-1));
    ASSERT_TRUE(time->Apply(-1));
    EXPECT_FALSE(time->IsBlocking());
    DrawFrame([&] { time->Render(); });
    EXPECT_EQ(FrameRgb(100, 300), 0xFFFF00u); // at its button

    time->Update(Advance(499));
    time->Update(Advance(2)); // the flight ends in this update
    DrawFrame([&] { time->Render(); });
    EXPECT_EQ(FrameRgb(300, 104), 0xFFFF00u); // at the clock, moved by the end offset
    EXPECT_EQ(FrameRgb(100, 300), 0u);

    time->Update(Advance(199));
    EXPECT_FALSE(Source().time_water);
    time->Update(Advance(1));
    EXPECT_TRUE(Source().time_water);
    time->Update(Advance(299));
    EXPECT_FLOAT_EQ(Source().added_time, 0.0f);
    time->Update(Advance(1));
    EXPECT_FLOAT_EQ(Source().added_time, 15.0f);
    EXPECT_TRUE(time->IsActive()); // while the water pours

    Source().time_water = false; // the water has run out
    time->Update(Advance(16));
    EXPECT_FALSE(time->IsActive());
    EXPECT_FLOAT_EQ(Source().added_time, 15.0f);
}

TEST_F(TimeBonus, StagesWithoutDelaysStillTakeAnUpdateEach)
{
    const boost::shared_ptr<IBonus> time =
        MakeBonus<CTimeBonus>(Element("pour_delay='0' add_time_delay='0'"), 13);
    ASSERT_TRUE(time->Apply(-1));
    time->Update(Advance(500)); // the flight is over
    time->Update(Advance(16));  // the water starts
    EXPECT_TRUE(Source().time_water);
    EXPECT_FLOAT_EQ(Source().added_time, 0.0f);
    time->Update(Advance(16));
    EXPECT_FLOAT_EQ(Source().added_time, 15.0f);
}

TEST_F(TimeBonus, AddsItsSecondsOnceWhenTheFieldIsHiddenOrTheBonusesCleared)
{
    // Cut short in the flight, waiting to pour and while pouring: the seconds go in at once.
    // After they were added, a cut adds nothing more.
    struct Case {
        int run_ms; // before the cut
        void (IBonus::*cut)();
    };
    for (const Case& c : {Case{100, &IBonus::Pause}, Case{600, &IBonus::Pause},
                          Case{700, &IBonus::Reset}, Case{1100, &IBonus::Pause}}) {
        SCOPED_TRACE(c.run_ms);
        Source().added_time = 0.0f;
        const boost::shared_ptr<IBonus> time = MakeBonus<CTimeBonus>(Element(), 13);
        ASSERT_TRUE(time->Apply(-1));
        for (int ms = 0; ms < c.run_ms; ms += 50)
            time->Update(Advance(50));
        ((*time).*c.cut)();
        EXPECT_FALSE(time->IsActive());
        EXPECT_FALSE(Source().time_water);
        EXPECT_FLOAT_EQ(Source().added_time, 15.0f);
        time->Reset();
        EXPECT_FLOAT_EQ(Source().added_time, 15.0f);
    }
}

TEST_F(TimeBonus, AWaterThatNeverEndsStopsAfterThePoursOwnLength)
{
    const boost::shared_ptr<IBonus> time = MakeBonus<CTimeBonus>(Element(), 13);
    ASSERT_TRUE(time->Apply(-1));
    time->Update(Advance(500));
    time->Update(Advance(200));
    time->Update(Advance(300));
    EXPECT_FLOAT_EQ(Source().added_time, 15.0f);
    time->Update(Advance(299));
    EXPECT_TRUE(time->IsActive());
    EXPECT_TRUE(Source().time_water);
    time->Update(Advance(1));
    EXPECT_FALSE(time->IsActive());
    EXPECT_FALSE(Source().time_water);
    EXPECT_FLOAT_EQ(Source().added_time, 15.0f);
}

TEST_F(TimeBonus, AnEmitterStartsBesideTheSpriteAndWithoutBonusTimeNothingIsAdded)
{
    const boost::shared_ptr<IBonus> time = MakeBonus<CTimeBonus>(
        "<Time><Flight duration='0.5' sprite='glass' emitter='dot' emitter_offset='0, 40'/>"
        "<Pour/></Time>",
        13);
    ASSERT_TRUE(time->Apply(-1));
    time->Update(Advance(34)); // a step of the effect: its particle is born
    DrawFrame([&] { time->Render(); });
    EXPECT_EQ(FrameRgb(100, 340), 0xFFFFFFu); // the white dot, below the hourglass
    time->Update(Advance(466));
    for (int i = 0; i < 3; ++i)
        time->Update(Advance(16));
    Source().time_water = false;
    time->Update(Advance(16));
    EXPECT_FALSE(time->IsActive());
    EXPECT_FLOAT_EQ(Source().added_time, 0.0f);
}

} // namespace
