/*
 * Tests the play timer and the lookup of the current level's play time. The timer bounds its
 * remaining time, restarts from full, and runs slowed at first before returning to normal speed.
 * GetLevelPlayTimeMs reads the level in play of the newest live CGameSceneLevels. A core timer
 * registered on that level clock advances only when the play timer is updated.
 */
#include "Scenes/Game/game_scene_levels.h"

#include "core/timer.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayTimer, TimeAddedAndTakenIsBoundedAtTheFullTimeAndAtZeroOnTheNextUpdate)
{
    struct Case {
        float max, left, added;
        float left_after_add, left_after_update;
    };
    // AddTime may leave the time below 0 until the next Update clamps it to 0, while the cap at
    // the full time applies at once.
    const Case cases[] = {
        {60, 5, -20, -15, 0},   // below 0 until the next frame
        {60, 50, 20, 60, 60},   // capped at the full time
        {60, 30, 10, 40, 40},
    };
    for (const Case& c : cases) {
        CPlayTimer clock;
        clock.Start(c.max, c.left);
        clock.AddTime(c.added);
        EXPECT_FLOAT_EQ(clock._time_left, c.left_after_add) << c.left << " + " << c.added;
        // A zero-length Update still applies the clamp.
        clock.Update(0.0f);
        EXPECT_FLOAT_EQ(clock._time_left, c.left_after_update) << c.left << " + " << c.added;
    }
}

TEST(PlayTimer, StartWithoutTimeLeftStartsFullAndRestartsThePlayTime)
{
    for (float left : {0.0f, -3.0f}) {
        CPlayTimer clock;
        // Updating before Start must not carry over into the play time that Start resets.
        clock.Update(2.0f);
        clock.Start(90.0f, left);
        EXPECT_TRUE(clock._is_started);
        EXPECT_FLOAT_EQ(clock._time_left, 90.0f) << left;
        EXPECT_FLOAT_EQ(clock._play_time, 0.0f) << left;
    }
}

TEST(PlayTimer, SlowDownStartsAtTheCoefficientAndEndsAtNormalSpeed)
{
    CPlayTimer clock;
    clock.SetSlowdown(10.0f, 2.0f); // before the start: still applies
    clock.Start(100.0f, 100.0f);
    clock.Update(0.1f);
    // A coefficient of 2 halves the speed at first: 0.1 s of real time plays 0.05 s.
    EXPECT_FLOAT_EQ(clock._play_time, 0.05f); // half speed
    EXPECT_FLOAT_EQ(clock._time_left, 99.95f);
    for (int frame = 1; frame < 100; ++frame) // the rest of 10 s of real time
        clock.Update(0.1f);
    const float played = clock._play_time;
    // Over the 10 s of real time the speed climbs back toward normal, so the play time ends
    // between 5 and 10 s.
    EXPECT_GT(played, 5.0f);
    EXPECT_LT(played, 10.0f);
    clock.Update(1.0f);
    // Once the slowdown is over, 1 s of real time plays 1 s.
    EXPECT_NEAR(clock._play_time, played + 1.0f, 1e-4f);
}

TEST(PlayTimer, SlowDownOfNoTimeLeavesTheClockAtNormalSpeed)
{
    CPlayTimer clock;
    clock.SetSlowdown(0.0f, 2.0f);
    clock.Start(10.0f, 10.0f);
    clock.Update(1.0f);
    EXPECT_FLOAT_EQ(clock._time_left, 9.0f);
}

TEST(LevelPlayTime, ReadsTheLevelInPlayOfTheNewestLiveScene)
{
    EXPECT_EQ(GetLevelPlayTimeMs(), 0); // no game scene
    CGameSceneLevels levels;
    EXPECT_EQ(GetLevelPlayTimeMs(), 0); // no level in play
    PlayingLevelData& blitz = levels.Get(CGameSceneLevels::BLITZ_HARD);
    EXPECT_EQ(blitz.mode, GAME_MODE_BLITZ);
    EXPECT_EQ(blitz.difficulty, BLITZ_DIFFICULTY_HARD);
    EXPECT_EQ(blitz.level_statistics.level_id, -1);
    levels._cur_level = &blitz;
    blitz.play_timer.Update(1.2346f);
    // 1.2346 s is rounded to 1235 ms.
    EXPECT_EQ(GetLevelPlayTimeMs(), 1235);
    {
        CGameSceneLevels newer;
        // A newer scene with no level in play hides the older one; once it is destroyed, the older
        // scene's time shows again.
        EXPECT_EQ(GetLevelPlayTimeMs(), 0);
    }
    EXPECT_EQ(GetLevelPlayTimeMs(), 1235);
}

TEST(LevelPlayTime, TimersOnTheLevelClockStandStillWhileTheClockIsNotAdvanced)
{
    ovra::core::register_level_clock(&GetLevelPlayTimeMs);
    CGameSceneLevels levels;
    levels._cur_level = &levels.Get(CGameSceneLevels::ADVENTURE);
    ovra::core::timer<scene_clock> warning;
    warning.Start(1000);
    levels._cur_level->play_timer.Update(0.5f); // play runs
    // Half of the 1000 ms has passed on the level clock.
    EXPECT_EQ(warning.GetElapsed(), 500u);
    EXPECT_FALSE(warning.IsExpired()); // paused play: no update, the timer waits
    levels._cur_level->play_timer.Update(0.5f);
    EXPECT_TRUE(warning.IsExpired());
    // The level clock is unregistered so that later tests do not read a destroyed scene.
    ovra::core::register_level_clock(nullptr);
}

} // namespace
