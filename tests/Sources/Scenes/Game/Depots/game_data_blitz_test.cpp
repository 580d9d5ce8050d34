/*
 * Checks CGameBlitzDepot: per-difficulty times and a time-rate curve read from Difficulty, cups
 * chosen by win count, the full-time achievement and the score tables. Difficulty 0 stands for the
 * current player's chosen difficulty, and difficulty numbers that have no element answer with
 * neutral values.
 */
#include "Scenes/Game/Depots/game_data_blitz.h"

#include "User/user.h"
#include "game/game_objects_fixture.h"
#include "xml_text.h"

#include <gtest/gtest.h>

namespace {

CGameBlitzDepot ReadBlitz(const std::string& inside)
{
    return CGameBlitzDepot(XmlElement("<Blitz>" + inside + "</Blitz>", "Blitz"));
}

TEST(BlitzDepot, TimeRateFollowsItsCurveAndStepsAfterLevels20And50)
{
    const CGameBlitzDepot depot =
        ReadBlitz("<Difficulty><Normal><TimeRate at_20='0.8' at_50='0.5' at_100='0.3' at_200='0.2' "
                  "at_300='0.1'/></Normal></Difficulty>");
    // From level 1 to 20 the rate falls on a straight line from 1 to 0.8, so level 10 is 1 - 0.2 ×
    // 9 / 19 ≈ 0.905263, and level 0 continues the line to 1.010526. Just after 20 and 50 the rate
    // steps: level 21 gives 0.674 = 0.5 + 0.3 × 29 / 50 rather than about 0.79, and level 51 gives
    // 0.398 = 0.3 + 0.2 × 49 / 100. Between 100 and 200 the line is plain, 0.25 at 150, and from
    // 300 on the rate stays 0.1.
    const struct {
        int level;
        float rate;
    } cases[] = {{1, 1.0f},    {2, 0.989474f}, {10, 0.905263f}, {20, 0.8f},  {21, 0.674f},
                 {50, 0.5f},   {51, 0.398f},   {100, 0.3f},     {150, 0.25f}, {300, 0.1f},
                 {301, 0.1f},  {0, 1.010526f}, {-1, 0.1f}};
    for (const auto& c : cases)
        EXPECT_NEAR(depot.GetTimeRate(c.level, BLITZ_DIFFICULTY_NORMAL), c.rate, 1e-5)
            << "level " << c.level;
    // Easy has no curve: 1.0 at every level.
    for (int level : {1, 21, 51, 301})
        EXPECT_EQ(depot.GetTimeRate(level, BLITZ_DIFFICULTY_EASY), 1.0f) << level;
}

TEST(BlitzDepot, DifficultiesOutsideTheThreeAnswerNeutrally)
{
    // Difficulty 3 answers with the Hard element's values. Difficulties 4, 7 and -1 read nothing
    // and give 0 for times, 1 for the slow-time factor and 1 for the rate.
    const CGameBlitzDepot depot = ReadBlitz(
        "<Difficulty><Hard start_time='30' max_time='60' match_time='1.5' kill_time='0.25' "
        "bomb_ball_time='2' use_bonus_time='3' slow_time='4' slow_time_coeff='0.5'>"
        "<TimeRate at_20='0.5'/></Hard></Difficulty>");
    EXPECT_EQ(depot.GetStartTime(3), 30.0f);
    EXPECT_EQ(depot.GetMaxTime(3), 60.0f);
    EXPECT_EQ(depot.GetMatchTime(3), 1.5f);
    EXPECT_EQ(depot.GetKillTime(3), 0.25f);
    EXPECT_EQ(depot.GetBombBallTime(3), 2.0f);
    EXPECT_EQ(depot.GetUseBonusTime(3), 3.0f);
    EXPECT_EQ(depot.GetSlowTime(3), 4.0f);
    EXPECT_EQ(depot.GetSlowTimeCoeff(3), 0.5f);
    EXPECT_EQ(depot.GetTimeRate(5, 4), 1.0f);
    EXPECT_EQ(depot.GetStartTime(4), 0.0f);
    EXPECT_EQ(depot.GetSlowTimeCoeff(7), 1.0f);
    EXPECT_EQ(depot.GetTimeRate(20, -1), 1.0f);
}

TEST(BlitzDepot, CupsAreFoundByWins)
{
    const CGameBlitzDepot depot =
        ReadBlitz("<Cups><Cup id='bronze' n_wins='5' ready_bonuses='1' start_level='10'/>"
                  "<Cup id='silver' n_wins='10' ready_bonuses='2' start_level='20'/>"
                  "<Cup id='gold' n_wins='20' ready_bonuses='3' start_level='30'/></Cups>");
    // GetCup takes the cup with the most wins that are not above the count: 12 wins give silver at
    // index 1, 20 gives gold, and 3, below bronze, gives index -1 and an empty cup.
    EXPECT_EQ(depot.GetCup(12).id, "silver");
    EXPECT_EQ(depot.GetCupIndex(12), 1);
    EXPECT_EQ(depot.GetCupIndex(20), 2);
    EXPECT_EQ(depot.GetCupIndex(3), -1);
    EXPECT_EQ(depot.GetCup(3).id, "");
    EXPECT_EQ(depot.GetCup(3).n_wins, 0);
    // IsCupWinCount is true only when the count equals some cup's n_wins.
    EXPECT_TRUE(depot.IsCupWinCount(10));
    EXPECT_FALSE(depot.IsCupWinCount(11));
    EXPECT_EQ(depot.GetCupStartLevel(1), 20);
    EXPECT_EQ(depot.GetCupReadyBonuses(2), 3);
    // A cup index outside the list gives start level 1 and no ready bonuses.
    EXPECT_EQ(depot.GetCupStartLevel(3), 1);
    EXPECT_EQ(depot.GetCupStartLevel(-1), 1);
    EXPECT_EQ(depot.GetCupReadyBonuses(3), 0);
}

TEST(BlitzDepot, FullTimeAchievementAndScoreTablesAreRead)
{
    const CGameBlitzDepot depot = ReadBlitz(
        "<Score><Match><Line size='3' multiplier='4' bomb_ball_count='0'/></Match></Score>"
        "<FullTimeAchieve base_emitter='full' score='500' sound='ding' offset='10,20' "
        "first_digit_offset='1,2' next_digit_offset='3,0' scale='0.5'>"
        "<DigitEmitters digit0='d0' digit9='d9'/></FullTimeAchieve>");
    const FullTimeAchieveDesc& achieve = depot.GetFullTimeAchieve();
    EXPECT_EQ(achieve.base_emitter, "full");
    // Digits that have no attribute have an empty emitter name.
    EXPECT_EQ(achieve.digit_emitters[0], "d0");
    EXPECT_EQ(achieve.digit_emitters[5], "");
    EXPECT_EQ(achieve.digit_emitters[9], "d9");
    EXPECT_EQ(achieve.score, 500);
    EXPECT_EQ(achieve.sound, "ding");
    EXPECT_EQ(achieve.offset, ovra::core::point(10, 20));
    EXPECT_EQ(achieve.next_digit_offset, ovra::core::point(3, 0));
    EXPECT_EQ(achieve.scale, 0.5f);
    EXPECT_EQ(depot._score_settings.GetMatchMultiplier(3), 4);
}

class BlitzDepotOfPlayer : public GameObjectsFixture {};

TEST_F(BlitzDepotOfPlayer, DifficultyZeroIsThePlayersCurrentOne)
{
    const CGameBlitzDepot depot =
        ReadBlitz("<Difficulty><Hard start_time='30' slow_time_coeff='0.5'>"
                  "<TimeRate at_20='0.5'/></Hard></Difficulty>");
    // Difficulty 0 needs a player who has chosen a difficulty; until then it answers like a
    // difficulty with no element.
    EXPECT_EQ(depot.GetStartTime(0), 0.0f) << "no player";
    CUser& user = MakeUser();
    EXPECT_EQ(depot.GetStartTime(0), 0.0f) << "no difficulty chosen";
    user._blz_difficulty = BLITZ_DIFFICULTY_HARD;
    EXPECT_EQ(depot.GetStartTime(0), 30.0f);
    EXPECT_EQ(depot.GetSlowTimeCoeff(0), 0.5f);
    EXPECT_EQ(depot.GetTimeRate(20, 0), 0.5f);
}

} // namespace
