/*
 * Checks three things: how user event names map to ids, how CUserEventDepot loads rules from XML,
 * and whether the shipped rules file fits the shipped adventure levels. The loading tests build a
 * depot from inline text with LoadUserEvents and read the parsed UserEventData back.
 * ShippedIntroducingRules reads the staged user_events.xml directly through the XML node API and
 * reduces it to the rules that show something in play. The last test walks every adventure level
 * with ShippedLevelKinds, reads the epochs file, and requires a matching rule for each kind, town
 * ball and bonus.
 */
#include "Scenes/UserEvents/user_event_depot.h"

#include "Scenes/UserEvents/user_event_names.h"
#include "game/game_objects_fixture.h"
#include "game/shipped_level_kinds.h"
#include "report_recorder.h"
#include "staged_data.h"
#include "user_events_text.h"
#include "xml/xml_node_list.h"
#include "xml_text.h"

#include "User/user.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Each row pairs a lookup function with a name and its expected id, so the fallbacks are fixed
// here. Unknown or wrongly cased condition, action and hint names give 0. An unknown mode gives 1,
// the same as adventure. An empty or unknown lifespan gives 3.
TEST(UserEventNames, TablesAndTheirFallbacks)
{
    const struct {
        int (*by_name)(const std::string&);
        const char* name;
        int id;
    } cases[] = {
        {ConditionByName, "IF_TEST", 1},
        {ConditionByName, "IF_GAME_CONSTRUCTION_PUZZLE_ENTER", 42},
        {ConditionByName, "if_test", 0},
        {ActionByName, "THEN_USER_EVENT_AVAILABLE", 9},
        {ActionByName, "THEN_NOTHING", 0},
        {HintKindByName, "HINT_ARROW", 4},
        {HintKindByName, "", 0},
        {ModeByName, "any", 0},
        {ModeByName, "blitz", 3},
        {ModeByName, "Blitz", 1}, // names are case-sensitive; unknown is adventure
        {LifespanByName, "eternity", 4},
        {LifespanByName, "", 3},
        {LifespanByName, "forever", 3},
    };
    // Streaming the name labels a failing row.
    for (const auto& c : cases)
        EXPECT_EQ(c.by_name(c.name), c.id) << c.name;
}

// Of the four rules, 'no_if' (no If) and 'bad_if' (unknown condition) are not loaded, so index 1
// is 'test'. The THEN_BOGUS action is kept as THEN_UNKNOWN, so the later actions keep their XML
// positions 2 to 4.
TEST(UserEventDepot, LoadsRulesAndTheirActions)
{
    const CUserEventDepot depot = LoadUserEvents(
        "<UserEvent id='a' mode='any' lifespan='game' from_level='2' to_level='9' "
        "available_by_default='1'>"
        "<If type='IF_PLAYER_MAKE_MATCH' min_length='4'/>"
        "<Then type='THEN_SHOW_HINT' id='HINT_CITY' scene='Shop' delay='1.5' offset='3,4'/>"
        "<Then type='THEN_BOGUS'/>"
        "<Then type='THEN_USER_EVENT_AVAILABLE' id='b, c'/>"
        "<Then type='THEN_CITY_UPGRADE_BUILDING' id='tower' upgrade='2'/>"
        "<Then type='THEN_PLAYER_ADD_TROPHY' id='fifth'/></UserEvent>"
        "<UserEvent id='no_if'><Then type='THEN_SHOW_HINT'/></UserEvent>"
        "<UserEvent id='bad_if'><If type='IF_NOTHING'/></UserEvent>"
        "<UserEvent id='test'><If type='IF_TEST' length='2'/></UserEvent>");
    ASSERT_EQ(depot.GetEvents().size(), 2u);
    const UserEventData& a = depot.GetEvents()[0];
    EXPECT_EQ(a.mode, 0);
    EXPECT_EQ(a.lifespan, LIFESPAN_GAME);
    EXPECT_EQ(a.from_level, 2);
    EXPECT_EQ(a.to_level, 9);
    EXPECT_TRUE(a.is_available);
    EXPECT_EQ(a.condition.length, 4);
    // The If has no id attribute, so the condition id stays 0.
    EXPECT_EQ(a.condition.id, 0);
    // The hint name in the id attribute is turned into its HINT_CITY id. The page is absent, so it
    // is 0.
    EXPECT_EQ(a.actions[0].id, HINT_CITY);
    EXPECT_EQ(a.actions[0].page, 0);
    EXPECT_EQ(a.actions[0].scene, "Shop");
    EXPECT_EQ(a.actions[0].delay, 1.5f);
    // The text '3,4' is parsed into a point with x 3 and y 4.
    EXPECT_EQ(a.actions[0].offset, ovra::core::point(3, 4));
    EXPECT_EQ(a.actions[1].type, THEN_UNKNOWN);
    EXPECT_TRUE(a.actions[1].active);
    // The id list 'b, c' names rules absent from this depot, yet the action is still parsed as
    // making them available.
    EXPECT_TRUE(a.actions[2].available);
    EXPECT_EQ(a.actions[3].text, "tower");
    EXPECT_EQ(a.actions[3].upgrade, 2);
    // Defaults: adventure, profile; a rule that listens to nothing is loaded but never live.
    const UserEventData& test = depot.GetEvents()[1];
    EXPECT_EQ(test.mode, 1);
    EXPECT_EQ(test.lifespan, LIFESPAN_PROFILE);
    EXPECT_EQ(test.condition.length, 2);
    // Rule 'a' listens to player matches, so that kind is live; no loaded rule waits for a level
    // start.
    EXPECT_TRUE(depot.IsKindLive(NOTIFY_MATCH));
    EXPECT_FALSE(depot.IsKindLive(NOTIFY_LEVEL_START));
}

TEST(UserEventDepot, ASecondRuleOfOneIdIsReportedAndSkipped)
{
    // Made before the load, so the warning for the duplicate is among what it holds afterwards.
    const ReportRecorder reports;
    const CUserEventDepot depot =
        LoadUserEvents("<UserEvent id='twin'><If type='IF_GAME_SHOP_ENTER'/></UserEvent>"
                       "<UserEvent id='twin'><If type='IF_TEST'/></UserEvent>");
    // The first rule with an id wins: the later 'twin' is dropped, not merged and not replacing
    // it.
    ASSERT_EQ(depot.GetEvents().size(), 1u);
    EXPECT_EQ(depot.GetEvents()[0].condition.type, IF_GAME_SHOP_ENTER);
    EXPECT_TRUE(reports.Has(ovra::core::report_warning, "'twin'"));
}

// ---- The shipped rules against the shipped levels ----

// A shipped rule that shows a hint or tutorial in play when its condition holds.
struct IntroducingRule {
    std::string condition;
    int id = 0;
    int from_level = 0;
    int to_level = 0;
};

// Keeps a rule only if it is available by default and its mode is empty, 'any' or 'adventure'. It
// must also have at least one THEN_SHOW_TUTORIAL or THEN_SHOW_HINT action with scene 'Game'.
// Missing id, from_level and to_level attributes are read as 0.
std::vector<IntroducingRule> ShippedIntroducingRules()
{
    std::vector<IntroducingRule> rules;
    const ovra::CXmlNode events =
        XmlElement(StagedDataText("Settings/user_events.xml"), "UserEvents");
    const ovra::CXmlNodeList list = events.SelectNodes("UserEvent");
    for (unsigned i = 0; i < list.GetCount(); ++i) {
        const ovra::CXmlNode rule = list.GetItem(i);
        const std::string mode = rule.GetString("mode");
        if (!rule.GetBool("available_by_default", false) ||
            (mode != "" && mode != "any" && mode != "adventure"))
            continue;
        const ovra::CXmlNodeList actions = rule.SelectNodes("Then");
        bool shows = false;
        for (unsigned a = 0; a < actions.GetCount(); ++a) {
            const std::string type = actions.GetItem(a).GetString("type");
            // The OR means one qualifying action is enough, whatever its position among the
            // actions.
            shows = shows || ((type == "THEN_SHOW_TUTORIAL" || type == "THEN_SHOW_HINT") &&
                              actions.GetItem(a).GetString("scene") == "Game");
        }
        const ovra::CXmlNode condition = rule.SelectNode("If");
        if (shows)
            rules.push_back({condition.GetString("type"), condition.GetInt("id", 0),
                             rule.GetInt("from_level", 0), rule.GetInt("to_level", 0)});
    }
    return rules;
}

// Every new kind of cell or ball in the adventure's levels is introduced by a rule of the
// user events that shows its hint in play, from the first level that has it at the latest;
// the cells out of play, which no condition tells, at that very level. The balls the town
// brings and each charged bonus are introduced wherever they first come.
TEST(ShippedUserEvents, EveryNewKindIsIntroducedByItsFirstLevel)
{
    const std::vector<IntroducingRule> rules = ShippedIntroducingRules();
    // An id of 0 accepts any rule id, and a to_level of 0 means no upper bound. Example: a rule
    // from level 3 with to_level 0 introduces level 5 when exactly is false, but not when it is
    // true.
    const auto introduced = [&](const std::string& condition, int id, int level, bool exactly) {
        return std::any_of(rules.begin(), rules.end(), [&](const IntroducingRule& rule) {
            return rule.condition == condition && (id == 0 || rule.id == id) &&
                   (exactly ? rule.from_level == level : rule.from_level <= level) &&
                   (rule.to_level == 0 || rule.to_level >= level);
        });
    };
    const int last = ShippedAdventureLevels().last;
    // Needs at least two levels, so the walk below covers more than one.
    ASSERT_GT(last, 1);
    const struct {
        const char* kind;
        // A pointer to a bool member of LevelKinds, read on each level's result with .*.
        bool LevelKinds::*has;
        const char* condition;
        int id;
        bool exactly;
    } kinds[] = {
        {"puzzle tiles of two layers", &LevelKinds::double_layers,
         "IF_GAME_DOUBLE_PUZZLE_TILE_APPEAR", 0, false},
        {"glass", &LevelKinds::glass, "IF_GAME_FREEZE_APPEAR", 0, false},
        {"chains", &LevelKinds::single_lock, "IF_GAME_LOCK_APPEAR", 0, false},
        {"double chains", &LevelKinds::double_lock, "IF_GAME_DOUBLE_LOCK_APPEAR", 0, false},
        {"stone balls", &LevelKinds::stone_balls, "IF_GAME_PUZZLE_BALL_APPEAR", 0, false},
        {"gaps in the field", &LevelKinds::gaps, "IF_GAME_BALL_APPEAR", 1, true},
        {"cells asleep under glass", &LevelKinds::sleeping_cells, "IF_GAME_BALL_APPEAR", 1, true},
    };
    // emplace succeeds only the first time a kind is seen. So if glass is at levels 4 and 7, it is
    // checked at level 4 only.
    std::map<std::string, int> first_levels;
    for (int level = 1; level <= last; ++level) {
        const LevelKinds found = ShippedLevelKinds(level);
        for (const auto& kind : kinds)
            if (found.*kind.has && first_levels.emplace(kind.kind, level).second) {
                EXPECT_TRUE(introduced(kind.condition, kind.id, level, kind.exactly))
                    << kind.kind << " first come at level " << level;
            }
    }
    // Shows that at least one kind was found, so the loop did not pass with nothing checked.
    EXPECT_FALSE(first_levels.empty());

    const ovra::CXmlNode epochs =
        XmlElement(StagedDataText("Settings/Scenes/Shop/epochs.xml"), "Epochs");
    const ovra::CXmlNodeList balls = epochs.SelectNodes("Epoch/Construction/Ball");
    ASSERT_GT(balls.GetCount(), 0u);
    for (unsigned i = 0; i < balls.GetCount(); ++i) {
        const int type = balls.GetItem(i).GetInt("type", 0);
        // A bonus ball's charge is introduced when the bonus is first ready.
        if (type < COUNTER_FIRST_BONUS) {
            // With level 1 and exactly false, a rule qualifies only with from_level at most 1 and
            // to_level 0 or at least 1.
            EXPECT_TRUE(introduced("IF_GAME_BALL_APPEAR", type, 1, false)) << "town ball " << type;
        }
    }
    // Covers each counter from COUNTER_FIRST_BONUS up to but not including COUNTER_LAST_CHANCE.
    for (int counter = COUNTER_FIRST_BONUS; counter < COUNTER_LAST_CHANCE; ++counter)
        EXPECT_TRUE(introduced("IF_GAME_BONUS_READY", counter, 1, false)) << "bonus " << counter;
}

} // namespace
