/*
 * Checks that PlaceDigits gives one placed effect for each decimal digit of a number, most
 * significant first, each named by the table ReadDigitEmitterNames reads and stepped from an
 * origin by a fixed offset, and that CountDigits agrees with the count.
 */
#include "Scenes/Game/Depots/digit_emitters.h"

#include "xml_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DigitEmitters, EachDigitGetsItsEffectAtItsStep)
{
    const DigitEmitterNames names =
        ReadDigitEmitterNames(XmlElement("<D digit0='zero' digit1='one' digit5='five'/>", "D"));
    // 0 still has one digit, the sign of -15 is dropped, and digit 2 has no attribute, so its
    // effect name is empty.
    const struct Case {
        long long number;
        std::vector<std::string> emitters;
    } cases[] = {
        {0, {"zero"}},
        {150, {"one", "five", "zero"}},
        {-15, {"one", "five"}},
        {2, {""}},
    };
    for (const Case& c : cases) {
        const auto placed = PlaceDigits(c.number, names, {10, 20}, {8, -1});
        ASSERT_EQ(placed.size(), c.emitters.size()) << c.number;
        EXPECT_EQ(CountDigits(c.number), static_cast<int>(c.emitters.size())) << c.number;
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(*placed[i].emitter, c.emitters[i]) << c.number << " digit " << i;
            // Digit i sits at the origin plus i steps: the third digit of 150 is at (10 + 16, 20 -
            // 2) = (26, 18).
            const float step = static_cast<float>(i);
            EXPECT_EQ(placed[i].at, ovra::core::point(10 + 8 * step, 20 - step)) << c.number;
        }
    }
}

} // namespace
