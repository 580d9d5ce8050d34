/*
 * Tests that a user-event depot's rule states and hint slots survive a save and a load through
 * binary and XML archives. The loaded depot is read from a changed rule file, so the saved state
 * is matched to its rules by id. A third test covers the new-game reset, which chooses rules by
 * lifespan and game mode, and the snapshot that brings them back. Every depot is built by
 * LoadUserEvents from text made with Rule.
 */
#include "Scenes/UserEvents/user_event_depot_archive.h"

#include "user_events_text.h"

#include "User/game_mode.h"
#include "User/skip_xml_iarchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <gtest/gtest.h>

#include <sstream>

namespace {

// Every rule gets the same condition, completing levels with amount 9. The first test reads that 9
// back through a restored hint's condition to show the hint points at the live rule.
std::string Rule(const std::string& id, const std::string& attributes, const std::string& then)
{
    return "<UserEvent id='" + id + "' " + attributes +
           "><If type='IF_PLAYER_COMPLETE_LEVELS' amount='9'/>" + then + "</UserEvent>";
}

// `tutorial` yields a TUTORIAL hint record and `hint` an arrow hint on page 3. A rule given an
// empty `then` has no actions.
const std::string tutorial = "<Then type='THEN_SHOW_TUTORIAL' id='HINT_INFO'/>";
const std::string hint = "<Then type='THEN_SHOW_HINT' id='HINT_ARROW' page='3'/>";

template <class OArchive, class IArchive>
void RoundTrip(const CUserEventDepot& from, CUserEventDepot& to)
{
    // The output archive sits in its own block, so it is destroyed and has finished writing before
    // the input archive reads the stream. Both sides use no_header, so their formats match.
    std::stringstream stream;
    {
        OArchive out(stream, boost::archive::no_header);
        out << boost::serialization::make_nvp("UserEvents", from);
    }
    IArchive in(stream, boost::archive::no_header);
    in >> boost::serialization::make_nvp("UserEvents", to);
}

using BinaryTrip = void (*)(const CUserEventDepot&, CUserEventDepot&);
// Each test runs once per format. The archive's name is streamed after every expectation to show
// which format failed.
const struct {
    const char* archive;
    BinaryTrip trip;
} archives[] = {
    {"binary", RoundTrip<boost::archive::binary_oarchive, boost::archive::binary_iarchive>},
    {"xml", RoundTrip<boost::archive::xml_oarchive, boost::archive::skip_xml_iarchive>},
};

TEST(UserEventSave, RuleStatesAndSlotPositionsComeBack)
{
    const std::string file = Rule("a", "available_by_default='1'", tutorial) +
                             Rule("b", "available_by_default='1'", hint) + Rule("gone", "", "");
    for (const auto& archive : archives) {
        CUserEventDepot saved = LoadUserEvents(file);
        UserEventData& a = *saved.FindEvent("a");
        a.if_counter = 7;
        a.if_times = {1.5f, 2.5f};
        a.is_available = false;
        // "b" takes slot 0 and "a" takes slot 1. ClearHint(0) then empties b's slot but keeps the
        // slot, which is why the loaded depot still counts 2 slots with slot 0 EMPTY.
        saved.Fire(*saved.FindEvent("b")); // slot 0
        saved.Fire(a);                     // slot 1
        saved.Fire(*saved.FindEvent("b")); // acquired already: nothing
        saved.ClearHint(0);

        // The file since: "gone" removed, "new" added; both queued rules kept.
        CUserEventDepot loaded = LoadUserEvents(Rule("new", "available_by_default='1'", "") +
                                                Rule("b", "available_by_default='1'", hint) +
                                                Rule("a", "available_by_default='1'", tutorial));
        // The round trip is expected to set "new", a rule the save never held, back to 0.
        loaded.FindEvent("new")->if_counter = 4; // state from before: the defaults replace it
        archive.trip(saved, loaded);

        const UserEventData& la = *loaded.FindEvent("a");
        EXPECT_EQ(la.if_counter, 7) << archive.archive;
        EXPECT_EQ(la.if_times, (std::vector<float>{1.5f, 2.5f})) << archive.archive;
        EXPECT_FALSE(la.is_available) << archive.archive;
        EXPECT_TRUE(la.is_acquired) << archive.archive;
        EXPECT_FALSE(la.actions[0].active) << archive.archive;
        EXPECT_TRUE(la.actions[1].active) << archive.archive;
        EXPECT_EQ(loaded.FindEvent("new")->if_counter, 0) << archive.archive;
        // Slot positions are kept as saved, and each restored record is tied to rule "a" and its
        // first Then.
        ASSERT_EQ(loaded.GetHintSlotCount(), 2u) << archive.archive;
        EXPECT_EQ(loaded.GetHint(0).kind, UserEventHintData::EMPTY) << archive.archive;
        EXPECT_EQ(loaded.GetHint(1).kind, UserEventHintData::TUTORIAL) << archive.archive;
        EXPECT_EQ(loaded.GetHint(1).event_id, "a") << archive.archive;
        EXPECT_EQ(loaded.GetHint(1).then_index, 0) << archive.archive;
        EXPECT_EQ(loaded.GetHint(1).condition->amount, 9) << archive.archive;
        // "b" is acquired, "a" is acquired, "new" listens: the level-complete kind stays live.
        EXPECT_TRUE(loaded.IsKindLive(NOTIFY_LEVEL_COMPLETE)) << archive.archive;
    }
}

TEST(UserEventSave, AHintOfARuleNoLongerThereBecomesAnEmptyRecord)
{
    for (const auto& archive : archives) {
        // The fired hint fills slot 0. The loading depot has no rule "gone", so the slot is kept,
        // but its record comes back EMPTY with then_index -1.
        CUserEventDepot saved = LoadUserEvents(Rule("gone", "available_by_default='1'", hint));
        saved.Fire(*saved.FindEvent("gone"));
        CUserEventDepot loaded = LoadUserEvents(Rule("other", "", ""));
        archive.trip(saved, loaded);
        ASSERT_EQ(loaded.GetHintSlotCount(), 1u) << archive.archive;
        EXPECT_EQ(loaded.GetHint(0).kind, UserEventHintData::EMPTY) << archive.archive;
        EXPECT_EQ(loaded.GetHint(0).then_index, -1) << archive.archive;
    }
}

TEST(UserEventSave, ANewAdventureResetsByLifespan)
{
    CUserEventDepot depot = LoadUserEvents(
        Rule("game_adv", "lifespan='game' available_by_default='1'", tutorial) +
        Rule("game_any", "lifespan='game' mode='any'", "") +
        Rule("game_blitz", "lifespan='game' mode='blitz'", "") +
        Rule("profile_adv", "lifespan='profile'", "") +
        Rule("profile_any", "lifespan='profile' mode='any'", "") +
        Rule("profile_won", "lifespan='profile'", "") + Rule("session", "lifespan='session'", "") +
        Rule("eternity", "lifespan='eternity'", ""));
    // The loop walks a copy of the rules and reaches each live rule by id through FindEvent.
    for (const UserEventData& rule : std::vector<UserEventData>(depot.GetEvents())) {
        UserEventData& live = *depot.FindEvent(rule.id);
        live.if_counter = 7;
        live.if_times = {1.0f};
        live.is_available = true;
    }
    depot.Fire(*depot.FindEvent("game_adv"));
    depot.FindEvent("profile_won")->is_acquired = true;

    std::vector<UserEventStateData> snapshot;
    // Only the game-lifespan rules that apply to adventure are saved, in file order: "game_adv"
    // with its default mode and "game_any". "game_blitz" is left out. The fired rule's first Then
    // is recorded as inactive.
    depot.SaveStates(GAME_MODE_ADVENTURE, snapshot);
    ASSERT_EQ(snapshot.size(), 2u);
    EXPECT_EQ(snapshot[0].id, "game_adv");
    EXPECT_FALSE(snapshot[0].then_active[0]);
    EXPECT_EQ(snapshot[1].id, "game_any");

    depot.ResetForNewGame(GAME_MODE_ADVENTURE);
    // The reset clears counters and times and restores default availability for game-lifespan
    // adventure rules and for "profile_adv". It leaves alone the blitz rule, "profile_any", the
    // acquired "profile_won", and the session and eternity rules, each keeping counter 7.
    const struct {
        const char* id;
        int counter;
        bool available;
    } cases[] = {
        {"game_adv", 0, true},    {"game_any", 0, false},   {"game_blitz", 7, true},
        {"profile_adv", 0, true}, {"profile_any", 7, true}, {"profile_won", 7, true},
        {"session", 7, true},     {"eternity", 7, true},
    };
    for (const auto& c : cases) {
        const UserEventData& rule = *depot.FindEvent(c.id);
        EXPECT_EQ(rule.if_counter, c.counter) << c.id;
        EXPECT_EQ(rule.is_available, c.available) << c.id;
        EXPECT_EQ(rule.if_times.empty(), c.counter == 0) << c.id;
    }
    EXPECT_TRUE(depot.FindEvent("game_adv")->actions[0].active);
    EXPECT_FALSE(depot.FindEvent("game_adv")->is_acquired);

    // The epoch snapshot brings the fired rule back as it was.
    depot.RestoreStates(snapshot);
    EXPECT_TRUE(depot.FindEvent("game_adv")->is_acquired);
    EXPECT_EQ(depot.FindEvent("game_adv")->if_counter, 7);
}

} // namespace
