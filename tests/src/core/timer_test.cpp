/*
 * Checks the timer template's elapsed time and expiry by driving it with a clock set by hand. Each
 * fixture test moves the shared static clock value between calls to Start, Pause, Resume, Stop and
 * Restart. Because the clock is set directly, the tests can also jump it backwards or across the
 * 32-bit wrap. The Clocks tests check the real clocks: system_clock against CLOCK_MONOTONIC, and
 * loop_clock and scene_clock with and without a running loop.
 */
#include "core/timer.h"

#include "stepped_loop.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using ovra::core::timer;

// A clock the test moves by hand.
struct hand_clock {
    // Static, so every timer<hand_clock> shares it; SetUp resets it because the value outlives
    // each test.
    static inline uint32_t value = 0;
    static uint32_t now() { return value; }
};

class TimerTest : public ::testing::Test {
protected:
    // A start of 10000 lets the falling-back test set the clock below the start time.
    void SetUp() override { hand_clock::value = 10000; }
    static void Advance(uint32_t ms) { hand_clock::value += ms; }

    timer<hand_clock> _timer;
};

TEST_F(TimerTest, PausedSpanIsSkipped)
{
    _timer.Start(500);
    Advance(300);
    _timer.Pause();
    Advance(1000);
    EXPECT_EQ(_timer.GetElapsed(), 300u);
    EXPECT_FALSE(_timer.IsExpired());
    _timer.Resume();
    Advance(200);
    // 300 ms before the pause plus 200 ms after it reach exactly the 500 ms limit, which already
    // counts as expired.
    EXPECT_EQ(_timer.GetElapsed(), 500u);
    EXPECT_TRUE(_timer.IsExpired());
}

TEST_F(TimerTest, StopFreezesTheElapsedTimeAndNeverExpires)
{
    EXPECT_EQ(_timer.GetElapsed(), 0u);
    EXPECT_FALSE(_timer.IsExpired());
    _timer.Start(100);
    Advance(250);
    _timer.Stop();
    Advance(1000);
    EXPECT_EQ(_timer.GetElapsed(), 250u);
    // 250 ms is past the 100 ms limit, yet a stopped timer is not expired.
    EXPECT_FALSE(_timer.IsExpired());

    // Resume after a stop runs again from 0.
    _timer.Resume();
    Advance(40);
    EXPECT_EQ(_timer.GetElapsed(), 40u);
    _timer.Restart();
    EXPECT_EQ(_timer.GetElapsed(), 0u);
}

TEST_F(TimerTest, StoppingAPausedTimerKeepsThePausedTime)
{
    _timer.Start(1000);
    Advance(300);
    _timer.Pause();
    Advance(5000);
    _timer.Stop();
    // Only the 300 ms before the pause count, not the 5300 ms since Start.
    EXPECT_EQ(_timer.GetElapsed(), 300u);
    EXPECT_EQ(_timer.GetState(), timer<hand_clock>::stopped);
}

TEST_F(TimerTest, PausedTimerCanExpire)
{
    _timer.Start(100);
    Advance(150);
    _timer.Pause();
    // Expiry is judged on the frozen elapsed time: 150 ms is past the 100 ms limit even while
    // paused.
    EXPECT_TRUE(_timer.IsExpired());
    _timer.Pause(); // a second pause changes nothing
    Advance(50);
    EXPECT_EQ(_timer.GetElapsed(), 150u);
}

TEST_F(TimerTest, ClockTurningOverThirtyTwoBitsKeepsCounting)
{
    hand_clock::value = 0xFFFFFF00u;
    _timer.Start(300);
    hand_clock::value = 0x100u;
    // Unsigned subtraction: 0x100 - 0xFFFFFF00 wraps to 0x200, which is past the 300 limit.
    EXPECT_EQ(_timer.GetElapsed(), 0x200u);
    EXPECT_TRUE(_timer.IsExpired());
}

// A level's play time starts over at 0 when a level restarts.
TEST_F(TimerTest, ClockFallingBackGivesZeroNotAHugeSpan)
{
    _timer.Start(1000);
    hand_clock::value = 0;
    // The clock now reads 0, below the start of 10000, and elapsed is 0 rather than the wrapped
    // difference near 2^32.
    EXPECT_EQ(_timer.GetElapsed(), 0u);
    EXPECT_FALSE(_timer.IsExpired());
    _timer.Stop();
    EXPECT_EQ(_timer.GetElapsed(), 0u);
}

TEST(Clocks, SystemClockIsMonotonicMilliseconds)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint32_t expected = static_cast<uint32_t>(now.tv_sec * 1000ll + now.tv_nsec / 1000000);
    const uint32_t first = ovra::core::system_clock::now();
    // Unsigned difference: a reading up to a second late passes, while one earlier than expected
    // wraps to a huge value and fails.
    EXPECT_LT(first - expected, 1000u);
    // Comparing the difference as signed keeps the check right if the counter wraps between the
    // two reads.
    EXPECT_GE(static_cast<int32_t>(ovra::core::system_clock::now() - first), 0);
}

TEST(Clocks, GameClocksReadZeroWithoutLoopOrLevel)
{
    EXPECT_EQ(ovra::core::loop_clock::now(), 0u);
    // No level clock is registered in this program.
    EXPECT_EQ(scene_clock::now(), 0u);
    timer<scene_clock> level_timer;
    level_timer.Start(10);
    EXPECT_EQ(level_timer.GetElapsed(), 0u);
}

// Timers on the game clock stand still while the loop's clock does (an inactive window).
TEST(Clocks, LoopTimersFollowTheGameClock)
{
    SteppedLoop loop;
    loop.SetTime(5000);
    timer<ovra::core::loop_clock> game_timer;
    game_timer.Start(300);
    loop.SetTime(5200);
    EXPECT_EQ(game_timer.GetElapsed(), 200u);
    EXPECT_FALSE(game_timer.IsExpired());
    game_timer.Pause();
    loop.SetTime(9000); // time passed while paused never counts
    game_timer.Resume();
    loop.SetTime(9100);
    // 200 before the pause and 100 after it make 300, the limit.
    EXPECT_EQ(game_timer.GetElapsed(), 300u);
    EXPECT_TRUE(game_timer.IsExpired());
}

TEST(Stopwatches, StartOnceAndLapFromTheLastLap)
{
    EXPECT_TRUE(ovra::core::start_timer(5));
    EXPECT_FALSE(ovra::core::start_timer(5));
    EXPECT_EQ(ovra::core::lap_timer(3), 0.0f); // created by the growth, never started
    EXPECT_EQ(ovra::core::lap_timer(40), 0.0f);
    EXPECT_EQ(ovra::core::lap_timer(-1), 0.0f);
    EXPECT_FALSE(ovra::core::start_timer(-1));
    const float first = ovra::core::lap_timer(5);
    EXPECT_GE(first, 0.0f);
    EXPECT_LT(first, 5.0f);
    EXPECT_TRUE(ovra::core::start_timer(3));
}

} // namespace
