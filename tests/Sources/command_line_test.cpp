/*
 * Checks DebugStartLevel's parsing of the first argument and the play-time rules: which scenes
 * offer play time and when a session condition accepts its seconds.
 */
#include "command_line.h"
#include "play_time_rule.h"
#include "scene_ids.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, TheFirstArgumentIsTheDebugStartLevel)
{
    const struct {
        const char* argument;
        std::optional<int> level;
    } cases[] = {
        {"12", 12},        {"abc", 0},          {"  7th", 7},
        {"-3", -3},        {"", std::nullopt},  {nullptr, std::nullopt},
        {"99999999999", 2147483647}, // held to int's range, not wrapped
    };
    for (const auto& c : cases) {
        // Leading spaces are skipped and parsing stops at the first non-digit, so "abc" gives 0.
        // Empty or null input gives no level.
        SCOPED_TRACE(c.argument ? c.argument : "(none)");
        EXPECT_EQ(DebugStartLevel(c.argument), c.level);
    }
}

TEST(PlayTime, OfferedInMenuShopAndGameOnly)
{
    // Play time is offered only in the menu, shop and game scenes.
    EXPECT_FALSE(OffersPlayTime(SCENE_SPLASH));
    EXPECT_TRUE(OffersPlayTime(SCENE_MENU));
    EXPECT_FALSE(OffersPlayTime(SCENE_CITY));
    EXPECT_TRUE(OffersPlayTime(SCENE_SHOP));
    EXPECT_TRUE(OffersPlayTime(SCENE_GAME));
}

TEST(PlayTime, SessionRulesMatchTheirMinutes)
{
    // Condition 28 accepts once the seconds reach the minutes times 60, so 5 minutes needs 300 s.
    // Condition 27 rejects.
    const struct {
        int condition;
        int minutes;
        unsigned seconds;
        bool accepted;
    } cases[] = {
        {28, 5, 299, false}, {28, 5, 300, true},  {28, 0, 0, true},
        {27, 1, 600, false}, {28, 40000000, 600, false}, // no wrap of minutes into seconds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.condition << " " << c.minutes << " " << c.seconds);
        EXPECT_EQ(AcceptsSessionTime(c.condition, c.minutes, c.seconds), c.accepted);
    }
}

} // namespace
