/*
 * Turns the names used in user-event rule definitions into numbers, and gives each condition the
 * notification kinds it listens to. Conditions, actions and hint kinds are fixed tables, and a
 * name's number is its position in its table, found by a linear scan. Mode and lifespan names use
 * small local tables, and each has its own fallback. ConditionKinds reads the same condition table
 * that ConditionByName searches, so a condition number from one fits the other.
 */
#include "Scenes/UserEvents/user_event_names.h"

#include "Scenes/UserEvents/user_event_data.h"
#include "User/game_mode.h"

#include <iterator>

namespace {

// Brace initialisation fills the kinds that are not listed with zeros, so {START, MATCH} is stored
// as {START, MATCH, 0, 0} and the zero ends the list.
struct ConditionRow {
    const char* name;
    std::array<int, 4> kinds;
};

// Short aliases for the three kinds that appear most often in the table below.
constexpr int START = NOTIFY_LEVEL_START, MATCH = NOTIFY_MATCH, APPEAR = NOTIFY_CHIP_APPEAR;

// Each row's position is the condition number that ConditionByName returns, so the rows must
// follow the numbering that if_kind_count closes.
const ConditionRow conditions[if_kind_count] = {
    {"IF_UNKNOWN", {}},
    {"IF_TEST", {}},
    {"IF_PLAYER_MAKE_MATCH", {MATCH}},
    {"IF_PLAYER_MAKE_COMBO", {MATCH}},
    {"IF_PLAYER_MAKE_MATCH_SERIES", {START, MATCH}},
    {"IF_PLAYER_MAKE_COMBO_SERIES", {START, MATCH}},
    {"IF_PLAYER_MAKE_EFFECTIVE_MOVES_SERIES", {START, MATCH}},
    {"IF_PLAYER_MAKE_MATCH_IN_TIME", {START, MATCH}},
    {"IF_PLAYER_MAKE_COMBO_IN_TIME", {START, MATCH}},
    {"IF_PLAYER_MAKE_EFFECTIVE_MOVES_IN_TIME", {START, MATCH}},
    {"IF_PLAYER_MAKE_AUTOMATCH_CHAIN", {START, MATCH}},
    {"IF_PLAYER_MAKE_MATCH_IN_LEVEL", {START, MATCH}},
    {"IF_PLAYER_MAKE_COMBO_IN_LEVEL", {START, MATCH}},
    {"IF_PLAYER_GET_RESOURCE_IN_LEVEL", {START, MATCH}},
    {"IF_PLAYER_GET_RESOURCE", {NOTIFY_RESOURCE_GAIN}},
    {"IF_PLAYER_GET_SCORE_IN_LEVEL", {START, MATCH}},
    {"IF_PLAYER_GET_SCORE", {NOTIFY_RESOURCE_GAIN}},
    {"IF_PLAYER_COMPLETE_LEVELS", {NOTIFY_LEVEL_COMPLETE}},
    {"IF_PLAYER_COMPLETE_LEVELS_IN_TIME", {NOTIFY_LEVEL_COMPLETE}},
    {"IF_PLAYER_COMPLETE_EPISODES", {NOTIFY_EPISODE_COMPLETE}},
    {"IF_PLAYER_COMPLETE_LEVELS_WITHOUT_LIFE_LOSS", {NOTIFY_LEVEL_COMPLETE}},
    {"IF_PLAYER_COMPLETE_LEVELS_WITHOUT_BONUS_USE", {NOTIFY_LEVEL_COMPLETE}},
    {"IF_PLAYER_COMPLETE_LEVELS_WITHOUT_TIME_ALERT", {NOTIFY_LEVEL_COMPLETE}},
    {"IF_PLAYER_GET_READY_BONUSES", {NOTIFY_BONUS_READY}},
    {"IF_PLAYER_SOLVE_PLAN", {NOTIFY_PLAN_SOLVED}},
    {"IF_PLAYER_BUILT_CONSTRUCTION", {NOTIFY_CONSTRUCTION_BUILT}},
    {"IF_PLAYER_MAKE_BUILT_SERIE", {START, NOTIFY_CONSTRUCTION_BUILT}},
    {"IF_PLAYER_UPGRADE_CONSTRUCTION", {NOTIFY_CONSTRUCTION_UPGRADED}},
    {"IF_PLAYER_SESSION_TIME", {NOTIFY_SESSION_TIME}},
    {"IF_GAME_SHOW_MOVE_HINT", {NOTIFY_MOVE_HINT}},
    {"IF_GAME_PUZZLE_TILE_APPEAR", {START, APPEAR}},
    {"IF_GAME_DOUBLE_PUZZLE_TILE_APPEAR", {START, APPEAR}},
    {"IF_GAME_BALL_APPEAR", {START, APPEAR}},
    {"IF_GAME_PUZZLE_BALL_APPEAR", {APPEAR}},
    {"IF_GAME_MULTI_BALL_APPEAR", {APPEAR}},
    {"IF_GAME_BOMB_BALL_APPEAR", {APPEAR}},
    {"IF_GAME_LOCK_APPEAR", {START}},
    {"IF_GAME_DOUBLE_LOCK_APPEAR", {START}},
    {"IF_GAME_FREEZE_APPEAR", {START}},
    {"IF_GAME_TIME_FALL_BELOW", {NOTIFY_LEVEL_TIME}},
    {"IF_GAME_BONUS_READY", {NOTIFY_BONUS_READY}},
    {"IF_GAME_SHOP_ENTER", {NOTIFY_SHOP_ENTER}},
    {"IF_GAME_CONSTRUCTION_PUZZLE_ENTER", {NOTIFY_PUZZLE_ENTER}},
};

// As with the conditions, a name's position here is the action number.
const char* const actions[then_kind_count] = {
    "THEN_UNKNOWN",
    "THEN_SHOW_HINT",
    "THEN_SHOW_TUTORIAL",
    "THEN_PLAYER_ADD_TROPHY",
    "THEN_PLAYER_ADD_RESOURCE",
    "THEN_PLAYER_ADD_RESOURCE_PER_LEVEL",
    "THEN_GAME_CHANGE_CHIP_WEIGHT",
    "THEN_CITY_UPGRADE_BUILDING",
    "THEN_GAME_MODE_AVAILABLE",
    "THEN_USER_EVENT_AVAILABLE",
};

const char* const hint_kinds[hint_kind_count] = {"HINT_UNKNOWN", "HINT_INFO", "HINT_CITY",
                                                 "HINT_GAMEMODE", "HINT_ARROW"};

// The first matching row wins, so a duplicate name always gives the earlier position; name_of
// pulls the name out of a row, and otherwise is the result when nothing matches.
template <class Rows, class Name>
int IndexByName(const Rows& rows, const std::string& name, Name name_of, int otherwise)
{
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i)
        if (name == name_of(rows[i]))
            return i;
    return otherwise;
}

// The name extractor for tables that hold bare names.
const char* Itself(const char* name) { return name; }

} // namespace

int ConditionByName(const std::string& name)
{
    return IndexByName(conditions, name, [](const ConditionRow& row) { return row.name; }, 0);
}

int ActionByName(const std::string& name) { return IndexByName(actions, name, Itself, 0); }

int HintKindByName(const std::string& name) { return IndexByName(hint_kinds, name, Itself, 0); }

int ModeByName(const std::string& name)
{
    // Positions line up with GameMode: "any" gives 0 (GAME_MODE_NONE), "tourney" gives 2. "extras"
    // has no entry here, so it falls back to adventure like any unknown name.
    const char* const modes[] = {"any", "adventure", "tourney", "blitz"};
    return IndexByName(modes, name, Itself, GAME_MODE_ADVENTURE);
}

int LifespanByName(const std::string& name)
{
    const char* const lifespans[] = {"", "session", "game", "profile", "eternity"};
    // Positions are returned as lifespans, so "game" gives 2; an unknown name gives
    // LIFESPAN_PROFILE.
    const int lifespan = IndexByName(lifespans, name, Itself, LIFESPAN_PROFILE);
    // A match on the first entry is turned into LIFESPAN_PROFILE as well, the same as a miss.
    return lifespan == 0 ? LIFESPAN_PROFILE : lifespan;
}

const std::array<int, 4>& ConditionKinds(int condition)
{
    static const std::array<int, 4> none{};
    // A negative or too-large condition gets a shared all-zero list, which means it listens to
    // nothing.
    return condition >= 0 && condition < if_kind_count ? conditions[condition].kinds : none;
}
