/*
 * Checks CValueSlide. Start sets ordered bounds and a signed rate from the two ends and the
 * period. Each Update moves current by the rate times the step and turns it at either bound. A
 * stopped slide, or one started with no positive period, rests at the top.
 */
#include "Scenes/Common/value_slide.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueSlide, RunsBackAndForthBetweenItsBounds)
{
    struct Case {
        int from, to;
        float seconds, after; // seconds of updates, in quarter steps
        float expected;
    };
    const Case cases[] = {
        {0, 255, 2.0f, 0.0f, 0.0f},
        {0, 255, 2.0f, 1.0f, 127.5f},
        {0, 255, 2.0f, 2.0f, 255.0f},   // turns at the top
        {0, 255, 2.0f, 3.0f, 127.5f},
        {0, 255, 2.0f, 4.0f, 0.0f},     // and at the bottom
        {255, 0, 1.0f, 0.0f, 255.0f},   // starts at 255 going down
        {255, 0, 1.0f, 0.5f, 127.5f},
        {255, 0, 1.0f, 1.0f, 0.0f},
        {255, 0, 1.0f, 1.5f, 127.5f},
    };
    for (const Case& c : cases) {
        CValueSlide slide;
        slide.Start(c.from, c.to, c.seconds);
        // The steps are 0.25 s. For 0 to 255 over 2 s the rate is 127.5 per second, so four steps
        // reach 127.5 and eight reach the top.
        for (float t = 0.0f; t < c.after; t += 0.25f)
            slide.Update(0.25f);
        EXPECT_FLOAT_EQ(slide.current, c.expected)
            << c.from << " to " << c.to << " in " << c.seconds << " s, after " << c.after;
    }
}

TEST(ValueSlide, ReversedStartKeepsTheOrderedBoundsAndADownwardRate)
{
    CValueSlide slide;
    slide.Start(255, 0, 1.0f);
    EXPECT_TRUE(slide.running);
    EXPECT_FLOAT_EQ(slide.low, 0.0f);
    EXPECT_FLOAT_EQ(slide.high, 255.0f);
    // The rate is the signed distance over the period: (0 - 255) / 1 = -255.
    EXPECT_FLOAT_EQ(slide.rate, -255.0f);
}

TEST(ValueSlide, StoppedOrTimelessSlideRestsAtTheTop)
{
    CValueSlide stopped;
    stopped.Start(0, 255, 2.0f);
    stopped.Update(0.5f);
    stopped.Stop();
    stopped.Update(0.5f);
    EXPECT_FLOAT_EQ(stopped.current, 255.0f);

    for (float period : {0.0f, -1.0f}) {
        CValueSlide timeless;
        timeless.Start(0, 255, period);
        timeless.Update(0.5f);
        EXPECT_FALSE(timeless.running) << period;
        EXPECT_FLOAT_EQ(timeless.current, 255.0f) << period;
    }
}

} // namespace
