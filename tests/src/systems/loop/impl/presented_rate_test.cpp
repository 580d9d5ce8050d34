/*
 * Feeds presented_rate a list of presentation times in milliseconds and checks the count that Get
 * returns for a given now.
 */
#include "systems/loop/impl/presented_rate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ovra::engine_impl::presented_rate;

struct presented_case {
    const char* what;
    std::vector<uint32_t> presented; // milliseconds
    uint32_t now;
    int rate;
};

class PresentedRateTest : public ::testing::TestWithParam<presented_case> {};

// The rate is the frames shown in the last second, however often the loop passed.
TEST_P(PresentedRateTest, CountsTheFramesShownInTheLastSecond)
{
    presented_rate rate;
    for (const uint32_t at : GetParam().presented)
        rate.OnPresented(at);
    EXPECT_EQ(rate.Get(GetParam().now), GetParam().rate) << GetParam().what;
}

std::vector<uint32_t> PresentedEvery(uint32_t period, uint32_t from, uint32_t to)
{
    std::vector<uint32_t> times;
    // Times run from `from` up to, but not including, `to`.
    for (uint32_t at = from; at < to; at += period)
        times.push_back(at);
    return times;
}

// A time counts if it lies less than 1000 ms before now: at 2000, 1999 counts and 1000 does not.
// At 60 a second, 9012 through 9998 are 59 times. The wrapping case counts 356, 116 and 80 ms
// back, all within the second.
INSTANTIATE_TEST_SUITE_P(
    Frames, PresentedRateTest,
    ::testing::Values(
        presented_case{"none yet", {}, 500, 0},
        presented_case{"60 a second", PresentedEvery(17, 5000, 10000), 10000, 59},
        presented_case{"at rest", PresentedEvery(160, 5000, 10000), 10000, 6},
        presented_case{"a stall after a full rate", PresentedEvery(17, 0, 3000), 5000, 0},
        presented_case{"a second boundary", {1000, 1999}, 2000, 1},
        presented_case{"the clock wrapping", {0xFFFFFF00u, 0xFFFFFFF0u, 20}, 100, 3}));

} // namespace
