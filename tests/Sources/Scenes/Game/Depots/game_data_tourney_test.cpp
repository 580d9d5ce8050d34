/*
 * Checks the tourney depot read from a Tourney element: the medal a time earns on a level, the
 * default hiscore times of a level, finding levels by button, and the made-up hiscores with their
 * count per level. ReadTourney wraps its text in a Tourney root, so an empty string gives a depot
 * with no levels and only defaults.
 */
#include "Scenes/Game/Depots/game_data_tourney.h"

#include "xml_text.h"

#include <gtest/gtest.h>

namespace {

CGameTourneyDepot ReadTourney(const std::string& inside)
{
    return CGameTourneyDepot(XmlElement("<Tourney>" + inside + "</Tourney>", "Tourney"));
}

TEST(TourneyDepot, MedalsCountWholeSeconds)
{
    const CGameTourneyDepot depot =
        ReadTourney("<Levels><Level button_id='ID_L1' level='31' gold_time='60' silver_time='90' "
                    "bronze_time='120'/></Levels>");
    const struct {
        float time;
        int medal;
    } cases[] = {{59.9f, 0}, {60.0f, 1}, {89.99f, 1}, {119.5f, 2}, {120.0f, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(depot.GetMedal(31, c.time), c.medal) << c.time;
    EXPECT_EQ(depot.GetMedal(32, 1.0f), 3);
}

TEST(TourneyDepot, DefaultTablesStartJustUnderTheMedalsAndSpreadToThePlayTime)
{
    const TourneyLevelDesc level{31, 60.0f, 90.0f, 120.0f};
    // The first three entries sit 0.1 under gold, silver and bronze. The other seven step up from
    // bronze, 120, toward 240 by (240 - 120) / 8 = 15, so they stop at 225.
    const std::vector<float> ten = DefaultTourneyTimes(level, 240.0f, 10);
    const std::vector<float> expected{59.9f, 89.9f, 119.9f, 135.0f, 150.0f,
                                      165.0f, 180.0f, 195.0f, 210.0f, 225.0f};
    ASSERT_EQ(ten.size(), expected.size());
    for (size_t i = 0; i < ten.size(); ++i)
        EXPECT_FLOAT_EQ(ten[i], expected[i]) << "entry " << i;
    // With only three entries, there is no room for the spread.
    const std::vector<float> three = DefaultTourneyTimes(level, 240.0f, 3);
    EXPECT_EQ(three, (std::vector<float>{59.9f, 89.9f, 119.9f}));
}

TEST(TourneyDepot, LevelsAreFoundByButtonAndALaterButtonWins)
{
    const CGameTourneyDepot depot = ReadTourney(
        "<Levels><Level button_id='ID_A' level='31'/><Level button_id='ID_B' level='32'/>"
        "<Level button_id='ID_A' level='40'/></Levels>");
    // The third Level reuses ID_A, so ID_A maps to 40 and level 31 is no longer found. The count
    // is of distinct buttons.
    EXPECT_EQ(depot.GetLevelId("ID_A"), 40);
    EXPECT_EQ(depot.GetLevelId("ID_B"), 32);
    EXPECT_EQ(depot.GetLevelId("ID_C"), -1);
    EXPECT_TRUE(depot.HasLevel(32));
    EXPECT_FALSE(depot.HasLevel(31));
    EXPECT_EQ(depot.GetLevelCount(), 2);

    const CGameTourneyDepot empty = ReadTourney("");
    EXPECT_EQ(empty.GetLevelId("ID_A"), -1);
    EXPECT_EQ(empty.GetMedal(31, 0.0f), 3);
    // With no AutoHiscores element, a level keeps 10 results.
    EXPECT_EQ(empty.GetResultsPerLevel(), 10);
}

TEST(TourneyDepot, MadeUpPlayersAndResultsPerLevel)
{
    // Values under 3 are raised to 3.
    for (const char* results : {"1", "-5", "3"}) {
        const CGameTourneyDepot depot =
            ReadTourney(std::string("<AutoHiscores results_per_level='") + results + "'/>");
        EXPECT_EQ(depot.GetResultsPerLevel(), 3) << results;
    }
    const CGameTourneyDepot depot =
        ReadTourney("<AutoHiscores results_per_level='12'><Item player='Ada' gold='2' bronze='1'/>"
                    "<Item player='Max'/></AutoHiscores>");
    EXPECT_EQ(depot.GetResultsPerLevel(), 12);
    ASSERT_EQ(depot.GetAutoHiscores().size(), 2u);
    EXPECT_EQ(depot.GetAutoHiscores()[0].player, "Ada");
    EXPECT_EQ(depot.GetAutoHiscores()[0].gold, 2);
    EXPECT_EQ(depot.GetAutoHiscores()[0].silver, 0);
    EXPECT_EQ(depot.GetAutoHiscores()[0].bronze, 1);
    EXPECT_EQ(depot.GetAutoHiscores()[1].player, "Max");
}

} // namespace
