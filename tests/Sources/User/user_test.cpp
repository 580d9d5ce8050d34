/*
 * Checks CUser's player counters on a fixture of game objects: how each game mode stores its own
 * counters, how limits clamp them, which lives changes are notified, how score buys lives, how
 * bonus charges fill, and how resource availability and the named game values follow the counters.
 * SetUp loads a common depot with 80 levels and an adventure depot that gives one life per 10000
 * score. Each test then builds a user through MakeUser. Most tests call SetMode before writing,
 * because with no mode set, writes are dropped and reads give zero.
 */
#include "User/user.h"

#include "game/game_objects_fixture.h"

#include "core/accessors.h"
#include "engine/values.h"

#include <gtest/gtest.h>

namespace {

using ovra::core::variant;

class UserTest : public GameObjectsFixture {
protected:
    void SetUp() override
    {
        GameObjectsFixture::SetUp();
        // The 80 levels set here come back as GV_LEVEL's upper bound in the first test.
        MakeCommonDepot("n_total_levels='80'");
        // One life per 10000 score. The score test replaces this depot for each of its cases.
        MakeAdventureDepot("<Lives score_per_life='10000'/>");
    }

    // Gathers the argument of every lives-changed notification, in the order they were recorded,
    // so tests can check the change actually applied rather than the one requested.
    std::vector<int> LivesNotifications() const
    {
        std::vector<int> changes;
        for (const Notification& n : _notifications)
            if (n.kind == NOTIFY_LIVES_CHANGED)
                changes.push_back(n.argument.ToInt());
        return changes;
    }
};

TEST_F(UserTest, AFreshPlayerHasNoModeZeroCountersAndTheLimitsOfEachCounter)
{
    const CUser& user = MakeUser();
    for (int i = 0; i < counter_count; ++i)
        EXPECT_EQ(user.GetCounter(i), 0) << i;
    // With no mode, the level reads as the all-ones unsigned value.
    EXPECT_EQ(user.GetLevel(GAME_MODE_NONE, 0), ~0u);
    // Each entry is a counter index and its expected maximum. The minimum is 0 for every listed
    // counter, and counters 0 and 7 have a maximum of 0 as well.
    const struct {
        int index;
        int max;
    } limits[] = {{0, 0}, {1, 9999999}, {3, 9999999}, {4, 99999999}, {5, 999}, {7, 0},
                  {10, 200}, {18, 200}};
    for (const auto& c : limits) {
        int min = -1;
        int max = -1;
        user.GetCounterLimits(c.index, min, max);
        EXPECT_EQ(min, 0) << c.index;
        EXPECT_EQ(max, c.max) << c.index;
    }
    // GV_LEVEL's upper bound comes from the depot's 80 levels, while GV_LIVES takes counter 5's
    // limit of 999.
    const ovra::CGameValue* level = ovra::engine::values->FindValue("GV_LEVEL");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->_upper, variant(80));
    const ovra::CGameValue* lives = ovra::engine::values->FindValue("GV_LIVES");
    ASSERT_NE(lives, nullptr);
    EXPECT_EQ(lives->_upper, variant(999));
    // Counter 18 has a limit of 200, yet it has no game value and an empty name, and nothing is
    // registered under GV_BNS_LAST_CHANCE.
    EXPECT_EQ(ovra::engine::values->FindValue("GV_BNS_LAST_CHANCE"), nullptr);
    EXPECT_EQ(CUser::GetGameValue(18), nullptr);
    EXPECT_EQ(CUser::GetGameValueName(18), "");
    // Looking up counter 5 by index returns the same object as looking up GV_LIVES by name.
    EXPECT_EQ(CUser::GetGameValue(5), lives);
}

TEST_F(UserTest, EveryNamedValueFollowsItsCounter)
{
    CUser& user = MakeUser();
    // Tourney mode is set so that AddCounter actually writes.
    user.SetMode(GAME_MODE_TOURNEY, 0);
    const std::pair<int, const char*> named[] = {
        {1, "GV_RESOURCE_1"},     {2, "GV_RESOURCE_2"},    {3, "GV_RESOURCE_3"},
        {4, "GV_RESOURCE_4"},     {5, "GV_LIVES"},         {10, "GV_BNS_HAMMER"},
        {11, "GV_BNS_BOMB"},      {12, "GV_BNS_FIREBALL"}, {13, "GV_BNS_TIME"},
        {14, "GV_BNS_LIGHTNING"}, {15, "GV_BNS_SUPERBOMB"}, {16, "GV_BNS_MIXER"},
        {17, "GV_BNS_STAR"}};
    for (const auto& [index, name] : named) {
        SCOPED_TRACE(name);
        EXPECT_EQ(CUser::GetGameValueName(index), name);
        // A fresh counter plus index+7 must show that sum after a refresh. For example, counter 5
        // gets 12, and GV_LIVES reads 12.
        user.AddCounter(index, index + 7);
        EXPECT_EQ(Refreshed(name), variant(index + 7));
    }
    // In tourney mode GV_LEVEL reads _trn_level, which is set here directly.
    user._trn_level = 6;
    EXPECT_EQ(Refreshed("GV_LEVEL"), variant(6));
}

TEST_F(UserTest, AResourceValueCarriesItsBlinkFlagAndNewLimitsReachTheValue)
{
    CUser& user = MakeUser();
    user.SetResourceFlags(2, 1);
    ovra::CGameValue* value = ovra::engine::values->FindValue("GV_RESOURCE_2");
    ASSERT_NE(value, nullptr);
    // Clearing _changes first makes the state_changed check below reflect only this refresh.
    value->_changes = 0;
    Refreshed("GV_RESOURCE_2");
    EXPECT_EQ(value->_state, 1);
    EXPECT_NE(value->_changes & ovra::CGameValue::state_changed, 0);

    // New limits reach the linked value at once, with no refresh in between.
    user.SetCounterLimits(2, 5, 300);
    EXPECT_EQ(value->_lower, variant(5));
    EXPECT_EQ(value->_upper, variant(300));
}

TEST_F(UserTest, LivesStopAtTheirLimitAndEveryChangeIsNotified)
{
    CUser& user = MakeUser();
    user.SetMode(GAME_MODE_ADVENTURE, 0);
    // From 0, adding 3 and then 1000 clamps at 999. The second change is therefore told as 996,
    // and _adv_n_lives_delta holds the total of 999.
    user.AddCounter(COUNTER_LIVES, 3);
    user.AddCounter(COUNTER_LIVES, 1000);
    EXPECT_EQ(user.GetCounter(COUNTER_LIVES), 999);
    EXPECT_EQ(user._adv_n_lives_delta, 999);
    EXPECT_EQ(LivesNotifications(), (std::vector<int>{3, 996}));
    EXPECT_EQ(Refreshed("GV_LIVES"), variant(999));

    // Below the minimum: the counter stops at 0 and the real change is what is told.
    user.AddCounter(COUNTER_LIVES, -998);
    // Only 1 life is left after the -998, so the -5 is clamped and the notification carries -1.
    user.AddCounter(COUNTER_LIVES, -5);
    EXPECT_EQ(user.GetCounter(COUNTER_LIVES), 0);
    EXPECT_EQ(user._adv_n_lives_delta, 0);
    EXPECT_EQ(LivesNotifications().back(), -1);
}

TEST_F(UserTest, ScoreBuysALifeForEveryMultiplePassedOnlyInAdventure)
{
    // 9000 then 25000 passes 10000, 20000 and 30000, which buys three lives in adventure. Blitz
    // buys none, and a score_per_life of 0 buys none either.
    const struct {
        int mode;
        const char* per_life;
        int lives;
    } cases[] = {
        {GAME_MODE_ADVENTURE, "10000", 3},
        {GAME_MODE_BLITZ, "10000", 0},
        {GAME_MODE_ADVENTURE, "0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", per life " << c.per_life);
        // The depot is rebuilt before the user is made, so each case's user sees its own setting.
        MakeAdventureDepot(std::string("<Lives score_per_life='") + c.per_life + "'/>");
        CUser& user = MakeUser();
        user.SetMode(c.mode, 0);
        user.AddCounter(COUNTER_SCORE, 9000);
        user.AddCounter(COUNTER_SCORE, 25000);
        EXPECT_EQ(user.GetCounter(COUNTER_SCORE), 34000);
        EXPECT_EQ(user.GetCounter(COUNTER_LIVES), c.lives);
        EXPECT_EQ(user.GetScore(c.mode, 0), 34000);
    }
}

TEST_F(UserTest, BlitzWithNoDifficultyChosenPlaysEasyAndLeavesTheAdventureAlone)
{
    CUser& user = MakeUser();
    user.SetMode(GAME_MODE_ADVENTURE, 0);
    user.AddCounter(1, 50);
    // Blitz with difficulty 0 falls back to easy, whose store starts at 0 for resource 1.
    user.SetMode(GAME_MODE_BLITZ, 0);
    EXPECT_EQ(user._blz_difficulty, BLITZ_DIFFICULTY_EASY);
    EXPECT_EQ(user.GetCounter(1), 0);
    user.AddCounter(1, 20);
    EXPECT_EQ(user._adv_resources[1], 50);
    EXPECT_EQ(user._blitz[BLITZ_DIFFICULTY_EASY].resources[1], 20);
    // Each blitz difficulty keeps its own score, so hard is still 0.
    EXPECT_EQ(user.GetScore(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_HARD), 0);

    // Already in blitz: another difficulty through SetMode changes nothing.
    user.SetMode(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_HARD);
    EXPECT_EQ(user._blz_difficulty, BLITZ_DIFFICULTY_EASY);
    // SetBlitzDifficulty is the call that switches difficulty while already in blitz, and the hard
    // store starts empty.
    user.SetBlitzDifficulty(BLITZ_DIFFICULTY_HARD);
    EXPECT_EQ(user.GetCounter(1), 0);
    user.AddCounter(1, 4);
    EXPECT_EQ(user._blitz[BLITZ_DIFFICULTY_HARD].resources[1], 4);

    // Leaving for another mode and back keeps the difficulty last played.
    user.SetMode(GAME_MODE_TOURNEY, 0);
    // Returning with difficulty 0 resumes hard, whose resource 1 still holds 4.
    user.SetMode(GAME_MODE_BLITZ, 0);
    EXPECT_EQ(user.GetCounter(1), 4);
}

TEST_F(UserTest, WithoutAModeNothingIsWrittenAndNothingReadButZero)
{
    CUser& user = MakeUser();
    user.AddCounter(1, 10);
    user.SetResourceAvailable(2);
    user.SetMode(9, 0); // an unknown mode keeps the mode-less zeros
    user.AddCounter(1, 10);
    // ResetBonusCharge without a mode must not write either.
    user.ResetBonusCharge(0);
    EXPECT_EQ(user.GetCounter(1), 0);
    EXPECT_FALSE(user.IsResourceAvailable(2));
    EXPECT_EQ(user.GetScore(9, 0), 0);
    // Extras mode also reads 0, since none of the earlier writes were stored anywhere.
    user.SetMode(GAME_MODE_EXTRAS, 0);
    EXPECT_EQ(user.GetCounter(1), 0);
}

TEST_F(UserTest, BonusChargesFillToTheirMaximumAndReset)
{
    CUser& user = MakeUser();
    user.SetMode(GAME_MODE_ADVENTURE, 0);
    user.SetCounterLimits(COUNTER_FIRST_BONUS + 2, 3, 50);
    // 49 is one short of the maximum of 50. The next add of 10 clamps at 50, which counts as
    // charged.
    user.AddCounter(COUNTER_FIRST_BONUS + 2, 49);
    EXPECT_FALSE(user.IsBonusCharged(2));
    user.AddCounter(COUNTER_FIRST_BONUS + 2, 10);
    EXPECT_TRUE(user.IsBonusCharged(2));
    // A reset returns the counter to its lower limit of 3, not to 0.
    user.ResetBonusCharge(2);
    EXPECT_EQ(user.GetCounter(COUNTER_FIRST_BONUS + 2), 3);
}

TEST_F(UserTest, ResourceAvailabilityRemembersTheFirstLevel)
{
    CUser& user = MakeUser();
    // On a fresh user, resource 1 counts as available from level 1 on, while resource 2 is not
    // available at any level.
    EXPECT_TRUE(user.IsResourceAvailableAtLevel(1, ~0u));
    EXPECT_FALSE(user.IsResourceAvailableAtLevel(2, ~0u));
    EXPECT_FALSE(user.IsResourceAvailableAtLevel(1, 0));
    EXPECT_TRUE(user.IsResourceAvailableAtLevel(1, 1));

    user._adv_n_completed_levels = 7;
    // With 7 adventure levels completed, the first available level is recorded as 8, even though
    // blitz is the current mode.
    user.SetMode(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_NORMAL);
    user.SetResourceAvailable(2);
    EXPECT_TRUE(user.IsResourceAvailable(2));
    EXPECT_EQ(user._was_resource_avail_levels[2], 8u);
    user._adv_n_completed_levels = 9;
    // At 9 completed levels the candidate would be 10, but the smaller recorded level is kept.
    user.SetResourceAvailable(2);
    EXPECT_EQ(user._was_resource_avail_levels[2], 8u); // the smaller stays
    EXPECT_FALSE(user.IsResourceAvailableAtLevel(2, 7));
    EXPECT_TRUE(user.IsResourceAvailableAtLevel(2, 8));
}

} // namespace
