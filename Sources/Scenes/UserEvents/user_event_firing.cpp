// Notifying the rules, firing them, their actions and the hint queue.

#include "Scenes/UserEvents/user_event_depot.h"

#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/UserEvents/city_depot.h"
#include "Scenes/UserEvents/hint_notification.h"
#include "Scenes/UserEvents/player_services.h"
#include "User/game_mode.h"
#include "User/user.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "core/parsers.h"
#include "core/report.h"
#include "engine/observers.h"

#include <chrono>

namespace {

// The player's level in the current mode; all ones without one, which passes every lower
// bound and fails every upper one.
unsigned CurrentLevel()
{
    const CUser* user = user_holder.Get();
    return user ? user->GetLevel(GAME_MODE_NONE, 0) : ~0u;
}

// Mode 0 and level bound 0 mean no restriction; both bounds are inclusive, so with from 3 and to
// 5, levels 3 to 5 pass and level 6 fails.
bool PassesFilters(const UserEventData& rule, int mode, unsigned level)
{
    if (rule.mode != 0 && rule.mode != mode)
        return false;
    if (rule.from_level != 0 && level < static_cast<unsigned>(rule.from_level))
        return false;
    return rule.to_level == 0 || level <= static_cast<unsigned>(rule.to_level);
}

std::int64_t SecondsSince1970()
{
    // Whole seconds of system_clock since its epoch, used as the trophy's time stamp.
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void OpenGameMode(const std::string& mode)
{
    CUser* user = user_holder.Get();
    if (!user)
        return;
    // Only the names blitz and tourney open a mode; any other name is ignored.
    if (mode == "blitz")
        user->_blz_is_enabled = true;
    else if (mode == "tourney")
        user->_trn_is_enabled = true;
}

} // namespace

void CUserEventDepot::Notify(int kind, const Condition& condition)
{
    // A kind with no available, unacquired listener returns at once, without looking up mode or
    // level.
    if (!_live[kind])
        return;
    const int mode = CurrentGameMode();
    const unsigned level = CurrentLevel();
    // The flag is lowered and raised again by any listener still in play, so kinds whose rules
    // have all fired or gone unavailable stop being tested. A rule that fires in this pass still
    // raises it, so its kind is dropped only at the next notification.
    _live[kind] = false;
    for (const unsigned index : _listeners[kind]) {
        UserEventData& rule = _events[index];
        if (!rule.is_available || rule.is_acquired)
            continue;
        _live[kind] = true;
        // The condition runs only for rules inside their mode and level bounds, so rules outside
        // them keep their counters unchanged.
        if (PassesFilters(rule, mode, level) && condition(rule))
            Fire(rule);
    }
}

void CUserEventDepot::Fire(UserEventData& rule)
{
    // The rule is marked acquired before its actions run, so an action that makes rules available
    // cannot bring this one back into play through MarkKindsLive.
    rule.is_acquired = true;
    for (unsigned j = 0; j < actions_per_rule; ++j) {
        UserEventAction& action = rule.actions[j];
        // Each action is cleared before it runs, so it runs at most once per arming; after
        // RearmHintEvent only the rearmed hint action is active again.
        if (action.type == THEN_UNKNOWN || !action.active)
            continue;
        action.active = false;
        RunAction(rule, j);
    }
}

void CUserEventDepot::RunAction(UserEventData& rule, unsigned then_index)
{
    const UserEventAction& action = rule.actions[then_index];
    switch (action.type) {
    case THEN_SHOW_HINT:
    case THEN_SHOW_TUTORIAL:
        QueueHint(rule, then_index);
        break;
    case THEN_PLAYER_ADD_TROPHY:
        // The trophy gets 0 and the current time in seconds.
        AddPlayerTrophy(action.text, TrophyData{0, SecondsSince1970()});
        break;
    case THEN_PLAYER_ADD_RESOURCE:
        // A missing user or a counter outside 0 to counter_count - 1 makes this a no-op.
        if (CUser* user = user_holder.Get(); user && action.id >= 0 && action.id < counter_count)
            user->AddCounter(action.id, action.amount);
        break;
    case THEN_PLAYER_ADD_RESOURCE_PER_LEVEL:
        AddPlayerPrizeResource(action.id, action.amount);
        break;
    case THEN_GAME_CHANGE_CHIP_WEIGHT:
        if (CChipsDepot* chips = chips_depot_holder.Get())
            chips->SetCreditAmount(action.id, action.amount);
        break;
    case THEN_CITY_UPGRADE_BUILDING:
        // Only constructions the player has bought are upgraded, and the city scene is updated
        // only when it exists.
        if (IsPlayerConstructionBought(action.text)) {
            SetPlayerConstructionUpgrade(action.text, action.upgrade);
            if (city_depot.IsValid())
                city_depot->UpgradeConstruction(action.text, action.upgrade);
        }
        break;
    case THEN_GAME_MODE_AVAILABLE:
        OpenGameMode(action.text);
        break;
    case THEN_USER_EVENT_AVAILABLE: {
        // Copied: making a rule available may touch this one's record.
        const bool available = action.available;
        // The text lists rule ids split at spaces and commas, so "a, b" sets the availability of
        // rules a and b; unknown ids are ignored by SetEventAvailable.
        for (const std::string& id : ovra::core::tokenize(action.text, " ,"))
            SetEventAvailable(id, available);
        break;
    }
    default:
        break;
    }
}

bool CUserEventDepot::IsHintScene(const std::string& scene)
{
    // An empty scene means any scene.
    return scene.empty() || scene == "Menu" || scene == "Shop" || scene == "Game";
}

const UserEventHintData& CUserEventDepot::EmptyHint()
{
    // Function statics give the empty record a non-null condition pointer that lives for the whole
    // program.
    static const UserEventCondition empty_condition;
    static const UserEventHintData empty{UserEventHintData::EMPTY, HINT_UNKNOWN, -1, {}, 0.0f,
                                         &empty_condition, {}, -1};
    return empty;
}

std::shared_ptr<UserEventHintData> CUserEventDepot::MakeHint(const UserEventData& rule,
                                                             unsigned then_index) const
{
    const UserEventAction& action = rule.actions[then_index];
    // The record points at the rule's condition inside _events and keeps the rule id and action
    // index, which are what save writes and what RearmHintEvent uses to find the rule.
    return std::make_shared<UserEventHintData>(UserEventHintData{
        action.type == THEN_SHOW_TUTORIAL ? UserEventHintData::TUTORIAL : UserEventHintData::HINT,
        action.id, action.page, action.offset, action.delay, &rule.condition, rule.id,
        static_cast<int>(then_index)});
}

void CUserEventDepot::QueueHint(const UserEventData& rule, unsigned then_index)
{
    const std::string& scene = rule.actions[then_index].scene;
    // No scene would ever show it, and its slot would stay taken for good.
    if (!IsHintScene(scene)) {
        OVRA_REPORT(ovra::core::report_warning, "User events: rule '" + rule.id +
                                                    "' has a hint for the unknown scene '" +
                                                    scene + "'; it is dropped.");
        return;
    }
    // The first null slot is reused before the queue grows; with slots [A, null, B] the hint goes
    // to slot 1.
    std::size_t slot = 0;
    while (slot < _hints.size() && _hints[slot])
        ++slot;
    if (slot == _hints.size())
        _hints.emplace_back();
    _hints[slot] = MakeHint(rule, then_index);
    // Observers get the slot number and the scene so that the matching scene can fetch the record
    // with GetHint.
    if (ovra::engine::observers.IsValid())
        ovra::engine::observers->Notify(hint_queued_notification,
                                        ovra::core::variant(static_cast<int>(slot)),
                                        ovra::core::variant(scene));
}

const UserEventHintData& CUserEventDepot::GetHint(unsigned slot) const
{
    // The reference stays valid until the slot is cleared or refilled.
    return slot < _hints.size() && _hints[slot] ? *_hints[slot] : EmptyHint();
}

void CUserEventDepot::ClearHint(unsigned slot)
{
    // Resetting to null frees the slot for QueueHint.
    if (slot < _hints.size())
        _hints[slot].reset();
}

void CUserEventDepot::RearmHintEvent(unsigned slot)
{
    if (slot >= _hints.size() || !_hints[slot])
        return;
    const UserEventHintData& hint = *_hints[slot];
    UserEventData* rule = FindEvent(hint.event_id);
    if (!rule || hint.then_index < 0 || hint.then_index >= static_cast<int>(actions_per_rule))
        return;
    // Only the action that queued the hint is reactivated, and progress restarts from zero, so the
    // rule must meet its condition again and then runs just that action; availability is left as
    // it is.
    rule->actions[static_cast<unsigned>(hint.then_index)].active = true;
    rule->is_acquired = false;
    rule->if_counter = 0;
    rule->if_condition = false;
    rule->if_times.clear();
    MarkKindsLive(*rule);
}

void CUserEventDepot::CancelTutorials()
{
    for (UserEventData& rule : _events) {
        // Acquired rules are skipped, so their action flags stay as they are.
        if (rule.is_acquired)
            continue;
        bool any_active = false;
        for (UserEventAction& action : rule.actions) {
            if (action.type == THEN_SHOW_TUTORIAL)
                action.active = false;
            // Any action still flagged active, whatever its type, keeps the rule in play; a rule
            // with a tutorial and an active trophy action stays unacquired and later fires only
            // the trophy.
            any_active = any_active || action.active;
        }
        if (!any_active)
            rule.is_acquired = true;
    }
    // Queued tutorials become EMPTY records rather than null, so their slots stay taken until the
    // scene calls ClearHint.
    for (std::shared_ptr<UserEventHintData>& hint : _hints)
        if (hint && hint->kind == UserEventHintData::TUTORIAL)
            hint = std::make_shared<UserEventHintData>(EmptyHint());
}
