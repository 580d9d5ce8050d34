/*
 * Checks how frame pacing is split between display sync and the loop's own rate cap. A
 * parameterized table pins down CappedLoopRate: the loop gets a rate of its own only when the cap
 * is on and the swaps do not wait. The GameLoopPacing fixture builds the game's loop on simulated
 * timing, so the measured intervals come from the loop's pacing alone. Each test sets the
 * TestPresentation's refresh rate and swap waiting, then calls ApplyFramePacing before reading the
 * results.
 */
#include "frame_pacing.h"
#include "game_engine_desc.h"

#include "scripted_app.h"
#include "simulated_loop_timing.h"
#include "test_presentation.h"

#include "engine/loop.h"
#include "engine/loop_provider.h"
#include "systems/loop/impl/loop_system_impl.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// One table row: the three inputs and the loop rate they must give, where 0 means the loop does
// not hold frames back.
struct rate_case {
    bool capped;
    bool swap_paced;
    int refresh_rate;
    float loop_rate;
};

class CappedLoopRateTest : public ::testing::TestWithParam<rate_case> {};

TEST_P(CappedLoopRateTest, TheLoopPacesOnlyWhereTheSwapsDoNot)
{
    const rate_case& c = GetParam();
    EXPECT_EQ(CappedLoopRate(c.capped, c.swap_paced, c.refresh_rate), c.loop_rate)
        << "capped " << c.capped << ", swaps wait " << c.swap_paced << ", " << c.refresh_rate
        << " Hz";
}

// For example, the second row is capped with swaps that do not wait, so the loop runs at 144.
// Every row with the cap off or with waiting swaps expects 0.
INSTANTIATE_TEST_SUITE_P(Displays, CappedLoopRateTest,
                         ::testing::Values(rate_case{true, false, 60, 60.0f},
                                           rate_case{true, false, 144, 144.0f},
                                           rate_case{true, true, 60, 0.0f},
                                           rate_case{false, false, 60, 0.0f},
                                           rate_case{false, true, 60, 0.0f}));

// The loop the game's description makes, on a simulated clock, and a display the test sets.
class GameLoopPacing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loop system comes from the same engine description the game uses, so the pacing
        // tested is the game's own.
        _provider = ovra::engine_impl::CreateLoopSystem(MakeGameEngineDesc()._loop,
                                                        std::make_unique<SimulatedLoopTiming>());
    }
    // Destroying the provider after each test lets the next one build a fresh loop.
    void TearDown() override { _provider->Destroy(); }
    ovra::ILoop& Loop() { return *_provider->GetLoop()._ptr; }

    TestPresentation display;

private:
    ovra::core::singleton_ref<ovra::engine_impl::ILoopProvider> _provider;
};

// On a 60 Hz display whose swaps do not wait, the loop itself starts the frames a refresh
// apart.
TEST_F(GameLoopPacing, WithoutSyncFramesStartARefreshApart)
{
    display.refresh_rate = 60;
    display.swaps_wait = false;
    // With the cap on, vsync is asked for anyway; since these swaps do not wait, the loop must
    // pace itself at the refresh rate.
    ApplyFramePacing(true, display, Loop());
    EXPECT_TRUE(display.IsVsyncOn());

    step_log steps;
    scripted_app app(steps);
    std::vector<float> intervals_ms;
    // Only frames 2 to 30 are measured, giving the 29 intervals checked below; returning false at
    // frame 30 ends the run.
    app.on_update = [&](int frame, float) {
        if (frame > 1)
            intervals_ms.push_back(Loop().GetFrameInterval() * 1000.0f);
        return frame < 30;
    };
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // nothing left by other tests ends the run
    EXPECT_EQ(Loop().Run(&app), 1);
    ASSERT_EQ(intervals_ms.size(), 29u);
    // At 60 Hz a refresh is 1000 / 60, about 16.67 ms, so every interval must fall between 16 and
    // 17 ms.
    for (const float interval : intervals_ms) {
        EXPECT_GE(interval, 16.0f);
        EXPECT_LE(interval, 17.0f);
    }
}

TEST_F(GameLoopPacing, WithTheCapOffNeitherSyncNorTheLoopHoldsFramesBack)
{
    // A frame rate of 0 means the loop applies no cap of its own.
    ApplyFramePacing(false, display, Loop());
    EXPECT_FALSE(display.IsVsyncOn());
    EXPECT_EQ(Loop().GetFps(), 0.0f);
}

} // namespace
