#include "loop_fixture.h"

#include "core/report.h"

#include <gmock/gmock.h>
#include <SDL2/SDL.h>

#include <algorithm>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using ::testing::ElementsAre;

TEST_F(LoopFixture, NoApplicationRunsNothing)
{
    EXPECT_EQ(loop().Run(static_cast<ovra::IRunnable*>(nullptr)), 1);
    EXPECT_EQ(loop().Run(std::shared_ptr<ovra::IRunnable>()), 1);
    EXPECT_EQ(loop().GetFrameNumber(), 0);
}

TEST_F(LoopFixture, FrameStepsRunInOrder)
{
    app.on_update = [](int frame, float) { return frame < 2; };
    EXPECT_EQ(loop().Run(&app), 1);
    // Focus changes on the shared display may reach the application at any time.
    for (const char* focus_step : {"OnDeactivate", "OnActivate", "Suspend"})
        steps.erase(std::remove(steps.begin(), steps.end(), focus_step), steps.end());
    EXPECT_THAT(steps, ElementsAre("Start",
                                   // a whole frame
                                   "Input.Update", "ProcessInput", "Graphics3d.Run", "Update",
                                   "Media.Update", "Cursor.Update", "BeginScene", "Clear(0,3)",
                                   "Render", "Cursor.Render", "EndScene", "Input.EndFrame",
                                   // the update asks to close: the frame ends there
                                   "Input.Update", "ProcessInput", "Graphics3d.Run", "Update",
                                   // the window's close reaches the application, then quit
                                   "OnClose", "Stop"));
}

// A window uncovered while another has the focus shows its picture once (the application's
// Render, with no Update: it rests), rather than staying black until clicked.
TEST_F(LoopFixture, AnExposedInactiveWindowShowsItsPictureOnceAndRests)
{
    int exposes_before = 0;
    app.on_update = [&](int frame, float) {
        if (frame == 1) {
            exposes_before = ExposesQueued();
            Deactivate();
            ExposeWindow();
        }
        return true;
    };
    // The loop rests while inactive; the close comes from outside once it had time to repaint.
    std::thread closer([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        CloseWindow();
    });
    EXPECT_EQ(loop().Run(&app), 2);
    closer.join();
    for (const char* focus_step : {"OnDeactivate", "OnActivate", "Suspend"})
        steps.erase(std::remove(steps.begin(), steps.end(), focus_step), steps.end());
    EXPECT_EQ(app.frames, 1);
    // Uncovered: the picture again, once for each expose, and no update. The test's expose is
    // one; the X server sends its own as the window first shows, and as other programs' windows
    // on the shared display come and go over it. Exposes queued while one waits are one.
    const int exposes = ExposesQueued() - exposes_before;
    const auto with_pictures = [](int pictures) {
        std::vector<std::string> expected{
            "Start",         "Input.Update",  "ProcessInput",  "Graphics3d.Run", "Update",
            "Media.Update",  "Cursor.Update", "BeginScene",    "Clear(0,3)",     "Render",
            "Cursor.Render", "EndScene",      "Input.EndFrame"};
        for (int picture = 0; picture < pictures; ++picture)
            expected.insert(expected.end(),
                            {"BeginScene", "Clear(0,3)", "Render", "Cursor.Render", "EndScene"});
        expected.insert(expected.end(), {"OnClose", "Stop"});
        return expected;
    };
    bool one_picture_an_expose_at_most = false;
    for (int pictures = 1; pictures <= exposes; ++pictures)
        one_picture_an_expose_at_most =
            one_picture_an_expose_at_most || steps == with_pictures(pictures);
    EXPECT_TRUE(one_picture_an_expose_at_most)
        << exposes << " exposes: " << ::testing::PrintToString(steps);
}

TEST_F(LoopFixture, NoClearWhenTheDescriptionSaysSo)
{
    ovra::LoopDesc desc;
    desc._clear = false;
    MakeLoop(desc);
    app.on_update = [](int frame, float) { return frame < 2; };
    loop().Run(&app);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "Clear(0,3)"), 0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "Render"), 1);
}

TEST_F(LoopFixture, ClosingTheWindowEndsWithTwo)
{
    app.on_update = [this](int frame, float) {
        if (frame == 3)
            CloseWindow();
        return true;
    };
    EXPECT_EQ(loop().Run(&app), 2);
    EXPECT_EQ(app.frames, 3);
    EXPECT_EQ(steps.back(), "Stop");
}

TEST_F(LoopFixture, CrushEndsWithThreeAndUnhooksTheApplication)
{
    app.on_update = [](int frame, float) {
        if (frame == 2)
            OVRA_ASSERT(frame != 2);
        return true;
    };
    EXPECT_EQ(loop().Run(&app), 3);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "Stop"), 0);

    // Window events after the run no longer reach the application, which may be gone.
    steps.clear();
    CloseWindow();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    EXPECT_THAT(steps, ElementsAre());
}

TEST_F(LoopFixture, ApplicationHeldForTheRun)
{
    auto shared = std::make_shared<scripted_app>(steps);
    std::weak_ptr<scripted_app> watch = shared;
    bool alive_during_run = false;
    shared->on_update = [&](int, float) {
        shared.reset(); // the loop's own reference keeps it alive
        alive_during_run = !watch.expired();
        return false;
    };
    EXPECT_EQ(loop().Run(std::shared_ptr<ovra::IRunnable>(watch.lock())), 1);
    EXPECT_TRUE(alive_during_run);
    EXPECT_TRUE(watch.expired());
}

struct stall_case {
    float desc_fps;
    float set_fps; // 0: not set
    float expected_dt;
};

class LoopStallTest : public LoopFixture, public ::testing::WithParamInterface<stall_case> {};

TEST_P(LoopStallTest, StallCountsAsOneNominalStep)
{
    ovra::LoopDesc desc;
    desc._fps = GetParam().desc_fps;
    MakeLoop(desc);
    if (GetParam().set_fps > 0.0f)
        loop().SetFps(GetParam().set_fps);
    float stalled_dt = -1.0f;
    float stalled_interval = -1.0f;
    app.on_update = [&](int frame, float dt) {
        if (frame == 2)
            SDL_Delay(300);
        if (frame == 3) {
            stalled_dt = dt;
            stalled_interval = loop().GetFrameInterval();
        }
        return frame < 4;
    };
    EXPECT_EQ(loop().Run(&app), 1);
    EXPECT_FLOAT_EQ(stalled_dt, GetParam().expected_dt);
    EXPECT_GE(stalled_interval, 0.3f);
    EXPECT_EQ(loop().GetFrameNumber(), 4);
}

INSTANTIATE_TEST_SUITE_P(Rates, LoopStallTest,
                         ::testing::Values(stall_case{60.0f, 0.0f, 1000.0f / 60.0f / 1000.0f},
                                           stall_case{60.0f, 60.0f, 0.017f},
                                           stall_case{0.0f, 0.0f, 0.01f},
                                           stall_case{-1.0f, 0.0f, 0.01f}));

TEST_F(LoopFixture, ClockAdvancesByFrameSteps)
{
    ovra::LoopDesc desc;
    desc._fps = 0.0f;
    MakeLoop(desc);
    float sum = 0.0f;
    app.on_update = [&](int frame, float dt) {
        sum += dt;
        EXPECT_GE(dt, frame == 1 ? 0.0f : 0.001f); // at least 1 ms between frames
        return frame < 20;
    };
    loop().Run(&app);
    EXPECT_FLOAT_EQ(loop().GetTimeSeconds(), sum);
    EXPECT_NEAR(loop().GetTime(), sum * 1000.0f, 1.0f);
}

TEST_F(LoopFixture, RateSettings)
{
    EXPECT_FLOAT_EQ(loop().GetFps(), 60.0f);
    loop().SetFps(30.0f);
    EXPECT_FLOAT_EQ(loop().GetFps(), 30.0f);
    EXPECT_FALSE(loop().IsDesignMode());
    loop().SetDesignMode(true);
    EXPECT_FALSE(loop().IsDesignMode());
}

TEST_F(LoopFixture, DebugOverlayFollowsTheDescriptionAndTheSwitch)
{
    EXPECT_FALSE(loop().IsDebugInfoShown());
    ovra::LoopDesc desc;
    desc._show_debug_info = true;
    MakeLoop(desc);
    EXPECT_TRUE(loop().IsDebugInfoShown());
    app.on_update = [](int frame, float) { return frame < 3; };
    EXPECT_EQ(loop().Run(&app), 1); // frames with the overlay drawn
    loop().ShowDebugInfo(false);
    EXPECT_FALSE(loop().IsDebugInfoShown());
    loop().ShowDebugInfo(true);
    EXPECT_TRUE(loop().IsDebugInfoShown());
}

} // namespace
