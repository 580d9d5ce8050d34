/*
 * Checks timing_counter's measured rate over its ring of stamps, that it keeps its count of stamps
 * across a resize, and that stamps read relative to the first one.
 */
#include "systems/loop/impl/timing_counter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ovra::engine_impl::timing_counter;

struct stamps_case {
    uint32_t ring;
    std::vector<uint32_t> stamps;
    float expected_fps;
};

class TimingCounterRate : public ::testing::TestWithParam<stamps_case> {};

TEST_P(TimingCounterRate, MeasuresOverTheRing)
{
    timing_counter counter;
    counter.Resize(GetParam().ring);
    for (uint32_t stamp : GetParam().stamps)
        counter.Stamp(stamp);
    EXPECT_FLOAT_EQ(counter.GetRealFps(), GetParam().expected_fps);
    EXPECT_EQ(counter.GetCount(), static_cast<int>(GetParam().stamps.size()));
}

std::vector<uint32_t> every(uint32_t from, uint32_t step, int count)
{
    std::vector<uint32_t> stamps;
    for (int i = 0; i < count; ++i)
        stamps.push_back(from + step * static_cast<uint32_t>(i));
    return stamps;
}

// The first stamp is only the base, so one stamp gives 0, and two stamps 10 ms apart give one
// frame in 10 ms, 100 fps. Six stamps 20 ms apart are 5 frames in 100 ms, 50 fps. Two equal stamps
// give 0 rather than a division by zero, and the wrapping case is 4 frames in 32 ms, 125 fps.
INSTANTIATE_TEST_SUITE_P(
    Rings, TimingCounterRate,
    ::testing::Values(stamps_case{10, {5000}, 0.0f},               // the first stamp is the base
                      stamps_case{10, {5000, 5010}, 100.0f},       // 1 frame in 10 ms
                      stamps_case{10, every(1000, 20, 6), 50.0f},  // ring not yet full
                      stamps_case{10, every(1000, 20, 40), 50.0f}, // ring wrapped
                      stamps_case{4, every(0, 10, 30), 100.0f},    // at least 10 entries
                      stamps_case{10, {7, 7}, 0.0f},               // no time passed
                      stamps_case{10, every(0xFFFFFFF0u, 8, 5), 125.0f})); // clock wraps

TEST(TimingCounter, StampsAreRelativeToTheBase)
{
    timing_counter counter;
    counter.Stamp(1000);
    // With only the base stamped, Newest is 0, so 1004 is 4 past it.
    EXPECT_EQ(counter.SinceNewest(1004), 4u);
    counter.Stamp(1016);
    counter.Stamp(1040);
    EXPECT_EQ(counter.Newest(), 40u);
    EXPECT_EQ(counter.Previous(), 16u);
    EXPECT_EQ(counter.SinceNewest(1041), 1u);
}

TEST(TimingCounter, ResizeKeepsCountAndStartsAnEmptyRing)
{
    timing_counter counter;
    counter.Stamp(0);
    counter.Stamp(10);
    counter.Resize(120);
    EXPECT_EQ(counter.GetSize(), 120u);
    EXPECT_EQ(counter.GetCount(), 2);
    // The count survives the resize, but the ring restarts, so Newest reads 0 again.
    EXPECT_EQ(counter.Newest(), 0u);
}

} // namespace
