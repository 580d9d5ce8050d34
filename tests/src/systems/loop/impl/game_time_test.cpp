#include "systems/loop/impl/game_time.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using ovra::engine_impl::game_time;

// Quarter seconds add exactly in a float: the clock must read 250 ms a step, straight through
// the turn of the first and second hundred seconds.
TEST(GameTimeTest, ExactStepsCrossHundredsWithoutAJump)
{
    game_time clock;
    for (int step = 1; step <= 800; ++step) {
        clock.Advance(0.25f);
        ASSERT_EQ(clock.GetMilliseconds(), step * 250) << "step " << step;
        ASSERT_FLOAT_EQ(clock.GetSeconds(), step * 0.25f) << "step " << step;
    }
    EXPECT_EQ(clock.GetMilliseconds(), 200000);
}

// Steps that do not add exactly still never jump at the turn, and the clock keeps
// millisecond precision after hours of frames.
TEST(GameTimeTest, LongRunsKeepMillisecondPrecision)
{
    game_time clock;
    const float step = 1.0f / 60.0f;
    int previous = 0;
    bool passed_hundred = false;
    for (int frame = 1; frame <= 60 * 60 * 60; ++frame) { // one hour at 60 frames a second
        clock.Advance(step);
        const int now = clock.GetMilliseconds();
        ASSERT_GE(now - previous, 16) << "frame " << frame;
        ASSERT_LE(now - previous, 18) << "frame " << frame;
        if (!passed_hundred && now >= 100000) {
            passed_hundred = true;
            EXPECT_LE(now, 100000 + 17);
        }
        previous = now;
    }
    // Each step rounds in the float: the hour drifts by a fraction of a second, no more.
    EXPECT_NEAR(clock.GetMilliseconds(), 3600000, 500);
}

} // namespace
