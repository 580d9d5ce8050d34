// Pacing on the loop's own simulated clock: when frames start, at a rate and at rest.
#include "loop_fixture.h"

#include "systems/loop/impl/rest_rule.h"
#include "test_presentation.h"

#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using ovra::engine_impl::rest_rule;

constexpr uint32_t resting_ms = rest_rule::resting_period_ms;

// A resting frame starts on its period, or the millisecond after: the clock moves on by the
// passes that wait for it as well as by the sleeps.
bool IsRestingGap(uint32_t gap_ms) { return gap_ms == resting_ms || gap_ms == resting_ms + 1; }

struct rate_case {
    float desc_fps;
    float set_fps; // 0: not set
    uint32_t interval_ms;
};

class LoopRateTest : public LoopFixture, public ::testing::WithParamInterface<rate_case> {};

// Frames start on the whole millisecond at or after their period.
TEST_P(LoopRateTest, FramesStartTheirPeriodApart)
{
    ovra::LoopDesc desc;
    desc._fps = GetParam().desc_fps;
    MakeSimulatedLoop(desc);
    if (GetParam().set_fps > 0.0f)
        loop().SetFps(GetParam().set_fps);
    std::vector<float> intervals;
    app.on_update = [&](int frame, float) {
        if (frame > 1)
            intervals.push_back(loop().GetFrameInterval());
        return frame < 20;
    };
    EXPECT_EQ(loop().Run(&app), 1);
    ASSERT_EQ(intervals.size(), 19u);
    for (const float interval : intervals)
        EXPECT_FLOAT_EQ(interval * 1000.0f, static_cast<float>(GetParam().interval_ms));
}

INSTANTIATE_TEST_SUITE_P(Rates, LoopRateTest,
                         ::testing::Values(rate_case{60.0f, 0.0f, 17}, rate_case{0.0f, 60.0f, 17},
                                           rate_case{30.0f, 0.0f, 34}, rate_case{0.0f, 0.0f, 1}));

// The loop at 60 frames a second over a presentation whose digest the test sets.
class LoopRestTest : public LoopFixture {
protected:
    void SetUp() override
    {
        LoopFixture::SetUp();
        ovra::LoopDesc desc;
        desc._fps = 60.0f;
        timing = &MakeSimulatedLoop(desc);
    }

    struct frame_start {
        uint32_t at_ms; // the clock in the frame's update
        uint32_t gap_ms; // from the frame before, as the loop's stamps have it; 0 for the first
    };

    // Runs until `until_ms` of the clock; `at_frame` runs in each frame's update.
    std::vector<frame_start> Run(uint32_t until_ms, const std::function<void()>& at_frame = {})
    {
        std::vector<frame_start> starts;
        app.on_update = [&](int frame, float) {
            const float interval_ms = frame > 1 ? loop().GetFrameInterval() * 1000.0f : 0.0f;
            starts.push_back({timing->Ms(), static_cast<uint32_t>(interval_ms + 0.5f)});
            if (at_frame)
                at_frame();
            return timing->Ms() < until_ms;
        };
        EXPECT_EQ(loop().Run(&app), 1);
        return starts;
    }
    static std::vector<uint32_t> Gaps(const std::vector<frame_start>& starts)
    {
        std::vector<uint32_t> gaps;
        for (size_t i = 1; i < starts.size(); ++i)
            gaps.push_back(starts[i].gap_ms);
        return gaps;
    }
    // Frames that started within [from, to) of the clock.
    static int FramesBetween(const std::vector<frame_start>& starts, uint32_t from, uint32_t to)
    {
        int count = 0;
        for (const frame_start& start : starts)
            count += start.at_ms >= from && start.at_ms < to ? 1 : 0;
        return count;
    }

    TestPresentation presentation;
    scoped_cell<ovra::IGraphicsInternal> presentation_cell{&presentation};
    SimulatedLoopTiming* timing = nullptr;
};

TEST_F(LoopRestTest, AStillPictureIsDrawnAFewTimesASecondOnceItHasStayed)
{
    const std::vector<frame_start> starts = Run(3000);
    // Half a second at the full rate, then the resting rate.
    EXPECT_GE(FramesBetween(starts, 0, rest_rule::still_ms), 28);
    EXPECT_LE(FramesBetween(starts, 1000, 2000), 7);
    for (const uint32_t gap : Gaps(starts))
        EXPECT_TRUE(gap == 17 || IsRestingGap(gap)) << gap;
}

TEST_F(LoopRestTest, AMovingPictureKeepsTheFullRate)
{
    const std::vector<frame_start> starts = Run(2000, [this] { ++presentation.digest; });
    for (const uint32_t gap : Gaps(starts))
        EXPECT_EQ(gap, 17u);
}

// What ends a rest: the gap after the frame in which it came is the rate's again.
struct wake_case {
    std::string what;
    std::function<void(TestPresentation&, SDL_Window*)> happen;
};

class LoopWakeTest : public LoopRestTest, public ::testing::WithParamInterface<wake_case> {};

void PushEvent(SDL_Event event) { SDL_PushEvent(&event); }

TEST_P(LoopWakeTest, EndsTheRestAtOnce)
{
    constexpr uint32_t wake_at_ms = 1500;
    bool woken = false;
    const std::vector<frame_start> starts = Run(2500, [&] {
        if (!woken && timing->Ms() >= wake_at_ms) {
            woken = true;
            GetParam().happen(presentation, ovra::kernel::window->GetHandle());
        }
    });
    size_t wake_frame = 0;
    while (starts[wake_frame].at_ms < wake_at_ms)
        ++wake_frame;
    ASSERT_LT(wake_frame + 1, starts.size());
    EXPECT_TRUE(IsRestingGap(starts[wake_frame].gap_ms)) << "rested before " << GetParam().what;
    EXPECT_EQ(starts[wake_frame + 1].gap_ms, 17u) << "after " << GetParam().what;
}

SDL_Event MouseEvent(SDL_Window* window, uint32_t type)
{
    SDL_Event event{};
    event.type = type;
    event.motion.windowID = SDL_GetWindowID(window);
    event.motion.x = event.motion.y = 10;
    return event;
}

INSTANTIATE_TEST_SUITE_P(
    Wakes, LoopWakeTest,
    ::testing::Values(
        wake_case{"a new picture", [](TestPresentation& p, SDL_Window*) { ++p.digest; }},
        wake_case{"a mouse move",
                  [](TestPresentation&, SDL_Window* w) {
                      PushEvent(MouseEvent(w, SDL_MOUSEMOTION));
                  }},
        wake_case{"a click",
                  [](TestPresentation&, SDL_Window* w) {
                      PushEvent(MouseEvent(w, SDL_MOUSEBUTTONDOWN));
                  }},
        wake_case{"a key",
                  [](TestPresentation&, SDL_Window* w) {
                      SDL_Event key{};
                      key.type = SDL_KEYDOWN;
                      key.key.windowID = SDL_GetWindowID(w);
                      key.key.keysym.scancode = SDL_SCANCODE_SPACE;
                      PushEvent(key);
                  }}),
    [](const ::testing::TestParamInfo<wake_case>& info) { return "case" + std::to_string(info.index); });

TEST_F(LoopRestTest, AHiddenWindowIsDrawnAFewTimesASecondWhateverItShows)
{
    SDL_HideWindow(ovra::kernel::window->GetHandle());
    const std::vector<frame_start> starts = Run(1000, [this] { ++presentation.digest; });
    SDL_ShowWindow(ovra::kernel::window->GetHandle());
    for (const uint32_t gap : Gaps(starts))
        EXPECT_TRUE(IsRestingGap(gap)) << gap;
}

} // namespace
