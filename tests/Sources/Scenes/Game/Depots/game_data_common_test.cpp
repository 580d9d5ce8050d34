/*
 * Checks CGameCommonDepot: the level count and each mode's start and finish levels, cell and ball
 * sizes, level file names and level conversion between modes, and the score questions it passes on
 * to the depot of the current player's mode. sliced gives the tourney levels 31 to 60 of the
 * shared level files.
 */
#include "Scenes/Game/Depots/game_data_adventure.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "User/user.h"
#include "depot_providers.h"

#include "xml_text.h"

#include <gtest/gtest.h>

namespace {

CGameCommonDepot ReadCommon(const std::string& attributes)
{
    return CGameCommonDepot(XmlElement("<Common " + attributes + "/>", "Common"));
}

const char* const sliced = "start_tourney_level='31' finish_tourney_level='60'";

TEST(CommonDepot, EmptyElementGivesTheDefaults)
{
    const CGameCommonDepot depot = ReadCommon("");
    EXPECT_EQ(depot._n_total_levels, 100);
    // Modes 1 to 4 each default to levels 1 to 100.
    for (int mode = 1; mode <= 4; ++mode) {
        EXPECT_EQ(depot._start_levels[mode], 1) << mode;
        EXPECT_EQ(depot._finish_levels[mode], 100) << mode;
        EXPECT_EQ(depot.GetLevelCount(mode), 100) << mode;
    }
    EXPECT_EQ(depot._cell_width, 36.0f);
    EXPECT_EQ(depot._cell_height, 36.0f);
    EXPECT_EQ(depot._ball_width, 36.0f);
    EXPECT_EQ(depot._ball_height, 36.0f);
    EXPECT_EQ(depot._start_lives, 3);
    EXPECT_EQ(depot._min_line_for_match, 3);
    // A finish level left out follows the total read before it.
    EXPECT_EQ(ReadCommon("n_total_levels='120'")._finish_levels[GAME_MODE_EXTRAS], 120);
}

TEST(CommonDepot, LevelFileNamesByModeAndLevel)
{
    // Tourney level 1 is file 31, the start of its slice, and adventure level 101 wraps around to
    // file 1 of the 100. Level 0 in any mode names level_empty.xml without the folder.
    const CGameCommonDepot depot = ReadCommon(sliced);
    const std::string folder = "Settings/Scenes/Game/Levels/";
    const struct {
        int level;
        int mode;
        std::string name;
    } cases[] = {
        {1, GAME_MODE_TOURNEY, folder + "level_31.xml"},
        {101, GAME_MODE_ADVENTURE, folder + "level_1.xml"},
        {7, GAME_MODE_ADVENTURE, folder + "level_7.xml"},
        {0, GAME_MODE_TOURNEY, "level_empty.xml"},
        {0, GAME_MODE_NONE, "level_empty.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(depot.GetLevelFileName(c.level, c.mode), c.name)
            << "level " << c.level << ", mode " << c.mode;
}

TEST(CommonDepot, ConvertLevelAndLevelCounts)
{
    const CGameCommonDepot depot = ReadCommon(sliced);
    // Converting keeps the file: adventure level 40 is tourney level 40 - 31 + 1 = 10, and levels
    // before the tourney start give -1.
    EXPECT_EQ(depot.ConvertLevel(40, GAME_MODE_ADVENTURE, GAME_MODE_TOURNEY), 10);
    EXPECT_EQ(depot.ConvertLevel(5, GAME_MODE_ADVENTURE, GAME_MODE_TOURNEY), -1);
    EXPECT_EQ(depot.ConvertLevel(0, GAME_MODE_ADVENTURE, GAME_MODE_TOURNEY), -1);
    // Not limited by the target's finish level.
    EXPECT_EQ(depot.ConvertLevel(95, GAME_MODE_ADVENTURE, GAME_MODE_TOURNEY), 65);
    // The tourney has 60 - 31 + 1 = 30 levels, and modes outside 1 to 4 have none.
    EXPECT_EQ(depot.GetLevelCount(GAME_MODE_TOURNEY), 30);
    EXPECT_EQ(depot.GetLevelCount(5), 0);
    EXPECT_EQ(depot.GetLevelCount(-1), 0);
}

TEST(CommonDepot, NoLevelFilesGivesNoNameAndNoLevelInsteadOfDividingByZero)
{
    // With no level files there are no names to wrap into, so names are empty and conversion gives
    // -1, while level 0 still names the empty level.
    const CGameCommonDepot depot = ReadCommon("n_total_levels='0'");
    EXPECT_EQ(depot.GetLevelFileName(3, GAME_MODE_ADVENTURE), "");
    EXPECT_EQ(depot.ConvertLevel(3, GAME_MODE_ADVENTURE, GAME_MODE_TOURNEY), -1);
    EXPECT_EQ(depot.GetLevelFileName(0, GAME_MODE_ADVENTURE), "level_empty.xml");
}

TEST(CommonDepot, ScoreQuestionsGoToTheTablesOfTheCurrentMode)
{
    const CGameCommonDepot depot = ReadCommon("");
    // Only the adventure depot is created, and the extras mode reads the same tables.
    adventure_depot_holder.Create(XmlElement(
        "<Adventure><Score><Match><Line size='4' multiplier='2' bomb_ball_count='1'/></Match>"
        "<Combo><Line count='2' multiplier='3'/></Combo></Score></Adventure>",
        "Adventure"));
    // No player, then a player with no mode: every answer is 0.
    EXPECT_EQ(depot.GetMatchMultiplier(4), 0);
    CUser* user = user_holder.Create();
    EXPECT_EQ(depot.GetMatchMultiplier(4), 0);
    EXPECT_EQ(depot.GetBombBallCount(4), 0);
    EXPECT_EQ(depot.GetComboMultiplier(2), 0);
    for (int mode : {GAME_MODE_ADVENTURE, GAME_MODE_EXTRAS}) {
        SCOPED_TRACE(mode);
        user->SetMode(mode, 0);
        EXPECT_EQ(depot.GetMatchMultiplier(4), 2);
        EXPECT_EQ(depot.GetBombBallCount(4), 1);
        EXPECT_EQ(depot.GetComboMultiplier(2), 3);
        EXPECT_EQ(depot.GetMatchMultiplier(3), 1);
    }
    user->SetMode(GAME_MODE_ADVENTURE, 0);
    EXPECT_EQ(depot.GetLevelFileName(2, GAME_MODE_NONE), "Settings/Scenes/Game/Levels/level_2.xml");
    // Destroying both holders leaves no player or adventure depot behind for later tests.
    user_holder.Destroy();
    adventure_depot_holder.Destroy();
}

} // namespace
