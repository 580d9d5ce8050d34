#pragma once

#include <gtest/gtest.h>

#include <cstdint>

// Where the shop's data draws the buy buttons of the first two slots: the left edge of each
// button's plate, clear of its sign.
inline constexpr int first_buy_x = 98, second_buy_x = 234, buy_y = 716;

// The first slot's button (0xRRGGBB) is the bright one of an affordable construction, the
// second's the dim one of a construction too dear.
inline void ExpectAffordableThenTooDear(uint32_t first, uint32_t second)
{
    EXPECT_NEAR(static_cast<int>(first >> 16), 0xF2, 8) << std::hex << first;
    EXPECT_NEAR(static_cast<int>((first >> 8) & 0xFF), 0xBF, 8) << std::hex << first;
    EXPECT_NEAR(static_cast<int>(second >> 16), 0x8C, 8) << std::hex << second;
    EXPECT_NEAR(static_cast<int>((second >> 8) & 0xFF), 0x7A, 8) << std::hex << second;
}
