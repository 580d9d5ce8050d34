/*
 * Checks ComputeWideScreenBars for a 1024 x 768 logical screen. A wider display expects bars left
 * and right, a taller one bars above and below, and a 4:3 display none.
 */
#include "wide_screen_decorator.h"

#include <gtest/gtest.h>

namespace {

using ovra::core::rect;

TEST(WideScreenBars, FillTheMarginsOfTheDisplayAroundTheLogicalScreen)
{
    const struct Case {
        float width, height;
        bool active, side_bars;
        rect a, b;
    } cases[] = {
        {1920, 1080, true, true, {-170.667f, 0, 0, 768}, {1024, 0, 1194.667f, 768}},
        {1280, 1024, true, false, {0, -128, 1024, 0}, {0, 768, 1024, 896}},
        {1024, 768, false, true, {}, {}},
        {800, 600, false, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const WideScreenBars bars = ComputeWideScreenBars(c.width, c.height, 1024, 768);
        EXPECT_EQ(bars.active, c.active);
        EXPECT_EQ(bars.side_bars, c.side_bars);
        // Both bars are compared field by field within 0.01; inactive cases expect default rects.
        const rect got[] = {bars.bar_a, bars.bar_b};
        const rect want[] = {c.a, c.b};
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(got[i].left, want[i].left, 0.01f);
            EXPECT_NEAR(got[i].top, want[i].top, 0.01f);
            EXPECT_NEAR(got[i].right, want[i].right, 0.01f);
            EXPECT_NEAR(got[i].bottom, want[i].bottom, 0.01f);
        }
    }
}

} // namespace
