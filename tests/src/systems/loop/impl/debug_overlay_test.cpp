/*
 * Checks count_label_transparency at fixed points of a count_fade, given as a span in milliseconds
 * and the transparency reached at its end.
 */
#include "systems/loop/impl/debug_overlay.h"

#include <gtest/gtest.h>

namespace {

using ovra::engine_impl::count_fade;
using ovra::engine_impl::count_label_transparency;

struct fade_case {
    count_fade fade;
    uint32_t elapsed_ms;
    float transparency;
};

class CountFadeTest : public ::testing::TestWithParam<fade_case> {};

// A rising count shows its label fully for the first half of the span, then fades it.
TEST_P(CountFadeTest, FullyShownThenFading)
{
    const fade_case& c = GetParam();
    EXPECT_FLOAT_EQ(count_label_transparency(c.fade, c.elapsed_ms), c.transparency);
}

// Transparency stays 0 up to half the span, then rises linearly: at 1500 of 2000 it is (1500 -
// 1000) / 1000 * 0.8 = 0.4, and at 750 of 1000 it is 250 / 500 * 1.0 = 0.5.
INSTANTIATE_TEST_SUITE_P(
    ErrorsAndDebug, CountFadeTest,
    ::testing::Values(fade_case{{2000, 0.8f}, 0, 0.0f}, fade_case{{2000, 0.8f}, 999, 0.0f},
                      fade_case{{2000, 0.8f}, 1000, 0.0f}, fade_case{{2000, 0.8f}, 1500, 0.4f},
                      fade_case{{2000, 0.8f}, 1999, 0.7992f}, fade_case{{1000, 1.0f}, 499, 0.0f},
                      fade_case{{1000, 1.0f}, 750, 0.5f}, fade_case{{1000, 1.0f}, 999, 0.998f}));

} // namespace
