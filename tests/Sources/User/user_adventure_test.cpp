/*
 * Tests the adventure side of CUser: starting, finishing and completing an adventure, epoch
 * snapshots and restarts, and the step past the last epoch. The fixture builds depots from inline
 * XML: two chips, one of them unavailable, and two epochs of four constructions each, with one
 * construction carrying its own media and a ball. Each test sets CUser fields by hand to reach a
 * state, calls one method, and then checks the fields and the adventure-reset notifications
 * counted by Resets.
 */
#include "User/user.h"

#include "game/game_objects_fixture.h"

#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/Shop/epochs_depot.h"
#include "depot_providers.h"
#include "xml_text.h"

#include <gtest/gtest.h>

namespace {

// Builds one construction element with a plan access to a puzzle. The attributes and inner markup
// are inserted verbatim, so a test can give one construction its own background, music and ball.
std::string Construction(const std::string& id, const std::string& attributes = "",
                         const std::string& inside = "")
{
    return "<Construction id='" + id + "' " + attributes + "><PlanAccess><Puzzle/></PlanAccess>" +
           inside + "</Construction>";
}

// An epoch of the four constructions prefix1 to prefix4. The first can be replaced, which is how
// epoch b gives b1 the music m_mill and ball type 2.
std::string Epoch(const std::string& prefix, const std::string& attributes,
                  const std::string& first = "")
{
    return "<Epoch " + attributes + ">" + (first.empty() ? Construction(prefix + "1") : first) +
           Construction(prefix + "2") + Construction(prefix + "3") + Construction(prefix + "4") +
           "</Epoch>";
}

class UserAdventureTest : public GameObjectsFixture {
protected:
    void SetUp() override
    {
        GameObjectsFixture::SetUp();
        // The 100 total levels cap the epoch restart level, so 100 completed levels restart at 100
        // rather than 101.
        MakeCommonDepot("n_total_levels='100'");
        MakeAdventureDepot("<Lives score_per_life='0'/>");
        _user = &MakeUser();
        // Ball type 2 starts unavailable. The epoch test relies on buying b1 to make it available
        // and on the restart to undo that.
        chips_depot_holder.Create(XmlElement(
            "<Balls><Ball type='1' available='1'><ResCredit type='1' amount='1'/></Ball>"
            "<Ball type='2' available='0'><ResCredit type='2' amount='1'/></Ball></Balls>",
            "Balls"));
        epochs_depot_holder.Create(XmlElement(
            "<Epochs def_puzzle_parts='3,3'>" + Epoch("a", "background='0' music='m_a'") +
                Epoch("b", "background='1' music='m_b'",
                      Construction("b1", "background='7' music='m_mill'", "<Ball type='2'/>")) +
                "</Epochs>",
            "Epochs"));
    }

    // Counts every adventure-reset notification recorded since setup, so each fresh start adds
    // one.
    int Resets() const
    {
        int count = 0;
        for (const Notification& n : _notifications)
            count += n.kind == NOTIFY_ADVENTURE_RESET;
        return count;
    }

    CUser* _user = nullptr;
};

TEST_F(UserAdventureTest, ANewAdventureStartsFromScratchOnlyWhenNoneIsUnderWay)
{
    // The best city is set before the start to show that it outlives adventures. An upgrade of 3
    // makes size 4, which is checked after the new start.
    _user->_best_city.constructions["old"].upgrade = 3;
    _user->StartAdventure();
    EXPECT_TRUE(_user->_adv_is_started);
    EXPECT_EQ(_user->_adv_resources[COUNTER_LIVES], 3);
    for (int i : {COUNTER_RESOURCE_1, COUNTER_SCORE, COUNTER_LIVES})
        EXPECT_TRUE(_user->_adv_resource_avails[i]) << i;
    EXPECT_FALSE(_user->_adv_resource_avails[2]);
    EXPECT_EQ(_user->_i_epoch, 0u);
    EXPECT_EQ(Resets(), 1);
    EXPECT_EQ(_user->GetLevelMusic(GAME_MODE_ADVENTURE), "m_a");
    EXPECT_EQ(_user->_adv_cur_scene, 2);

    // Under way: nothing changes.
    _user->_adv_level = 12;
    _user->StartAdventure();
    EXPECT_EQ(_user->_adv_level, 12u);
    EXPECT_EQ(Resets(), 1);

    // Creates an entry so that the later fresh start is seen to clear the trophies.
    _user->_trophies["t"];
    _user->AddPrizeResource(2, 5);
    _user->FinishAdventure();
    EXPECT_TRUE(_user->_adv_is_finished && _user->_adv_was_finished);
    EXPECT_FALSE(_user->_adv_is_started || _user->_adv_is_completed);
    // Once the adventure is finished, a start resets it to level 1, clears trophies and prizes,
    // and sends a second reset. The was-finished flag survives.
    _user->StartAdventure();
    EXPECT_EQ(_user->_adv_level, 1u);
    EXPECT_TRUE(_user->_trophies.empty());
    EXPECT_EQ(_user->_adv_prize_resources[2], 0);
    EXPECT_EQ(Resets(), 2);
    EXPECT_EQ(_user->_best_city.GetSize(), 4u); // outlives adventures
    EXPECT_TRUE(_user->_adv_was_finished);
}

TEST_F(UserAdventureTest, CompletingKeepsTheCityOnlyWhenItIsLarger)
{
    for (const unsigned upgrade : {11u, 12u}) {
        // Upgrade 11 gives the best city size 12. Mine at upgrade 11 is also size 12, not larger,
        // so best is kept; at upgrade 12 it is size 13 and replaces it. Both are reset on each
        // pass.
        _user->_best_city.constructions = {{"best", {true, true, 11}}}; // size 12
        _user->StartAdventure();
        _user->_city.constructions = {{"mine", {true, true, upgrade}}};
        _user->CompleteAdventure();
        EXPECT_EQ(_user->_best_city.constructions.count("mine"), upgrade == 12u ? 1u : 0u);
        EXPECT_TRUE(_user->_adv_is_completed && _user->_adv_was_completed);
        EXPECT_FALSE(_user->_adv_is_started);
    }
}

TEST_F(UserAdventureTest, TheEpochRestartsAtTheFirstLevelNotWonNeverPastTheLast)
{
    // 20 completed levels restart at 21, and 0 restart at 1. 100 completed are held at 100 by the
    // depot's 100 total levels.
    for (const auto& [completed, restart] : {std::pair{20u, 21}, {100u, 100}, {0u, 1}}) {
        _user->_adv_n_completed_levels = completed;
        _user->SaveEpochStart();
        EXPECT_EQ(_user->_adv_start_epoch_level, restart) << completed;
    }
}

TEST_F(UserAdventureTest, ARestartedEpochIsTheSnapshotWithTheStartLives)
{
    _user->StartAdventure();
    _user->SetMode(GAME_MODE_ADVENTURE, 0);
    _user->_adv_n_completed_levels = 20;
    _user->_adv_level = 21;
    _user->_adv_resources[1] = 400;
    _user->_adv_resources[COUNTER_LIVES] = 6;
    _user->GivePlan("a1");
    _user->AddTrophy("first", {});
    // The snapshot is taken at level 21 with 20 levels completed, 400 of resource 1 and 6 lives.
    // The music check shows that epoch b's music starts at level 22, not at the current level 21.
    _user->NextEpoch(); // the snapshot of epoch 1
    EXPECT_EQ(_user->_i_epoch, 1u);
    EXPECT_EQ(_user->GetLevelMusic(GAME_MODE_ADVENTURE), "m_a");
    _user->_adv_level = 22;
    EXPECT_EQ(_user->GetLevelMusic(GAME_MODE_ADVENTURE), "m_b");

    // Played on: resources spent, lives lost, a construction bought, a trophy, levels won.
    _user->_adv_level = 30;
    _user->_adv_n_completed_levels = 29;
    _user->AddCounter(1, -300);
    _user->AddCounter(COUNTER_LIVES, -5);
    _user->SetResourceAvailable(3);
    _user->AddPrizeResource(3, 9);
    // Buying b1 makes ball 2 available and adds its music to the history. The restart must undo
    // both.
    _user->BuyConstruction("b1");
    EXPECT_TRUE(chips_depot_holder.Get()->GetChip(2)->adv_is_avail);
    EXPECT_TRUE(_user->IsResourceAvailable(2));
    EXPECT_EQ(_user->_media_history.back().music, "m_mill");
    _user->AddTrophy("second", {});

    // Restores the snapshot's level, completed count, resources, plans and trophies. It undoes the
    // bought construction, the ball availability and the prize, but keeps the current epoch.
    _user->RestartEpoch();
    EXPECT_EQ(_user->_adv_level, 21u);
    EXPECT_EQ(_user->_adv_n_completed_levels, 20u);
    EXPECT_EQ(_user->_adv_resources[1], 400);
    EXPECT_EQ(_user->_adv_resources[COUNTER_LIVES], 3); // the start lives, not the 6 kept
    EXPECT_FALSE(_user->_adv_resource_avails[2]);
    EXPECT_FALSE(_user->_adv_resource_avails[3]);
    EXPECT_EQ(_user->_adv_prize_resources[3], 0);
    EXPECT_EQ(_user->_adv_n_lives_delta, 0); // as at the snapshot, before the 5 lost
    EXPECT_TRUE(_user->HasConstructionPlan("a1"));
    EXPECT_FALSE(_user->IsConstructionBought("b1"));
    EXPECT_FALSE(chips_depot_holder.Get()->GetChip(2)->adv_is_avail);
    EXPECT_TRUE(_user->HasTrophy("first"));
    EXPECT_FALSE(_user->HasTrophy("second"));
    EXPECT_EQ(_user->_i_epoch, 1u);
    // The media of the undone construction is passed over by the next change.
    EXPECT_EQ(_user->_media_level, 1u);
    // Two resets in all: the start's and one more from the epoch steps.
    EXPECT_EQ(Resets(), 2);
}

TEST_F(UserAdventureTest, TheLastEpochMovesOnWithoutAMediaChangeAndThenStops)
{
    _user->StartAdventure();
    // Epoch 1 is the last of the depot's two epochs.
    _user->_i_epoch = 1;
    const size_t entries = _user->_media_history.size();
    _user->_adv_n_completed_levels = 50;
    _user->NextEpoch();
    EXPECT_EQ(_user->_i_epoch, 2u);
    // Moving past the last epoch records the completed levels but adds no media entry, because no
    // epoch remains to take media from.
    EXPECT_TRUE(_user->AllEpochsDone());
    EXPECT_EQ(_user->_adv_start_epoch_finished_levels, 50);
    EXPECT_EQ(_user->_media_history.size(), entries);
    _user->_adv_n_completed_levels = 60;
    // A second step neither moves the epoch past 2 nor retakes the start, so 50 stays although 60
    // levels are now completed.
    _user->NextEpoch();
    EXPECT_EQ(_user->_i_epoch, 2u);
    EXPECT_EQ(_user->_adv_start_epoch_finished_levels, 50);
}

} // namespace
