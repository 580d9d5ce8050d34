/*
 * Drives CUserEventDepot through its entry points (matches, shop, plans, constructions, puzzles,
 * chips, session time) and checks the effects on CUser, hint slots, the city view, the chip depot
 * and notifications. The UserEventRules fixture builds a depot from the inline rules below. It
 * also registers an observer for notification 100 and installs a RecordingCity as city_depot.
 * TearDown undoes these steps in reverse. ShippedTrophies instead loads the staged user_events.xml
 * and matches each trophy's rule against the trophy room text. It replays short and earning
 * sequences of swaps and won levels.
 */
#include "Scenes/UserEvents/user_event_depot.h"

#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/UserEvents/city_depot.h"
#include "game/game_objects_fixture.h"
#include "report_recorder.h"
#include "staged_data.h"
#include "xml/xml_node_list.h"
#include "xml_text.h"

#include "Scenes/Game/GameField/level_play_statistics.h"
#include "User/user.h"
#include "depot_providers.h"
#include "play_time_rule.h"

#include "core/accessors.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// 'plan' and 'built' start unavailable; only the 'shop' rule's id list 'plan,, built' makes them
// available. That list also holds an empty entry. 'late' and 'early' bound the adventure level
// from below and above. 'tourney' is limited to tourney mode.
const char* const rules =
    "<UserEvents>"
    "<UserEvent id='quick' available_by_default='1'>"
    "<If type='IF_PLAYER_MAKE_MATCH_IN_TIME' amount='3' time='5'/>"
    "<Then type='THEN_PLAYER_ADD_RESOURCE' id='1' amount='5'/></UserEvent>"
    "<UserEvent id='tourney' mode='tourney' available_by_default='1'>"
    "<If type='IF_PLAYER_MAKE_MATCH_SERIES' amount='1'/>"
    "<Then type='THEN_PLAYER_ADD_TROPHY' id='tourney'/></UserEvent>"
    "<UserEvent id='late' mode='any' from_level='5' available_by_default='1'>"
    "<If type='IF_PLAYER_MAKE_MATCH'/><Then type='THEN_PLAYER_ADD_TROPHY' id='late'/></UserEvent>"
    "<UserEvent id='early' mode='any' to_level='3' available_by_default='1'>"
    "<If type='IF_PLAYER_MAKE_MATCH'/><Then type='THEN_PLAYER_ADD_TROPHY' id='early'/></UserEvent>"
    "<UserEvent id='shop' available_by_default='1'><If type='IF_GAME_SHOP_ENTER'/>"
    "<Then type='THEN_SHOW_HINT' id='HINT_INFO' scene='Shop' page='2'/>"
    "<Then type='THEN_GAME_MODE_AVAILABLE' id='blitz'/>"
    "<Then type='THEN_USER_EVENT_AVAILABLE' id='plan,, built'/>"
    "<Then type='THEN_SHOW_HINT' id='HINT_CITY' scene='City'/></UserEvent>"
    "<UserEvent id='plan'><If type='IF_PLAYER_SOLVE_PLAN' amount='1'/>"
    "<Then type='THEN_SHOW_TUTORIAL' id='HINT_ARROW' scene='Game' delay='2'/>"
    "<Then type='THEN_PLAYER_ADD_RESOURCE_PER_LEVEL' id='2' amount='7'/></UserEvent>"
    "<UserEvent id='built'><If type='IF_PLAYER_BUILT_CONSTRUCTION' id='tower'/>"
    "<Then type='THEN_CITY_UPGRADE_BUILDING' id='tower' upgrade='2'/>"
    "<Then type='THEN_GAME_CHANGE_CHIP_WEIGHT' id='3' amount='9'/></UserEvent>"
    "<UserEvent id='puzzle' available_by_default='1'><If type='IF_GAME_CONSTRUCTION_PUZZLE_ENTER'/>"
    "<Then type='THEN_PLAYER_ADD_TROPHY' id='puzzle'/></UserEvent>"
    "<UserEvent id='multi' available_by_default='1'><If type='IF_GAME_MULTI_BALL_APPEAR'/>"
    "<Then type='THEN_PLAYER_ADD_TROPHY' id='multi'/></UserEvent>"
    "<UserEvent id='ball' available_by_default='1'><If type='IF_GAME_BALL_APPEAR' id='3'/>"
    "<Then type='THEN_PLAYER_ADD_TROPHY' id='ball'/></UserEvent>"
    "</UserEvents>";

// The city view as the actions see it: the upgrades it was asked for.
class RecordingCity : public ICityDepot {
public:
    // Records every request and reports success, so tests can compare the list of id and level
    // pairs.
    bool UpgradeConstruction(const std::string& id, int level) override
    {
        upgrades.emplace_back(id, level);
        return true;
    }
    std::vector<std::pair<std::string, int>> upgrades;
};

// The announcements of queued hints (notification 100): slot and scene.
class HintAnnouncements : public ovra::IObserver {
public:
    // Ignores every other kind. It reads the first argument as the slot and the second as the
    // scene name.
    void OnNotify(int kind, const ovra::core::variant& a, const ovra::core::variant& b) override
    {
        if (kind == 100)
            announced.emplace_back(a.ToInt(), b.ToStringCopy());
    }
    std::vector<std::pair<int, std::string>> announced;
};

class UserEventRules : public GameObjectsFixture {
protected:
    void SetUp() override
    {
        GameObjectsFixture::SetUp();
        ovra::engine::observers->AddObserver(&_hints, 100);
        _user = &MakeUser();
        _user->SetMode(GAME_MODE_ADVENTURE, 0);
        // Counter 1 is the one the 'quick' rule's THEN_PLAYER_ADD_RESOURCE id='1' adds to. Its
        // limits are 0 and 1000.
        _user->SetCounterLimits(1, 0, 1000);
        // Paired with DestroyUserEventDepot in TearDown.
        _depot = user_event_depot_holder.Create(XmlElement(rules, "UserEvents"));
        // The address of the static alive flag goes with the city, and TearDown empties city_depot
        // before the depot is destroyed.
        city_depot = {&_city, &alive};
    }
    void TearDown() override
    {
        city_depot = {};
        ovra::engine::observers->RemoveObserver(&_hints, 0);
        DestroyUserEventDepot();
        GameObjectsFixture::TearDown();
    }

    // A one-group match at the given time. The kind and length default to a player swap of three
    // balls.
    void Match(float time, int kind = MatchNotifyData::PLAYER_SWAP, int length = 3)
    {
        MatchNotifyData match;
        match.time = time;
        match.kind = kind;
        match.max_length = length;
        match.groups = 1;
        _depot->OnMatches(match);
    }

    bool HasTrophy(const std::string& id) const { return _user->_trophies.contains(id); }

    HintAnnouncements _hints;
    // A reference into _hints, so the fixture reads the announcements directly.
    std::vector<std::pair<int, std::string>>& _announced = _hints.announced;
    CUser* _user = nullptr;
    CUserEventDepot* _depot = nullptr;
    RecordingCity _city;
    static constexpr bool alive = true;
};

// The window is five seconds. When 16 comes, 10 is more than 5 before it, so only 12 and 16 stay.
TEST_F(UserEventRules, MatchesInTimeFireOnlyWhenThreeFallWithinFiveSeconds)
{
    _user->_adv_level = 4;
    for (const float time : {10.0f, 12.0f, 16.0f}) {
        Match(time);
        EXPECT_EQ(_user->GetCounter(1), 0) << "at " << time;
    }
    // A failed swap and a cascade do not count as moves.
    Match(16.2f, MatchNotifyData::SWAPPED_BACK);
    Match(16.3f, MatchNotifyData::CASCADE);
    // The failed swap at 16.2 and the cascade at 16.3 added no time.
    EXPECT_EQ(_depot->FindEvent("quick")->if_times, (std::vector<float>{12.0f, 16.0f}));
    // 12, 16 and 16.5 lie within five seconds, so the rule fires and adds 5 to counter 1.
    Match(16.5f);
    EXPECT_EQ(_user->GetCounter(1), 5);
    EXPECT_TRUE(_depot->FindEvent("quick")->is_acquired);
    Match(17.0f);
    Match(17.5f);
    // The rule is acquired, so further matches add nothing.
    EXPECT_EQ(_user->GetCounter(1), 5); // fired once
}

TEST_F(UserEventRules, ModeAndLevelFiltersHold)
{
    const struct {
        unsigned level;
        bool late;
        bool early;
    } cases[] = {{3, false, true}, {4, false, false}, {5, true, false}, {~0u, true, false}};
    for (const auto& c : cases) {
        // Each case re-arms both rules by hand: it clears is_acquired and reactivates the first
        // action. RebuildListeners then follows these changes, as in the other tests that re-arm a
        // rule.
        _depot->ResetForNewGame(GAME_MODE_ADVENTURE);
        _user->_trophies.clear();
        for (const char* id : {"late", "early"}) {
            UserEventData& rule = *_depot->FindEvent(id);
            rule.is_acquired = false;
            rule.actions[0].active = true;
        }
        _depot->RebuildListeners();
        _user->_adv_level = c.level;
        Match(1.0f);
        EXPECT_EQ(HasTrophy("late"), c.late) << "level " << c.level;
        EXPECT_EQ(HasTrophy("early"), c.early) << "level " << c.level;
    }
    // The tourney rule is never tested in adventure: its series does not move.
    EXPECT_FALSE(HasTrophy("tourney"));
    // The rule's counter stays 0 in adventure mode.
    EXPECT_EQ(_depot->FindEvent("tourney")->if_counter, 0);
}

TEST_F(UserEventRules, EachActionReachesItsService)
{
    const ReportRecorder reports;
    // One shop entry runs all four of the 'shop' rule's actions in order: the Shop hint, blitz
    // mode, availability of 'plan' and 'built', and the City hint.
    _depot->OnShopEntered();
    // The hint is queued and announced for the shop; the one for a scene the game lacks is
    // dropped with a warning and takes no slot.
    ASSERT_EQ(_announced, (std::vector<std::pair<int, std::string>>{{0, "Shop"}}));
    EXPECT_EQ(_depot->GetHintSlotCount(), 1u);
    EXPECT_EQ(_depot->GetHint(0).kind, UserEventHintData::HINT);
    EXPECT_EQ(_depot->GetHint(0).page, 2);
    EXPECT_EQ(_depot->GetHint(0).condition->type, IF_GAME_SHOP_ENTER);
    EXPECT_TRUE(reports.Has(ovra::core::report_warning, "'City'"));
    EXPECT_TRUE(_user->_blz_is_enabled);
    EXPECT_FALSE(_user->_trn_is_enabled);
    EXPECT_TRUE(_depot->FindEvent("plan")->is_available);
    EXPECT_TRUE(_depot->FindEvent("built")->is_available);

    // 'plan' became available above, so it fires. Its tutorial takes slot 1 with delay 2. Its
    // per-level prize puts 7 at index 2 of _adv_prize_resources.
    _depot->OnPlanSolved("tower");
    ASSERT_EQ(_announced.size(), 2u);
    EXPECT_EQ(_announced[1], std::make_pair(1, std::string("Game")));
    EXPECT_EQ(_depot->GetHint(1).kind, UserEventHintData::TUTORIAL);
    EXPECT_EQ(_depot->GetHint(1).delay, 2.0f);
    EXPECT_EQ(_user->_adv_prize_resources[2], 7);

    // Not bought: no upgrade. Bought: the player's city and the city view both take it.
    CChipsDepot& chips = *chips_depot_holder.Create(XmlElement(
        "<Balls><Ball type='3'><ResCredit type='3' amount='1'/></Ball></Balls>", "Balls"));
    // The tower is not bought, so the upgrade action does nothing, but the chip weight action
    // still runs.
    _depot->OnConstructionBuilt("tower");
    EXPECT_TRUE(_city.upgrades.empty());
    EXPECT_EQ(chips.GetCredit(3).amount, 9);

    // Re-arms 'built' by hand so it can fire a second time.
    _depot->FindEvent("built")->is_acquired = false;
    _depot->FindEvent("built")->actions[0].active = true;
    _depot->RebuildListeners();
    _user->_city.constructions["tower"].bought = true;
    _depot->OnConstructionBuilt("palace"); // another construction: the condition fails
    EXPECT_TRUE(_city.upgrades.empty());
    _depot->OnConstructionBuilt("tower");
    // Once the tower is bought, the city view and the player's own construction both take upgrade
    // 2.
    EXPECT_EQ(_city.upgrades, (std::vector<std::pair<std::string, int>>{{"tower", 2}}));
    EXPECT_EQ(_user->_city.constructions["tower"].upgrade, 2u);

    _depot->OnPuzzleEntered();
    EXPECT_TRUE(HasTrophy("puzzle"));
    // _notifications is the fixture's record; the trophy's id travels as the notification
    // argument.
    ASSERT_FALSE(_notifications.empty());
    EXPECT_EQ(_notifications.back().kind, NOTIFY_TROPHY_ADDED);
    EXPECT_EQ(_notifications.back().argument.ToStringCopy(), "puzzle");

    LevelPlayStatistics statistics;
    // Default statistics have no multi ball, so 'multi' does not fire.
    _depot->OnChipsAppeared(statistics);
    EXPECT_FALSE(HasTrophy("multi"));
    statistics.multi_ball_appeared = true;
    _depot->OnChipsAppeared(statistics);
    EXPECT_TRUE(HasTrophy("multi"));

    // A ball type appears when the level in play uses it.
    EXPECT_FALSE(HasTrophy("ball")) << "no level in play";
    MakeCommonDepot("cell_w='36' cell_h='36'");
    CreateLevelDepot(XmlElement("<Level><Field width='3' height='3'/>"
                                "<Settings/></Level>", "Level"));
    // The level has no use_ball_types, so ball type 3 is not in use and 'ball' does not fire.
    _depot->OnChipsAppeared(statistics);
    EXPECT_FALSE(HasTrophy("ball"));
    DestroyLevelDepot();
    CreateLevelDepot(XmlElement("<Level><Field width='3' height='3'/>"
                                "<Settings use_ball_types='3'/></Level>", "Level"));
    _depot->OnChipsAppeared(statistics);
    DestroyLevelDepot();
    // The trophy is checked after the level depot is gone, so it persists beyond the level.
    EXPECT_TRUE(HasTrophy("ball"));
}

TEST_F(UserEventRules, HintSlotsAreReusedAndKeepTheirNumbers)
{
    // The slot numbers follow fire order: the shop hint takes slot 0 and the plan tutorial slot 1.
    _depot->OnShopEntered();                          // slot 0
    _depot->SetEventAvailable("plan", true);
    _depot->OnPlanSolved("x");                        // slot 1
    // Clearing leaves an EMPTY record in slot 0 and keeps the slot count at 2.
    _depot->ClearHint(0);
    EXPECT_EQ(_depot->GetHint(0).kind, UserEventHintData::EMPTY);
    // A slot past the count reads as a record with then_index -1.
    EXPECT_EQ(_depot->GetHint(7).then_index, -1);
    // A won level puts the tutorial's rule back in play; the next fire takes the free slot 0.
    _depot->RearmHintEvent(1);
    const UserEventData& plan = *_depot->FindEvent("plan");
    EXPECT_FALSE(plan.is_acquired);
    EXPECT_EQ(plan.if_counter, 0);
    EXPECT_TRUE(plan.actions[0].active);
    EXPECT_FALSE(plan.actions[1].active);
    _depot->ClearHint(1);
    _depot->OnShopEntered(); // acquired: nothing
    _depot->OnPlanSolved("x");
    // With both slots cleared, the next hint takes slot 0, the lowest free one, rather than adding
    // a third slot.
    EXPECT_EQ(_announced.back(), std::make_pair(0, std::string("Game")));
    EXPECT_EQ(_user->_adv_prize_resources[2], 7); // the prize was given once
    EXPECT_EQ(_depot->GetHintSlotCount(), 2u);

    // Cancelling tutorials leaves an empty record in their slots for the scenes to drop.
    _depot->CancelTutorials();
    EXPECT_EQ(_depot->GetHint(0).kind, UserEventHintData::EMPTY);
    EXPECT_EQ(_depot->GetHint(0).then_index, -1);
    EXPECT_FALSE(_depot->FindEvent("plan")->actions[0].active);
}

TEST_F(UserEventRules, TheSessionRunsFromThePlayersStart)
{
    // The player's clock runs from its making; a rule asks for whole minutes of it.
    EXPECT_EQ(_user->_run_timer.GetState(), ovra::core::timer<ovra::core::system_clock>::running);
    // A local depot separate from the fixture's one, holding two session rules: one asking for 0
    // minutes and one for 30.
    CUserEventDepot depot(XmlElement(
        "<UserEvents><UserEvent id='now' mode='any' available_by_default='1'>"
        "<If type='IF_PLAYER_SESSION_TIME' amount='0'/><Then type='THEN_PLAYER_ADD_TROPHY' id='now'/>"
        "</UserEvent><UserEvent id='later' mode='any' available_by_default='1'>"
        "<If type='IF_PLAYER_SESSION_TIME' amount='30'/><Then type='THEN_PLAYER_ADD_TROPHY' id='later'/>"
        "</UserEvent></UserEvents>",
        "UserEvents"));
    // The player's clock has run only briefly, so the 0-minute rule fires and the 30-minute one
    // does not.
    depot.OnSessionTime();
    EXPECT_TRUE(HasTrophy("now"));
    EXPECT_FALSE(HasTrophy("later"));
}

} // namespace

namespace {

// The shipped trophies, each earned by the play its rule counts and not by a move less, and
// each saying in the trophy room exactly what that play is.
class ShippedTrophies : public GameObjectsFixture {
protected:
    void SetUp() override
    {
        GameObjectsFixture::SetUp();
        _user = &MakeUser();
        _user->SetMode(GAME_MODE_ADVENTURE, 0);
        _user->SetCounterLimits(1, 0, 1000);
        // Loads the shipped rules instead of the inline ones, so the cases check real trophy
        // rules.
        _depot = user_event_depot_holder.Create(
            XmlElement(StagedDataText("Settings/user_events.xml"), "UserEvents"));
    }
    void TearDown() override
    {
        DestroyUserEventDepot();
        GameObjectsFixture::TearDown();
    }

public: // the play of each case
    void Swap(float time, int length)
    {
        MatchNotifyData match;
        match.time = time;
        match.kind = MatchNotifyData::PLAYER_SWAP;
        match.max_length = length;
        match.groups = 1;
        _depot->OnMatches(match);
    }
    void WinLevel(int lives_lost)
    {
        // Only the lives lost differ between calls; each call reports one completed level to the
        // depot.
        LevelPlayStatistics won(1);
        won.n_lives_loss = lives_lost;
        _depot->OnLevelCompleted(won);
    }
    bool Has(const std::string& trophy) const { return _user->_trophies.contains(trophy); }
    // What the trophy room says earns the trophy, from its shipped text.
    static std::string TextOf(const std::string& trophy)
    {
        const std::string texts = StagedDataText("Settings/Scenes/Common/trophy_room_resources.xml");
        const std::string key = "alias=\"" + trophy + "_text\" style=\"trophy_text\">";
        const size_t at = texts.find(key);
        if (at == std::string::npos)
            return {};
        const size_t from = at + key.size();
        return texts.substr(from, texts.find('<', from) - from);
    }
    // The minutes the shipped session rule asks for.
    static int SessionMinutes()
    {
        const ovra::CXmlNode events =
            XmlElement(StagedDataText("Settings/user_events.xml"), "UserEvents");
        const ovra::CXmlNodeList rules = events.SelectNodes("UserEvent");
        for (unsigned i = 0; i < rules.GetCount(); ++i) {
            if (rules.GetItem(i).GetString("id") == "long_session")
                return rules.GetItem(i).SelectNode("If").GetInt("amount", -1);
        }
        return -1;
    }

    CUser* _user = nullptr;
    CUserEventDepot* _depot = nullptr;
};

TEST_F(ShippedTrophies, EachIsEarnedByWhatItsTextSays)
{
    struct Case {
        const char* trophy;
        const char* text;
        std::function<void(ShippedTrophies&)> short_of_it; // one move or level less
        std::function<void(ShippedTrophies&)> earning;      // then the one that earns it
    };
    // All cases run one after another on the same fixture, so state carries over. The long-match
    // swaps at 1.0 and 2.0 come well over eight seconds before the quick-hands swaps. Steady: four
    // wins, one loss that resets the count, four more wins, and then the fifth clean win earns it.
    const Case cases[] = {
        {"TROPHY_LONG_MATCH", "Match five balls or more in one line or shape with one swap.",
         [](ShippedTrophies& t) { t.Swap(1.0f, 4); }, [](ShippedTrophies& t) { t.Swap(2.0f, 5); }},
        {"TROPHY_QUICK_HANDS", "Make five matches within eight seconds.",
         [](ShippedTrophies& t) {
             for (const float time : {10.0f, 12.0f, 14.0f, 16.0f})
                 t.Swap(time, 3);
         },
         [](ShippedTrophies& t) { t.Swap(18.0f, 3); }},
        {"TROPHY_STEADY", "Win five levels in a row without losing a life.",
         [](ShippedTrophies& t) {
             for (int level = 0; level < 4; ++level)
                 t.WinLevel(0);
             t.WinLevel(1); // a life lost starts the count again
             for (int level = 0; level < 4; ++level)
                 t.WinLevel(0);
         },
         [](ShippedTrophies& t) { t.WinLevel(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trophy);
        EXPECT_EQ(TextOf(c.trophy), c.text);
        c.short_of_it(*this);
        EXPECT_FALSE(Has(c.trophy));
        c.earning(*this);
        EXPECT_TRUE(Has(c.trophy));
    }
    // Quick hands' eight seconds run from the first of the five matches.
    TearDown();
    SetUp();
    // The five matches from 10 to 18.5 span 8.5 seconds, more than eight, so the trophy is not
    // earned.
    for (const float time : {10.0f, 12.0f, 14.0f, 16.0f, 18.5f})
        Swap(time, 3);
    EXPECT_FALSE(Has("TROPHY_QUICK_HANDS"));

    // The session's clock is the player's own; its rule asks for the minutes the text names.
    EXPECT_EQ(TextOf("TROPHY_LONG_SESSION"), "Play for half an hour in one sitting.");
    EXPECT_EQ(SessionMinutes(), 30);
    // With 30 minutes asked, 1799 seconds is rejected and 1800 accepted, so whole minutes must
    // have passed.
    EXPECT_FALSE(AcceptsSessionTime(session_time_condition, SessionMinutes(), 30 * 60 - 1));
    EXPECT_TRUE(AcceptsSessionTime(session_time_condition, SessionMinutes(), 30 * 60));
    EXPECT_EQ(TextOf("TROPHY_FIRST_BUILDING"), "Build your first construction.");
}

} // namespace
