#include "core/timer.h"

#include <gtest/gtest.h>

// This program plays the game: its definition of the level's play time replaces the
// engine's default.
namespace {
int g_play_time_ms = 0;
}

int GetLevelPlayTimeMs()
{
    return g_play_time_ms;
}

namespace {

TEST(LevelClock, TimersFollowTheGamesPlayTime)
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
}

} // namespace
