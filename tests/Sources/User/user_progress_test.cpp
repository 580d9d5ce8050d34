#include "User/user.h"

#include "game/game_objects_fixture.h"

#include "Scenes/Game/Depots/game_data_blitz.h"
#include "User/level_bonus.h"
#include "depot_providers.h"
#include "xml_text.h"

#include <gtest/gtest.h>

namespace {

class UserProgressTest : public GameObjectsFixture {
protected:
    void SetUp() override
    {
        GameObjectsFixture::SetUp();
        MakeCommonDepot("n_total_levels='150' finish_adventure_level='100' "
                        "start_extras_level='101' finish_extras_level='150'");
        MakeAdventureDepot();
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

    CUser::BlitzData& Blitz(int difficulty) { return _user->_blitz[difficulty]; }

    CUser* _user = nullptr;
};

TEST_F(UserProgressTest, NextLevelMovesOnByOneOrByTheSkipWithinTheMode)
{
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
    _user->NextLevel(7, 0);
    EXPECT_EQ(_user->_level_skip, 10);
}

TEST_F(UserProgressTest, TheNextBlitzLevelRunsFasterWithTheLastChanceFull)
{
    _user->SetBlitzDifficulty(BLITZ_DIFFICULTY_EASY); // the run is another difficulty's
    CUser::BlitzData& blitz = Blitz(BLITZ_DIFFICULTY_NORMAL);
    blitz.level = 20;
    _user->NextLevel(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_NORMAL);
    EXPECT_EQ(blitz.level, 21u);
    EXPECT_NEAR(blitz.time_rate, 0.674f, 1e-5);
    EXPECT_EQ(blitz.resources[COUNTER_LAST_CHANCE], 200);
    EXPECT_TRUE(blitz.resource_avails[COUNTER_FIRST_BONUS + 0]);
    EXPECT_TRUE(blitz.resource_avails[COUNTER_FIRST_BONUS + 2]);
    EXPECT_FALSE(blitz.resource_avails[COUNTER_FIRST_BONUS + 6]);
}

TEST_F(UserProgressTest, FinishingAnAdventureLevelBanksItsBonusOnlyWhileOneIsInPlay)
{
    _user->_adv_resources[2] = 10;
    _user->_adv_level_bonus_resources[2] = 72;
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
    _user->StartPlayingLevel(9, 0);
    EXPECT_FALSE(_user->IsPlayingLevel(9, 0));

    _user->AddPrizeResource(2, 5);
    _user->AddPrizeResource(19, 5);
    EXPECT_EQ(_user->_adv_prize_resources[2], 5);
}

TEST_F(UserProgressTest, ABlitzRunStartsFromItsFirstLevelOrFromTheSavedCup)
{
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
    _user->SetTourneyResource(2);
    _user->_trn_resources[COUNTER_SCORE] = 900;
    _user->_trn_resource_avails[COUNTER_SCORE] = true;
    _user->_trn_resources[1] = 40;
    _user->ResetTourney(-1);
    EXPECT_EQ(_user->_trn_level, 1);
    for (int i = 0; i < counter_count; ++i)
        if (i != COUNTER_SCORE)
            EXPECT_EQ(_user->_trn_resource_avails[i], i == 2) << i;
    EXPECT_EQ(_user->_trn_resources[1], 0);
    EXPECT_EQ(_user->_trn_resources[COUNTER_SCORE], 900);
    EXPECT_TRUE(_user->_trn_resource_avails[COUNTER_SCORE]);
    _user->ResetTourney(12);
    EXPECT_EQ(_user->_trn_level, 12);
    _user->ResetTourney(-1);
    EXPECT_EQ(_user->_trn_level, 12);
}

TEST_F(UserProgressTest, ExtrasStartWithTheAdventuresBonusesAndLeaveTheAdventureAlone)
{
    _user->_adv_resources[COUNTER_LIVES] = 7;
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

    _user->_city.constructions["mill"].upgrade = 1;
    _user->CompleteExtras();
    EXPECT_FALSE(_user->_ext_is_started);
    EXPECT_TRUE(_user->_ext_is_completed && _user->_ext_was_completed && _user->_ext_was_finished);
    EXPECT_EQ(_user->_best_city.GetSize(), 2u);
    _user->StartExtras();
    EXPECT_EQ(_user->_ext_level, 1u);
}

} // namespace

namespace {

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
