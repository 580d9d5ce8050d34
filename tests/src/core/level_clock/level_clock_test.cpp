#include "core/report.h"
#include "core/timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This program plays the game: it registers the level's play time as the level clock.
namespace {

int g_play_time_ms = 0;

int GetLevelPlayTimeMs()
{
    return g_play_time_ms;
}

std::vector<std::string> g_errors;

int record_error(int kind, bool, const char*, unsigned, const char* text)
{
    if (kind == ovra::core::report_error)
        g_errors.push_back(text);
    return 0;
}

class LevelClock : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_errors.clear();
        ovra::core::set_report_callback(record_error);
        ovra::core::register_level_clock(&GetLevelPlayTimeMs);
    }
    void TearDown() override
    {
        ovra::core::register_level_clock(nullptr);
        ovra::core::set_report_callback(nullptr);
    }
};

TEST_F(LevelClock, TimersFollowTheGamesPlayTime)
{
    g_play_time_ms = 2000;
    ovra::core::timer<scene_clock> timer;
    timer.Start(1500);
    g_play_time_ms = 3600;
    EXPECT_EQ(timer.GetElapsed(), 1600u);
    EXPECT_TRUE(timer.IsExpired());

    // The next level's play time starts over.
    g_play_time_ms = 0;
    EXPECT_EQ(timer.GetElapsed(), 0u);
    EXPECT_FALSE(timer.IsExpired());
    EXPECT_TRUE(g_errors.empty());
}

// A game that forgot to register its clock hears of it once, instead of timers that silently
// never expire.
TEST_F(LevelClock, TimerWithoutARegisteredClockIsAnError)
{
    ovra::core::register_level_clock(nullptr);
    g_play_time_ms = 5000;
    ovra::core::timer<scene_clock> timer;
    timer.Start(10);
    EXPECT_EQ(timer.GetElapsed(), 0u);
    EXPECT_FALSE(timer.IsExpired());
    ASSERT_EQ(g_errors.size(), 1u);
    EXPECT_NE(g_errors[0].find("no level clock is registered"), std::string::npos);

    ovra::core::register_level_clock(&GetLevelPlayTimeMs);
    timer.Start(10);
    g_play_time_ms = 5020;
    EXPECT_TRUE(timer.IsExpired());
    EXPECT_EQ(g_errors.size(), 1u);
}

} // namespace
