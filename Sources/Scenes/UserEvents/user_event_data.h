#pragma once

#include "core/geometry.h"

#include <array>
#include <string>
#include <vector>

// What the game tells the user events; each kind has its own listeners.
enum UserEventNotify : int {
    NOTIFY_LEVEL_START = 1,
    NOTIFY_MOVE_HINT = 2,
    NOTIFY_MATCH = 3,
    NOTIFY_RESOURCE_GAIN = 4,
    NOTIFY_CHIP_APPEAR = 5,
    NOTIFY_LEVEL_TIME = 6,
    NOTIFY_BONUS_READY = 7,
    NOTIFY_LEVEL_COMPLETE = 8,
    NOTIFY_SHOP_ENTER = 9,
    NOTIFY_PUZZLE_ENTER = 10,
    NOTIFY_PLAN_SOLVED = 11,
    NOTIFY_CONSTRUCTION_BUILT = 12,
    NOTIFY_CONSTRUCTION_UPGRADED = 13,
    NOTIFY_EPISODE_COMPLETE = 14,
    NOTIFY_SESSION_TIME = 15,
};
inline constexpr int notify_kind_count = 17; // kinds 0 and 16 have no senders

// The conditions of the rules, as "Settings/user_events.xml" names them.
enum UserEventIf : int {
    IF_UNKNOWN,
    IF_TEST,
    IF_PLAYER_MAKE_MATCH,
    IF_PLAYER_MAKE_COMBO,
    IF_PLAYER_MAKE_MATCH_SERIES,
    IF_PLAYER_MAKE_COMBO_SERIES,
    IF_PLAYER_MAKE_EFFECTIVE_MOVES_SERIES,
    IF_PLAYER_MAKE_MATCH_IN_TIME,
    IF_PLAYER_MAKE_COMBO_IN_TIME,
    IF_PLAYER_MAKE_EFFECTIVE_MOVES_IN_TIME,
    IF_PLAYER_MAKE_AUTOMATCH_CHAIN,
    IF_PLAYER_MAKE_MATCH_IN_LEVEL,
    IF_PLAYER_MAKE_COMBO_IN_LEVEL,
    IF_PLAYER_GET_RESOURCE_IN_LEVEL,
    IF_PLAYER_GET_RESOURCE,
    IF_PLAYER_GET_SCORE_IN_LEVEL,
    IF_PLAYER_GET_SCORE,
    IF_PLAYER_COMPLETE_LEVELS,
    IF_PLAYER_COMPLETE_LEVELS_IN_TIME,
    IF_PLAYER_COMPLETE_EPISODES,
    IF_PLAYER_COMPLETE_LEVELS_WITHOUT_LIFE_LOSS,
    IF_PLAYER_COMPLETE_LEVELS_WITHOUT_BONUS_USE,
    IF_PLAYER_COMPLETE_LEVELS_WITHOUT_TIME_ALERT,
    IF_PLAYER_GET_READY_BONUSES,
    IF_PLAYER_SOLVE_PLAN,
    IF_PLAYER_BUILT_CONSTRUCTION,
    IF_PLAYER_MAKE_BUILT_SERIE,
    IF_PLAYER_UPGRADE_CONSTRUCTION,
    IF_PLAYER_SESSION_TIME,
    IF_GAME_SHOW_MOVE_HINT,
    IF_GAME_PUZZLE_TILE_APPEAR,
    IF_GAME_DOUBLE_PUZZLE_TILE_APPEAR,
    IF_GAME_BALL_APPEAR,
    IF_GAME_PUZZLE_BALL_APPEAR,
    IF_GAME_MULTI_BALL_APPEAR,
    IF_GAME_BOMB_BALL_APPEAR,
    IF_GAME_LOCK_APPEAR,
    IF_GAME_DOUBLE_LOCK_APPEAR,
    IF_GAME_FREEZE_APPEAR,
    IF_GAME_TIME_FALL_BELOW,
    IF_GAME_BONUS_READY,
    IF_GAME_SHOP_ENTER,
    IF_GAME_CONSTRUCTION_PUZZLE_ENTER,
    if_kind_count
};

enum UserEventThen : int {
    THEN_UNKNOWN,
    THEN_SHOW_HINT,
    THEN_SHOW_TUTORIAL,
    THEN_PLAYER_ADD_TROPHY,
    THEN_PLAYER_ADD_RESOURCE,
    THEN_PLAYER_ADD_RESOURCE_PER_LEVEL,
    THEN_GAME_CHANGE_CHIP_WEIGHT,
    THEN_CITY_UPGRADE_BUILDING,
    THEN_GAME_MODE_AVAILABLE,
    THEN_USER_EVENT_AVAILABLE,
    then_kind_count
};

// Which common hint dialog shows a hint.
enum UserEventHintKind : int { HINT_UNKNOWN, HINT_INFO, HINT_CITY, HINT_GAMEMODE, HINT_ARROW, hint_kind_count };

enum UserEventLifespan : int {
    LIFESPAN_SESSION = 1,
    LIFESPAN_GAME = 2,
    LIFESPAN_PROFILE = 3,
    LIFESPAN_ETERNITY = 4,
};

struct UserEventCondition {
    int type = IF_UNKNOWN;
    int id = -1; // a counter index or chip type
    std::string text; // a construction id
    int amount = 0;
    int length = 0;
    int time = 0; // seconds
};

struct UserEventAction {
    int type = THEN_UNKNOWN;
    bool active = true; // still to run
    int id = -1; // counter index, chip type or hint kind
    std::string text; // trophy, construction, game mode or a list of rule ids
    int amount = 0;
    int upgrade = 0;
    bool available = false;
    std::string scene; // the scene that shows a hint; empty for any
    int page = -1;
    ovra::core::point offset;
    float delay = 0.0f; // seconds
};

inline constexpr unsigned actions_per_rule = 4;

// One rule: its definition from the file and the player's progress with it.
struct UserEventData {
    std::string id;
    int mode = 0;
    int lifespan = 0;
    int from_level = 0; // 0: no bound
    int to_level = 0;
    bool is_available = false;
    bool is_acquired = false;
    UserEventCondition condition;
    std::array<UserEventAction, actions_per_rule> actions{};
    int if_counter = 0;
    bool if_condition = false;
    std::vector<float> if_times; // level times of the moves inside the time window
};

// A fired hint or tutorial waiting for a scene to show it.
struct UserEventHintData {
    enum Kind : unsigned { EMPTY = 0, TUTORIAL = 1, HINT = 3 };

    unsigned kind = EMPTY;
    int hint_kind = HINT_UNKNOWN;
    int page = -1;
    ovra::core::point offset;
    float delay = 0.0f;
    const UserEventCondition* condition = nullptr; // never null once made by the depot
    std::string event_id;
    int then_index = -1;
};
