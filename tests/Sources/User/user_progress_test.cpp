/*
 * Tests CUser's level progress and results across adventure, tourney, blitz and extras, plus the
 * free level bonus functions. UserProgressTest sets up 100 adventure and 50 extras levels, a blitz
 * depot with a time-rate table and two cups, and the levels at which three bonuses first became
 * available. Tests then drive NextLevel, StartBlitz, RestartBlitz, ResetTourney and StartExtras
 * and check fields. UserResultsTest adds a player profile and a hiscores file in a temporary
 * folder, so that ApplyLevelResults, FinishPlayingLevel and EndBlitzRun can be checked through
 * what they book. The usual order is StartPlayingLevel, ApplyLevelResults, FinishPlayingLevel, and
 * banking and booking happen only while a level is in play.
 */
#include "User/user.h"

#include "game/game_objects_fixture.h"

#include "Scenes/Game/Depots/game_data_adventure.h"
#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Game/Depots/game_data_tourney.h"
#include "Scenes/Game/GameField/level_play_statistics.h"
#include "User/hiscores.h"
#include "User/level_bonus.h"
#include "User/profiles.h"
#include "User/user_archive.h"
#include "depot_providers.h"
#include "engine_cells.h"
#include "temp_file_system.h"
#include "xml_text.h"

#include <gtest/gtest.h>

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>

#include <filesystem>
#include <sstream>

namespace {

class UserProgressTest : public GameObjectsFixture {
protected:
    void SetUp() override
    {
        GameObjectsFixture::SetUp();
        MakeCommonDepot("n_total_levels='150' finish_adventure_level='100' "
                        "start_extras_level='101' finish_extras_level='150'");
        MakeAdventureDepot();
        // The bronze cup comes after 10 wins, restarts at level 11 and charges 1 bonus. The silver
        // cup comes after 20 wins, restarts at level 21 and charges 2 bonuses.
        blitz_depot_holder.Create(XmlElement(
            "<Blitz><Difficulty><Normal><TimeRate at_20='0.8' at_50='0.5' at_100='0.3' "
            "at_200='0.2' at_300='0.1'/></Normal></Difficulty>"
            "<Cups><Cup id='bronze' n_wins='10' ready_bonuses='1' start_level='11'/>"
            "<Cup id='silver' n_wins='20' ready_bonuses='2' start_level='21'/></Cups></Blitz>",
            "Blitz"));
        _user = &MakeUser();
        // The adventure made the hammer (bonus 0) available at level 1, the fireball (2) at 15
        // and the mixer (6) at 30.
        _user->_was_resource_avail_levels[COUNTER_FIRST_BONUS + 0] = 1;
        _user->_was_resource_avail_levels[COUNTER_FIRST_BONUS + 2] = 15;
        _user->_was_resource_avail_levels[COUNTER_FIRST_BONUS + 6] = 30;
    }

    // Gives tests the user's blitz data for one difficulty by reference, so they can set and read
    // its fields directly.
    CUser::BlitzData& Blitz(int difficulty) { return _user->_blitz[difficulty]; }

    CUser* _user = nullptr;
};

TEST_F(UserProgressTest, NextLevelMovesOnByOneOrByTheSkipWithinTheMode)
{
    // The next level is the level plus 1 plus the skip, capped at the mode's last level. So 10 + 1
    // + 10 = 21, and 98 + 1 + 25 = 124, which is capped at 100 in adventure but kept in blitz. In
    // extras, 40 + 1 + 25 = 66 is capped at 50. The tourney level never moves. In every known mode
    // the skip is spent.
    const struct {
        int mode;
        unsigned level;
        int skip;
        unsigned expected;
    } cases[] = {
        {GAME_MODE_ADVENTURE, 5, 0, 6},     {GAME_MODE_ADVENTURE, 98, 25, 100},
        {GAME_MODE_ADVENTURE, 10, 10, 21},  {GAME_MODE_TOURNEY, 7, 0, 7},
        {GAME_MODE_TOURNEY, 7, 25, 7},      {GAME_MODE_EXTRAS, 3, 0, 4},
        {GAME_MODE_EXTRAS, 40, 25, 50},     {GAME_MODE_BLITZ, 98, 25, 124}, // blitz has no end
    };
    for (const auto& c : cases) {
        _user->SetLevel(c.level, c.mode, BLITZ_DIFFICULTY_NORMAL);
        _user->_level_skip = c.skip;
        _user->NextLevel(c.mode, BLITZ_DIFFICULTY_NORMAL);
        EXPECT_EQ(_user->GetLevel(c.mode, BLITZ_DIFFICULTY_NORMAL), c.expected)
            << "mode " << c.mode << " level " << c.level << " skip " << c.skip;
        EXPECT_EQ(_user->_level_skip, 0) << "mode " << c.mode;
    }
    // No mode: nothing moves and the skip waits.
    _user->_level_skip = 10;
    // Mode 7 is not a mode, so the level stays and the skip is kept for a later move.
    _user->NextLevel(7, 0);
    EXPECT_EQ(_user->_level_skip, 10);
}

TEST_F(UserProgressTest, TheNextBlitzLevelRunsFasterWithTheLastChanceFull)
{
    // The current difficulty is easy, but NextLevel acts on the normal data it is given, so the
    // run's difficulty does not choose the data.
    _user->SetBlitzDifficulty(BLITZ_DIFFICULTY_EASY); // the run is another difficulty's
    CUser::BlitzData& blitz = Blitz(BLITZ_DIFFICULTY_NORMAL);
    blitz.level = 20;
    _user->NextLevel(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_NORMAL);
    EXPECT_EQ(blitz.level, 21u);
    EXPECT_NEAR(blitz.time_rate, 0.674f, 1e-5);
    EXPECT_EQ(blitz.resources[COUNTER_LAST_CHANCE], 200);
    // A bonus opens once its recorded level is reached. At level 21, the bonuses from levels 1 and
    // 15 are open and the one from level 30 is not.
    EXPECT_TRUE(blitz.resource_avails[COUNTER_FIRST_BONUS + 0]);
    EXPECT_TRUE(blitz.resource_avails[COUNTER_FIRST_BONUS + 2]);
    EXPECT_FALSE(blitz.resource_avails[COUNTER_FIRST_BONUS + 6]);
}

TEST_F(UserProgressTest, FinishingAnAdventureLevelBanksItsBonusOnlyWhileOneIsInPlay)
{
    _user->_adv_resources[2] = 10;
    _user->_adv_level_bonus_resources[2] = 72;
    // No level is in play, so the pending 72 is not banked. After a start and a finish it is
    // banked, 10 + 72 = 82, and the pending amount is cleared.
    _user->FinishPlayingLevel(GAME_MODE_ADVENTURE, 0);
    EXPECT_EQ(_user->_adv_resources[2], 10);

    _user->StartPlayingLevel(GAME_MODE_ADVENTURE, 0);
    EXPECT_TRUE(_user->IsPlayingLevel(GAME_MODE_ADVENTURE, 0));
    _user->FinishPlayingLevel(GAME_MODE_ADVENTURE, 0);
    EXPECT_FALSE(_user->IsPlayingLevel(GAME_MODE_ADVENTURE, 0));
    EXPECT_EQ(_user->_adv_resources[2], 82);
    EXPECT_EQ(_user->_adv_level_bonus_resources[2], 0);

    // Other modes only end the level; an unknown mode is never in play.
    _user->StartPlayingLevel(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_HARD);
    EXPECT_TRUE(_user->IsPlayingLevel(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_HARD));
    EXPECT_FALSE(_user->IsPlayingLevel(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_EASY));
    _user->FinishPlayingLevel(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_HARD);
    EXPECT_FALSE(_user->IsPlayingLevel(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_HARD));
    // An unknown mode is never marked as playing.
    _user->StartPlayingLevel(9, 0);
    EXPECT_FALSE(_user->IsPlayingLevel(9, 0));

    _user->AddPrizeResource(2, 5);
    _user->AddPrizeResource(19, 5);
    EXPECT_EQ(_user->_adv_prize_resources[2], 5);
}

TEST_F(UserProgressTest, ABlitzRunStartsFromItsFirstLevelOrFromTheSavedCup)
{
    // A fresh run starts at level 1, where only the bonus from level 1 is open. Every bonus
    // counter starts at 0.
    _user->StartBlitz(false, BLITZ_DIFFICULTY_NORMAL);
    EXPECT_EQ(_user->_blz_difficulty, BLITZ_DIFFICULTY_NORMAL);
    CUser::BlitzData& blitz = Blitz(BLITZ_DIFFICULTY_NORMAL);
    EXPECT_EQ(blitz.start_level, 1u);
    EXPECT_EQ(blitz.level, 1u);
    EXPECT_EQ(blitz.n_wins, 0u);
    EXPECT_EQ(blitz.resources[COUNTER_SCORE], 0);
    EXPECT_TRUE(blitz.resource_avails[COUNTER_SCORE]);
    EXPECT_EQ(blitz.resources[COUNTER_LAST_CHANCE], 200);
    EXPECT_TRUE(blitz.resource_avails[COUNTER_FIRST_BONUS + 0]);
    EXPECT_FALSE(blitz.resource_avails[COUNTER_FIRST_BONUS + 2]);
    for (int index = COUNTER_FIRST_BONUS; index < COUNTER_LAST_CHANCE; ++index)
        EXPECT_EQ(blitz.resources[index], 0) << index;

    // From the second cup: its level, its wins, the kept score, two bonuses charged.
    blitz.save_point = 1;
    blitz.save_score = 5000;
    // Save point 1 is the silver cup, so the run starts at its level 21 with its 20 wins. Its 2
    // ready bonuses charge the two bonuses open by level 21; bonus 1 was never opened and stays 0.
    // The resources are copied to restart_resources, so a restart comes back here.
    _user->StartBlitz(true, 0);
    EXPECT_EQ(blitz.start_level, 21u);
    EXPECT_EQ(blitz.level, 21u);
    EXPECT_EQ(blitz.n_wins, 20u);
    EXPECT_NEAR(blitz.time_rate, 0.674f, 1e-5);
    EXPECT_EQ(blitz.resources[COUNTER_SCORE], 5000);
    EXPECT_EQ(blitz.resources[COUNTER_FIRST_BONUS + 0], 200);
    EXPECT_EQ(blitz.resources[COUNTER_FIRST_BONUS + 2], 200);
    EXPECT_EQ(blitz.resources[COUNTER_FIRST_BONUS + 1], 0);
    EXPECT_EQ(blitz.restart_resources, blitz.resources);

    // A restart goes back to the restart point with what was kept there and a full last chance.
    Counters kept{};
    kept[COUNTER_SCORE] = 6400;
    kept[COUNTER_FIRST_BONUS + 0] = 30;
    blitz.restart_resources = kept;
    blitz.start_level = 24;
    blitz.level = 27;
    blitz.resources[COUNTER_SCORE] = 9000;
    blitz.resources[COUNTER_LAST_CHANCE] = 0;
    // The level goes back to start_level 24, and the wins become 24 - 1 = 23. The resources come
    // from the kept copy, and the last chance is filled again.
    _user->RestartBlitz();
    EXPECT_EQ(blitz.level, 24u);
    EXPECT_EQ(blitz.n_wins, 23u);
    EXPECT_EQ(blitz.resources[COUNTER_SCORE], 6400);
    EXPECT_EQ(blitz.resources[COUNTER_FIRST_BONUS + 0], 30);
    EXPECT_EQ(blitz.resources[COUNTER_LAST_CHANCE], 200);
    EXPECT_TRUE(blitz.resource_avails[COUNTER_SCORE]);
    EXPECT_TRUE(blitz.resource_avails[COUNTER_FIRST_BONUS + 2]);
}

TEST_F(UserProgressTest, TheTourneyPlaysForOneResourceAndKeepsItsScore)
{
    // After the reset only resource 2 is available apart from the score. The score and its
    // availability survive the reset, while resource 1 is cleared.
    _user->SetTourneyResource(2);
    _user->_trn_resources[COUNTER_SCORE] = 900;
    _user->_trn_resource_avails[COUNTER_SCORE] = true;
    _user->_trn_resources[1] = 40;
    _user->ResetTourney(-1);
    EXPECT_EQ(_user->_trn_level, 1);
    for (int i = 0; i < counter_count; ++i) {
        if (i != COUNTER_SCORE) {
            EXPECT_EQ(_user->_trn_resource_avails[i], i == 2) << i;
        }
    }
    EXPECT_EQ(_user->_trn_resources[1], 0);
    EXPECT_EQ(_user->_trn_resources[COUNTER_SCORE], 900);
    EXPECT_TRUE(_user->_trn_resource_avails[COUNTER_SCORE]);
    // -1 keeps the current tourney level. The first call gives 1, and after 12 is set the level
    // stays 12.
    _user->ResetTourney(12);
    EXPECT_EQ(_user->_trn_level, 12);
    _user->ResetTourney(-1);
    EXPECT_EQ(_user->_trn_level, 12);
}

TEST_F(UserProgressTest, ExtrasStartWithTheAdventuresBonusesAndLeaveTheAdventureAlone)
{
    _user->_adv_resources[COUNTER_LIVES] = 7;
    // The copy lets the test show that starting extras leaves the adventure's availabilities
    // untouched.
    const CounterFlags adventure_avails = _user->_adv_resource_avails;
    _user->StartExtras();
    EXPECT_TRUE(_user->_ext_is_started);
    EXPECT_EQ(_user->_ext_level, 1u);
    EXPECT_EQ(_user->_ext_resources[COUNTER_LIVES], 3);
    for (int i : {1, 2, 3, 4, 5, 10, 12, 16})
        EXPECT_TRUE(_user->_ext_resource_avails[i]) << i;
    for (int i : {0, 6, 11, 17, 18})
        EXPECT_FALSE(_user->_ext_resource_avails[i]) << i;
    EXPECT_EQ(_user->_adv_resources[COUNTER_LIVES], 7);
    EXPECT_EQ(_user->_adv_resource_avails, adventure_avails);

    // A second start while under way changes nothing.
    _user->_ext_level = 9;
    _user->StartExtras();
    EXPECT_EQ(_user->_ext_level, 9u);

    // Upgrade 1 gives size 2, and completing extras stores that city as the best.
    _user->_city.constructions["mill"].upgrade = 1;
    _user->CompleteExtras();
    EXPECT_FALSE(_user->_ext_is_started);
    EXPECT_TRUE(_user->_ext_is_completed && _user->_ext_was_completed && _user->_ext_was_finished);
    EXPECT_EQ(_user->_best_city.GetSize(), 2u);
    _user->StartExtras();
    EXPECT_EQ(_user->_ext_level, 1u);
}

// Results booked with the hiscores of the player "Ann".
class UserResultsTest : public UserProgressTest {
protected:
    // The profile must exist and be current, and the save folder created, before the hiscores file
    // is opened there, because results are booked under the current player.
    void SetUp() override
    {
        UserProgressTest::SetUp();
        user_profiles_holder.Create(0u, (_files / "profiles.xml").c_str(), nullptr, nullptr);
        user_profiles_holder.Get()->AddUser("Ann", false);
        user_profiles_holder.Get()->SetCurUser("Ann");
        std::filesystem::create_directories(_files / "save");
        hiscores_holder.Create(_files / "save/hiscores.xml", nullptr, nullptr);
    }

    // A level of the mode played to its end with the time left on the clock.
    void EndLevel(int mode, float time_left, int difficulty = BLITZ_DIFFICULTY_NORMAL)
    {
        _statistics.time_left = time_left;
        _user->StartPlayingLevel(mode, difficulty);
        _user->ApplyLevelResults(_statistics, mode, difficulty);
    }

    // One line of "name wins score" per entry, in the table's own order, so the tests see both the
    // rows and their order.
    static std::string BlitzTable(int difficulty)
    {
        std::string rows;
        for (const auto& entry : hiscores_holder.Get()->GetBlitzTable(difficulty))
            rows += entry.name + " " + std::to_string(entry.n_wins) + " " +
                    std::to_string(entry.score) + "\n";
        return rows;
    }

    scoped_os_io _os;
    scoped_temp_file_system _files;
    LevelPlayStatistics _statistics;
};

TEST_F(UserResultsTest, AWonAdventureLevelBooksItsBonusForTheLeastHeldResourceOnce)
{
    // At level 10 of 100 with 40 seconds left, the factor is 1 + 10 / 100 × 2 = 1.2 and the amount
    // is 1.2 × 1.5 × 40 = 72. The amount is the same in every case, because only the held
    // resources vary.
    adventure_depot_holder.Get()->_level_multiplier = 2.0f;
    adventure_depot_holder.Get()->_time_multiplier = 1.5f;
    const struct {
        bool avail_1, avail_3;
        int held_1, held_3;
        int bonus_type;
    } cases[] = {
        {true, true, 50, 20, 3},
        {true, true, 20, 20, 1}, // equal amounts: the lower resource
        {false, false, 0, 0, 0}, // none available: the amount goes to counter 0
    };
    for (const auto& c : cases) {
        _user->_adv_resource_avails = {};
        _user->_adv_resource_avails[1] = c.avail_1;
        _user->_adv_resource_avails[3] = c.avail_3;
        _user->_adv_resources[1] = c.held_1;
        _user->_adv_resources[3] = c.held_3;
        _user->_adv_level_bonus_resources = {};
        _user->_adv_level = 10;
        _statistics = LevelPlayStatistics();
        _statistics.time = 95.5f;
        EndLevel(GAME_MODE_ADVENTURE, 40.0f);
        EXPECT_EQ(_statistics.bonus_res_type, c.bonus_type) << "resources " << c.held_1 << ", " << c.held_3;
        EXPECT_EQ(_statistics.bonus_res_amount, 72) << "level 10 of 100, 40 seconds left";
        EXPECT_EQ(_user->_adv_level_bonus_resources[c.bonus_type], 72) << c.bonus_type;
    }
    // The won level 10 counts as completed, opens tourney levels up to 10, and books a hiscore
    // entry at level 10 with the time 95.5.
    EXPECT_EQ(_user->_adv_n_completed_levels, 10u);
    EXPECT_EQ(_user->_trn_max_avail_level, 10u);
    EXPECT_EQ(hiscores_holder.Get()->GetAdventureEntry(10).name, "Ann");
    EXPECT_FLOAT_EQ(hiscores_holder.Get()->GetAdventureEntry(10).time, 95.5f);

    // A second end of the same level (a resume after the booking) books nothing more.
    _user->ApplyLevelResults(_statistics, GAME_MODE_ADVENTURE, 0);
    EXPECT_EQ(_user->_adv_level_bonus_resources[0], 72);
    _user->_adv_resources[0] = 0;
    _user->FinishPlayingLevel(GAME_MODE_ADVENTURE, 0);
    EXPECT_EQ(_user->_adv_resources[0], 72);
    _user->ApplyLevelResults(_statistics, GAME_MODE_ADVENTURE, 0); // no level in play
    _user->FinishPlayingLevel(GAME_MODE_ADVENTURE, 0);
    EXPECT_EQ(_user->_adv_resources[0], 72);
}

TEST_F(UserResultsTest, APrizeComesWithEveryAdventureLevelWonUntilANewAdventure)
{
    // The prize of 5 is added to each won level's resource 2, so 7 + 5 = 12. It is banked at each
    // finish, so two wins bank 2 × 5 = 10.
    _user->_adv_resource_avails[1] = true;
    _user->AddPrizeResource(2, 5);
    for (unsigned level : {3u, 4u}) {
        _user->_adv_level = level;
        _statistics.resources = {};
        _statistics.resources[2] = 7;
        EndLevel(GAME_MODE_ADVENTURE, 0.0f);
        EXPECT_EQ(_statistics.resources[2], 12) << "level " << level;
        _user->FinishPlayingLevel(GAME_MODE_ADVENTURE, 0);
    }
    EXPECT_EQ(_user->_adv_resources[2], 10);
    // A new adventure clears the prize, so a later win banks nothing into resource 2.
    _user->StartAdventure();
    EndLevel(GAME_MODE_ADVENTURE, 0.0f);
    _user->FinishPlayingLevel(GAME_MODE_ADVENTURE, 0);
    EXPECT_EQ(_user->_adv_resources[2], 0);
}

TEST_F(UserResultsTest, ACupIsWonAfterItsNumberOfWinsAndKeepsTheBestSavePoint)
{
    _user->StartBlitz(false, BLITZ_DIFFICULTY_NORMAL);
    CUser::BlitzData& blitz = Blitz(BLITZ_DIFFICULTY_NORMAL);
    blitz.n_wins = 8;
    blitz.resources[COUNTER_SCORE] = 900;
    // ~0u marks that no cup has been reached yet. Below the 10 wins of bronze, the restart point
    // stays at the start.
    EndLevel(GAME_MODE_BLITZ, 3.0f); // the 9th win: no cup yet
    EXPECT_EQ(blitz.save_point, ~0u);
    EXPECT_EQ(blitz.start_level, 1u);
    EXPECT_EQ(blitz.restart_resources[COUNTER_SCORE], 0);

    blitz.resources[COUNTER_SCORE] = 1000;
    // With the 10th win bronze is reached: save point 0, the current score 1000, and a restart at
    // bronze's level 11.
    EndLevel(GAME_MODE_BLITZ, 3.0f); // the 10th: the first cup
    EXPECT_EQ(blitz.n_wins, 10u);
    EXPECT_EQ(blitz.save_point, 0u);
    EXPECT_EQ(blitz.save_score, 1000);
    EXPECT_EQ(blitz.start_level, 11u);
    EXPECT_EQ(blitz.restart_resources[COUNTER_SCORE], 1000);

    // Below the next cup: the restart point moves on, the save point keeps its best score.
    blitz.resources[COUNTER_SCORE] = 800;
    // Each win moves the restart point on by one level. The save score keeps the higher of the old
    // and new scores, so 1000 stays over 800 and 1200 replaces it.
    EndLevel(GAME_MODE_BLITZ, 3.0f);
    EXPECT_EQ(blitz.save_point, 0u);
    EXPECT_EQ(blitz.save_score, 1000);
    EXPECT_EQ(blitz.start_level, 12u);
    EXPECT_EQ(blitz.restart_resources[COUNTER_SCORE], 800);

    blitz.resources[COUNTER_SCORE] = 1200;
    EndLevel(GAME_MODE_BLITZ, 3.0f);
    EXPECT_EQ(blitz.save_score, 1200);

    // A higher save point from an earlier run stays.
    blitz.save_point = 1;
    blitz.save_score = 5000;
    EndLevel(GAME_MODE_BLITZ, 3.0f);
    EXPECT_EQ(blitz.save_point, 1u);
    EXPECT_EQ(blitz.save_score, 5000);
    EXPECT_EQ(blitz.start_level, 14u);

    // The 20th win reaches the second cup.
    blitz.n_wins = 19;
    blitz.resources[COUNTER_SCORE] = 4000;
    EndLevel(GAME_MODE_BLITZ, 3.0f);
    EXPECT_EQ(blitz.save_point, 1u);
    EXPECT_EQ(blitz.save_score, 5000);
    EXPECT_EQ(BlitzTable(BLITZ_DIFFICULTY_NORMAL), "") << "a win books no hiscore";
}

TEST_F(UserResultsTest, ABlitzRunIsBookedOnceWhenItsClockRunsOutOrItIsEnded)
{
    // Out of time without a win: nothing to book.
    _user->StartBlitz(false, BLITZ_DIFFICULTY_NORMAL);
    // Running out of time with no wins books nothing.
    EndLevel(GAME_MODE_BLITZ, 0.0f);
    EXPECT_EQ(BlitzTable(BLITZ_DIFFICULTY_NORMAL), "");

    // Out of time after 3 wins: booked, and neither a second end of the level nor ending the
    // run (the menu, or a resume after the booking) books it again.
    CUser::BlitzData& blitz = Blitz(BLITZ_DIFFICULTY_NORMAL);
    blitz.n_wins = 3;
    blitz.resources[COUNTER_SCORE] = 450;
    // Running out of time after 3 wins books one row with score 450. Applying again, finishing and
    // ending the run add nothing more. Ending the run also clears its start level, its level and
    // its wins.
    EndLevel(GAME_MODE_BLITZ, 0.0f);
    _user->ApplyLevelResults(_statistics, GAME_MODE_BLITZ, BLITZ_DIFFICULTY_NORMAL);
    EXPECT_EQ(BlitzTable(BLITZ_DIFFICULTY_NORMAL), "Ann 3 450\n");
    _user->FinishPlayingLevel(GAME_MODE_BLITZ, 0);
    _user->EndBlitzRun(0);
    EXPECT_EQ(BlitzTable(BLITZ_DIFFICULTY_NORMAL), "Ann 3 450\n");
    EXPECT_EQ(blitz.start_level, ~0u);
    EXPECT_EQ(blitz.level, ~0u);
    EXPECT_EQ(blitz.n_wins, 0u);

    // A run left during a level is booked when it is ended, once; its save point stays.
    _user->StartBlitz(false, BLITZ_DIFFICULTY_HARD);
    CUser::BlitzData& hard = Blitz(BLITZ_DIFFICULTY_HARD);
    hard.n_wins = 12;
    hard.save_point = 0;
    hard.resources[COUNTER_SCORE] = 2500;
    // With a level in play, ending the run books it and stops the level. A second end finds
    // nothing to book, and the save point stays.
    _user->StartPlayingLevel(GAME_MODE_BLITZ, 0);
    _user->EndBlitzRun(0);
    EXPECT_FALSE(_user->IsPlayingLevel(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_HARD));
    _user->EndBlitzRun(0);
    EXPECT_EQ(BlitzTable(BLITZ_DIFFICULTY_HARD), "Ann 12 2500\n");
    EXPECT_EQ(hard.save_point, 0u);

    // A run played on from its restart point after a booking books its new end.
    _user->StartBlitz(false, BLITZ_DIFFICULTY_EASY);
    CUser::BlitzData& easy = Blitz(BLITZ_DIFFICULTY_EASY);
    easy.n_wins = 2;
    // The run with 2 wins is booked when its clock runs out. After the restart it reaches 4 wins,
    // and ending it books a second row, which the table lists ahead of the first.
    EndLevel(GAME_MODE_BLITZ, 0.0f, 0);
    _user->FinishPlayingLevel(GAME_MODE_BLITZ, 0);
    _user->RestartBlitz();
    easy.n_wins = 4;
    _user->EndBlitzRun(0);
    EXPECT_EQ(BlitzTable(BLITZ_DIFFICULTY_EASY), "Ann 4 0\nAnn 2 0\n");
}

TEST_F(UserResultsTest, TourneyAndExtrasLevelsBookTheirTimeAndOpenTourneyLevels)
{
    // The only tourney level is level 3, with its medal times, so the booked time can be read back
    // from its table.
    CreateTourneyDepot(XmlElement("<Tourney><Levels><Level button_id='B3' level='3' "
                                  "gold_time='60' silver_time='90' bronze_time='120'/>"
                                  "</Levels></Tourney>",
                                  "Tourney"));
    _user->_trn_level = 3;
    _statistics.time = 61.9f;
    EndLevel(GAME_MODE_TOURNEY, 10.0f);
    const auto& table = hiscores_holder.Get()->GetTourneyTable(3);
    ASSERT_EQ(table.size(), 1u);
    // The time 61.9 is booked as 61.0, whole seconds only.
    EXPECT_FLOAT_EQ(table[0].time, 61.0f);

    _user->_trn_max_avail_level = 7;
    // Extras level 5 is file 101 + 5 - 1 = 105, which raises the open tourney levels from 7.
    _user->_ext_level = 5; // plays level file 105
    EndLevel(GAME_MODE_EXTRAS, 10.0f);
    EXPECT_EQ(_user->_trn_max_avail_level, 105u);
    _user->_ext_level = 0; // no level: no tourney level
    _user->FinishPlayingLevel(GAME_MODE_EXTRAS, 0);
    EndLevel(GAME_MODE_EXTRAS, 10.0f);
    EXPECT_EQ(_user->_trn_max_avail_level, 105u);
}

// The player as the saved XML shows it.
std::string SavedText(CUser& user)
{
    std::ostringstream text;
    {
        boost::archive::xml_oarchive archive(text, boost::archive::no_header);
        archive << boost::serialization::make_nvp("UserData", user);
    }
    return text.str();
}

TEST_F(UserResultsTest, EveryModesProgressComesBackAfterARestart)
{
    // A fresh uuid makes the saved identifier differ from a new user's, so the round trip must
    // carry it.
    _user->_uuid = boost::uuids::random_generator()();
    // Adventure: a won level not yet banked, a prize.
    _user->StartAdventure();
    _user->_adv_resource_avails[2] = true;
    _user->AddPrizeResource(3, 4);
    _user->_adv_level = 6;
    // Level 6 is won with 20 seconds left, and its bonus is left unbanked so that the pending
    // amount has to survive the save.
    EndLevel(GAME_MODE_ADVENTURE, 20.0f);
    // Tourney: the levels the adventure opened.
    _user->ResetTourney(4);
    // Blitz: a run past the first cup on normal, a booked run on hard.
    _user->StartBlitz(false, BLITZ_DIFFICULTY_NORMAL);
    Blitz(BLITZ_DIFFICULTY_NORMAL).n_wins = 9;
    Blitz(BLITZ_DIFFICULTY_NORMAL).resources[COUNTER_SCORE] = 1500;
    // The 10th win on normal reaches bronze with score 1500. The run then moves to level 2 and
    // leaves that level in play.
    EndLevel(GAME_MODE_BLITZ, 2.0f);
    _user->FinishPlayingLevel(GAME_MODE_BLITZ, 0);
    _user->NextLevel(GAME_MODE_BLITZ, 0);
    _user->StartPlayingLevel(GAME_MODE_BLITZ, 0);
    // Hard is started while normal's level is still in play. Its 2 wins are booked when its clock
    // runs out.
    _user->StartBlitz(false, BLITZ_DIFFICULTY_HARD);
    Blitz(BLITZ_DIFFICULTY_HARD).n_wins = 2;
    EndLevel(GAME_MODE_BLITZ, 0.0f, BLITZ_DIFFICULTY_HARD);
    // Extras: a level in play.
    _user->StartExtras();
    _user->NextLevel(GAME_MODE_EXTRAS, 0);
    _user->StartPlayingLevel(GAME_MODE_EXTRAS, 0);

    // The text is captured before the binary round trip and compared after it, so every field the
    // archive writes has to come back unchanged.
    const std::string before = SavedText(*_user);
    std::stringstream bytes;
    {
        boost::archive::binary_oarchive archive(bytes);
        archive << boost::serialization::make_nvp("UserData", *_user);
    }
    // A new user object, so nothing carries over except what the binary archive restores.
    DestroyUser();
    _user = CreateUser();
    {
        boost::archive::binary_iarchive archive(bytes);
        archive >> boost::serialization::make_nvp("UserData", *_user);
    }
    EXPECT_EQ(SavedText(*_user), before);
    EXPECT_EQ(_user->_adv_level_bonus_resources[1], 21) << "the bonus for 20 s left at level 6";
    EXPECT_EQ(_user->_adv_level_bonus_resources[3], 4) << "the prize";
    EXPECT_EQ(_user->_trn_max_avail_level, 6u);
    EXPECT_EQ(_user->_trn_level, -1) << "a tourney is chosen afresh";
    EXPECT_TRUE(_user->IsPlayingLevel(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_NORMAL));
    EXPECT_EQ(_user->GetLevel(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_NORMAL), 2u);
    EXPECT_EQ(Blitz(BLITZ_DIFFICULTY_NORMAL).save_score, 1500);
    EXPECT_EQ(_user->GetLevel(GAME_MODE_EXTRAS, 0), 2u);
    EXPECT_TRUE(_user->IsPlayingLevel(GAME_MODE_EXTRAS, 0));

    // The booked run of hard stays booked: ending it adds nothing.
    _user->EndBlitzRun(BLITZ_DIFFICULTY_HARD);
    EXPECT_EQ(BlitzTable(BLITZ_DIFFICULTY_HARD), "Ann 2 0\n");
}

} // namespace

namespace {

// The cases fit a factor of 1 + level / levels × level multiplier, which stays 1 when levels is 0,
// and an amount of factor × time multiplier × time left. For example 10.5 becomes 10, and a
// product beyond the int range is held at 2147483647.
TEST(LevelBonus, GrowsWithTheLevelAndTheTimeLeft)
{
    const struct {
        unsigned level;
        unsigned levels;
        float level_multiplier;
        float time_multiplier;
        float time_left;
        float factor;
        int amount;
    } cases[] = {
        {10, 100, 2.0f, 1.5f, 40.0f, 1.2f, 72}, {100, 100, 1.0f, 1.0f, 10.0f, 2.0f, 20},
        {0, 100, 2.0f, 1.0f, 10.5f, 1.0f, 10},  {5, 0, 2.0f, 1.0f, 7.0f, 1.0f, 7}, // no levels
        {1, 1, 1e30f, 1e30f, 1e30f, 1e30f, 2147483647},                             // held
    };
    for (const auto& c : cases) {
        const float factor = LevelBonusFactor(c.level, c.levels, c.level_multiplier);
        EXPECT_FLOAT_EQ(factor, c.factor) << "level " << c.level << " of " << c.levels;
        EXPECT_EQ(LevelBonusAmount(factor, c.time_multiplier, c.time_left), c.amount)
            << "level " << c.level << " of " << c.levels;
    }
}

} // namespace
