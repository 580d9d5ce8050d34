#pragma once

#include "Scenes/Shop/epochs_depot.h"
#include "User/user.h"
#include "depot_providers.h"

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

// The player holds the plans of the first two constructions of the first epoch and just what
// the first one's building asks: the first is affordable and the second, which asks more of
// some resource, is not.
inline void AffordTheFirstOfTwoPlans(CUser& user)
{
    for (int counter = COUNTER_RESOURCE_1; counter < COUNTER_SCORE; ++counter) {
        user.SetCounterLimits(counter, 0, 100000);
        const int price = epochs_depot_holder.Get()->GetPrice(0, counter);
        user.AddCounter(counter, price - user.GetCounter(counter));
    }
    user.GivePlan("e1_c1");
    user.GivePlan("e1_c2");
}
