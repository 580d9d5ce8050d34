#include "Scenes/UserEvents/user_event_depot.h"

#include "Scenes/UserEvents/user_event_names.h"
#include "game/game_objects_fixture.h"
#include "report_recorder.h"
#include "user_events_text.h"
#include "xml_text.h"

#include "User/user.h"

#include <gtest/gtest.h>

namespace {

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
    for (const auto& c : cases)
        EXPECT_EQ(c.by_name(c.name), c.id) << c.name;
}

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
    EXPECT_EQ(a.condition.id, 0);
    EXPECT_EQ(a.actions[0].id, HINT_CITY);
    EXPECT_EQ(a.actions[0].page, 0);
    EXPECT_EQ(a.actions[0].scene, "Shop");
    EXPECT_EQ(a.actions[0].delay, 1.5f);
    EXPECT_EQ(a.actions[0].offset, ovra::core::point(3, 4));
    EXPECT_EQ(a.actions[1].type, THEN_UNKNOWN);
    EXPECT_TRUE(a.actions[1].active);
    EXPECT_TRUE(a.actions[2].available);
    EXPECT_EQ(a.actions[3].text, "tower");
    EXPECT_EQ(a.actions[3].upgrade, 2);
    // Defaults: adventure, profile; a rule that listens to nothing is loaded but never live.
    const UserEventData& test = depot.GetEvents()[1];
    EXPECT_EQ(test.mode, 1);
    EXPECT_EQ(test.lifespan, LIFESPAN_PROFILE);
    EXPECT_EQ(test.condition.length, 2);
    EXPECT_TRUE(depot.IsKindLive(NOTIFY_MATCH));
    EXPECT_FALSE(depot.IsKindLive(NOTIFY_LEVEL_START));
}

TEST(UserEventDepot, ASecondRuleOfOneIdIsReportedAndSkipped)
{
    const ReportRecorder reports;
    const CUserEventDepot depot =
        LoadUserEvents("<UserEvent id='twin'><If type='IF_GAME_SHOP_ENTER'/></UserEvent>"
                       "<UserEvent id='twin'><If type='IF_TEST'/></UserEvent>");
    ASSERT_EQ(depot.GetEvents().size(), 1u);
    EXPECT_EQ(depot.GetEvents()[0].condition.type, IF_GAME_SHOP_ENTER);
    EXPECT_TRUE(reports.Has(ovra::core::report_warning, "'twin'"));
}

} // namespace
