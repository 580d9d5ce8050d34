/*
 * Checks that CGameAdventureDepot reads the adventure settings from an XML element: lives,
 * level-complete values, score tables and the price rules for buying extra time. GetExtraTimePrice
 * uses the rule of the last Level index not above the level and charges its base price plus the
 * increment for each purchase after the first.
 */
#include "Scenes/Game/Depots/game_data_adventure.h"

#include "xml_text.h"

#include <gtest/gtest.h>

namespace {

CGameAdventureDepot ReadAdventure(const std::string& inside)
{
    return CGameAdventureDepot(XmlElement("<Adventure>" + inside + "</Adventure>", "Adventure"));
}

TEST(AdventureDepot, ExtraTimePriceFollowsTheRuleOfTheLevel)
{
    const CGameAdventureDepot depot =
        ReadAdventure("<BuyExtraTime add_time='30'>"
                      "<Level index='1' base_price='500' increment='100'/>"
                      "<Level index='20' base_price='1000' increment='250'/>"
                      "<Level index='30' base_price='2000'/></BuyExtraTime>");
    // Levels 45 and 35 fall under index 30 and level 29 under index 20. Level 0 lies below every
    // index, and purchase 3 there costs 700, which is 500 + 100 × 2.
    const struct {
        int level;
        int n;
        int price;
    } cases[] = {
        {45, 1, 2000}, {29, 1, 1000},
        {20, 0, 1000},              // purchase 0 costs the base price
        {35, 5, 2000},              // no increment: every purchase costs the base
        {0, 3, 700},                // below every index: 500 and 100
    };
    for (const auto& c : cases)
        EXPECT_EQ(depot.GetExtraTimePrice(c.level, c.n), c.price)
            << "level " << c.level << ", purchase " << c.n;
    EXPECT_EQ(depot._add_time, 30.0f);
}

TEST(AdventureDepot, TheFourPurchasesOfTwoRules)
{
    const CGameAdventureDepot depot =
        ReadAdventure("<BuyExtraTime><Level index='1' base_price='500' increment='100'/>"
                      "<Level index='20' base_price='1000' increment='250'/></BuyExtraTime>");
    EXPECT_EQ(depot.GetExtraTimePrice(19, 1), 500);
    // Purchase 3 at level 19 costs 500 + 2 × 100 = 700; purchase 2 at level 20 costs 1000 + 250 =
    // 1250. Level 45 falls under index 20 here, since this element has no index 30.
    EXPECT_EQ(depot.GetExtraTimePrice(19, 3), 700);
    EXPECT_EQ(depot.GetExtraTimePrice(20, 2), 1250);
    EXPECT_EQ(depot.GetExtraTimePrice(45, 1), 1000);
    // A rule only from level 10 leaves level 5 at the built-in rule.
    const CGameAdventureDepot later = ReadAdventure(
        "<BuyExtraTime><Level index='10' base_price='900' increment='1'/></BuyExtraTime>");
    // Level 5 lies before the only rule, and purchase 2 costs 600 there.
    EXPECT_EQ(later.GetExtraTimePrice(5, 2), 600);
}

TEST(AdventureDepot, EmptyElementGivesTheDefaultsAndAttributesAreRead)
{
    // An empty element leaves every value at its default.
    const CGameAdventureDepot empty = ReadAdventure("");
    EXPECT_EQ(empty._score_per_life, 10000);
    EXPECT_EQ(empty._add_time, 60.0f);
    EXPECT_EQ(empty._time_multiplier, 1.0f);
    EXPECT_EQ(empty._level_multiplier, 1.0f);
    EXPECT_EQ(empty._level_complete_sound, "");
    // A match size that no Score table lists has multiplier 1.
    EXPECT_EQ(empty._score_settings.GetMatchMultiplier(3), 1);

    const CGameAdventureDepot full =
        ReadAdventure("<Lives score_per_life='5000' add_life_sound='up' lose_life_sound='down'/>"
                      "<LevelComplete level_complete_sound='done' time_multiplier='2.5' "
                      "level_multiplier='0.5'/>"
                      "<Score><Match><Line size='4' multiplier='2'/></Match></Score>");
    EXPECT_EQ(full._score_per_life, 5000);
    EXPECT_EQ(full._add_life_sound, "up");
    EXPECT_EQ(full._lose_life_sound, "down");
    EXPECT_EQ(full._level_complete_sound, "done");
    EXPECT_EQ(full._time_multiplier, 2.5f);
    EXPECT_EQ(full._level_multiplier, 0.5f);
    EXPECT_EQ(full._score_settings.GetMatchMultiplier(4), 2);
}

} // namespace
